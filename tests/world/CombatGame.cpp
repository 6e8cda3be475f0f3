/*
 * Extends the turn cycle's game with the items, fighters and treasure tables that combat tests
 * draw on. The constructor makes room for the new items before adding them, then sets up the hero
 * and the rat, then fills the extended treasure list through AddTable and its entry helpers. Setup
 * results are checked with EXPECT, so a failed step shows up in the test that uses the fixture.
 */
#include "CombatGame.h"

#include <gtest/gtest.h>

#include <memory>

#include "ForcedRolls.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "data/treasure/TreasureTable.h"
#include "display/Tile.h"

namespace worldtest {

namespace {

// Returns the same pointer it gave to the set, so the constructor can go on to fill in the door's
// refId and the sword's flags.
CItemDef* AddItemDef(CGame& game, uint16_t id, const char* name, uint16_t type, uint16_t tile) {
  auto* def = new CItemDef;
  def->id = id;
  def->name.Replace(name);
  def->kind = type;
  def->tile = def->vtile = tile;
  EXPECT_EQ(game.itemDefs->Set(id, def), 1);
  return def;
}

std::unique_ptr<CTreasureExEntry> Entry(uint8_t type, uint16_t id, int32_t amount,
                                        int16_t chance = 0) {
  auto entry = std::make_unique<CTreasureExEntry>();
  entry->type = type;
  entry->id = id;
  entry->amount = amount;
  entry->chance = chance;
  return entry;
}

void AddTable(CGame& game, uint16_t id, uint8_t type,
              std::vector<std::unique_ptr<CTreasureExEntry>> entries) {
  auto* table = new CTreasureTable;
  table->type = type;
  // The table is sized before entries go in by slot, counted from 0. An empty list gives Init(0)
  // and no Add.
  EXPECT_EQ(table->Init(int(entries.size())), 1);
  for (size_t slot = 0; slot < entries.size(); ++slot)
    EXPECT_EQ(table->Add(int(slot), std::move(entries[slot])), 1);
  EXPECT_EQ(game.treasureEx->Set(id, table), 1);
}

template <class... Owned>
std::vector<std::unique_ptr<CTreasureExEntry>> Entries(Owned... entries) {
  // Filled by push_back because an initializer list would copy its elements, which unique_ptr
  // forbids. The fold keeps argument order, so the first argument lands in slot 0.
  std::vector<std::unique_ptr<CTreasureExEntry>> list;
  (list.push_back(std::move(entries)), ...);
  return list;
}

}  // namespace

CombatGame::CombatGame() {
  // kSword is the highest item id used here, so the set must reach it before ids 7 to 10 are
  // added.
  EXPECT_EQ(game.itemDefs->Resize(kSword), 1);
  pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
  game.itemDefs->Get(kCoins)->kind = kItemTypeCurrency;
  AddItemDef(game, kKey, "Key", kItemTypeKey, kFloor);
  AddItemDef(game, kIronKey, "Iron key", kItemTypeKey, kFloor);
  AddItemDef(game, kLockedDoor, "Door", kItemTypeDoor, kWall)->refId = kIronKey;
  AddItemDef(game, kSword, "Sword", 0, kFloor)->itemFlags = kItemGettable | kItemWeapon;

  hero().def->moveClass = kTerrainLand;
  pc().baseMoveClass = kTerrainLand;  // on foot
  heroClass.xpBase = 1000;
  pc().classID = 1;
  pc().classDef = &heroClass;
  for (CCreatureDef* def : {hero().def, game.creatureDefs->Get(kRat)}) {
    def->ac = kArmourClass;
    def->damageBonus = kDamage;
  }

  game.treasureEx = std::make_unique<CTreasureExList>();
  EXPECT_EQ(game.treasureEx->Init(kEmpty), 1);
  AddTable(game, kPurse, kTreasureSELECT, Entries(Entry(kTreasureItem, kCoins, kPurseCoins, 1)));
  AddTable(game, kPurseAndSword, kTreasureIND,
           Entries(Entry(kTreasureSubTable, kPurse, 1), Entry(kTreasureFixedItem, kSword, 1)));
  AddTable(game, kThreePurses, kTreasureIND, Entries(Entry(kTreasureSubTable, kPurse, 3)));
  // The second entry names this table's own id, so simply following sub-tables would never come to
  // an end.
  AddTable(game, kEndless, kTreasureIND,
           Entries(Entry(kTreasureFixedItem, kCoins, 1), Entry(kTreasureSubTable, kEndless, 1)));
  AddTable(game, kEmpty, kTreasureIND, {});
}

std::vector<std::string> CombatGame::Printed(const std::function<void()>& call) {
  testsupport::PrintCapture capture;
  call();
  return capture.Lines();
}

// A failed ASSERT leaves only this function; the calling test still runs on.
void CombatGame::NextRoll(int roll) { ASSERT_TRUE(NextRollIs(roll)); }

}  // namespace worldtest
