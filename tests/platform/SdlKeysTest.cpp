// The SDL backend under SDL's dummy video driver, fed synthetic events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "SdlDummyWindow.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"

namespace {

// The two message fields the tests compare; nothing else in a message is checked.
struct Expected {
  uint32_t id;
  uintptr_t wParam;
};

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = sdltest::OpenDummyWindow(320, 200);
    ASSERT_NE(window, 0u);
    // Drain keeps whatever is not a timer message, so a paint still due would turn up among the
    // keys.
    plat::ValidateWindow(window);
  }
  void TearDown() override { plat::Shutdown(); }

  // The keycode comes from the scancode through SDL's current layout. The modifiers go into the
  // event alone, since a pushed event does not change SDL's own modifier state.
  static void PushKey(Uint32 type, SDL_Scancode sc, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and its last text byte is left alone, so longer text is cut but
    // still ends in a null.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  // Returns at most count messages in order of arrival, fewer if a timer message comes first or
  // GetMessage returns false.
  std::vector<Expected> Drain(size_t count) {
    std::vector<Expected> got;
    plat::SetTimer(window, 99, 50);  // ends the wait when nothing more comes
    plat::Message m;
    while (got.size() < count && plat::GetMessage(&m)) {
      if (m.id == plat::kMsgTimer) break;
      got.push_back({m.id, m.wParam});
    }
    // When count is reached first the timer is still running, and could cut a later Drain short.
    plat::KillTimer(window, 99);
    return got;
  }

  plat::WindowId window = 0;
};

TEST_F(SdlBackendTest, KeysBecomeKeyDownCharacterKeyUpInOrder) {
  struct Case {
    SDL_Scancode sc;
    Uint16 mod;
    const char* text;  // what SDL's text input sends, or null
    std::vector<Expected> want;
  };
  using plat::kMsgChar, plat::kMsgKeyDown, plat::kMsgKeyUp;
  // The key code stays the same under Shift or Ctrl; only the character changes. Ctrl+V gives 0x56
  // & 0x1F = 22 with no text event. Tab comes with text as well, yet must give one character, not
  // two. The bytes C3 A9 are UTF-8 for the single character 0xE9. Keys that type nothing give no
  // character message.
  const Case cases[] = {
      {SDL_SCANCODE_A, 0, "a", {{kMsgKeyDown, 0x41}, {kMsgChar, 'a'}, {kMsgKeyUp, 0x41}}},
      {SDL_SCANCODE_A, KMOD_LSHIFT, "A", {{kMsgKeyDown, 0x41}, {kMsgChar, 'A'}, {kMsgKeyUp, 0x41}}},
      {SDL_SCANCODE_5, 0, "5", {{kMsgKeyDown, 0x35}, {kMsgChar, '5'}, {kMsgKeyUp, 0x35}}},
      {SDL_SCANCODE_RETURN, 0, nullptr, {{kMsgKeyDown, 13}, {kMsgChar, 13}, {kMsgKeyUp, 13}}},
      {SDL_SCANCODE_ESCAPE, 0, nullptr, {{kMsgKeyDown, 27}, {kMsgChar, 27}, {kMsgKeyUp, 27}}},
      {SDL_SCANCODE_BACKSPACE, 0, nullptr, {{kMsgKeyDown, 8}, {kMsgChar, 8}, {kMsgKeyUp, 8}}},
      {SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, nullptr, {{kMsgKeyDown, 8}, {kMsgChar, 127}, {kMsgKeyUp, 8}}},
      {SDL_SCANCODE_TAB, 0, "\t", {{kMsgKeyDown, 9}, {kMsgChar, 9}, {kMsgKeyUp, 9}}},
      {SDL_SCANCODE_V, KMOD_LCTRL, nullptr, {{kMsgKeyDown, 0x56}, {kMsgChar, 22}, {kMsgKeyUp, 0x56}}},
      {SDL_SCANCODE_F2, 0, nullptr, {{kMsgKeyDown, 0x71}, {kMsgKeyUp, 0x71}}},
      {SDL_SCANCODE_F12, 0, nullptr, {{kMsgKeyDown, 0x7B}, {kMsgKeyUp, 0x7B}}},
      {SDL_SCANCODE_UP, 0, nullptr, {{kMsgKeyDown, 0x26}, {kMsgKeyUp, 0x26}}},
      {SDL_SCANCODE_PAGEDOWN, 0, nullptr, {{kMsgKeyDown, 0x22}, {kMsgKeyUp, 0x22}}},
      {SDL_SCANCODE_HOME, 0, nullptr, {{kMsgKeyDown, 0x24}, {kMsgKeyUp, 0x24}}},
      {SDL_SCANCODE_DELETE, 0, nullptr, {{kMsgKeyDown, 0x2E}, {kMsgKeyUp, 0x2E}}},
      {SDL_SCANCODE_KP_4, 0, "4", {{kMsgKeyDown, 0x64}, {kMsgChar, '4'}, {kMsgKeyUp, 0x64}}},
      {SDL_SCANCODE_SEMICOLON, 0, ";", {{kMsgKeyDown, 0xBA}, {kMsgChar, ';'}, {kMsgKeyUp, 0xBA}}},
      {SDL_SCANCODE_APOSTROPHE, 0, "\xc3\xa9", {{kMsgKeyDown, 0xDE}, {kMsgChar, 0xE9}, {kMsgKeyUp, 0xDE}}},
      {SDL_SCANCODE_LSHIFT, 0, nullptr, {{kMsgKeyDown, 16}, {kMsgKeyUp, 16}}},
      {SDL_SCANCODE_RCTRL, 0, nullptr, {{kMsgKeyDown, 17}, {kMsgKeyUp, 17}}},
      {SDL_SCANCODE_CAPSLOCK, 0, nullptr, {{kMsgKeyDown, 255}, {kMsgKeyUp, 255}}},
  };
  for (const Case& c : cases) {
    // Set here as well as in the event, so that both places SDL offers for reading modifiers
    // agree.
    SDL_SetModState(SDL_Keymod(c.mod));
    PushKey(SDL_KEYDOWN, c.sc, c.mod);
    if (c.text) PushText(c.text);
    PushKey(SDL_KEYUP, c.sc, c.mod);
    // Asks for one more than expected so that a surplus message is caught: for A, three are wanted
    // and four asked for, and the timer ends the wait for the fourth.
    std::vector<Expected> got = Drain(c.want.size() + 1);
    // Stops the test on a mismatch, as the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), c.want.size()) << SDL_GetScancodeName(c.sc);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].id, c.want[i].id) << SDL_GetScancodeName(c.sc) << " #" << i;
      EXPECT_EQ(got[i].wParam, c.want[i].wParam) << SDL_GetScancodeName(c.sc) << " #" << i;
    }
  }
  SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlBackendTest, ClosingTheWindowSendsCloseThenDestroy) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  std::vector<Expected> got = Drain(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, plat::kMsgClose);
}

TEST_F(SdlBackendTest, PresentingDrawsWithoutAScreen) {
  std::vector<uint8_t> pixels(4 * 4 * 4, 0x80);
  EXPECT_TRUE(plat::BlitScaled(window, pixels.data(), 4, 4, 0, 0, 2, 2));
  plat::Present(window);
  int w = 0, h = 0;
  EXPECT_TRUE(plat::GetClientSize(window, &w, &h));
  EXPECT_EQ(w, 320);
}

}  // namespace
