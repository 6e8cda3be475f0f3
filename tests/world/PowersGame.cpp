/*
 * Adds trinkets, an inventory and larger lists to the turn game, then lets a test put in powers
 * and creature definitions by id. Holds measures a call on the virtual clock in units of the
 * FXDELAY set here.
 */
#include "PowersGame.h"

#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "platform/Headless.h"

namespace worldtest {

PowersGame::PowersGame() {
  // The list must reach the highest id, 12, before the definitions are set; id 9 gets none here.
  EXPECT_EQ(game.itemDefs->Resize(kLocket), 1);
  for (const auto& [id, name] :
       {std::pair{kAmulet, "Amulet"}, std::pair{kCrackedAmulet, "Shard"}, std::pair{kRing, "Ring"},
        std::pair{kBrooch, "Brooch"}, std::pair{kLocket, "Locket"}}) {
    auto* def = new CItemDef;
    def->id = id;
    def->name.Replace(name);
    game.itemDefs->Set(id, def);
  }
  pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
  EXPECT_EQ(game.effects->Resize(kFirstPower + 8), 1);
  EXPECT_EQ(game.creatures->Resize(kCreatureSlots), 1);
  game.FXDELAY = kFXDelay;
}

CPowerDef& PowersGame::AddPower(uint16_t id, uint16_t kind, const char* name) {
  auto* entry = new CGEffect;
  entry->type = kEffectPOWER;
  entry->power = std::make_unique<CPowerDef>();
  entry->power->effectId = id;
  entry->power->powerType = kind;
  entry->power->name.Replace(name);
  // The entry that held the id is freed before its slot is overwritten.
  delete game.effects->Get(id);
  game.effects->Set(id, entry);
  return *entry->power;
}

uint16_t PowersGame::AddCreatureDef(const char* name, int16_t maxHP) {
  // Ids count from 1, so the next free one is the size plus 1.
  const auto id = uint16_t(game.creatureDefs->GetSize() + 1);
  EXPECT_EQ(game.creatureDefs->Resize(id), 1);
  auto* def = new CCreatureDef;
  def->id = id;
  def->tile = kHero;
  def->name.Replace(name);
  def->maxHP = maxHP;
  game.creatureDefs->Set(id, def);
  return id;
}

int PowersGame::Holds(const std::function<void()>& call) const {
  const uint64_t start = plat::headless::Clock();
  call();
  // The division drops a remainder: 650 on the clock counts as 2 holds of 300.
  return int((plat::headless::Clock() - start) / uint64_t(kFXDelay));
}

}  // namespace worldtest
