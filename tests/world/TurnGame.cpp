/*
 * Makes a game that can be played without a real window or player. The constructor adds items, the
 * hero, effects and map data to the map objects game, then opens the main text and installs the
 * shell and the input handler globally; the destructor takes those two out again. The helpers
 * place creatures, load triggers, script keys and count printed lines on that state.
 */
#include "TurnGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ItemFixture.h"
#include "data/maps/MapGameData.h"
#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace worldtest {

namespace {

// The id must fit the list's size. The entry is returned so that the caller can set further fields
// of its power.
CGEffect* AddPower(CEffectList& effects, uint16_t id, uint16_t kind) {
  auto* entry = new CGEffect;
  entry->type = kEffectPOWER;
  entry->power = std::make_unique<CPowerDef>();
  entry->power->effectId = id;
  entry->power->powerType = kind;
  effects.Set(id, entry);
  return entry;
}

}  // namespace

int CountingShell::HandleMessage(WindowHandle window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam, MessageResult* result) {
  if (message == plat::kMsgKeyDown) ++keysPressed;
  return ShellStandIn::HandleMessage(window, message, wParam, lParam, result);
}

TurnGame::TurnGame() {
  EXPECT_EQ(game.itemDefs->Resize(kRations), 1);
  for (const auto& [id, name] : {std::pair{kBread, "Bread"}, std::pair{kRations, "Rations"}}) {
    auto* def = new CItemDef;
    def->id = id;
    def->kind = kItemTypeFood;
    def->name.Replace(name);
    game.itemDefs->Set(id, def);
  }

  for (uint16_t def : {kRat, kWisp}) game.creatureDefs->Get(def)->maxHP = kCreatureHP;

  game.activeChar = std::make_unique<CPCRecord>();
  EXPECT_EQ(pc().Init(), 1);
  pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
  CCreatureDef* figure = hero().def;
  figure->name.Replace("Hero");
  figure->maxHP = kHeroHP;
  figure->tile = kHero;
  hero().hp = kHeroHP;
  hero().x = hero().y = kStart;

  game.effects = std::make_unique<CEffectList>();
  // Room for ids 1 to 8; ids 4 to 6 stay empty.
  EXPECT_EQ(game.effects->Init(kRockEffect), 1);
  AddPower(*game.effects, kPoison, 6)->power->diceBonus = kPoisonDamage;
  AddPower(*game.effects, kSleep, 7);
  auto* counter = new CGEffect;
  counter->type = kEffectCOUNTER;
  game.effects->Set(kCounter, counter);
  AddPower(*game.effects, kWallEffect, 5);
  AddPower(*game.effects, kRockEffect, 5);

  game.curMapData = std::make_unique<CMapGameData>();
  game.inPlay = 1;
  game.arrivalCheck = 0;

  consoletest::OpenConsole(mainText, 80, 10, 50, 0, 500);
  game.mainText = &mainText;
  shell.input = &input;
  SetMessageHandler(&shell);
  // Questions are asked and answered on the capture's display.
  TextDisplay* shown = GetTextDisplay();
  // The display read above is set again after this call, so the capture stays the current display
  // whatever the handler's installation does to it.
  SetTextInputHandler(&input);
  SetTextDisplay(shown);
}

TurnGame::~TurnGame() {
  // The shell and the input handler are members and die with this object, so the global pointers
  // to them must be cleared first.
  SetMessageHandler(nullptr);
  SetTextInputHandler(nullptr);
}

CCreatureObj* TurnGame::Creature(int slot, uint16_t def, int x, int y) {
  CCreatureObj* creature = Put(game.creatures, slot, def, x, y);
  EXPECT_EQ(game.ApplyCreature(creature, game.creatureDefs->Get(def), uint16_t(slot)), 1);
  return creature;
}

void TurnGame::LoadTriggers(const std::string& text) {
  dir.Write("DATA1/triglist1.dat", text);
  // The zone grid of an earlier list is dropped before the load fills it anew.
  game.zoneTriggers.reset();
  game.triggers = LoadTriggerListByID(1, 1, game.qmap.get(), &game.zoneTriggers);
  // A failed assertion leaves this helper, not the calling test, which runs on.
  ASSERT_NE(game.triggers, nullptr);
}

void TurnGame::Keys(const std::string& script) {
  ASSERT_TRUE(plat::headless::SetKeyScript(script));
}

int TurnGame::Count(const std::string& line) {
  const std::vector<std::string> lines = cap.Lines();
  return int(std::count(lines.begin(), lines.end(), line));
}

}  // namespace worldtest
