// Loading arbitrary bytes as a script file, by id and from an open file, with an include
// file of the same bytes beside it.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ScriptServices.h"
#include "framework/FileOps.h"
#include "script/ScriptLine.h"

namespace {

namespace fs = std::filesystem;

std::string g_work;

void RemoveWork() {
  std::error_code ec;
  fs::remove_all(g_work, ec);
}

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
  std::string pattern = (fs::temp_directory_path() / "orvel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  g_work = pattern;
  std::atexit(RemoveWork);
  fs::current_path(g_work);
  fs::create_directory("DATA1");
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // the engine's messages
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* name : {"DATA1/script1.dat", "DATA1/inc.dat"}) {
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  Check(LoadScriptByID(1, 1));
  FilePtr file(AOpenFile("DATA1\\script1.dat", "r"));
  if (!file) std::abort();
  Check(LoadScriptOpenFile(file.get(), 1));
  return 0;
}
