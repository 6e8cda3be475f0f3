/*
 * Fills the host's command table with one handler that looks for an override first, then records
 * the line, and fails if its id is failID. An overridden command is therefore recorded only if the
 * override does so itself. ScenarioDir writes script text to a file and loads it through the real
 * loader.
 */
#include "FakeHost.h"

#include <algorithm>

#include "script/CommandNames.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptLine.h"

namespace scripttest {

std::string WordOf(uint16_t id) {
  const char* word = GetScriptCommandWord(id);
  return word ? word : "?";
}

std::string Describe(const CScriptLine& line) {
  std::string text = WordOf(line.commandID);
  for (int i = 0; i < line.GetArgCount(); ++i) text += std::string(" ") + line.GetArg(i);
  return text;
}

namespace {

int RunFakeCommand(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  auto& fake = static_cast<FakeHost&>(host);
  const uint16_t id = line.commandID;
  if (auto behaviour = fake.overrides.find(id); behaviour != fake.overrides.end())
    return behaviour->second(engine, line);
  fake.given.push_back(Describe(line));
  if (id != fake.failID) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Failed", WordOf(id).c_str());
}

}  // namespace

FakeHost::FakeHost() {
  // Set refuses ids that no executor may have, so the loop need not know the ranges.
  for (uint16_t id = 1; id < 200; ++id) commands.Set(id, RunFakeCommand);
}

int FakeHost::RedrawAll() {
  ++redraws;
  // A failed redraw leaves the request pending.
  if (redrawWorks) redrawPending = 0;
  return redrawWorks;
}

void ScenarioDir::WriteScript(int id, const std::string& body, int capacity) {
  // One slot more than there are line ends, so two lines get a capacity of 3.
  if (capacity == 0) capacity = int(std::count(body.begin(), body.end(), '\n')) + 1;
  Write("script" + std::to_string(id) + ".dat",
        "SCRIPT: " + std::to_string(capacity) + "\n" + body + "END\n");
}

ScriptPtr ScenarioDir::Load(const std::string& body, int capacity) {
  WriteScript(99, body, capacity);
  return ScriptPtr(LoadScriptByID(1, 99));
}

}  // namespace scripttest
