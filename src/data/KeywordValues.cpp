/*
 * Turns keywords into numbers and back, with one table for each kind of field. The parsers hand
 * their table to Parse, which falls back to ParseDecimal, so a field can also be given as a plain
 * number; the name functions hand theirs to Name. The tables are constant and no other state is
 * kept, so calls may come in any order. One word can have different numbers in different tables
 * (SCRIPT is 6 as an object type and 17 as an item type), so the caller has to pick the parser
 * that belongs to its field.
 */
#include "data/KeywordValues.h"

#include <climits>
#include <cstring>
#include <span>

#include "framework/FileScan.h"

namespace {

// Some keywords are read but never written (NONE of the AI states), one is written but never
// read (TEST, which only a script command sets).
enum Use : unsigned char { kParsed = 1, kNamed = 2, kBoth = kParsed | kNamed };

// The value is one byte, so a keyword's number can be at most 255. An entry that names no use
// works in both directions.
struct Keyword {
  const char* word;
  unsigned char value;
  Use use = kBoth;
};

using Table = std::span<const Keyword>;

// Null gives 0, which is also the number of NONE in several tables, so the caller cannot tell the
// two apart. An entry without kParsed is stepped over: TEST as a behavior goes on to ParseDecimal
// and does not give 13.
int Parse(Table table, const char* text) {
  if (!text) return 0;
  for (const Keyword& k : table) {
    if ((k.use & kParsed) && std::strcmp(k.word, text) == 0) return k.value;
  }
  return ParseDecimal(text);
}

// Only the low byte is compared: 259 is 0x103, so as a behavior it gives HOSTILE (3). The first
// match wins, so if two words of a table share a number, their use has to tell which one is
// written.
const char* Name(Table table, int value) {
  const auto low = static_cast<unsigned char>(value);
  for (const Keyword& k : table) {
    if ((k.use & kNamed) && k.value == low) return k.word;
  }
  return nullptr;
}

constexpr Keyword kObjectTypes[] = {{"CREATURE", 1}, {"VEHICLE", 2}, {"LOCATION", 3},
                                    {"ITEM", 4},     {"TRIGGER", 5}, {"SCRIPT", 6}};

// 9 and 10 have no keyword, and 0 has none for output, so GetBehaviorName gives null for these and
// its callers have to allow for that.
constexpr Keyword kBehaviors[] = {{"NONE", 0, kParsed}, {"INACTIVE", 1},  {"STATIC", 2},
                                  {"HOSTILE", 3},       {"FOLLOW", 4},    {"WANDER", 5},
                                  {"RETREAT", 6},       {"ENRAGED", 7},   {"ATTACK", 8},
                                  {"CORNERED", 11},     {"MERCHANT", 12}, {"TEST", 13, kNamed}};

// ItemDefsFile.cpp holds 8, 9, 10 and 16 as constants of its own; a change to those numbers has to
// be made there too.
constexpr Keyword kItemTypes[] = {
    {"CURRENCY", 1},    {"FOOD", 2},       {"DOOR", 3},    {"KEY", 4},   {"TOOL", 5},
    {"WEAPON", 6},      {"ARMOR", 7},      {"SHIELD", 8},  {"AMMO", 9},  {"SPELL", 10},
    {"LIGHT", 11},      {"CONTAINER", 12}, {"NEGATE", 13}, {"VIEW", 14}, {"VEHICLE", 15},
    {"ICONTAINER", 16}, {"SCRIPT", 17}};

constexpr Keyword kItemRefTypes[] = {{"NONE", 0, kParsed}, {"TRAP", 1}, {"KEY", 2}, {"SCRIPT", 3}};

constexpr Keyword kLocationTypes[] = {
    {"NORMAL", 1}, {"ENTER", 2}, {"EXIT", 3}, {"BORDER", 4}, {"ENTERBORDER", 5}};

constexpr Keyword kLocationKinds[] = {
    {"NORMAL", 1}, {"UP", 2}, {"DOWN", 3}, {"UPDOWN", 5}, {"SIGN", 6}};

constexpr Keyword kPosTypes[] = {
    {"NONE", 0}, {"GIVEN", 1}, {"OFFSET", 2}, {"CURRENT", 3}, {"MAP", 4}};

constexpr Keyword kPowerTypes[] = {
    {"LPARALYZE", 1}, {"APARALYZE", 2}, {"THEFT", 3},   {"DARKNESS", 4}, {"DAMAGE", 5},
    {"POISON", 6},    {"SLEEP", 7},     {"STUN", 8},    {"HEALSELF", 9}, {"TRANSFERHP", 10},
    {"SLEEPEX", 11},  {"PENALTY", 12},  {"SCRIPT", 13}, {"CIRCLE", 14},  {"TEST", 15}};

constexpr Keyword kEffectTypes[] = {{"POWER", 1}, {"COUNTER", 2}, {"LDOOR", 3},
                                    {"BOARD", 4}, {"GET", 5},     {"UD", 6},
                                    {"USE", 7},   {"HIDDEN", 8},  {"MULTI", 9}};

constexpr Keyword kModTypes[] = {{"NONE", 0}, {"ALL", 1}, {"AC", 2},  {"AB", 3},
                                 {"FORT", 4}, {"REF", 5}, {"WILL", 6}};

constexpr Keyword kPCResTypes[] = {{"NONE", 0}, {"ITEM", 1}, {"PDEF", 2}, {"PPOOL", 3}};

constexpr Keyword kSpellTypes[] = {{"LIGHT", 1},           {"TELEPORT_UP", 2}, {"TELEPORT_DOWN", 3},
                                   {"TELEPORT_RANDOM", 4}, {"EXIT", 5},        {"REMOVE_MAPOBJ", 6},
                                   {"DAMAGE", 7},          {"KILL", 8},        {"SCRIPT", 9}};

constexpr Keyword kSaveTypes[] = {{"NONE", 0}, {"FORT", 1}, {"REF", 2}, {"WILL", 3}};

constexpr Keyword kGiveTypes[] = {
    {"ITEM", 1}, {"XHP", 2}, {"VEHICLE", 3}, {"FLAG", 4}, {"ATTRIB", 5}};

constexpr Keyword kAIAttackTypes[] = {{"NORMAL", 1}, {"CLOSEST", 2}, {"ZOOM", 3}};

constexpr Keyword kSBFields[] = {{"HP", 1},  {"FOOD", 2},    {"XP", 3},   {"GOLD", 4},
                                 {"VHP", 5}, {"TORCHES", 6}, {"WIND", 7}, {"SP", 8}};

constexpr Keyword kSecurity[] = {{"SAFE", 101}, {"UNSAFE", 102}};

constexpr Keyword kColors[] = {{"NONE", 0}, {"WHITE", 3}, {"RED", 4},    {"GREEN", 5}, {"BLUE", 6},
                               {"GREY", 8}, {"DGREY", 9}, {"BLACK", 10}, {"TEST", 11}};

// HOSTILE is 5 here but 3 among the behaviors, so the two parsers cannot stand in for each other.
constexpr Keyword kPartySplits[] = {
    {"NEVER", 1}, {"ALLOWED", 2}, {"ALWAYS", 3}, {"ECHECK", 4}, {"HOSTILE", 5}};

}  // namespace

int ParseObjectType(const char* text) { return Parse(kObjectTypes, text); }
int ParseBehavior(const char* text) { return Parse(kBehaviors, text); }
int ParseItemType(const char* text) { return Parse(kItemTypes, text); }
int ParseItemRefType(const char* text) { return Parse(kItemRefTypes, text); }
int ParseLocationType(const char* text) { return Parse(kLocationTypes, text); }
int ParseLocationKind(const char* text) { return Parse(kLocationKinds, text); }
int ParsePosType(const char* text) { return Parse(kPosTypes, text); }
int ParsePowerType(const char* text) { return Parse(kPowerTypes, text); }
int ParseEffectType(const char* text) { return Parse(kEffectTypes, text); }
int ParseModType(const char* text) { return Parse(kModTypes, text); }
int ParsePCResType(const char* text) { return Parse(kPCResTypes, text); }
int ParseSpellType(const char* text) { return Parse(kSpellTypes, text); }
int ParseSaveType(const char* text) { return Parse(kSaveTypes, text); }
int ParseGiveType(const char* text) { return Parse(kGiveTypes, text); }
int ParseAIAttackType(const char* text) { return Parse(kAIAttackTypes, text); }
int ParseSBField(const char* text) { return Parse(kSBFields, text); }
int ParseSecurity(const char* text) { return Parse(kSecurity, text); }
int ParseColor(const char* text) { return Parse(kColors, text); }
int ParsePartySplit(const char* text) { return Parse(kPartySplits, text); }

const char* GetBehaviorName(int value) { return Name(kBehaviors, value); }
const char* GetItemRefTypeName(int value) { return Name(kItemRefTypes, value); }
std::string GetItemRefTypeText(int value) {
  const char* name = GetItemRefTypeName(value);
  // Type 0 gives "0", as its NONE is not written; 2 gives KEY, and so does 258 by its low byte.
  // The cast keeps the number to the byte that Name looked at: 260 gives "4".
  return name ? name : std::to_string(uint8_t(value));
}
const char* GetLocationTypeName(int value) { return Name(kLocationTypes, value); }
const char* GetModTypeName(int value) { return Name(kModTypes, value); }
const char* GetPCResTypeName(int value) { return Name(kPCResTypes, value); }
