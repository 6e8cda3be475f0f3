// Random encounters on the demo end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/marsh-encounter.txt: the hero walked into the marsh passes
// turns until a marsh rat comes in sight, saves with it on the map, and finds it on the same
// cell after loading that save. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/BArraySet.h"
#include "platform/Headless.h"
#include "shell/Entry.h"
#include "shell/app/GameUI.h"
#include "world/Game.h"

namespace {

using e2e::CellAt;
using e2e::kCell;
using e2e::kColumns;
using e2e::kRows;
using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using e2e::TileCell;

constexpr int kPartyX = 1, kPartyY = 6, kRatX = 1, kRatY = 5;
constexpr uint16_t kRatTile = 7;

class DemoMarshEncounterTest : public e2e::DemoPlayFixture {
 protected:
  DemoMarshEncounterTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) { ratCell_ = TileCell(ui, kRatTile); });
  }

  uint64_t ratCell_ = 0;
};

TEST_F(DemoMarshEncounterTest, TurnsPassedInTheMarshBringARatThatTheSaveKeeps) {
  std::vector<Shot> shots;
  ASSERT_EQ(Run("marsh-encounter.txt", &shots), 1);
  for (size_t i = 0; i + 2 < shots.size(); ++i) {
    SCOPED_TRACE(shots[i].step);
    ASSERT_TRUE(shots[i].taken);
    e2e::ExpectNoErrorRows(shots[i]);
  }
  const int dx = kRatX - kPartyX, dy = kRatY - kPartyY;
  EXPECT_EQ(Tail(e2e::After(shots, "key SPACE 5").main, 2), (Lines{"CMD: PASS", "CMD:"}));
  EXPECT_EQ(CellAt(e2e::After(shots, "key UP"), dx, dy), ratCell_);

  const Shot& saved = e2e::After(shots, "key ENTER");
  EXPECT_EQ(Tail(saved.main, 3),
            (Lines{"CMD: Save Game", "Please enter save name: marsh", "CMD:"}));
  // The marsh's list in the save holds the rat beside the map's own five.
  const Lines own = e2e::LinesOf(play_.File("DATA1/map2.dat"), "C: ");
  const Lines kept = e2e::LinesOf(play_.File("save/Default1/map2.dat"), "C: ");
  ASSERT_EQ(own.size(), 5u);
  ASSERT_EQ(kept.size(), own.size() + 1);
  EXPECT_EQ(kept.back().rfind("C: 6 1 1 5", 0), 0u) << kept.back();

  const Shot& loaded = e2e::After(shots, "key ENTER", 1);
  EXPECT_EQ(Tail(loaded.main, 1), Lines{"CMD:"});
  EXPECT_EQ(CellAt(loaded, dx, dy), ratCell_);
}

}  // namespace
