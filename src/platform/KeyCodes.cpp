/*
 * Maps key names, virtual-key numbers and characters to one another on a US layout, and converts
 * text between Unicode and Windows-1252. The key lookups combine number ranges for letters and
 * digits with small tables for the rest. KeyForChar searches the output of PrintableCharForKey
 * instead of having a table of its own, so the two directions agree. Utf8ToCp1252 decodes each
 * sequence and leaves the choice of byte to UnicodeToCp1252.
 */
#include "platform/KeyCodes.h"

#include <cctype>
#include <cstdlib>

namespace plat {

namespace {

struct PunctKey {
  int vkey;
  char plain, shifted;
};
constexpr PunctKey kPunct[] = {
    {vk::Semicolon, ';', ':'}, {vk::Equals, '=', '+'},      {vk::Comma, ',', '<'},
    {vk::Minus, '-', '_'},     {vk::Period, '.', '>'},      {vk::Slash, '/', '?'},
    {vk::Backquote, '`', '~'}, {vk::LeftBracket, '[', '{'}, {vk::Backslash, '\\', '|'},
    {vk::RightBracket, ']', '}'}, {vk::Quote, '\'', '"'},
};
// Indexed by the digit, so ')' for 0 comes first and index 5 gives '%'.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

struct NamedKey {
  const char* name;
  int vkey;
};
// Names must be in capitals, because KeyFromName raises its input to capitals before comparing.
// Several names may share one key.
constexpr NamedKey kNames[] = {
    {"ENTER", vk::Return},    {"RETURN", vk::Return},     {"ESC", vk::Escape},
    {"ESCAPE", vk::Escape},   {"SPACE", vk::Space},       {"TAB", vk::Tab},
    {"BACK", vk::Back},       {"BACKSPACE", vk::Back},    {"UP", vk::Up},
    {"DOWN", vk::Down},       {"LEFT", vk::Left},         {"RIGHT", vk::Right},
    {"PGUP", vk::PageUp},     {"PGDN", vk::PageDown},     {"PGDOWN", vk::PageDown},
    {"HOME", vk::Home},       {"END", vk::End},           {"INS", vk::Insert},
    {"INSERT", vk::Insert},   {"DEL", vk::Delete},        {"DELETE", vk::Delete},
    {"SHIFT", vk::Shift},     {"CTRL", vk::Control},      {"ALT", vk::Alt},
    {"SEMICOLON", vk::Semicolon}, {"EQUALS", vk::Equals}, {"COMMA", vk::Comma},
    {"MINUS", vk::Minus},     {"PERIOD", vk::Period},     {"SLASH", vk::Slash},
    {"BACKQUOTE", vk::Backquote}, {"LBRACKET", vk::LeftBracket},
    {"BACKSLASH", vk::Backslash}, {"RBRACKET", vk::RightBracket}, {"QUOTE", vk::Quote},
};

// Unicode values of 0x80-0x9F in Windows-1252; 0 where the code page has a hole.
constexpr unsigned kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

int ControlCharForKey(int vkey, bool ctrl) {
  if (vkey == vk::Back) return ctrl ? 127 : 8;
  if (vkey == vk::Tab) return 9;
  if (vkey == vk::Return) return 13;
  if (vkey == vk::Escape) return 27;
  // Letter codes are consecutive, so Ctrl+A gives 1 and Ctrl+Z gives 26.
  if (ctrl && vkey >= vk::KeyA && vkey <= vk::KeyA + 25) return vkey - vk::KeyA + 1;
  return -1;
}

int PrintableCharForKey(int vkey, bool shift) {
  if (vkey >= vk::KeyA && vkey <= vk::KeyA + 25) return (shift ? 'A' : 'a') + vkey - vk::KeyA;
  if (vkey >= vk::Key0 && vkey <= vk::Key0 + 9)
    return shift ? kShiftedDigits[vkey - vk::Key0] : '0' + vkey - vk::Key0;
  // Shift makes no difference to the numeric pad's digits.
  if (vkey >= vk::Numpad0 && vkey <= vk::Numpad0 + 9) return '0' + vkey - vk::Numpad0;
  if (vkey == vk::Space) return ' ';
  for (const PunctKey& p : kPunct)
    if (p.vkey == vkey) return shift ? p.shifted : p.plain;
  return -1;
}

// Tries each key code in rising order, without Shift and then with it, and takes the first match:
// '%' gives key 0x35 with Shift. The numeric pad is passed over, so digits come from the top row.
// On failure neither output is written.
bool KeyForChar(int ch, int* vkey, bool* shift) {
  for (int key = 0; key < 256; ++key)
    for (int s = 0; s < 2; ++s)
      if (!(key >= vk::Numpad0 && key <= vk::Numpad0 + 9) && PrintableCharForKey(key, s) == ch) {
        *vkey = key;
        *shift = s;
        return true;
      }
  return false;
}

int KeyFromName(const std::string& name) {
  if (name.size() == 1) {
    int c = std::toupper(static_cast<unsigned char>(name[0]));
    // The key codes of letters and digits equal their ASCII capitals and digits, so the character
    // is returned as the code.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  std::string up;
  for (char c : name) up += char(std::toupper(static_cast<unsigned char>(c)));
  for (const NamedKey& k : kNames)
    if (up == k.name) return k.vkey;
  if (up.size() >= 2 && up[0] == 'F') {
    int n = std::atoi(up.c_str() + 1);
    // atoi stops at the first non-digit, so the search for one is what refuses F1X. F12 gives 0x70
    // + 11 = 0x7B.
    if (n >= 1 && n <= 12 && up.find_first_not_of("0123456789", 1) == std::string::npos)
      return vk::F1 + n - 1;
  }
  if (up.size() == 4 && up.compare(0, 3, "NUM") == 0 && std::isdigit(uint8_t(up[3])))
    return vk::Numpad0 + up[3] - '0';
  if (up.size() > 2 && up.compare(0, 2, "0X") == 0) {
    char* end = nullptr;
    long v = std::strtol(up.c_str() + 2, &end, 16);
    // Refuses trailing characters, and also 0, which a script step uses for a character without a
    // key.
    if (*end == 0 && v > 0 && v < 256) return int(v);
  }
  return -1;
}

int UnicodeToCp1252(unsigned cp) {
  // Outside 0x80-0x9F the code page and Unicode share their numbers; that range needs the table.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp && cp != 0) return 0x80 + i;
  return -1;
}

unsigned Cp1252ToUnicode(unsigned char ch) {
  // A hole in the code page gives the byte's own number, so 0x81 stays 0x81 instead of becoming 0.
  if (ch >= 0x80 && ch < 0xA0) return kHigh[ch - 0x80] ? kHigh[ch - 0x80] : ch;
  return ch;
}

// Characters the code page lacks and malformed bytes are left out, so the result is never longer
// than the input. The bytes E2 82 AC build up 0x2, 0x82 and 0x20AC, which becomes the single byte
// 0x80.
std::string Utf8ToCp1252(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = uint8_t(utf8[i]);
    unsigned cp;
    size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { ++i; continue; }
    // A sequence cut off by the end of the text ends the conversion, which keeps the reads below
    // in bounds.
    if (i + len > utf8.size()) break;
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      unsigned char cc = uint8_t(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Steps over the lead byte alone, so a good character right after it survives: C3 41 still
    // yields 'A'.
    if (!ok) { ++i; continue; }
    i += len;
    int b = UnicodeToCp1252(cp);
    if (b >= 0) out += char(b);
  }
  return out;
}

}  // namespace plat
