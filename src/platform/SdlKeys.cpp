/*
 * Translates the physical key SDL reports into the engine's own key codes. Runs that are
 * consecutive on both sides are shifted by arithmetic, and the remaining keys go through a switch.
 * Left and right modifiers fold into one code, and so do the two Enter keys, so a caller cannot
 * tell which of a pair was pressed.
 */
#include "platform/SdlKeys.h"

#include "platform/KeyCodes.h"

namespace plat {

// The ranges need vk codes that run without gaps in SDL's order: SDL_SCANCODE_C lies 2 after A and
// gives vk::KeyA + 2.
int KeyFromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return vk::KeyA + (sc - SDL_SCANCODE_A);
  // SDL places 0 after 9, while the vk digits start at 0, so 1 to 9 are shifted by one and 0 is
  // handled apart: SDL_SCANCODE_3 gives Key0 + 1 + 2. The keypad digits follow the same pattern,
  // with KP_0 in the switch.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return vk::Key0 + 1 + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return vk::Key0;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
  // Tells left from right no further; a key named in neither the ranges nor here falls to
  // vk::Unknown.
  switch (sc) {
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_RETURN: return vk::Return;
    case SDL_SCANCODE_ESCAPE: return vk::Escape;
    case SDL_SCANCODE_BACKSPACE: return vk::Back;
    case SDL_SCANCODE_TAB: return vk::Tab;
    case SDL_SCANCODE_SPACE: return vk::Space;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return vk::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return vk::Alt;
    case SDL_SCANCODE_PAGEUP: return vk::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return vk::PageDown;
    case SDL_SCANCODE_END: return vk::End;
    case SDL_SCANCODE_HOME: return vk::Home;
    case SDL_SCANCODE_LEFT: return vk::Left;
    case SDL_SCANCODE_UP: return vk::Up;
    case SDL_SCANCODE_RIGHT: return vk::Right;
    case SDL_SCANCODE_DOWN: return vk::Down;
    case SDL_SCANCODE_INSERT: return vk::Insert;
    case SDL_SCANCODE_DELETE: return vk::Delete;
    case SDL_SCANCODE_SEMICOLON: return vk::Semicolon;
    case SDL_SCANCODE_EQUALS: return vk::Equals;
    case SDL_SCANCODE_COMMA: return vk::Comma;
    case SDL_SCANCODE_MINUS: return vk::Minus;
    case SDL_SCANCODE_PERIOD: return vk::Period;
    case SDL_SCANCODE_SLASH: return vk::Slash;
    case SDL_SCANCODE_GRAVE: return vk::Backquote;
    case SDL_SCANCODE_LEFTBRACKET: return vk::LeftBracket;
    case SDL_SCANCODE_BACKSLASH: return vk::Backslash;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::RightBracket;
    case SDL_SCANCODE_APOSTROPHE: return vk::Quote;
    default: return vk::Unknown;
  }
}

}  // namespace plat
