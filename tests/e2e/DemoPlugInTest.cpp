// The demo's bell tower plug-in under the host, headless: loaded from the play folder's DATA1 as a
// new game is set up, bound to the engine's exports through the host's global scope; and
// scenarios whose plug-in lies outside its folder or is damaged, which play on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ElfDamage.h"
#include "ShotRun.h"
#include "TestSupport.h"
#include "platform/Headless.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

class DemoPlugInTest : public ::testing::Test {
 protected:
  DemoPlugInTest() {
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", play.File("DATA1"),
             fs::copy_options::recursive);
  }
  ~DemoPlugInTest() override { plat::headless::Reset(); }

  // The host on the keys; the main display's rows when the window closed.
  Lines Play(const std::string& keys) {
    play.Write("keys.txt", keys);
    EXPECT_EQ(testsupport::RunHost(play.path(), {{"ORVEL_VIDEO", "headless"},
                                                 {"ORVEL_KEYS", play.File("keys.txt")},
                                                 {"ORVEL_SHOT", play.File("end.png")}}),
              0);
    plat::headless::Frame shot;
    EXPECT_TRUE(testsupport::ReadPng(play.File("end.png"), &shot));
    return screen.main->Rows(shot);
  }
  static bool Shows(const Lines& rows, const std::string& text) {
    return std::any_of(rows.begin(), rows.end(),
                       [&](const std::string& row) { return row.find(text) != std::string::npos; });
  }

  e2e::DemoScreen screen;
  testsupport::TempDir play;
};

TEST_F(DemoPlugInTest, TheBellRingsAsANewGameIsSetUp) {
  const Lines rows = Play("key 1\n");
  EXPECT_EQ(e2e::Tail(rows, 5), (Lines{"Initializing game ... The bell tower plug-in is listening.",
                                       "The bell of Brindlemoor rings.", "Done", "", "CMD:"}));
  EXPECT_FALSE(Shows(rows, "ERROR"));
}

TEST_F(DemoPlugInTest, APlugInOutsideTheScenarioFolderIsRefusedAndPlayGoesOn) {
  // Where the name would lead, were it followed.
  fs::copy_file(play.File("DATA1/demoplug.so"), play.File("demoplug.so"));
  std::string config = testsupport::ReadFile(play.File("DATA1/scenario1.dat"));
  const std::string line = "PLUGIN: demoplug.so";
  ASSERT_NE(config.find(line), std::string::npos);
  config.replace(config.find(line), line.size(), "PLUGIN: ..\\demoplug.so");
  play.Write("DATA1/scenario1.dat", config);

  const Lines rows = Play("key 1\nkey RIGHT\n");
  EXPECT_EQ(
      e2e::Tail(rows, 5),
      (Lines{"Initializing game ... ERROR (PlugInLoad): Failed to load plugin ..\\demoplug.so",
             "Done", "", "CMD: EAST", "CMD:"}));
  EXPECT_FALSE(Shows(rows, "The bell"));
}

// A library whole in length and layout whose dynamic section is damaged would kill the engine
// inside the system's loader, as it opens the library, looks up an entry point or, after play,
// closes the library at exit; an entry point moved out of its code would kill it when called.
// Each is refused as any library that does not load, the player told why, and the engine ends
// cleanly; so is a file that is no library or is cut short.
TEST_F(DemoPlugInTest, APlugInDamagedInsideIsRefusedAndPlayGoesOn) {
  const std::string built = testsupport::ReadFile(play.File("DATA1/demoplug.so"));
  const std::string loaderFails =
      "ERROR (PlugInLoad): demoplug.so: the system's loader fails on it";
  const struct {
    const char* what;
    std::string file;
    std::string why;
  } cases[] = {
      {"string table", testsupport::WithLostStringTable(built), loaderFails},
      {"hash buckets", testsupport::WithEndlessHashBuckets(built), loaderFails},
      {"main's address", testsupport::WithSymbolFarAway(built, "APIPlugInMain"),
       "ERROR (PlugInLoad): demoplug.so: an entry point lies outside the library's code"},
      {"fini array", testsupport::WithEndlessFiniArray(built), loaderFails},
      // Refused before any trial, by what the file holds.
      {"text", "APIPlugInMain\n", "ERROR (PlugInLoad): demoplug.so: not a library file"},
      {"cut short", built.substr(0, 1000),
       "ERROR (PlugInLoad): demoplug.so: cut short: a part it names lies past the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.file.empty());
    play.Write("DATA1/demoplug.so", c.file);
    const Lines rows = Play("key 1\nkey RIGHT\n");
    EXPECT_EQ(e2e::Tail(rows, 6),
              (Lines{"Initializing game ... ERROR (PlugInLoad): Failed to load plugin demoplug.so",
                     c.why, "Done", "", "CMD: EAST", "CMD:"}));
    EXPECT_FALSE(Shows(rows, "The bell"));
  }
}

}  // namespace
