// The benchmark menu on the demo's village: its questions, the loops between the two time
// stamps, and the empty answers that leave before them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "shell/tools/Benchmarks.h"

namespace {

using Lines = std::vector<std::string>;

// Choose expects these lines first and cuts them off, so the tests index from the line of the
// choice.
const Lines kMenu = {"*** Benchmarks ***", "1) Multi-freemove (East)", "2) Multi-move", "3) Sound",
                     "4) Tileset access"};

// The answers, each entered.
std::string Answers(const Lines& answers) {
  // An empty answer becomes a bare Enter: {"1", ""} gives text 1, Enter, Enter.
  std::string keys;
  for (const std::string& answer : answers)
    keys += (answer.empty() ? "" : "text " + answer + "\n") + "key ENTER\n";
  return keys;
}

// Milliseconds of the day in a "Start time: " or "End time: " line.
long StampMs(const std::string& line) {
  int h = 0, m = 0, s = 0, ms = 0;
  // The search skips whatever stands before the hours, as the start line can follow a prompt on
  // the same line. H:1 M:2 S:3 MS:4 gives ((1 * 60 + 2) * 60 + 3) * 1000 + 4 = 3723004.
  const size_t at = line.find("H:");
  EXPECT_NE(at, std::string::npos) << line;
  if (at == std::string::npos) return -1;
  EXPECT_EQ(std::sscanf(line.c_str() + at, "H:%d M:%d S:%d MS:%d", &h, &m, &s, &ms), 4) << line;
  return ((h * 60L + m) * 60 + s) * 1000 + ms;
}

class BenchmarksTest : public CommandGameTest {
 protected:
  // What the menu printed after its entries.
  Lines Choose(const Lines& answers) {
    Lines lines = Run(RunBenchmarks, Answers(answers));
    EXPECT_GE(lines.size(), kMenu.size());
    // EXPECT_GE records the failure but goes on, so this return keeps the iterators below within
    // the lines.
    if (lines.size() < kMenu.size()) return lines;
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(kMenu.size())), kMenu);
    return Lines(lines.begin() + long(kMenu.size()), lines.end());
  }
};

TEST_F(BenchmarksTest, AnEmptyAnswerLeavesBeforeTheTiming) {
  // Each row stops at another question. A choice without an entry, 5, leaves as an empty one does,
  // and tile 0 is refused at either tile question.
  const struct {
    Lines answers;
    Lines printed;
  } cases[] = {
      {{""}, {"Choice:"}},
      {{"5"}, {"Choice: 5"}},
      {{"1", ""}, {"Choice: 1", "Moves?"}},
      {{"2", ""}, {"Choice: 2", "Moves?"}},
      {{"3", ""}, {"Choice: 3", "Sound?"}},
      {{"3", "2", ""}, {"Choice: 3", "Sound? 2", "Repeat?"}},
      {{"4", ""}, {"Choice: 4", "Iterations?"}},
      {{"4", "10", ""}, {"Choice: 4", "Iterations? 10", "Tile 1?"}},
      {{"4", "10", "3", ""}, {"Choice: 4", "Iterations? 10", "Tile 1? 3", "Tile 2?"}},
      {{"4", "10", "0"}, {"Choice: 4", "Iterations? 10", "Tile 1? 0", "Invalid tile"}},
      {{"4", "10", "3", "0"},
       {"Choice: 4", "Iterations? 10", "Tile 1? 3", "Tile 2? 0", "Invalid tile"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.front());
    EXPECT_EQ(Choose(c.answers), c.printed);
  }
  // Covers all the cases together: none of them got as far as a move that takes a turn.
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(BenchmarksTest, MovesEastAndWestTakeTheirTurnsAndEndWhereTheyBegan) {
  // Two moves are one step east and one back west, hence the unchanged position and two turns.
  // Both stamps are printed after the moves.
  const Lines printed = Choose({"2", "2"});
  ASSERT_EQ(printed.size(), 6u);
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + 4),
            (Lines{"Choice: 2", "Moves? 2", "EAST", "CMD: WEST"}));
  EXPECT_EQ(printed[4].rfind("CMD: Start time: H:", 0), 0u) << printed[4];
  EXPECT_EQ(printed[5].rfind("End time: H:", 0), 0u) << printed[5];
  EXPECT_EQ(game().pcX, 6);
  EXPECT_EQ(game().pcY, 7);
  EXPECT_EQ(TurnsTaken(), 2);
}

TEST_F(BenchmarksTest, FreeMovesGoEastWithoutTurns) {
  const Lines printed = Choose({"1", "3"});
  // Two lines for the questions, two for each of the three moves and two stamps make 10. Index 7
  // is therefore the position after the third move, from x 6 to 9.
  ASSERT_EQ(printed.size(), 10u);
  EXPECT_EQ(printed[2], "EAST");
  EXPECT_EQ(printed[3], "DBG: Position: 7 7, Facing: EAST");
  EXPECT_EQ(printed[7], "DBG: Position: 9 7, Facing: EAST");
  EXPECT_EQ(game().pcX, 9);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(BenchmarksTest, TheSoundIsPlayedToItsEndEachTime) {
  const Lines printed = Choose({"3", "2", "4"});
  ASSERT_EQ(printed.size(), 5u);
  // One play takes one step of the test's clock, so four repeats must lie between the stamps
  // exactly.
  EXPECT_EQ(SoundTime(), 4 * kStepMs);
  EXPECT_EQ(StampMs(printed[4]) - StampMs(printed[3]), long(4 * kStepMs));
}

}  // namespace
