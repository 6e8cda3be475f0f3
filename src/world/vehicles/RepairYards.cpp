/*
 * Sells hull points for one vehicle, chosen from those on the map and those carried in the
 * inventory. The yard's own texts, limits and prices steer the talk, and a purse too small for the
 * whole job is offered the part it can pay for. Currency and hull change only after the last
 * question is answered with yes.
 */
#include "world/vehicles/RepairYards.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/DataFormat.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/Dice.h"
#include "world/vehicles/VehicleOffsets.h"

namespace {

const char* TextOr(const CStringObject& text, const char* standard) {
  return text.Get() ? text.Get() : standard;
}

// A yard text printed as written: a line.
void Say(const CStringObject& text, const char* standard) {
  // With neither a yard text nor a standard one, nothing is printed.
  if (const char* shown = TextOr(text, standard)) PrintStringLine(shown);
}

// A yard question that takes one number, through the checked formatter; the answer.
bool Ask(const CStringObject& text, const char* standard, int value) {
  PrintNoNewLine("%s", FormatDataText(TextOr(text, standard), {value}).c_str());
  return GetYesNo();
}

bool Serves(const CGRepairStore& yard, const CVehicleObj* vehicle) {
  const CVehicleDef* def = vehicle ? vehicle->def : nullptr;
  // A yard without a type list takes vehicles of every type. What passes here has a definition,
  // which the code below relies on.
  return def && def->maxHP > 0 && (!yard.types || yard.types->Contains(def->vehicleType));
}

// The price of h hull points, the points' cost held to the range of int.
int PriceOf(const CGRepairStore& yard, int h, float modifier) {
  // Multiplied in 64 bits first: a product of 3000000000 is held to 2147483647 instead of
  // overflowing.
  const int64_t base = std::min<int64_t>(int64_t(yard.costPerPoint) * h, INT_MAX);
  return yard.GetPrice(int(base), modifier);
}

const char* NameOf(const CVehicleObj& vehicle) {
  const char* name = vehicle.GetName();
  return name ? name : "";
}

}  // namespace

// The result is 1 on every path, a refusal or a cancelled repair included.
int RepairAtYard(const CGRepairStore& yard, int32_t* currency, float modifier,
                 CVehicleObjList* vehicles, CItemObjList* inventory, int x, int y) {
  Say(yard.headerText, "Vehicles:");
  std::vector<CVehicleObj*> listed;
  if (vehicles) {
    for (int slot = 0; slot < vehicles->GetSize(); ++slot) {
      CVehicleObj* vehicle = vehicles->GetAt(slot);
      if (!Serves(yard, vehicle)) continue;
      listed.push_back(vehicle);
      PrintLine("%d: %s %d/%d (%s)", int(listed.size()), NameOf(*vehicle), vehicle->hp,
                vehicle->def->maxHP, VehicleOffsetText(vehicle->x, vehicle->y, x, y).c_str());
    }
  }
  if (inventory) {
    for (int slot = 0; slot < inventory->GetSize(); ++slot) {
      const CItemObj* entry = inventory->GetAt(slot);
      if (!entry || entry->count <= 0 || !entry->def || entry->def->kind != kItemTypeVehicle)
        continue;
      CVehicleObj* vehicle = entry->vehicle.get();
      if (!Serves(yard, vehicle)) continue;
      // Numbering runs on from the map's vehicles: after two of those, the first carried one is 3.
      listed.push_back(vehicle);
      PrintLine("%d: %s %d/%d (inventory)", int(listed.size()), NameOf(*vehicle), vehicle->hp,
                vehicle->def->maxHP);
    }
  }
  if (listed.empty()) {
    Say(yard.noneText, "None");
    return 1;
  }
  // A single vehicle is taken without asking.
  CVehicleObj* vehicle = listed.front();
  if (listed.size() > 1) {
    PrintNoNewLine("%s", TextOr(yard.promptText, "Which? "));
    int chosen = 0;
    if (!GetInt(&chosen)) {
      Say(yard.noText, "None");
      return 1;
    }
    if (chosen < 1 || chosen > int(listed.size())) {
      Say(yard.invalidText, "Invalid selection");
      return 1;
    }
    vehicle = listed[size_t(chosen - 1)];
  }
  const int maxHP = vehicle->def->maxHP;
  if (yard.minPercent && vehicle->hp < PercentOfMin1(uint16_t(maxHP), yard.minPercent)) {
    Say(yard.noneText, "None");
    return 1;
  }
  const int target = yard.maxPercent ? PercentOfMin1(uint16_t(maxHP), yard.maxPercent) : maxHP;
  // Zero or negative when the hull is already at or above what this yard restores.
  int h = target - vehicle->hp;
  if (h <= 0) {
    Say(yard.noDamageText, yard.maxPercent ? "No more can be done" : "Not damaged");
    return 1;
  }
  int cost = PriceOf(yard, h, modifier);
  if (!Ask(yard.verifyText, "Cost: %d, pay? ", cost)) {
    Say(yard.noText, nullptr);
    return 1;
  }
  // A free repair goes through even without a purse.
  if (cost > 0) {
    if (!currency) {
      PrintLine("You don't have that much! (costs %d, you have no currency)", cost);
      return 1;
    }
    if (*currency < cost) {
      PrintLine("You don't have that much! (costs %d, you have %d)", cost, *currency);
      if (*currency <= 0) return 1;
      // In 64 bits: hull points times a large purse.
      h = int(int64_t(h) * *currency / cost);
      if (h <= 0) return 1;
      // Priced anew for the fewer points and capped at the purse, so the currency can't drop below
      // zero.
      cost = std::min(PriceOf(yard, h, modifier), *currency);
      if (!Ask(yard.partialText, "Partial work for %d? ", cost)) {
        Say(yard.noText, "Cancelled");
        return 1;
      }
    }
    *currency -= cost;
  }
  vehicle->hp = int16_t(std::min(int(vehicle->hp) + h, 32767));
  Say(yard.yesText, "Done");
  return 1;
}
