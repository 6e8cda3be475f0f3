/*
 * Works out which spells of an id list the spell points can pay for, then lists them or picks one.
 * A shared walk passes over missing and too costly spells and numbers the rest, so a number
 * printed by the plain listing picks the same spell later while ids and points stay unchanged.
 * Lookup by id has a loop of its own, since it needs no numbering.
 */
#include "data/rules/CSpells.h"

#include <cstring>
#include <string>

#include "framework/Print.h"
#include "framework/TextOps.h"

namespace {

// The cast decides the result for large totals: 40000 points become -25536 and afford nothing, not
// even a spell of cost 0.
bool Affords(int sp, const CCSpell* spell) { return int16_t(sp) >= spell->cost; }

// Calls take(spell, index in the ids, number from 1) for each castable spell until it returns
// true; that spell's index, or -1.
template <class Take>
int WalkCastable(const CCSpells* spells, const uint16_t* ids, int count, int sp, Take take) {
  if (!spells || !ids) return -1;
  int number = 0;
  for (int i = 0; i < count; ++i) {
    CCSpell* spell = spells->Get(ids[i]);
    if (!spell || !Affords(sp, spell)) continue;
    // The number rises only for affordable spells. With ids 4, 7, 9 costing 3, 10, 5 and 6 points,
    // id 9 is number 2 at index 2.
    if (take(spell, i, ++number)) return i;
  }
  return -1;
}

CCSpell* At(const CCSpells* spells, const uint16_t* ids, int index) {
  return index < 0 ? nullptr : spells->Get(ids[index]);
}

}  // namespace

int ListCastableSpellsByID(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                           int byId) {
  int listed = 0;
  WalkCastable(spells, ids, count, sp, [&](CCSpell* spell, int i, int number) {
    const char* name = spell->name.Get();
    PrintLine("%d: %s (%d SP)", byId == 1 ? ids[i] : number, name ? name : "", spell->cost);
    listed = number;
    // Returning false keeps the walk going to the end, so the last number stored is the count.
    return false;
  });
  return listed;
}

int ListCastableSpells(const CCSpells* spells, const uint16_t* ids, int count, int sp) {
  return ListCastableSpellsByID(spells, ids, count, sp, 0);
}

int GetNthCastableSpellIndex(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                             int n) {
  return WalkCastable(spells, ids, count, sp,
                      [n](CCSpell*, int, int number) { return number == n; });
}

CCSpell* GetNthCastableSpell(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                             int n) {
  return At(spells, ids, GetNthCastableSpellIndex(spells, ids, count, sp, n));
}

CCSpell* FindCastableSpellByName(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                                 const char* text) {
  // An empty text must stop here, because back() needs at least one character.
  if (!text || !*text) return nullptr;
  std::string wanted = text;
  const bool whole = wanted.back() == '.';
  if (whole) wanted.pop_back();
  const int length = whole ? 0 : int(wanted.size());  // 0 compares the whole names
  const int index = WalkCastable(spells, ids, count, sp, [&](CCSpell* spell, int, int) {
    const char* name = spell->name.Get();
    return name && EqualNoCase(name, wanted.c_str(), length);
  });
  return At(spells, ids, index);
}

CCSpell* GetCastableSpellByID(const CCSpells* spells, const uint16_t* ids, int count, int sp,
                              uint16_t id) {
  if (!spells || !ids) return nullptr;
  for (int i = 0; i < count; ++i) {
    if (ids[i] != id) continue;
    CCSpell* spell = spells->Get(id);
    // The first match settles the answer, as a repeated id would lead to the same spell.
    return spell && Affords(sp, spell) ? spell : nullptr;
  }
  return nullptr;
}
