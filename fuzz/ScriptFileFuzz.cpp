// Loading arbitrary bytes as a script file, by id and from an open file, with an include
// file of the same bytes beside it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzWork.h"
#include "framework/FileOps.h"
#include "script/ScriptFile.h"
#include "script/ScriptLine.h"

namespace {

void Check(CScript* script) {
  if (!script) return;
  for (int slot = 0; slot < script->GetCapacity(); ++slot) {
    const CScriptLine* line = script->GetAt(slot);
    if (!line) continue;
    if (line->commandID == 0 || line->GetArgCount() > 256) std::abort();
  }
  DeleteScript(script);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* name : {"script1.dat", "inc.dat"}) fuzzwork::Write(name, data, size);
  Check(LoadScriptByID(1, 1));
  FilePtr file(AOpenFile("DATA1\\script1.dat", "r"));
  if (!file) std::abort();
  Check(LoadScriptOpenFile(file.get(), 1));
  return 0;
}
