// Key codes of key messages: the virtual-key numbers the engine was written for.
#pragma once

#include <string>

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Alt = 18, Escape = 27,
              Space = 32, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24, Left = 0x25,
              Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, Key0 = 0x30,
              KeyA = 0x41, Numpad0 = 0x60, F1 = 0x70, F12 = 0x7B, Unknown = 255;
// US layout punctuation
constexpr int Semicolon = 0xBA, Equals = 0xBB, Comma = 0xBC, Minus = 0xBD, Period = 0xBE,
              Slash = 0xBF, Backquote = 0xC0, LeftBracket = 0xDB, Backslash = 0xDC,
              RightBracket = 0xDD, Quote = 0xDE;
}  // namespace vk

namespace plat {

// The character a key makes with Ctrl held or a control key on its own
// (8, 9, 13, 27, Ctrl+letter 1-26, Ctrl+Backspace 127); -1 when none.
int ControlCharForKey(int vkey, bool ctrl);
// The printable character of a key on a US layout; -1 when none.
int PrintableCharForKey(int vkey, bool shift);
// The key and Shift state that type a character on a US layout; false when none.
bool KeyForChar(int ch, int* vkey, bool* shift);
// Key names of key scripts: A, 5, ENTER, ESC, F2, UP, PGUP, NUM4, COMMA, 0x41 ...
int KeyFromName(const std::string& name);  // -1 when unknown

// Windows-1252 <-> Unicode for text input and clipboard.
int UnicodeToCp1252(unsigned codepoint);  // -1 when not in the code page
unsigned Cp1252ToUnicode(unsigned char ch);
std::string Utf8ToCp1252(const std::string& utf8);

}  // namespace plat
