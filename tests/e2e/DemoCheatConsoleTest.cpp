// The cheat console on the demo end to end, headless, as ExeMain runs at a fixed local time on
// the key script tests/e2e/keys/cheat-console.txt: cheat mode through a wall, the menu, the
// village's map information, creatures and conversation counts, the marsh reloaded, a rat
// killed, the script console, a benchmark and a jump; on cheat-reload-map.txt the village
// reloaded after a save that kept its grid; and on cheat-reload-left.txt the village reloaded
// and left without a save. A shot after every step shows what the window showed then.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "framework/CombinedFile.h"

namespace {

using e2e::Lines;
using e2e::Tail;

bool Has(const Lines& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

class DemoCheatConsoleTest : public e2e::DemoPlayFixture {};

TEST_F(DemoCheatConsoleTest, TheConsoleRunsOneCommandAPress) {
  ASSERT_EQ(Run("cheat-console.txt"), 1);
  for (const e2e::Shot& shot : shots_) {
    SCOPED_TRACE(shot.step);
    for (const std::string& row : shot.main) {
      EXPECT_NE(row.find("ERROR"), 0u) << row;
      EXPECT_NE(row.find("WARNING"), 0u) << row;
    }
  }
  // Tab: cheat mode, in which LEFT steps into the house wall west of the start.
  EXPECT_EQ(Tail(After("key TAB").main, 2),
            (Lines{"CMD: Cheat mode on", "DBG: Position: 6 7, Facing: EAST"}));
  EXPECT_EQ(Tail(After("key LEFT").main, 2), (Lines{"WEST", "DBG: Position: 5 7, Facing: EAST"}));
  EXPECT_EQ(Tail(After("key RIGHT").main, 2), (Lines{"EAST", "DBG: Position: 6 7, Facing: EAST"}));
  EXPECT_EQ(Tail(After("key TAB", 1).main, 2), (Lines{"Cheat mode off", "CMD:"}));

  // F1: the menu, and the question again; Return leaves with a line end and the prompt.
  EXPECT_EQ(Tail(After("key F1").main, 3), (Lines{"=: Script console", "(Return to exit)", ">"}));
  EXPECT_EQ(Tail(After("key ENTER").main, 2), (Lines{">", "CMD:"}));

  EXPECT_EQ(Tail(After("key I").main, 6),
            (Lines{"Press F1 for cheat help/menu", "> MAP INFO", "ID: 1", "Display: OH",
                   "Start: 6 7 EAST", "CMD:"}));
  const Lines listed = After("key C").main;
  EXPECT_TRUE(Has(listed, "1 at 12 4: Mara"));
  EXPECT_TRUE(Has(listed, "2 at 22 6: Guard"));
  EXPECT_EQ(Tail(listed, 2), (Lines{"Total: 5", "CMD:"}));
  // The village's conversation counts, saved.
  EXPECT_TRUE(Has(After("key 2").main, "Conv list:"));
  EXPECT_TRUE(std::filesystem::is_regular_file(play_.File("Tool-ConvCount/map1.txt")));

  // On the marsh, reloaded: its start script speaks again.
  EXPECT_EQ(Tail(After("key Y").main, 2), (Lines{"Mist hangs over the reeds.", "CMD:"}));
  EXPECT_EQ(Tail(After("key L", 1).main, 3),
            (Lines{"> RELOAD MAP", "Mist hangs over the reeds.", "CMD:"}));

  // Teleported beside the rat, which the console kills.
  EXPECT_EQ(Tail(After("key ENTER", 3).main, 4), (Lines{"Map? 2", "X? 6", "Y? 6", "CMD:"}));
  const Lines killed = Tail(After("key RIGHT", 1).main, 4);
  ASSERT_EQ(killed.size(), 4u);
  EXPECT_EQ(Lines(killed.begin(), killed.begin() + 2),
            (Lines{"KILL -- EAST -- Marsh rat", "Marsh rat KILLED!"}));
  EXPECT_EQ(killed.back(), "CMD:");

  // The script console: the message, and the empty line back to the prompt.
  EXPECT_EQ(Tail(After("key ENTER", 5).main, 4),
            (Lines{"> Message \"The reeds whisper.\"", "The reeds whisper.", ">", "CMD:"}));

  // The benchmark's three free moves, and its two times.
  EXPECT_EQ(Tail(After("key ENTER", 7).main, 5),
            (Lines{"EAST", "DBG: Position: 9 6, Facing: EAST", "Start time: H:12 M:0 S:0 MS:0",
                   "End time: H:12 M:0 S:0 MS:0", "CMD:"}));

  // Space: the marsh's centre.
  EXPECT_EQ(Tail(After("key SPACE").main, 3),
            (Lines{"> JUMP-CENTER", "DBG: Position: 12 8, Facing: EAST", "CMD:"}));
}

// The village reloaded from the scenario after a save that kept its grid: the save made after it
// keeps neither the grid nor its check, and loads.
TEST_F(DemoCheatConsoleTest, AMapReloadedAfterItsGridWasSavedLeavesASaveThatLoads) {
  ASSERT_EQ(Run("cheat-reload-map.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key L").main, 2), (Lines{"> RELOAD MAP", "CMD:"}));
  // The demo packs its named saves: one holds the grid and its check, two neither.
  for (const char* name : {"one", "two"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::create_directory(play_.File(name)));
    ASSERT_EQ(CFUncombineDirFiles((std::string("save\\") + name + ".cf").c_str(), name), 1);
    const bool kept = name == std::string("one");
    EXPECT_EQ(std::filesystem::exists(play_.File(std::string(name) + "/1.map")), kept);
    EXPECT_EQ(std::filesystem::exists(play_.File(std::string(name) + "/1.chk")), kept);
  }
  for (const char* left : {"1.map", "1.chk"})
    EXPECT_FALSE(std::filesystem::exists(play_.File(std::string("save/Default1/") + left)))
        << left;
  EXPECT_EQ(Tail(After("key 3").main, 1), Lines{"CMD:"});
}

// The save the reload leaves behind when play is left without another loads, with the party where
// it was saved.
TEST_F(DemoCheatConsoleTest, AMapReloadedAndLeftWithoutASaveLeavesASaveThatLoads) {
  ASSERT_EQ(Run("cheat-reload-left.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(Tail(After("key L").main, 2), (Lines{"> RELOAD MAP", "CMD:"}));
  EXPECT_EQ(Tail(After("key 3").main, 1), Lines{"CMD:"});
  EXPECT_EQ(Tail(After("key RIGHT").main, 2), (Lines{"CMD: EAST", "CMD:"}));
}

}  // namespace
