// Talk and the stores on the demo end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/talk-stores.txt: a created Warden takes the coins on the path,
// asks Mara by keyword and buys her stew with an offer, is given a ration by the guard (once),
// buys a ration from the smith across his counter, has the boatwright mend the boat, saves and
// quits. The main text display and the status panel are read from a shot after every step; the
// save holds the coins left, the flags of the gifts given and the mended hull.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

using e2e::Lines;
using e2e::LinesOf;
using e2e::Shot;
using e2e::Tail;

constexpr uint16_t kVillagerTile = 33, kMaraTile = 37, kSmithTile = 38;

class DemoTalkStoresTest : public e2e::DemoPlayFixture {
 protected:
  DemoTalkStoresTest() {
    const e2e::DemoScreen shown([this](CGameUI& ui) {
      villager_ = e2e::TileCell(ui, kVillagerTile);
      mara_ = e2e::TileCell(ui, kMaraTile);
      smith_ = e2e::TileCell(ui, kSmithTile);
    });
  }

  uint64_t villager_ = 0, mara_ = 0, smith_ = 0;
};

// The status panel's row of a counter, e.g. "GOLD".
std::string Panel(const Shot& shot, const std::string& counter) {
  for (const std::string& row : shot.side)
    if (row.rfind(counter + "=", 0) == 0) return row.substr(counter.size() + 1);
  return "";
}

TEST_F(DemoTalkStoresTest, TalkedOfferedGivenBoughtMendedAndSaved) {
  ASSERT_EQ(Run("talk-stores.txt"), 1);
  for (size_t i = 0; i < shots_.size(); ++i) {
    SCOPED_TRACE(shots_[i].step);
    // The quit's last answer ends the run before its shot.
    EXPECT_EQ(shots_[i].taken, i + 2 < shots_.size());
    e2e::ExpectNoErrorRows(shots_[i]);
  }
  // Mara answers each keyword she knows, her work naming the words that lead on (TRADE, HELP,
  // RING), shrugs at the one she does not, and says goodbye.
  EXPECT_EQ(Tail(After("key RIGHT", 0).main, 2), (Lines{"CMD: TALK -- EAST -- Mara", ">"}));
  // Mara and the smith each stand in a figure of their own, told from the villagers'.
  EXPECT_EQ(std::set<uint64_t>({villager_, mara_, smith_}).size(), 3u);
  EXPECT_EQ(e2e::CellAt(After("key RIGHT", 0), 1, 0), mara_);
  EXPECT_EQ(e2e::CellAt(After("key DOWN"), 0, 2), smith_);
  const struct {
    const char* keyword;
    Lines answer;
  } talk[] = {
      {"NAME", {"I'm Mara. This inn was my mother's before me."}},
      {"JOB",
       {"I keep the inn: beds, stew and news from the road.",
        "Ask me to TRADE, ask for HELP, and ask after the RING I lost in the old mine."}},
      {"MARSH", {"The Sedge Marsh lies east of the gate. Keep away from the pale lights."}},
      {"WEATHER", {"Mara shrugs and polishes a mug."}},
  };
  for (size_t i = 0; i < std::size(talk); ++i) {
    SCOPED_TRACE(talk[i].keyword);
    Lines expected{std::string("> ") + talk[i].keyword};
    expected.insert(expected.end(), talk[i].answer.begin(), talk[i].answer.end());
    expected.push_back(">");
    EXPECT_EQ(Tail(After("key ENTER", 10 + int(i)).main, expected.size()), expected);
  }
  EXPECT_EQ(Tail(After("key ENTER", 14).main, 3),
            (Lines{"> BYE", "Safe roads, traveller.", "CMD:"}));

  // Five coins buy her stew: five hit points more. The offer names what she is, not who.
  const Shot& before = After("text 5", 1);
  const Shot& stew = After("key ENTER", 15);
  EXPECT_EQ(Tail(stew.main, 4), (Lines{"CMD: OFFER GOLD DIRECT-EAST -- Innkeeper",
                                       "How much (*1)? 5", "Here, have a bowl of stew.", "CMD:"}));
  EXPECT_EQ(Panel(before, "GOLD"), "0024");
  EXPECT_EQ(Panel(stew, "GOLD"), "0019");
  EXPECT_EQ(std::stoi(Panel(stew, "H.P.")) - std::stoi(Panel(before, "H.P.")), 5);

  // The guard gives one ration for the road, and only once.
  const Shot& given = After("key UP", 0);
  EXPECT_EQ(Tail(given.main, 4),
            (Lines{"CMD: TALK -- NORTH -- Guard", "Move along. The marsh is no place for a stroll.",
                   "Here, you look hungry.", "CMD:"}));
  EXPECT_EQ(std::stoi(Panel(given, "FOOD")) - std::stoi(Panel(After("key T", 1), "FOOD")), 1);
  const Shot& again = After("key UP", 1);
  EXPECT_EQ(Tail(again.main, 3), (Lines{"Move along. The marsh is no place for a stroll.",
                                        "I've nothing more to spare.", "CMD:"}));
  EXPECT_EQ(Panel(again, "FOOD"), Panel(given, "FOOD"));

  // The smith is talked to across his counter and sells a ration.
  EXPECT_EQ(Tail(After("key DOWN").main, 3),
            (Lines{"CMD: TALK -- SOUTH -- Smith", "The forge is hot. What do you need?",
                   "Buy or sell?"}));
  EXPECT_EQ(Tail(After("key B").main, 3), (Lines{"4: 1 Torch for 6", "5: 1 Rations for 4", "?"}));
  const Shot& bought = After("key Y", 0);
  EXPECT_EQ(Tail(bought.main, 3),
            (Lines{"Buy Rations for 4 gold (1)? YES", "A fine choice.", "CMD:"}));
  EXPECT_EQ(Panel(bought, "GOLD"), "0015");
  EXPECT_EQ(std::stoi(Panel(bought, "FOOD")) - std::stoi(Panel(After("key ENTER", 16), "FOOD")), 1);

  // The boatwright mends the boat moored on the lake west of him, four hull points at two coins
  // each.
  const Shot& costed = After("key LEFT");
  EXPECT_EQ(Tail(costed.main, 4), (Lines{"Leaky hull? I can mend that.",
                                         "Vehicles:", "1: Boat 6/10 (5W 0N)", "Cost: 8, pay?"}));
  const Shot& mended = After("key Y", 1);
  EXPECT_EQ(Tail(mended.main, 3), (Lines{"Cost: 8, pay? YES", "Done", "CMD:"}));
  EXPECT_EQ(Panel(mended, "GOLD"), "0007");

  // The save: the coins left, the guard's and Mara's flags set, the boat's hull whole.
  const Lines inventory = LinesOf(Saved("pc.dat"), "INV: ");
  ASSERT_EQ(inventory.size(), 1u);
  EXPECT_NE(inventory[0].find("; 2 2 7;"), std::string::npos) << inventory[0];
  const Lines flags = LinesOf(Saved("pc.dat"), "FLAGS: ");
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_NE(flags[0].find("; 2 1"), std::string::npos) << flags[0];
  EXPECT_NE(flags[0].find("; 3 1"), std::string::npos) << flags[0];
  EXPECT_EQ(LinesOf(Saved("map1.dat"), "V: "), Lines{"V: 1 1 3 4 10"});
}

}  // namespace
