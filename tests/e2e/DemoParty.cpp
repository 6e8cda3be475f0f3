/*
 * Makes a saved game with two party members through the game's own calls, then drops the shell so
 * a later run has only the files to start from.
 */
#include "DemoParty.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/characters/PCRecord.h"
#include "framework/VPList.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace e2e {

void SaveDemoPartyOfTwo() {
  plat::headless::Reset();
  auto ui = std::make_unique<CGameUI>();
  ASSERT_EQ(ui->Start(), 1);
  ASSERT_EQ(ui->InitGame(), 1);
  CGame& game = *ui->game;
  ASSERT_EQ(NewGameDChar(game), 1);
  ASSERT_EQ(game.CreateParty(), 1);
  CPCRecord* hero = game.activeChar.get();
  // This leaves the new character active, so hero is fetched before it and made active again
  // before saving.
  ASSERT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
  CPCRecord* companion = game.activeChar.get();
  companion->creature->def->name.Replace("Tamsin");
  ASSERT_EQ(game.party->Set(2, companion), 1);
  game.SetActiveChar(hero);
  game.pcTile = hero->creature->def->tile;
  ASSERT_EQ(game.SaveGame(), 1);
  ui.reset();
  plat::headless::Reset();
}

}  // namespace e2e
