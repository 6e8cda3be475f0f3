// Uncombining arbitrary bytes: no crash, and nothing appears outside the
// target folder whatever the entry names say.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "FuzzWork.h"
#include "framework/CombinedFile.h"
#include "framework/FolderTree.h"

namespace {

namespace fs = std::filesystem;

// Only these names in the folder.
void ExpectOnly(const char* folder, std::initializer_list<const char*> names) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    bool known = false;
    for (const char* name : names) known = known || entry.path().filename() == name;
    if (!known) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("in.cf", data, size);
  CFUncombineDirFiles("DATA1\\in.cf", "DATA1\\out");
  ExpectOnly(".", {"DATA1"});
  ExpectOnly("DATA1", {"in.cf", "out"});
  if (fs::exists("DATA1/out") && !ADeleteDir("DATA1\\out")) std::abort();
  return 0;
}
