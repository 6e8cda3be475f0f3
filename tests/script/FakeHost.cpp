#include "FakeHost.h"

#include <algorithm>

#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptLine.h"

namespace scripttest {

std::string WordOf(uint16_t id) {
#define ORVEL_WORD_OF(word, n) \
  if (id == n) return #word;
  ORVEL_SCRIPT_COMMANDS(ORVEL_WORD_OF)
#undef ORVEL_WORD_OF
  return "?";
}

std::string Describe(const CScriptLine& line) {
  std::string text = WordOf(line.commandID);
  for (int i = 0; i < line.GetArgCount(); ++i) text += std::string(" ") + line.GetArg(i);
  return text;
}

FakeHost::FakeHost() {
  for (uint16_t id = 1; id < 200; ++id) {
    commands.Set(id, [this, id](CScriptEngine& engine, CScriptLine& line) {
      given.push_back(Describe(line));
      if (id != failID) return 1;
      return ScriptCommandError(engine, "SCRIPT ERROR (%s): Failed", WordOf(id).c_str());
    });
  }
}

int FakeHost::RedrawAll() {
  ++redraws;
  if (redrawWorks) redrawPending = 0;
  return redrawWorks;
}

void ScenarioDir::WriteScript(int id, const std::string& body, int capacity) {
  if (capacity == 0) capacity = int(std::count(body.begin(), body.end(), '\n')) + 1;
  Write("script" + std::to_string(id) + ".dat",
        "SCRIPT: " + std::to_string(capacity) + "\n" + body + "END\n");
}

ScriptPtr ScenarioDir::Load(const std::string& body, int capacity) {
  WriteScript(99, body, capacity);
  return ScriptPtr(LoadScriptByID(1, 99));
}

}  // namespace scripttest
