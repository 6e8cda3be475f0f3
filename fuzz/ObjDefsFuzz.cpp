// objdefs.dat of arbitrary bytes, every kind's section loaded and freed.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ObjDefsFile.h"

namespace {

namespace fs = std::filesystem;

std::string g_work;

void RemoveWork() {
  std::error_code ec;
  fs::remove_all(g_work, ec);
}

template <class Def>
void LoadAndFree(void (*free)(CVPListOf<Def>*)) {
  CVPListOf<Def>* list = nullptr;
  if (LoadCreateDefs(&list, 1) != (list != nullptr)) std::abort();
  free(list);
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
  std::ofstream("DATA1/objdefs.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  LoadAndFree(DeleteCreatureDefList);
  LoadAndFree(DeleteNPCDefList);
  LoadAndFree(DeleteLocationDefList);
  LoadAndFree(DeleteVehicleDefList);
  LoadAndFree(DeleteItemDefList);
  return 0;
}
