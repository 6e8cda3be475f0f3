/*
 * Checks which code runs a script command and what is printed when none can. Ids 1 to 22 belong to
 * the engine's DoCoreCommand, which hands any other line back; DoScriptCommand then looks for a
 * handler in the host's table, which FakeHost fills with recording handlers. Handlers read their
 * arguments through CScriptArgs, which shares an index with its caller and reports an underrun
 * itself. A handler that fails puts the engine into the ERROR state, and RunScript adds the slot
 * of the line that stopped it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "PrintCapture.h"
#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/RunScript.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"

namespace {

using scripttest::FakeHost;
using scripttest::ScenarioDir;

// A command line built by hand, with no script file behind it. Init has to come first, as it makes
// the argument slots that SetArgCopy fills.
struct Line : CScriptLine {
  Line(uint16_t id, const std::vector<std::string>& args) {
    Init(int(args.size()));
    for (size_t i = 0; i < args.size(); ++i) SetArgCopy(int(i), args[i].c_str());
    commandID = id;
  }
};

TEST(ExecutorFrameTest, EveryWordReachesExactlyOneRunner) {
  testsupport::PrintCapture cap;
  FakeHost host;
  CScriptEngine engine;
  for (uint16_t wordID = 1; wordID < 300; ++wordID) {
    const char* word = GetScriptCommandWord(wordID);
    if (!word) continue;
    SCOPED_TRACE(word);
    const uint16_t id = GetScriptCommandID(word);
    ASSERT_EQ(id, wordID);
    const bool core = id >= 1 && id <= 22;
    const int owners = int(core) + int(IsDoScriptCommandID(id)) + int(IsDoScriptCommandExID(id));
    // The three ranges must not overlap, so the sum is 1 for a word that can run. Test is in the
    // word table but has no runner, hence 0.
    EXPECT_EQ(owners, id == scmd::kTest ? 0 : 1);

    Line line(id, {});
    host.given.clear();
    if (core) {
      EXPECT_EQ(engine.DoCoreCommand(&line), nullptr);
    } else {
      // Getting the same pointer back means the engine did not run the line and an executor has
      // to.
      EXPECT_EQ(engine.DoCoreCommand(&line), &line);
      EXPECT_EQ(DoScriptCommand(host, &engine, &line), id == scmd::kTest ? 0 : 1);
      EXPECT_EQ(host.given.size(), id == scmd::kTest ? 0u : 1u);
    }
    // The engine is shared by the whole loop; a BREAK or the error from Test would otherwise carry
    // over to the next word.
    engine.Reset();
  }
}

TEST(ExecutorFrameTest, IdsWithoutAnExecutorAreInvalidCommands) {
  testsupport::PrintCapture cap;
  ScenarioDir dir;
  FakeHost host;
  ScriptPtr script = dir.Load("1 Sound a\n2 Test\n3 Sound b\n");
  EXPECT_EQ(RunScript(host, script.get()), 0);
  EXPECT_EQ(host.given, std::vector<std::string>{"Sound a"});
  // The number printed is the slot, counted from 0, not the tag: tag 2 sits in slot 1. The run
  // ends there, so "Sound b" is not recorded.
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"SCRIPT ERROR: Invalid command (186)",
                                                   "SCRIPT ERROR: Line 1"}));

  // Word not in the table (a plug-in's), and an id the table holds no handler for.
  CScriptEngine engine;
  for (uint16_t id : {uint16_t(0), uint16_t(99), uint16_t(scmd::kParty)}) {
    SCOPED_TRACE(id);
    FakeHost bare;
    // An empty table leaves even kParty, a valid executor id, without a handler.
    bare.commands = ScriptCommandTable();
    Line line(id, {"x"});
    EXPECT_EQ(DoScriptCommand(bare, &engine, &line), 0);
    EXPECT_TRUE(cap.HasLine("SCRIPT ERROR: Invalid command (" + std::to_string(id) + ")"));
    EXPECT_EQ(engine.GetState(), sstate::ERROR);
  }
  EXPECT_EQ(DoScriptCommand(host, &engine, nullptr), 1);
}

TEST(ExecutorFrameTest, TheTableTakesOnlyExecutorIds) {
  ScriptCommandTable table;
  auto ok = [](CScriptHost&, CScriptEngine&, CScriptLine&) { return 1; };
  // Set refuses the core ids 1 to 22, the gap at 99 and everything tried from 186 up.
  for (uint16_t id : {0, 1, 22, 99, 186, 187, 300}) EXPECT_EQ(table.Set(id, ok), 0) << id;
  for (uint16_t id : {23, 98, 100, 109, 110, 185}) EXPECT_EQ(table.Set(id, ok), 1) << id;
  EXPECT_NE(table.Find(185), nullptr);
  // The plus turns the lambda into a plain function pointer, which can be compared with the stored
  // one.
  EXPECT_EQ(table.Find(185), +ok);
  EXPECT_EQ(table.Find(184), nullptr);
  EXPECT_EQ(table.Find(60000), nullptr);
}

TEST(ExecutorFrameTest, ArgumentReaderReportsUnderrun) {
  testsupport::PrintCapture cap;
  Line line(scmd::kSound, {"-VOL", "12", "x"});
  // CheckCount counts what lies after the index: at 1 of 3 arguments only "x" is left, so asking
  // for 1 passes and for 2 fails. Asking for 0 also returns 0, but prints nothing.
  int index = 1;
  CScriptArgs args;
  EXPECT_EQ(args.Init("Sound", int16_t(line.GetArgCount()), &line, &index), 1);
  EXPECT_EQ(args.CheckCount("-VOL", 1), 1);
  EXPECT_TRUE(cap.Lines().empty());
  EXPECT_EQ(args.CheckCount("-VOL", 2), 0);
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"SCRIPT ERROR (Sound -VOL): Argument underrun"});
  EXPECT_EQ(args.CheckCount("-VOL", 0), 0);
  EXPECT_EQ(cap.Lines().size(), 1u);

  // The readers step the index first and then read, so from 0 the first value is argument 1, "12".
  // Two failed reads at the end leave the index at 3, the argument count.
  index = 0;
  int n = 0;
  const char* text = nullptr;
  EXPECT_EQ(args.NextInt("-VOL", &n), 1);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(args.NextString("-VOL", &text), 1);
  EXPECT_STREQ(text, "x");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(args.NextString("-X", &text), 0);
  EXPECT_TRUE(cap.HasLine("SCRIPT ERROR (Sound -X): Argument underrun"));
  EXPECT_EQ(args.NextString(nullptr, &text), 0);
  EXPECT_EQ(index, 3);

  index = 0;
  EXPECT_EQ(args.NextIntUnchecked(), 12);
}

TEST(ExecutorFrameTest, SkipToNextOptionStopsBeforeAnOption) {
  Line line(scmd::kSound, {"a", "1", "2", "-X", "3"});
  struct Case {
    int start, end, stop;
  } cases[] = {{0, 5, 2}, {3, 5, 4}, {0, 2, 1}, {4, 5, 4}};
  for (const Case& c : cases) {
    int index = c.start;
    SkipToNextOption(line, c.end, &index);
    EXPECT_EQ(index, c.stop) << c.start << " " << c.end;
  }
  SkipToNextOption(line, 5, nullptr);
}

TEST(ExecutorFrameTest, ErrorExitSetsErrorAndPrintsTheSlot) {
  testsupport::PrintCapture cap;
  ScenarioDir dir;
  FakeHost host;
  host.failID = scmd::kSound;
  ScriptPtr script = dir.Load("10 NOOP\n20 NOOP\n30 Sound\n40 PING\n");
  EXPECT_EQ(RunScript(host, script.get()), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"SCRIPT ERROR (Sound): Failed", "SCRIPT ERROR: Line 2"}));
}

}  // namespace
