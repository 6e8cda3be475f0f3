// A script host for tests: every executor command is recorded and succeeds, except the one
// told to fail; scripts are written into a scenario folder of a temporary directory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "script/ScriptFile.h"
#include "script/ScriptHost.h"

namespace scripttest {

// The command word of an id ("?" for none).
std::string WordOf(uint16_t id);

class FakeHost : public CScriptHost {
 public:
  FakeHost();
  int RedrawAll() override;

  // What the command with this id does instead of being recorded.
  using Behaviour = std::function<int(CScriptEngine& engine, CScriptLine& line)>;
  void Override(uint16_t id, Behaviour behaviour) { overrides[id] = std::move(behaviour); }
  std::map<uint16_t, Behaviour> overrides;

  // "Word arg arg ..." for each line given to an executor, in order.
  std::vector<std::string> given;
  // The command with this id takes the error exit ("SCRIPT ERROR (<word>): Failed").
  uint16_t failID = 0;
  int redraws = 0;
  int redrawWorks = 1;
};

// "Word arg arg ..." of a line.
std::string Describe(const CScriptLine& line);

// A temporary working folder holding DATA1.
class ScenarioDir {
 public:
  ScenarioDir() : cd_(dir_.path()) {}
  // Writes DATA1\<name>.
  void Write(const std::string& name, const std::string& text) {
    dir_.Write("DATA1/" + name, text);
  }
  // Writes DATA1\script<id>.dat with "SCRIPT: <capacity>" and the body.
  void WriteScript(int id, const std::string& body, int capacity = 0);
  // Writes and loads a script.
  ScriptPtr Load(const std::string& body, int capacity = 0);

 private:
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
};

}  // namespace scripttest
