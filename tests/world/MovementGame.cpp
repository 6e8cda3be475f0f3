/*
 * Adds what a walking party needs to the map-changing game: slow and impassable ground, a terrain
 * group and an active character. The constructor sets up terrain before the character that walks
 * on it. Sounds are checked by time, as UseSound notes the virtual clock and PlayedSounds divides
 * what has passed since.
 */
#include "MovementGame.h"

#include <gtest/gtest.h>

#include "WavFixture.h"
#include "display/Tile.h"

namespace worldtest {

MovementGame::MovementGame() {
  AddGroundTile(kWater, kTerrainWater, "Water");
  AddGroundTile(kSwamp, kTerrainSwamp, "Swamp");
  AddGroundTile(kMire, kTerrainMire, "Mire");

  game.terrainGroups = std::make_unique<CTerrainGroupList>();
  EXPECT_EQ(game.terrainGroups->Init(2, 0), 1);
  auto* walkers = new CTerrainGroup;
  // Must equal the length of the array below.
  walkers->count = 3;
  walkers->terrains.reset(new uint16_t[3]{kTerrainLand, kTerrainSwamp, kTerrainMire});
  EXPECT_EQ(game.terrainGroups->AppendIDSlot(kWalkers, walkers), 1);
  game.terrainInfo = std::make_unique<CTerrainInfoTable>();
  EXPECT_EQ(game.terrainInfo->Init(1), 1);
  CTerrainInfoGroup* slow = game.terrainInfo->AddGroup();
  EXPECT_EQ(slow->Init(2), 1);
  // The slow values carry the group's id; land gets no entry.
  slow->id = kWalkers;
  EXPECT_EQ(slow->Fill(kTerrainSwamp, kSwampSlow), 1);
  EXPECT_EQ(slow->Fill(kTerrainMire, kMireSlow), 1);

  // Figure() reaches through this record's creature, so it can be used only from here on.
  game.activeChar = std::make_unique<CPCRecord>();
  EXPECT_EQ(game.activeChar->Init(), 1);
  Figure().moveClass = kTerrainLand;
  Figure().name.Replace("Wren");
  game.activeChar->creature->hp = 10;
  game.inPlay = 1;
}

void MovementGame::UseSound(uint16_t id) {
  // 800 samples at 8000 a second last 100 ms, the kLength that PlayedSounds divides by.
  constexpr uint32_t kSamples = 800;  // at 8000 a second
  dir.Write("sounds/" + std::to_string(id) + ".wav",
            testsupport::MakeWav(testsupport::WavSpec{.samples = kSamples}));
  game.soundSet.reset(new CSoundSet);
  ASSERT_EQ(game.soundSet->Init(2, 0), 1);
  ASSERT_EQ(LoadSoundIntoSet(game.soundSet.get(), id, "sounds"), 1);
  soundClock_ = plat::headless::Clock();
}

int MovementGame::PlayedSounds() const {
  constexpr uint64_t kLength = 100;
  // Counts whole lengths only: 250 ms passed give 2.
  return int((plat::headless::Clock() - soundClock_) / kLength);
}

// Changes the displays' own map, not one loaded from the map set.
void MovementGame::SetTile(int x, int y, uint16_t tile) { map->grid->SetCell(&tile, x, y); }

}  // namespace worldtest
