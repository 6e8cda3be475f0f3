/*
 * Extends the turn cycle's game with item definitions chosen for their differences: charges that
 * are spent or kept, ammunition of two types, armour of several strengths and a vehicle that can
 * be carried. The constructor fills the definition list first, then builds the hero's inventory on
 * it and sets the hero's base values. Hold and Ground then give tests a stack in the hand or on
 * the map, and ClearGround empties the map between steps.
 */
#include "HandItemsGame.h"

#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "display/Tile.h"

namespace worldtest {

namespace {

// Returns the stored definition so that the caller can set just the fields in which the item
// differs.
CItemDef* AddItem(CItemDefList& defs, uint16_t id, const char* name, uint16_t type,
                  uint8_t flags = kItemGettable) {
  auto* def = new CItemDef;
  def->id = id;
  def->name.Replace(name);
  def->kind = type;
  def->itemFlags = flags;
  def->tile = kFloor;
  def->vtile = kFloor;
  EXPECT_EQ(defs.Set(id, def), 1);
  return def;
}

}  // namespace

HandItemsGame::HandItemsGame() {
  CItemDefList& defs = *game.itemDefs;
  // The canoe has the highest id, 18, so the list must reach it before the definitions are set by
  // id.
  EXPECT_EQ(defs.Resize(kCanoe), 1);
  AddItem(defs, kWand, "Wand", testsupport::kItemTypeTool)->maxCharges = kWandCharges;
  CItemDef* whistle = AddItem(defs, kWhistle, "Whistle", testsupport::kItemTypeTool);
  whistle->maxCharges = kWandCharges;
  // Has charges like the wand, but using it spends none.
  whistle->useCharges = 0;
  AddItem(defs, kRope, "Rope", testsupport::kItemTypeTool);
  AddItem(defs, kCrown, "Crown", kItemTypeCurrency)->maxCount = kCrownMax;
  CItemDef* bow = AddItem(defs, kBow, "Short bow", 0, kItemGettable | kItemWeapon | kItemTwoHanded);
  bow->attackBonus = 1;
  bow->damageDiceCount = 1;
  bow->damageDiceSides = 6;
  bow->range = 5;
  bow->rangeFX = 3;
  // Equals the ammoType of the arrows; the bolts carry 3 and do not match.
  bow->ammoType = 2;
  CItemDef* arrows = AddItem(defs, kArrows, "Arrows", kItemTypeAmmo);
  arrows->ammoType = 2;
  arrows->attackBonus = 1;
  arrows->damageBonus = 1;
  arrows->range = 2;
  arrows->rangeFX = 4;
  arrows->effect = 9;
  CItemDef* bolts = AddItem(defs, kBolts, "Bolts", kItemTypeAmmo);
  bolts->ammoType = 3;
  bolts->attackBonus = 2;
  AddItem(defs, kBuckler, "Buckler", kItemTypeShield)->armorBonus = 1;
  AddItem(defs, kJerkin, "Leather jerkin", 0, kItemGettable | kItemArmor)->armorBonus = 2;
  AddItem(defs, kMail, "Mail shirt", 0, kItemGettable | kItemArmor)->armorBonus = 5;
  CItemDef* club = AddItem(defs, kClub, "Club", 0, kItemGettable | kItemWeapon);
  // A percentage: 50 halves the damage.
  club->damageMultiplier = 50;
  club->damageBonus = 2;
  club->damageDiceCount = 1;
  club->damageDiceSides = 6;
  AddItem(defs, kCanoe, "Canoe", kItemTypeVehicle)->refId = kBoat;
  // The link runs both ways: the item's refId names the boat, and the boat names the item it is
  // carried as.
  game.vehicleDefs->Get(kBoat)->portableItem = kCanoe;
  pc().inventory = testsupport::MakeInventory(game.itemDefs.get());

  // The order is that of bcStats: AC, AB, dice, sides, damage bonus.
  const int16_t base[5] = {kBaseAC, kBaseAB, kBaseDice, kBaseSides, kBaseDDB};
  std::copy(base, base + 5, pc().bcStats);
  CCreatureDef& figure = Figure();
  figure.ac = kBaseAC;
  figure.ab = kBaseAB;
  figure.damageDiceCount = kBaseDice;
  figure.damageDiceSides = kBaseSides;
  figure.damageBonus = kBaseDDB;
  pc().baseMoveClass = kTerrainLand;
  figure.moveClass = kTerrainLand;
}

CItemObj* HandItemsGame::Hold(uint16_t id, int32_t count, int16_t charges) {
  return testsupport::Hold(*pc().inventory, id, count, charges);
}

CItemObj* HandItemsGame::Ground(int x, int y) { return game.GetItemAt(x, y, false); }

void HandItemsGame::ClearGround() {
  // Slots count from 1 but GetAt takes an index from 0; empty slots are skipped.
  for (int slot = 1; slot <= game.items->GetSize(); ++slot)
    if (game.items->GetAt(slot - 1)) game.RemoveMapObject(kObjectItem, uint16_t(slot), true);
}

}  // namespace worldtest
