/*
 * Holds a character's roll modifiers in a linked list and spends them as rolls are made.
 * AddOrReplace keeps the stronger modifier of a group, UsePoints takes a share from each one that
 * applies to the roll and frees those used up, and LimitPoints tells how much may still be
 * granted. The sign of PTS makes a modifier a bonus or a penalty, so strength and totals are
 * compared by absolute value.
 */
#include "data/characters/PointCounters.h"

#include <cstdlib>
#include <new>

#include "data/KeywordValues.h"
#include "framework/CheckCreate.h"
#include "framework/NodeChain.h"
#include "framework/Print.h"

CPointCounterModList::~CPointCounterModList() { FreeNodeChain(first); }

int CPointCounterModList::AddOrReplace(CPointCounterModList* list, uint8_t MT, uint16_t GR,
                                       int16_t PTS, uint8_t UM) {
  if (!list) return 0;
  CPointCounterMod* last = nullptr;
  for (CPointCounterMod* mod = list->first; mod; mod = mod->next) {
    // Remembers the tail, so that a new group is appended there; in an empty list last stays null
    // and AddAfter links the modifier first.
    last = mod;
    if (mod->GR != GR) continue;
    // UM is compared before the points: a held UM 2 with 10 points gives way to UM 3 with 4
    // points, but not to UM 2 with 10.
    if (mod->UM > UM || (mod->UM == UM && std::abs(mod->PTS) >= std::abs(PTS))) return 3;
    mod->PTS = PTS;
    mod->MT = MT;
    mod->UM = UM;
    return 2;
  }
  CPointCounterMod* added = AddAfter(list, last);
  if (!added) return 0;
  added->MT = MT;
  added->GR = GR;
  added->PTS = PTS;
  added->UM = UM;
  return 1;
}

int CPointCounterModList::UsePoints(CPointCounterModList* list, int rollType) {
  if (!list) return 0;
  int sum = 0;
  for (CPointCounterMod* mod = list->first; mod; mod = mod->next) {
    if (mod->MT != rollType && (mod->MT != kModALL || rollType == kModAC)) continue;
    const int points = mod->PTS;
    // Takes at most UM points and keeps the sign: PTS -5 with UM 2 yields -2, -2 and -1 over three
    // rolls.
    const int used = std::abs(points) > mod->UM ? (points > 0 ? mod->UM : -mod->UM) : points;
    sum += used;
    mod->PTS = int16_t(points - used);
  }
  // Spent modifiers are freed after the loop, so the walk above does not step on from a deleted
  // node.
  FreeMatchingNodes(list->first, [](const CPointCounterMod& m) { return m.PTS == 0; });
  return sum;
}

int CPointCounterModList::RemoveByPoints(CPointCounterModList* list, int limit) {
  if (!list || limit == 0) return 2;
  const auto within = [limit](const CPointCounterMod& m) {
    // A limit of 3 matches PTS 1 to 3, and a limit of -3 matches -3 to -1.
    return limit < 0 ? (limit <= m.PTS && m.PTS < 0) : (0 < m.PTS && m.PTS <= limit);
  };
  return FreeMatchingNodes(list->first, within, true) ? 1 : 2;
}

int CPointCounterModList::RemoveAllBySign(CPointCounterModList* list, int sign) {
  if (!list || sign == 0) return 2;
  const auto ofSign = [sign](const CPointCounterMod& m) {
    return sign > 0 ? m.PTS > 0 : m.PTS < 0;
  };
  return FreeMatchingNodes(list->first, ofSign) ? 1 : 2;
}

int CPointCounterModList::LimitPoints(const CPointCounterModList* list, int wanted, int maximum,
                                      uint16_t excludedGroup) {
  int sum = 0;
  for (const CPointCounterMod* mod = list ? list->first : nullptr; mod; mod = mod->next)
    if (excludedGroup == 0 || mod->GR != excludedGroup) sum += std::abs(mod->PTS);
  // With 7 points held, 5 wanted and a maximum of 10, only 3 are granted; a sum already at the
  // maximum grants 0.
  if (sum + wanted <= maximum) return wanted;
  return sum < maximum ? maximum - sum : 0;
}

CPointCounterMod* CPointCounterModList::AddAfter(CPointCounterModList* list,
                                                 CPointCounterMod* node) {
  if (!list) return nullptr;
  auto* added = new (std::nothrow) CPointCounterMod;
  if (!added) {
    PrintLine("ERROR (CPointCounterModList::AddAfter): Could not allocate new element");
    return nullptr;
  }
  CPointCounterMod*& link = node ? node->next : list->first;
  added->next = link;
  link = added;
  return added;
}

void CPointCounterModList::RemoveAfter(CPointCounterModList* list, CPointCounterMod* node) {
  if (!list) return;
  CPointCounterMod*& link = node ? node->next : list->first;
  CPointCounterMod* removed = link;
  if (!removed) return;
  // The link has to bypass the node before it is deleted, as its next is gone afterwards.
  link = removed->next;
  delete removed;
}

void CPointCounterModList::Display(const CPointCounterModList* list) {
  if (!list || !list->first) return;
  PrintLine("Point modifiers:");
  for (const CPointCounterMod* mod = list->first; mod; mod = mod->next)
    PrintLine(" Type: %s  Points: %d  Use Max: %d", GetModTypeNameOrUndef(mod->MT), mod->PTS,
              mod->UM);
}

void CPointCounterModList::DebugDisplay(const CPointCounterModList* list) {
  int n = 0;
  for (const CPointCounterMod* mod = list ? list->first : nullptr; mod; mod = mod->next)
    PrintLine("%d: MT: %s  GR: %d  PTS: %d  UM: %d", n++, GetModTypeNameOrUndef(mod->MT), mod->GR,
              mod->PTS, mod->UM);
}

int CheckCreatePointCMList(std::unique_ptr<CPointCounterModList>* list) {
  return CheckCreateOwned(list, "CheckCreatePointCMList");
}

const char* GetModTypeNameOrUndef(int type) {
  const char* name = GetModTypeName(type);
  return name ? name : "UNDEF";
}
