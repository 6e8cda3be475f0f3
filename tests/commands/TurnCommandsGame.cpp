/*
 * Runs a test's script lines with typed answers on a turn game and returns just what that run
 * printed. ExecScript turns the answers into a key script; ExecScriptWithKeys queues it before the
 * script starts.
 */
#include "TurnCommandsGame.h"

#include <gtest/gtest.h>

#include "commands/CommandFamilies.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"

namespace cmdtest {

TurnCommandsGame::TurnCommandsGame() { EXPECT_EQ(RegisterScriptCommands(game), 1); }

Lines ExecScript(worldtest::TurnGame& on, const std::string& body, int expect,
                 const std::vector<std::string>& answers) {
  // The answer "yes" becomes "text yes" then "key RETURN"; an empty answer is RETURN alone.
  std::string keys;
  for (const std::string& answer : answers) {
    if (answer.rfind("key ", 0) == 0)
      keys += answer + "\n";
    else
      keys += (answer.empty() ? "" : "text " + answer + "\n") + "key RETURN\n";
  }
  return ExecScriptWithKeys(on, body, keys, expect);
}

Lines ExecScriptWithKeys(worldtest::TurnGame& on, const std::string& body, const std::string& keys,
                         int expect) {
  on.Keys(keys);
  on.dir.Write("DATA1/script60.dat", "SCRIPT: 40\n" + body + "END\n");
  // The capture is shared by earlier runs, so lines up to here are cut off.
  const size_t before = on.cap.Lines().size();
  ScriptPtr script(LoadScriptByID(1, 60));
  EXPECT_NE(script, nullptr) << body;
  EXPECT_EQ(RunScript(on.game, script.get()), expect) << body;
  const Lines lines = on.cap.Lines();
  return Lines(lines.begin() + long(std::min(before, lines.size())), lines.end());
}

}  // namespace cmdtest
