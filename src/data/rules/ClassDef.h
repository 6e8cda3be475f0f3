// CClassDef: a character class, race or gender of classes.dat. A class uses most fields; a race
// or gender only the few that character creation adds up.
#pragma once

#include <cstdint>
#include <memory>

#include "data/StringObject.h"
#include "framework/KeywordRule.h"
#include "framework/OwnedList.h"

class CPCRecord;

// Hit points, AC, attack bonus, damage dice count and sides, damage bonus.
struct CClassCombatValues {
  uint16_t hp = 0;
  int16_t ac = 0;
  int16_t ab = 0;
  uint16_t diceCount = 0;
  uint16_t diceSides = 0;
  int16_t damageBonus = 0;
};

// Spell attributes.
constexpr uint8_t kSpellAttribINT = 1;
constexpr uint8_t kSpellAttribWIS = 2;
constexpr uint8_t kLevelTypeQuadratic = 1;

class CClassDef {
 public:
  CClassDef() = default;
  CClassDef(const CClassDef&) = delete;
  CClassDef& operator=(const CClassDef&) = delete;

  // 0 when the class never levels; else 1, with at most one level gained.
  int CheckLevelUp(CPCRecord* pc, int partyFlag);
  // Every use class without an item type list.
  bool IsItemTypeAllowed(uint8_t useClass) const;
  bool IsSpellAllowed(uint16_t spellId) const;

  CStringObject name;
  uint16_t id = 0;
  uint16_t tile = 0;
  uint8_t levelType = 0;
  int32_t xpBase = 0;       // experience per level step; 0 never levels
  uint16_t attrib[6] = {};  // STR, DEX, CON, INT, WIS, CHA
  CClassCombatValues baseStats;
  CClassCombatValues levelStats;  // gained per level
  // Levels between gains; 0 every level.
  uint8_t acInterval = 0;
  uint8_t abInterval = 0;
  uint8_t ddbInterval = 0;
  uint16_t baseSaves[3] = {};  // REF, FORT, WILL
  uint16_t levelSaves[3] = {};
  uint8_t saveIntervals[3] = {};
  std::unique_ptr<uint8_t[]> itemTypes;  // use classes that may be readied and worn
  uint16_t itemTypeCount = 0;
  uint8_t spellAttrib = 0;
  uint8_t spellPercents[2] = {};  // at creation, per level; 0 means 100
  std::unique_ptr<uint16_t[]> spells;
  uint16_t spellCount = 0;
  std::unique_ptr<uint16_t[]> startSpells;
  uint16_t startSpellCount = 0;
  uint8_t casterType = 0;
  uint8_t casterSaveMod = 0;
  uint8_t casterDurMods[2] = {};
  int16_t pcmMax[2] = {};
  uint8_t trapSkill = 0;
};

using CClassList = OwnedVPIList<CClassDef>;

// The words that open the races' and the genders' sections of classes.dat.
constexpr KeywordWord kRacesSection{"RACES", KeywordReads::kNothing};
constexpr KeywordWord kGendersSection{"GENDER", KeywordReads::kNothing};

// "DATA<scenario>\classes.dat": the classes for a null section, else the named one
// (kRacesSection, kGendersSection). Null on failure.
std::unique_ptr<CClassList> LoadClassesDat(int scenario, const char* section);
std::unique_ptr<CClassList> LoadCreateClassList(const char* path, const char* section);

// The spell points that the character's spell attribute gives at the percent (0 means 100).
int CalcSPBonus(const CPCRecord* pc, int percent);
// "None" for a null list or an id it does not hold.
const char* GetClassListName(CClassList* list, uint16_t id);
// The first record in slot order whose name begins with the first n characters of the text,
// compared with case; 0 when none.
uint16_t FindClassListID(const CClassList* list, const char* text, int n);
