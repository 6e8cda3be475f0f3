/*
 * Plays typed keys into scripts that ask for input, then compares the markers the host received
 * with the text left on the console. The keys are queued before the script starts, since the input
 * commands read them while RunScript is at work. Sound lines again mark the path taken. The
 * display keeps its text from one run to the next, so tests that compare it clear it first or
 * expect the rows of several runs together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "FakeHost.h"
#include "script/RunScript.h"
#include "script/ScriptEngine.h"

namespace {

using consoletest::Trimmed;
using scripttest::FakeHost;
using scripttest::ScenarioDir;
using Lines = std::vector<std::string>;

// Keys typed on the console while a script runs; what the console shows is read back.
class CoreInputTest : public consoletest::InputTest {
 protected:
  Lines Run(const std::string& body, const std::string& keys) {
    Keys(keys);
    host.given.clear();
    ScriptPtr script = dir.Load(body);
    EXPECT_EQ(RunScript(host, script.get()), 1);
    return host.given;
  }
  // The console's lines from the first on, up to the last one printed.
  Lines Shown() {
    Lines lines;
    // Blank rows between printed ones stay in the result, so an index into it is a screen row;
    // just the blank tail is cut.
    for (int i = 0; i < 20; ++i) lines.push_back(Trimmed(d, i));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  ScenarioDir dir;
  FakeHost host;
};

const char* kConversation =
    "1 AddKeyWords HELLO 10 BYE 20 LOST 77\n"
    "2 DoConvInput\n"
    "3 Sound after\n"
    "10 Sound hello\n"
    "11 BREAK\n"
    "20 Sound bye\n";

TEST_F(CoreInputTest, ConversationAnswers) {
  struct Case {
    const char* keys;
    Lines given;
    Lines shown;
  } cases[] = {
      {"key ENTER\n", {"Sound after", "Sound hello"}, {">"}},
      {"text !EXIT\nkey ENTER\n", {}, {"> !EXIT"}},
      {"text _aside\nkey ENTER\ntext bye\nkey ENTER\n", {"Sound bye"}, {"> _aside", "> bye"}},
      {"text what\nkey ENTER\ntext Hello\nkey ENTER\n",
       {"Sound hello"},
       {"> what", "Huh?", "> Hello"}},
      {"text lost\nkey ENTER\nkey ENTER\n",
       {"Sound after", "Sound hello"},
       {"> lost", "SCRIPT ERROR (ConvInput): Invalid tag 77", ">"}},
  };
  // An empty answer goes on with the next line and !EXIT ends the script. The other answers that
  // do not jump ask again: _aside without a reply, an unknown word after Huh?, a word with a bad
  // tag after the error. Even that error leaves the state at NORM.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    d.Clear();
    EXPECT_EQ(Run(kConversation, c.keys), c.given);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(host.scriptResult, sstate::NORM);
  }
}

TEST_F(CoreInputTest, DoConvInputTakesItsOwnReply) {
  Run("1 DoConvInput \"I do not %s know.\"\n", "text what\nkey ENTER\nkey ENTER\n");
  EXPECT_EQ(Shown(), (Lines{"> what", "I do not %s know.", ">"}));
}

TEST_F(CoreInputTest, StringInputWithAndWithoutAbortNone) {
  const std::string rest = "2 Sound next\n10 Sound yes\n11 BREAK\n30 Sound unknown\n";
  // With -ABORTNONE an empty line ends the script in state ABORT; without it the run goes on and
  // falls through to tag 10.
  EXPECT_TRUE(Run("1 DoStringInput -ABORTNONE\n" + rest, "key ENTER\n").empty());
  EXPECT_EQ(host.scriptResult, sstate::ABORT);
  EXPECT_EQ(Run("1 DoStringInput\n" + rest, "key ENTER\n"), (Lines{"Sound next", "Sound yes"}));

  const std::string asked =
      "1 AddKeyWords yes 10\n2 DoStringInput -PROMPT -IMESSAGE Nope -ITAG 30\n"
      "3 Sound next\n10 Sound yes\n11 BREAK\n30 Sound unknown\n";
  d.Clear();
  EXPECT_EQ(Run(asked, "text YES\nkey ENTER\n"), Lines{"Sound yes"});
  EXPECT_EQ(Run(asked, "text maybe\nkey ENTER\n"), Lines{"Sound unknown"});
  EXPECT_EQ(Shown(), (Lines{"> YES", "> maybe", "Nope"}));

  d.Clear();
  // No -PROMPT, so x stands without the leading sign. Key A answers the pause that -IPAUSE makes
  // after the message, and with no -ITAG the script goes on with its next line.
  EXPECT_EQ(Run("1 DoStringInput -IMESSAGE \"Say what? \" -NNL -IPAUSE\n2 Sound next\n",
                "text x\nkey ENTER\nkey A\n"),
            Lines{"Sound next"});
  EXPECT_EQ(Shown(), (Lines{"x", "Say what?"}));
}

TEST_F(CoreInputTest, StringInputOptionErrors) {
  struct Case {
    const char* options;
    const char* message;
  } cases[] = {
      {"-ITAG", "SCRIPT ERROR (DoStringInput -ITAG): Argument underrun"},
      {"-IMESSAGE", "SCRIPT ERROR (DoStringInput -IMESSAGE): Argument underrun"},
      {"-FAST", "SCRIPT ERROR (DoStringInput): Invalid option: -FAST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    d.Clear();
    // Nothing is read: the typed line is left for the next reader.
    EXPECT_EQ(
        Run(std::string("1 DoStringInput ") + c.options + "\n2 CheckState ERROR 9\n9 Sound e\n",
            ""),
        Lines{"Sound e"});
    EXPECT_EQ(Shown(), (Lines{c.message, "SCRIPT ERROR: Line 0"}));
  }
  d.Clear();
  Run("1 AddKeyWords a 5\n2 DoStringInput -ITAG 6\n", "text b\nkey ENTER\n");
  // Row 0 holds the typed text, row 1 the error. The unknown b goes to the -ITAG tag 6, which has
  // no line; below, the known a fails on its own tag 5.
  EXPECT_EQ(Shown()[1],
            "SCRIPT ERROR (DoStringInput): Invalid tag 6 for \"invalid\" (unknown) string");
  d.Clear();
  Run("1 AddKeyWords a 5\n2 DoStringInput\n", "text a\nkey ENTER\n");
  EXPECT_EQ(Shown()[1], "SCRIPT ERROR (DoStringInput): Invalid tag 5");
}

TEST_F(CoreInputTest, KeyInputMatchesArrowsAndPrintableKeys) {
  const std::string body =
      "1 AddKeyWords UP 10 q 20\n2 DoKeyInput -SHOW\n3 Sound none\n"
      "10 Sound up\n11 BREAK\n20 Sound q\n";
  d.Clear();
  EXPECT_EQ(Run(body, "key UP\n"), Lines{"Sound up"});
  EXPECT_EQ(Run(body, "key Q\n"), Lines{"Sound q"});
  // The echoes of both runs share a row, as -SHOW writes the key's name without a line break: UP,
  // then Q.
  EXPECT_EQ(Shown(), Lines{"UPQ"});
  EXPECT_EQ(Run(body, "key ESC\n"), (Lines{"Sound none", "Sound up"}));
  EXPECT_EQ(Run(body, "key W\n"), (Lines{"Sound none", "Sound up"}));

  d.Clear();
  EXPECT_EQ(Run("1 AddKeyWords UP 10\n2 DoKeyInput\n10 Sound up\n", "key UP\n"), Lines{"Sound up"});
  EXPECT_TRUE(Shown().empty());
  Run("1 DoKeyInput -SHOW -FAST\n", "");
  EXPECT_EQ(Shown()[0], "SCRIPT ERROR (DoKeyInput): Invalid option: -FAST");
}

TEST_F(CoreInputTest, VerifyAsksYesOrNo) {
  const std::string rest = "2 Sound no\n3 BREAK\n10 Sound yes\n";
  EXPECT_EQ(Run("1 Verify 10\n" + rest, "key Y\n"), Lines{"Sound yes"});
  EXPECT_EQ(Run("1 Verify 10\n" + rest, "key X\n"), (Lines{"Sound no"}));
  EXPECT_EQ(Run("1 Verify 10 -NOT\n" + rest, "key N\n"), Lines{"Sound yes"});
  EXPECT_EQ(Run("1 Verify N10 -ND\n" + rest, "key X\nkey N\n"), Lines{"Sound no"});
  d.Clear();
  Run("1 Verify 12\n", "key Y\n");
  Run("1 Verify 10 -YES\n", "");
  // The answer is echoed as YES before the tag is looked up, whereas a bad option is reported with
  // no key queued at all.
  EXPECT_EQ(Shown(),
            (Lines{"YES", "SCRIPT ERROR (Verify): Invalid tag 12", "SCRIPT ERROR: Line 0",
                   "SCRIPT ERROR (Verify): Invalid option: -YES", "SCRIPT ERROR: Line 0"}));
}

TEST_F(CoreInputTest, PauseWaitsUnlessDone) {
  d.Clear();
  EXPECT_EQ(Run("1 Pause\n2 Sound after\n", "key A\n"), Lines{"Sound after"});
  EXPECT_TRUE(Shown().empty());  // the prompt is erased after the key

  // "-APINC" counts a line, so an auto-pause display will pause at the next pause.
  d.SetAutoPause(1);
  d.ResetPauseCount();
  ASSERT_TRUE(d.IsPauseFresh());
  Run("1 Pause -APINC -DONE\n", "");
  EXPECT_FALSE(d.IsPauseFresh());
  // Auto-pause goes off again before the next run prints two error lines, as no key is queued to
  // answer a pause.
  d.SetAutoPause(0);
  Run("1 Pause -DONE -STOP\n", "");
  EXPECT_EQ(Shown(),
            (Lines{"SCRIPT ERROR (Pause): Invalid option: -STOP", "SCRIPT ERROR: Line 0"}));
}

}  // namespace
