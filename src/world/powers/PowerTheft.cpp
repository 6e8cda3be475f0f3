// The THEFT power: one unit of the first item of its id ranges that the target carries, the walk
// through the ranges starting at a random id.
#include <vector>

#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Random.h"
#include "world/Game.h"
#include "world/powers/PowerRules.h"

namespace {

// The ranges the walk goes through: the IDRANGES list, else the one IDRANGE. A range whose high
// end lies below its low end holds no id.
std::vector<CIdRange> TheftRanges(const CPowerDef& power) {
  std::vector<CIdRange> ranges;
  if (power.idRangeCount && power.idRanges) {
    for (int i = 0; i < power.idRangeCount; ++i)
      if (power.idRanges[i].high >= power.idRanges[i].low) ranges.push_back(power.idRanges[i]);
  } else if (power.param2 >= power.param1) {
    ranges.push_back({power.param1, power.param2});
  }
  return ranges;
}

int CountIds(const std::vector<CIdRange>& ranges) {
  int n = 0;
  for (const CIdRange& range : ranges) n += range.high - range.low + 1;
  return n;
}

struct WalkPos {
  size_t range = 0;
  int id = 0;
};

// The next id upwards, from a range's high end on to the next range's low end, from the last
// range back to the first.
WalkPos Next(const std::vector<CIdRange>& ranges, WalkPos at) {
  if (at.id < ranges[at.range].high) return {at.range, at.id + 1};
  const size_t next = (at.range + 1) % ranges.size();
  return {next, ranges[next].low};
}

void SayStolen(const CGame& game, const CCreatureObj* thief, const CItemObj& item) {
  const char* itemName = TextOrEmpty(item.def ? item.def->name.Get() : nullptr);
  if (!thief) {
    PrintLine("%s was stolen!", itemName);
    return;
  }
  const char* thiefName = TextOrEmpty(thief->def ? thief->def->name.Get() : nullptr);
  if (game.VERBOSITY == 1)
    PrintLine("A %s stole something!", thiefName);
  else if (game.VERBOSITY >= 2)
    PrintLine("%s stole %s!", thiefName, itemName);
}

}  // namespace

int CGame::DoPowerTheft(CPowerDef* power, CCreatureObj* thief, CCreatureObj* target) {
  if (!target && activeChar) target = activeChar->creature;
  CPCRecord* pc = target ? GetPowerRecord(*this, *target) : nullptr;
  CGInventory* inventory = pc ? pc->inventory.get() : nullptr;
  if (!inventory) return 1;
  if (!power) {
    PrintLine("ERROR (DoPowerTheft): No power defined");
    return 0;
  }
  const bool listed = power->idRangeCount && power->idRanges;
  if (!listed && !power->param1) {
    PrintLine("ERROR (DoPowerTheft): No range defined");
    return 0;
  }
  if (power->saveTarget) {
    const int s = GetPowerSave(power, kSaveREF, pc->creature, pc);
    if (s < 1) return 0;
    DBGMessage("Theft save=%d (%d)", s, power->saveTarget);
    if (s >= power->saveTarget) {
      PrintLine("%s evaded!", TextOrEmpty(power->name.Get()));
      PlaySound(kSoundEvaded, 0);
      return 1;
    }
  }

  const std::vector<CIdRange> ranges = TheftRanges(*power);
  const int n = CountIds(ranges);
  WalkPos at;
  if (listed) {
    if (!n) {
      PrintLine("ERROR (DoPowerTheft): List size 0");
      return 0;
    }
    // The f-th id counting through the ranges in order.
    int f = RandomInt(1, n);
    while (f > ranges[at.range].high - ranges[at.range].low + 1) {
      f -= ranges[at.range].high - ranges[at.range].low + 1;
      ++at.range;
    }
    at.id = ranges[at.range].low + f - 1;
    if (!at.id) {
      PrintLine("ERROR (DoPowerTheft): Invalid ID 0");
      return 0;
    }
  } else if (n) {
    at.id = n == 1 ? ranges[0].low : RandomInt(ranges[0].low, ranges[0].high);
  }

  for (int tried = 0; tried < n; ++tried, at = Next(ranges, at)) {
    CItemObj* item = inventory->GetItemObj(uint16_t(at.id));
    if (!item || item->count <= 0) continue;
    DecInvItem(item);
    SayStolen(*this, thief, *item);
    int x = 0, y = 0;
    GetPowerFXPos(*this, *target, &x, &y);
    DoFX(power->fxKind, power->fxSound, x, y);
    break;
  }
  return 1;
}
