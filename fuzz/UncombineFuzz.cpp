// Uncombining arbitrary bytes: no crash, and nothing appears outside the
// target folder whatever the entry names say.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/CombinedFile.h"
#include "framework/FolderTree.h"

namespace {

namespace fs = std::filesystem;

std::string g_work;

void RemoveWork() {
  std::error_code ec;
  fs::remove_all(g_work, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "orvel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  g_work = pattern;
  std::atexit(RemoveWork);
  fs::current_path(g_work);
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();  // the engine's messages
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream("in.cf", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  CFUncombineDirFiles("in.cf", "out");
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.path().filename() != "in.cf" && entry.path().filename() != "out") std::abort();
  if (fs::exists("out") && !ADeleteDir("out")) std::abort();
  return 0;
}
