// The console's party commands on the demo's village: a companion's file joining the hero, a
// character made and written to a file, the party's largest size and a split without the map's
// rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CheatGame.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "framework/TextDisplay.h"
#include "framework/VPList.h"
#include "platform/Headless.h"
#include "shell/cheat/CheatConsole.h"
#include "world/party/Party.h"

namespace {

using Lines = std::vector<std::string>;

// Read from the source tree and never written there. SetUp puts copies in the test's own folder,
// so a command may overwrite those, and a test can compare them with the original afterwards.
std::string Fixture(const std::string& name) {
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/party/" + name);
}

// A game whose save folder holds a companion who can join and a character without hit points who
// cannot. AddCompanion runs the command through the captured console, OnMainDisplay through the
// display's own lines.
class CheatPartyTest : public CheatGameTest {
 protected:
  void SetUp() override {
    CheatGameTest::SetUp();
    dir.Write("save/companion.dat", Fixture("companion.dat"));
    dir.Write("save/no-hit-points.dat", Fixture("no-hit-points.dat"));
  }
  // The console on the main text display, where character creation leaves the lines after
  // it; its last lines.
  Lines OnMainDisplay(const std::string& keys, size_t count) {
    // Cleared first because one test calls this several times, and lines of an earlier run could
    // otherwise pass for this one's.
    ui->mainText->Clear();
    EXPECT_TRUE(plat::headless::SetKeyScript(keys));
    EXPECT_EQ(CheatConsole(*ui), 1);
    const Lines lines = MainLines(*ui);
    EXPECT_FALSE(Has(lines, "ERROR: Command failed"));
    // Not fatal, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. The return below therefore handles a short list itself, so that
    // it does not step back before the beginning.
    EXPECT_GE(lines.size(), count);
    return lines.size() < count ? lines : Lines(lines.end() - long(count), lines.end());
  }
  // PAA of the companion's file, its id left as it was.
  Lines AddCompanion() {
    // The first ENTER ends the file name, the second answers the ID question with nothing.
    return Console("key P\nkey A\nkey A\ntext companion.dat\nkey ENTER\nkey ENTER\n");
  }
};

TEST_F(CheatPartyTest, ACompanionJoinsInTheFirstFreeSlot) {
  // Kept to compare identity: the hero must remain the very same active record after someone
  // joins.
  CPCRecord* hero = game().activeChar.get();
  const uint16_t tile = game().pcTile;
  EXPECT_EQ(AddCompanion(), (Lines{"> PARTY ADD MEMBER", "File? companion.dat", "ID (0 for none)?",
                                   "ID unchanged from 0", "Done", "CMD:"}));
  // The party object exists only once somebody has joined; the refused files in the next test
  // leave it null.
  ASSERT_NE(game().party, nullptr);
  // Slots count from 1, with the hero in the first and the newcomer in the next one free.
  EXPECT_EQ(GetPartyMember(game().party, 1), hero);
  const CPCRecord* companion = GetPartyMember(game().party, 2);
  ASSERT_NE(companion, nullptr);
  EXPECT_STREQ(MemberName(companion), "Tamsin");
  EXPECT_EQ(game().activeChar.get(), hero);
  EXPECT_EQ(game().pcTile, tile);

  // The party of two is full: the record read goes again, the maximum named.
  EXPECT_EQ(AddCompanion(), (Lines{"> PARTY ADD MEMBER", "File? companion.dat",
                                   "ERROR: Failed to add new char (reached party maximum of 2?)",
                                   "ERROR: Command failed", "CMD:"}));
  // Members are counted here, not slots, which shows that the refused record took nobody's place.
  EXPECT_EQ(game().party->CountUsed(), 2);
}

TEST_F(CheatPartyTest, AFileThatIsNoMemberIsRefused) {
  // The files fail at different points: a path outside the folder is refused as a failed load,
  // while a missing file or one without hit points gets as far as a record and is refused as an
  // invalid character.
  const struct {
    const char* what;
    const char* name;
    Lines printed;
  } cases[] = {
      // A file that cannot be read is only warned of: the blank record made instead is refused.
      {"a file that is not there",
       "missing.dat",
       {"> PARTY ADD MEMBER", "File? missing.dat",
        "ERROR (LoadPC): Could not open file: save\\missing.dat",
        "WARNING (Create PC): Could not load PC from save\\missing.dat",
        "WARNING (Create PC): Failed to initialize inventory", "ERROR: Invalid character",
        "ERROR: Command failed", "CMD:"}},
      {"no hit points",
       "no-hit-points.dat",
       {"> PARTY ADD MEMBER", "File? no-hit-points.dat", "ERROR: Invalid character",
        "ERROR: Command failed", "CMD:"}},
      {"a name out of the working folder",
       "..\\..\\pc.dat",
       {"> PARTY ADD MEMBER", "File? ..\\..\\pc.dat",
        "ERROR (cheat): ..\\..\\pc.dat is outside the folder", "ERROR: Failed to load",
        "ERROR: Command failed", "CMD:"}},
      {"a path from the root",
       "\\tmp\\pc.dat",
       {"> PARTY ADD MEMBER", "File? \\tmp\\pc.dat",
        "ERROR (cheat): \\tmp\\pc.dat is outside the folder", "ERROR: Failed to load",
        "ERROR: Command failed", "CMD:"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Console(std::string("key P\nkey A\nkey A\ntext ") + c.name + "\nkey ENTER\n"),
              c.printed);
    // The cases share one game, so this also makes sure that each starts without a party.
    EXPECT_EQ(game().party, nullptr);
  }
}

class NoPartyTest : public CheatPartyTest {
 protected:
  // Rewrites the scenario file without its PARTY line. This must happen before the game loads the
  // scenario, or the limit of two would still hold.
  void EditScenario() override {
    const std::string path = dir.File("DATA1/scenario1.dat");
    std::string text = testsupport::ReadFile(path);
    // 9 is the length of "PARTY: 2\n" with its line end. Should the demo's line ever read
    // otherwise, find gives npos and erase throws, so the test fails instead of running with a
    // party allowed.
    text.erase(text.find("PARTY: 2\n"), 9);
    dir.Write("DATA1/scenario1.dat", text);
  }
};

TEST_F(NoPartyTest, NoPartyIsAllowed) {
  // The keys stop at the command itself: it ends before asking for a file, so no answers are
  // needed.
  EXPECT_EQ(Console("key P\nkey A\nkey A\n"),
            (Lines{"> PARTY ADD MEMBER", "Party not allowed in this scenario", "CMD:"}));
  EXPECT_EQ(Console("key P\nkey A\nkey S\n"),
            (Lines{"> PARTY SPLIT/UNSPLIT", "No party!", "CMD:"}));
}

TEST_F(CheatPartyTest, TheMaximumIsNeverLoweredBelowAMember) {
  const std::string warning =
      "This will reduce the party size which will cause problems for any existing party members "
      "that are beyond the new limit (including leaking memory).  Any such party members should "
      "first be removed or deleted.";
  // 0 is dropped without the warning or an error, and the maximum stays at 2.
  EXPECT_EQ(Console("key P\nkey A\nkey M\ntext 0\nkey ENTER\n"),
            (Lines{"> PARTY MAX SIZE", "Current max party size: 2", "New value? 0", "CMD:"}));
  EXPECT_EQ(game().PARTY, 2);
  AddCompanion();
  // With the companion in slot 2, a limit of 1 would cut her off. The command warns and then
  // refuses outright, without the yes or no question that follows when the slots are empty.
  EXPECT_EQ(Console("key P\nkey A\nkey M\ntext 1\nkey ENTER\n"),
            (Lines{"> PARTY MAX SIZE", "Current max party size: 2", "New value? 1", warning,
                   "Remove the party members beyond slot 1 first", "CMD:"}));
  EXPECT_EQ(game().PARTY, 2);
  // GetSize is the number of slots and must keep step with the game's PARTY value; CountUsed is
  // the number filled.
  EXPECT_EQ(game().party->GetSize(), 2);

  // Raised, the new slots are empty; lowered to them again, the question comes first.
  Console("key P\nkey A\nkey M\ntext 4\nkey ENTER\n");
  EXPECT_EQ(game().party->GetSize(), 4);
  EXPECT_EQ(Console("key P\nkey A\nkey M\ntext 3\nkey ENTER\nkey N\n"),
            (Lines{"> PARTY MAX SIZE", "Current max party size: 4", "New value? 3", warning,
                   "Are you sure that you wish to proceed? NO", "CMD:"}));
  EXPECT_EQ(game().PARTY, 4);
  // Slot 4 is empty, so the answer alone decides: N above left the maximum at 4, Y brings both the
  // game's value and the party's slots to 3.
  EXPECT_EQ(Console("key P\nkey A\nkey M\ntext 3\nkey ENTER\nkey Y\n"),
            (Lines{"> PARTY MAX SIZE", "Current max party size: 4", "New value? 3", warning,
                   "Are you sure that you wish to proceed? YES", "Done", "CMD:"}));
  EXPECT_EQ(game().PARTY, 3);
  EXPECT_EQ(game().party->GetSize(), 3);
}

TEST_F(CheatPartyTest, ThePartySplitsEastAndJoinsAgain) {
  AddCompanion();
  CPCRecord* hero = game().activeChar.get();
  EXPECT_EQ(Console("key P\nkey A\nkey S\nkey RIGHT\n"),
            (Lines{"> PARTY SPLIT/UNSPLIT", "SPLIT -- EAST", "CMD:"}));
  // Nonzero for as long as the party is split. The command reads it as a switch: the second call
  // joins the party again and asks no direction.
  EXPECT_NE(game().splitSlot, 0);
  EXPECT_EQ(Console("key P\nkey A\nkey S\n"), (Lines{"> PARTY SPLIT/UNSPLIT", "UNSPLIT", "CMD:"}));
  EXPECT_EQ(game().splitSlot, 0);
  EXPECT_EQ(game().activeChar.get(), hero);
  // Leaving the direction question prints NONE! and does not count as a failure, and the party
  // stays whole.
  EXPECT_EQ(Console("key P\nkey A\nkey S\nkey Q\n"),
            (Lines{"> PARTY SPLIT/UNSPLIT", "SPLIT -- NONE!", "CMD:"}));
  EXPECT_EQ(game().splitSlot, 0);
}

// The prompt interface's answers for a Warden named Ayla.
const char kCreation[] =
    "key P\ntext Ayla\nkey ENTER\ntext 1\nkey ENTER\ntext 1\nkey ENTER\ntext 1\nkey ENTER\n"
    "text 6\nkey ENTER\ntext 5\nkey ENTER\ntext 4\nkey ENTER\ntext 3\nkey ENTER\ntext 3\n"
    "key ENTER\ntext 3\nkey ENTER\n";

TEST_F(CheatPartyTest, ACreatedCharacterIsWrittenAndNeverJoins) {
  CPCRecord* hero = game().activeChar.get();
  // The console's command, then the answers to character creation. Each use below adds what is
  // typed at the file question that comes last.
  const std::string create = std::string("key P\nkey A\nkey C\n") + kCreation;
  // The count must equal the number of lines expected, because only the end of the display is
  // returned and creation's own lines come before it.
  EXPECT_EQ(OnMainDisplay(create + "text ayla.dat\nkey ENTER\n", 4),
            (Lines{"File? ayla.dat", "save\\ayla.dat", "Done", "CMD:"}));
  const std::string written = testsupport::ReadFile(dir.File("save/ayla.dat"));
  EXPECT_NE(written.find("NAME: Ayla"), std::string::npos);
  EXPECT_EQ(game().activeChar.get(), hero);
  EXPECT_EQ(game().party, nullptr);

  // The file there already, not overwritten: the name is asked again, and none ends it.
  EXPECT_EQ(OnMainDisplay(create + "text companion.dat\nkey ENTER\nkey N\nkey ENTER\n", 5),
            (Lines{"File? companion.dat", "Save to: save\\companion.dat",
                   "File exists, overwrite? NO", "File?", "CMD:"}));
  // The whole content is compared with the fixture, so even a partial write after the answer NO
  // would show.
  EXPECT_EQ(testsupport::ReadFile(dir.File("save/companion.dat")), Fixture("companion.dat"));

  // A name out of the save folder is asked again.
  EXPECT_EQ(OnMainDisplay(create + "text ..\\ayla.dat\nkey ENTER\nkey ENTER\n", 4),
            (Lines{"File? ..\\ayla.dat", "ERROR (cheat): ..\\ayla.dat is outside the folder",
                   "File?", "CMD:"}));
  // This is where the name would have led, one level above the save folder.
  EXPECT_FALSE(std::filesystem::exists(dir.File("ayla.dat")));
}

TEST_F(CheatPartyTest, ACancelledCreationSavesNothing) {
  // Q leaves creation at its first question, so no file name is asked.
  EXPECT_EQ(OnMainDisplay("key P\nkey A\nkey C\nkey Q\n", 2), (Lines{"", "CMD:"}));
  EXPECT_EQ(game().party, nullptr);
}

}  // namespace
