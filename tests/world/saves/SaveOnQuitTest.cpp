// The save offered when the player quits: refused on a map without SAVE, while the party is
// split or danger is near, else asked for; and the names the save and load prompts offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KeyAnswers.h"
#include "MapChangeGame.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;

// The base supplies the running game and the cap that collects its printed lines. Each test calls
// PromptSaveGame and judges it by three things: the result, the lines printed, and whether
// anything appeared under save/Default1.
class SaveOnQuitTest : public ::testing::Test, public MapChangeGame {
 protected:
  SaveOnQuitTest() {
    // Made up front because is_empty throws on a path that does not exist, and the refusals are
    // proved by this directory staying empty.
    std::filesystem::create_directories("save/Default1");
    // Written before Start, so the map begins with saving allowed; TheAnswerDecides relies on that
    // and never calls SetMapSaveAllowed.
    WriteMapData(kMapA, "SAVE: 1\n");
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    Start(kMapA);
  }

  KeyAnswers answers;
};

TEST_F(SaveOnQuitTest, RefusalsAskNothing) {
  const struct {
    const char* what;
    uint8_t save, verbosity, split, closest;
    Lines printed;
  } cases[] = {
      {"no SAVE, verbosity 0", 0, 0, 0, 0, {}},
      {"no SAVE, verbosity 1", 0, 1, 0, 0, {"SAVE: ONLY OUTDOORS!"}},
      {"no SAVE, verbosity 2", 0, 2, 0, 0, {"SAVE: NOT HERE!"}},
      {"no SAVE, verbosity 4", 0, 4, 1, 1, {"SAVE: NOT HERE!"}},
      {"split", 1, 2, 2, 1, {"SAVE: NOT WHEN PARTY SPLIT!"}},
  };
  // No key is queued for any row. A refusal still returns 1, since 0 is kept for a save that was
  // tried and failed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture printed;
    game.SetMapSaveAllowed(c.save);
    game.VERBOSITY = c.verbosity;
    game.splitSlot = c.split;
    game.attackClosest = c.closest;
    EXPECT_EQ(game.PromptSaveGame(), 1);
    EXPECT_EQ(printed.Lines(), c.printed);
  }
  EXPECT_TRUE(std::filesystem::is_empty("save/Default1"));
}

TEST_F(SaveOnQuitTest, AFoeInSightRefusesWhileCreaturesGoForTheClosest) {
  CCreatureObj* rat = Put(game.creatures, 1, kRat, game.pcX + 3, game.pcY);
  ASSERT_EQ(game.ApplyCreature(rat, game.creatureDefs->Get(kRat), 1), 1);
  rat->attackTargets = kAttacksPCs;
  game.attackClosest = 1;
  testsupport::PrintCapture printed;
  EXPECT_EQ(game.PromptSaveGame(), 1);
  EXPECT_EQ(printed.Lines(), Lines{"SAVE: NOT WHEN DANGER NEARBY!"});
  EXPECT_TRUE(std::filesystem::is_empty("save/Default1"));
}

TEST_F(SaveOnQuitTest, TheAnswerDecides) {
  answers.Type("key N\nkey Y\n");
  EXPECT_EQ(game.PromptSaveGame(), 1);
  EXPECT_EQ(cap.Lines(), Lines{"Do you wish to save the game? NO"});
  EXPECT_TRUE(std::filesystem::is_empty("save/Default1"));
  EXPECT_EQ(game.PromptSaveGame(), 1);
  // cap still holds the line of the first prompt, so only the last one is compared.
  EXPECT_EQ(cap.Lines().back(), "Do you wish to save the game? YES");
  EXPECT_TRUE(std::filesystem::exists("save/Default1/pc.dat"));
  // A save that fails gives 0.
  std::filesystem::remove("save/Default1/map1.dat");
  // A directory under the name of a file to be written makes the second save fail. The file left
  // by the first save has to go first, as create_directory cannot replace it.
  std::filesystem::create_directory("save/Default1/map1.dat");
  answers.Type("key Y\n");
  EXPECT_EQ(game.PromptSaveGame(), 0);
}

TEST_F(SaveOnQuitTest, TheNamesOffered) {
  HeapStringPtr remembered;
  EXPECT_EQ(game.GetSaveName(&remembered), 0);
  ASSERT_EQ(game.SetSaveName("journey"), 1);
  ASSERT_EQ(game.SetLoadName("start"), 1);
  ASSERT_EQ(game.GetSaveName(&remembered), 1);
  // The load name was set last, so this also shows that the two names are kept apart.
  EXPECT_STREQ(remembered.get(), "journey");
  EXPECT_STREQ(game.loadName.get(), "start");
}

}  // namespace
}  // namespace worldtest
