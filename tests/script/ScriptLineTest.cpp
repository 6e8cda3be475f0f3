/*
 * Checks who owns the strings of a script line: SetArg takes over a heap string when it returns 1
 * and leaves it with the caller when it returns 0, DetachArg hands one back, and Clear, Init and
 * DeleteScript drop what is still held. Indexes run from 0 to one below the count given to Init,
 * and one outside that range gets 0 or a null pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/HeapString.h"
#include "script/ScriptFile.h"
#include "script/ScriptLine.h"

namespace {

TEST(ScriptLineTest, ArgumentsAreOwnedAndBounded) {
  CScriptLine line;
  EXPECT_EQ(line.GetArgCount(), 0);
  EXPECT_EQ(line.GetArg(0), nullptr);
  ASSERT_EQ(line.Init(2), 1);
  line.commandID = 6;
  EXPECT_EQ(line.GetArgCount(), 2);
  EXPECT_EQ(line.GetArg(1), nullptr);

  EXPECT_EQ(line.SetArg(0, AllocString("first")), 1);
  EXPECT_EQ(line.SetArg(0, AllocString("again")), 1);  // the old one is freed
  EXPECT_EQ(line.SetArgCopy(1, "second"), 1);
  EXPECT_STREQ(line.GetArg(0), "again");
  EXPECT_STREQ(line.GetArg(1), "second");

  char* kept = AllocString("kept");
  EXPECT_EQ(line.SetArg(2, kept), 0);  // refused: still the caller's
  EXPECT_EQ(line.SetArg(-1, kept), 0);
  EXPECT_EQ(line.SetArgCopy(2, "x"), 0);
  EXPECT_EQ(line.GetArg(-1), nullptr);
  std::free(kept);

  char* detached = line.DetachArg(1);
  EXPECT_STREQ(detached, "second");
  EXPECT_EQ(line.GetArg(1), nullptr);
  EXPECT_EQ(line.DetachArg(5), nullptr);
  // DetachArg left the slot null, so the line no longer frees this string and the test has to.
  std::free(detached);

  EXPECT_EQ(line.SetArgCopy(1, nullptr), 1);
  EXPECT_EQ(line.GetArg(1), nullptr);

  line.Clear();
  EXPECT_EQ(line.GetArgCount(), 0);
  EXPECT_EQ(line.commandID, 0);
  EXPECT_EQ(line.GetArg(0), nullptr);
}

TEST(ScriptLineTest, InitReplacesWhatTheLineHeld) {
  CScriptLine line;
  ASSERT_EQ(line.Init(1), 1);
  line.SetArgCopy(0, "old");
  ASSERT_EQ(line.Init(3), 1);
  EXPECT_EQ(line.GetArgCount(), 3);
  EXPECT_EQ(line.GetArg(0), nullptr);
  // Zero is a valid count and empties the line, while a negative one is refused.
  EXPECT_EQ(line.Init(0), 1);
  EXPECT_EQ(line.GetArgCount(), 0);
  EXPECT_EQ(line.Init(-1), 0);
}

TEST(ScriptLineTest, DeleteScriptFreesEveryLine) {
  DeleteScript(nullptr);
  auto* script = new CScript;
  ASSERT_EQ(script->Init(3, 0), 1);
  for (uint16_t tag : {10, 20}) {
    auto* line = new CScriptLine;
    line->Init(1);
    line->SetArgCopy(0, "text");
    ASSERT_EQ(script->AppendIDSlot(tag, line), 1);
  }
  DeleteScript(script);  // the third slot is empty
}

}  // namespace
