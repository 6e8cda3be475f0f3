// Complex spells: cast by name or number with spell points, each carried out by a script of
// the scenario (script-spell-<reference id>.dat).
#pragma once

#include <cstdint>
#include <memory>

#include "data/StringObject.h"
#include "framework/OwnedList.h"
#include "script/ScriptFile.h"

class CCSpell {
 public:
  CCSpell() = default;
  CCSpell(const CCSpell&) = delete;
  CCSpell& operator=(const CCSpell&) = delete;

  CStringObject name;
  uint8_t cost = 0;       // spell points
  uint16_t refId = 0;     // the number of its script-spell file
  uint8_t baseValue = 0;  // handed to the spell script while it runs
};

// The spell with id k at position k.
using CCSpells = OwnedVPList<CCSpell>;

class CCSpellList {
 public:
  CCSpellList() = default;
  CCSpellList(const CCSpellList&) = delete;
  CCSpellList& operator=(const CCSpellList&) = delete;

  CCSpells spells;
  // The spell script kept loaded by the cast command, and its number (0: none).
  uint16_t cachedScriptId = 0;
  ScriptPtr cachedScript;
};

// "DATA<scenario>\cspells.dat"; null on failure.
std::unique_ptr<CCSpellList> LoadCSpellList(int scenario);

// The functions below walk the spell ids of a class or character in order and take the spells
// that the spell points (as a signed 16-bit number) afford; an id outside the spells list is
// reported by the list and passed over. Without spells, ids or a count above 0 they give 0,
// null or -1 and print nothing.

// "n: name (cost SP)" for each, numbered from 1 or, with byId set, by spell id; how many.
int ListCastableSpells(const CCSpells* spells, const uint16_t* ids, int count, int sp);
int ListCastableSpellsByID(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                           int byId);
// The n-th (from 1), or null.
CCSpell* GetNthCastableSpell(const CCSpells* spells, const uint16_t* ids, int count, int sp, int n);
// Where the n-th (from 1) stands in the ids (from 0), or -1.
int GetNthCastableSpellIndex(const CCSpells* spells, const uint16_t* ids, int count, int sp, int n);
// The first whose name begins with the text, letter case aside; a text ending in "." must be
// the whole name. Null for an empty text.
CCSpell* FindCastableSpellByName(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                                 const char* text);
// The spell with that id when the ids hold it and the points afford it, else null.
CCSpell* GetCastableSpellByID(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                              uint16_t id);
