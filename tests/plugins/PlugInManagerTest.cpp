// Plug-ins loaded from the scenario folder into the manager's slots, offered commands in slot
// order, and configured by scenario1.dat.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ElfDamage.h"
#include "PlugInFixture.h"
#include "plugins/PlugInManager.h"

namespace {

using plugintest::Lines;
using plugintest::PlugInTest;

TEST_F(PlugInTest, LoadingTakesOnlyAStartedPlugInWithCommandsFromTheScenarioFolder) {
  Install(ORVEL_PLUGIN_ECHO, "echo.so");
  Install(ORVEL_PLUGIN_NOMAIN, "nomain.so");
  Install(ORVEL_PLUGIN_FAILINGMAIN, "failmain.so");
  Install(ORVEL_PLUGIN_NOCOMMAND, "nocommand.so");
  // A library outside the folder, which a name that leaves it would reach.
  std::filesystem::copy_file(ORVEL_PLUGIN_ECHO, dir.File("outside.so"));
  const std::string outside = dir.File("outside.so");
  struct Case {
    std::string name;
    bool loaded;
    Lines lines;
  } cases[] = {
      {"echo.so", true, {}},
      {"ECHO.SO", true, {}},  // the file's name matched in any letter case
      {"missing.so",
       false,
       {"ERROR (PlugInLoad): Failed to load plugin missing.so",
        "ERROR (PlugInLoad): missing.so: no such file"}},
      {"nomain.so", false, {"ERROR (PlugInLoad): APIPlugInMain undefined"}},
      {"failmain.so", false, {"ERROR (PlugInLoad): plugin main routine failed"}},
      {"nocommand.so", false, {"ERROR (CPlugInManager/Load): APIPlugInCommand undefined"}},
      {"..\\outside.so", false, {"ERROR (PlugInLoad): Failed to load plugin ..\\outside.so"}},
      {outside, false, {"ERROR (PlugInLoad): Failed to load plugin " + outside}},
      // Found only along the system's library path.
      {"libm.so.6",
       false,
       {"ERROR (PlugInLoad): Failed to load plugin libm.so.6",
        "ERROR (PlugInLoad): libm.so.6: no such file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::PrintCapture lines;
    CPlugInManager manager;
    ASSERT_EQ(manager.Init(256), 1);
    EXPECT_EQ(manager.Load(c.name.c_str(), 1), c.loaded ? 1 : 0);
    EXPECT_EQ(manager.GetSlot(0) != nullptr, c.loaded);
    EXPECT_EQ(manager.GetSlot(1), nullptr);
    EXPECT_EQ(lines.Lines(), c.lines);
  }
  EXPECT_FALSE(IsOpen(outside));
  // A library is never closed, also when a later step refused it.
  EXPECT_TRUE(IsOpen(dir.File("DATA1/failmain.so")));
  EXPECT_TRUE(IsOpen(dir.File("DATA1/nocommand.so")));
}

// What the system's loader would crash on (a library cut short or damaged inside, in what it
// reads as it opens the library, as it looks up a name or as it closes it) or wait on forever (a
// FIFO, start-up code that never returns), an entry point that would be called outside the
// library's code, and start-up or fini code of its own that crashes, are refused, as any file
// that is no library, and never reach this process.
TEST_F(PlugInTest, WhatWouldCrashOrHangTheEngineIsRefusedAndPlayGoesOn) {
  const std::string library = testsupport::ReadFile(ORVEL_PLUGIN_ECHO);
  ASSERT_GT(library.size(), 1000u);
  dir.Write("DATA1/cut.so", library.substr(0, 1000));
  dir.Write("DATA1/empty.so", "");
  dir.Write("DATA1/text.so", "APIPlugInMain\n");
  // The header alone, naming program headers past the end of the file.
  dir.Write("DATA1/header.so", library.substr(0, 64));
  // Whole, but the system's loader would fault on it.
  const struct {
    const char* name;
    std::string file;
  } damaged[] = {
      {"strings.so", testsupport::WithLostStringTable(library)},
      {"hash.so", testsupport::WithEndlessHashBuckets(library)},
      {"main.so", testsupport::WithSymbolFarAway(library, "APIPlugInMain")},
      {"command.so", testsupport::WithSymbolFarAway(library, "APIPlugInCommand")},
      {"fini.so", testsupport::WithEndlessFiniArray(library)},
  };
  for (const auto& d : damaged) {
    ASSERT_FALSE(d.file.empty()) << d.name;
    dir.Write("DATA1/" + std::string(d.name), d.file);
  }
  Install(ORVEL_PLUGIN_SLOWSTART, "slow.so");
  Install(ORVEL_PLUGIN_CRASHINGSTART, "crashstart.so");
  Install(ORVEL_PLUGIN_ABORTINGSTART, "abortstart.so");
  Install(ORVEL_PLUGIN_CRASHINGFINI, "crashfini.so");
  Install(ORVEL_PLUGIN_EXITINGSTART, "exitstart.so");
  Install(ORVEL_PLUGIN_KILLEDSTART, "killstart.so");
  Install(ORVEL_PLUGIN_EXITINGFINI, "exitfini.so");
  ASSERT_EQ(mkfifo(dir.File("DATA1/fifo.so").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("DATA1/folder.so"));
  // What the checks found is said on screen; what the system's loader says only in debug lines.
  // A crash in the library's own code, or its own code ending the process that tries it, is the
  // author's to mend, and said so.
  const std::string loaderFails = "the system's loader fails on it",
                    outside = "an entry point lies outside the library's code",
                    startCrashed =
                        "its own start-up code crashed (a static initialiser or "
                        "constructor)",
                    finiCrashed =
                        "its own fini code crashed as it was closed (a static destructor)",
                    startEnded =
                        "its own start-up code ended the process (an exit or a signal in a "
                        "static initialiser or constructor)",
                    finiEnded =
                        "its own fini code ended the process as it was closed (an exit or a "
                        "signal in a static destructor)",
                    cut = "cut short: a part it names lies past the end of the file",
                    noLibrary = "not a library file", notRegular = "not a regular file";
  const struct {
    const char* name;
    std::string verdict;
  } refused[] = {{"cut.so", cut},
                 {"empty.so", noLibrary},
                 {"text.so", noLibrary},
                 {"header.so", cut},
                 {"strings.so", loaderFails},
                 {"hash.so", loaderFails},
                 {"main.so", outside},
                 {"command.so", outside},
                 {"fini.so", loaderFails},
                 {"slow.so", "not loaded within 5 seconds"},
                 {"crashstart.so", startCrashed},
                 {"abortstart.so", startCrashed},
                 {"crashfini.so", finiCrashed},
                 {"exitstart.so", startEnded},
                 {"killstart.so", startEnded},
                 {"exitfini.so", finiEnded},
                 {"fifo.so", notRegular},
                 {"folder.so", notRegular}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    testsupport::PrintCapture lines;
    CPlugInManager manager;
    ASSERT_EQ(manager.Init(4), 1);
    EXPECT_EQ(manager.Load(r.name, 1), 0);
    EXPECT_EQ(lines.Lines(),
              (Lines{"ERROR (PlugInLoad): Failed to load plugin " + std::string(r.name),
                     "ERROR (PlugInLoad): " + std::string(r.name) + ": " + r.verdict}));
  }
  for (const auto& d : damaged) EXPECT_FALSE(IsOpen(dir.File("DATA1/" + std::string(d.name))));
  for (const char* name : {"slow.so", "crashstart.so", "abortstart.so", "crashfini.so",
                           "exitstart.so", "killstart.so", "exitfini.so"})
    EXPECT_FALSE(IsOpen(dir.File("DATA1/" + std::string(name)))) << name;
  Install(ORVEL_PLUGIN_ECHO, "echo.so");
  CPlugInManager manager;
  ASSERT_EQ(manager.Init(4), 1);
  ASSERT_EQ(manager.Load("echo.so", 1), 1);
  EXPECT_STREQ(manager.SendCommand("ECHO still here"), "still here");
}

// Linked with RUNPATH $ORIGIN, the plug-in finds what it needs in its own folder.
TEST_F(PlugInTest, APlugInFindsTheLibrariesBesideIt) {
  Install(ORVEL_PLUGIN_NEIGHBOUR, "neighbour.so");
  Install(ORVEL_PLUGIN_NEIGHBOURWORD, "libneighbourword.so");
  CPlugInManager manager;
  ASSERT_EQ(manager.Init(256), 1);
  ASSERT_EQ(manager.Load("neighbour.so", 1), 1);
  EXPECT_STREQ(manager.SendCommand("NEIGHBOUR"), "next door");
  EXPECT_EQ(cap.Lines(), Lines{});
}

// The configuration loads a library once, whichever way its file is named, and names the slip.
TEST_F(PlugInTest, ALibraryNamedAgainInAnotherSpellingIsNotLoadedAgain) {
  const std::string spellings[] = {"count%.so", "./count%.so", ".\\count%.so", "COUNT%.SO",
                                   "link%.so"};
  int copy = 0;
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    // A library of its own each time, so that its count of runs starts anew.
    const std::string number = std::to_string(++copy);
    Install(ORVEL_PLUGIN_COUNTING, "count" + number + ".so");
    std::filesystem::create_hard_link(dir.File("DATA1/count" + number + ".so"),
                                      dir.File("DATA1/link" + number + ".so"));
    std::string again = spelling;
    again.replace(again.find('%'), 1, number);
    dir.Write("DATA1/scenario1.dat",
              "PLUGIN: count" + number + ".so\nPLUGIN: " + again + "\nPLUGINCMD: COUNT\n");
    testsupport::PrintCapture lines;
    CGame other;
    other.scenarioID = 1;
    EXPECT_EQ(ReadConfigFile(other), 1);
    ASSERT_NE(other.plugInManager, nullptr);
    EXPECT_EQ(other.plugInManager->GetSlot(1), nullptr);
    EXPECT_EQ(lines.Lines(),
              (Lines{"WARNING (PlugInLoad): Plugin " + again + " already tried; skipped",
                     "main ran 1, offered 1"}));
  }
}

TEST_F(PlugInTest, TheFirstReplyOtherThanNullWins) {
  Install(ORVEL_PLUGIN_SILENT, "silent.so");
  Install(ORVEL_PLUGIN_ECHO, "echo.so");
  Install(ORVEL_PLUGIN_COUNTING, "counting.so");
  CPlugInManager manager;
  ASSERT_EQ(manager.Init(256), 1);
  EXPECT_EQ(manager.SendCommand("ECHO hi"), nullptr);  // none loaded
  for (const char* name : {"silent.so", "echo.so", "counting.so"})
    ASSERT_EQ(manager.Load(name, 1), 1) << name;
  EXPECT_STREQ(manager.SendCommand("ECHO hi"), "hi");
  EXPECT_EQ(manager.SendCommand("nobody"), nullptr);
  // Echo answered first, so the ECHO never reached the counting plug-in.
  EXPECT_STREQ(manager.SendCommand("COUNT"), "main ran 1, offered 2");
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(PlugInTest, AFullManagerOpensNoFurtherLibrary) {
  Install(ORVEL_PLUGIN_ECHO, "echo.so");
  Install(ORVEL_PLUGIN_SILENT, "silent.so");
  Install(ORVEL_PLUGIN_COUNTING, "counting.so");
  CPlugInManager manager;
  ASSERT_EQ(manager.Init(2), 1);
  EXPECT_EQ(manager.Load("echo.so", 1), 1);
  EXPECT_EQ(manager.Load("silent.so", 1), 1);
  EXPECT_EQ(manager.Load("counting.so", 1), 0);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (CPlugInManager/Load): Command list overrun"});
  EXPECT_FALSE(IsOpen(dir.File("DATA1/counting.so")));
}

TEST_F(PlugInTest, AManagerWithoutSlotsCannotBeMade) {
  CPlugInManager manager;
  EXPECT_EQ(manager.Init(-1), 0);
  EXPECT_EQ(manager.GetCapacity(), 0u);
  EXPECT_EQ(cap.Lines(),
            Lines{"ERROR (CPlugInManager/Init): Failed to allocate command function array"});
}

TEST_F(PlugInTest, TheConfigurationFillsTheSlotsAndAResetLoadsNothingAgain) {
  std::string config;
  for (int i = 1; i <= 257; ++i) {
    const std::string name = "echo" + std::to_string(i) + ".so";
    Install(ORVEL_PLUGIN_ECHO, name);
    config += "PLUGIN: " + name + "\n";
  }
  Install(ORVEL_PLUGIN_COUNTING, "counting.so");
  dir.Write("DATA1/scenario1.dat", config);
  EXPECT_EQ(ReadConfigFile(game), 1);
  ASSERT_NE(game.plugInManager, nullptr);
  EXPECT_EQ(game.plugInManager->GetCapacity(), 256u);
  EXPECT_NE(game.plugInManager->GetSlot(255), nullptr);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (CPlugInManager/Load): Command list overrun"});
  EXPECT_FALSE(IsOpen(dir.File("DATA1/echo257.so")));

  // A reset reads the file again into the same manager.
  CGame other;
  other.scenarioID = 1;
  dir.Write("DATA1/scenario1.dat", "PLUGIN: counting.so\nPLUGIN: counting.so\nPLUGINCMD: COUNT\n");
  EXPECT_EQ(ReadConfigFile(other), 1);
  EXPECT_EQ(ReadConfigFile(other), 1);
  // The second line of each reading is the author's repeat; the reset's first is no slip.
  const std::string skipped = "WARNING (PlugInLoad): Plugin counting.so already tried; skipped";
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (CPlugInManager/Load): Command list overrun", skipped,
                                "main ran 1, offered 1", skipped, "main ran 1, offered 2"}));
}

}  // namespace
