// saveconv.dat of arbitrary bytes; the commands it gives for saves without version convert a
// fixed save with two trigger saves, and the save converted from is never changed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzWork.h"
#include "data/saves/SaveConv.h"
#include "data/saves/SaveConvList.h"

namespace {

constexpr const char* kTrigSave1 =
    "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 3\nT: 0 1 0\nT: 1 2 1\nREMOVE\nT: 2 4 0\n\n"
    "POSITIONS: 3 2\nP: 0 0 1\nP: 2 1 4\n";
constexpr const char* kTrigSave2 = "TRIGGERS: 1\nT: 0 1 1\n\nPOSITIONS: 1 1\nP: 0 0 1\n";

std::string Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directories("save/Old");
  std::ofstream("save/Old/trigsave1.dat") << kTrigSave1;
  std::ofstream("save/Old/trigsave2.dat") << kTrigSave2;
  std::ofstream("save/Old/save.dat") << "BORDERDIR: 1\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("saveconv.dat", data, size);
  std::unique_ptr<CSaveConvList> list = LoadSaveConvList("0", 1);
  if (list) ConvertSave(list.get(), {"save\\Old", "save\\Conv", 1}, "1");
  if (Read("save/Old/trigsave1.dat") != kTrigSave1 || Read("save/Old/trigsave2.dat") != kTrigSave2)
    std::abort();
  return 0;
}
