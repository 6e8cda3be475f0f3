#include "MovementGame.h"

#include <gtest/gtest.h>

#include "display/Tile.h"
#include "framework/Print.h"

namespace worldtest {

MovementGame::MovementGame() {
  AddGroundTile(kWater, kTerrainWater, "Water");
  AddGroundTile(kSwamp, kTerrainSwamp, "Swamp");
  AddGroundTile(kMire, kTerrainMire, "Mire");

  game.terrainGroups = std::make_unique<CTerrainGroupList>();
  EXPECT_EQ(game.terrainGroups->Init(2, 0), 1);
  auto* walkers = new CTerrainGroup;
  walkers->count = 3;
  walkers->terrains.reset(new uint16_t[3]{kTerrainLand, kTerrainSwamp, kTerrainMire});
  EXPECT_EQ(game.terrainGroups->AppendIDSlot(kWalkers, walkers), 1);
  game.terrainInfo = std::make_unique<CTerrainInfoTable>();
  EXPECT_EQ(game.terrainInfo->Init(1), 1);
  CTerrainInfoGroup* slow = game.terrainInfo->AddGroup();
  EXPECT_EQ(slow->Init(2), 1);
  slow->id = kWalkers;
  EXPECT_EQ(slow->Fill(kTerrainSwamp, kSwampSlow), 1);
  EXPECT_EQ(slow->Fill(kTerrainMire, kMireSlow), 1);

  game.activeChar = std::make_unique<CPCRecord>();
  EXPECT_EQ(game.activeChar->Init(), 1);
  Figure().moveClass = kTerrainLand;

  // The answers are read where the game prints.
  input_.SetDisplay(GetTextDisplay());
  shell_.input = &input_;
  SetMessageHandler(&shell_);
  SetTextInputHandler(&input_);
}

MovementGame::~MovementGame() {
  TextDisplay* shown = GetTextDisplay();
  SetMessageHandler(nullptr);
  SetTextInputHandler(nullptr);
  SetTextDisplay(shown);
}

void MovementGame::SetTile(int x, int y, uint16_t tile) { map->grid->SetCell(&tile, x, y); }

void MovementGame::Keys(const std::string& script) {
  ASSERT_TRUE(plat::headless::SetKeyScript(script));
}

}  // namespace worldtest
