// SSET.dat on arbitrary bytes, with the sounds 1.wav and 2.wav beside it, on the headless
// platform's silent audio; every ID of a set that loads is looked up and one is deleted.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzWork.h"
#include "framework/SoundSet.h"
#include "platform/Platform.h"

namespace {

void PutLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// 8000 Hz 8-bit mono, 40 samples.
std::string SmallWave() {
  std::string s = "RIFF";
  PutLe(s, 36 + 40, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, 1, 2);
  PutLe(s, 1, 2);
  PutLe(s, 8000, 4);
  PutLe(s, 8000, 4);
  PutLe(s, 1, 2);
  PutLe(s, 8, 2);
  s += "data";
  PutLe(s, 40, 4);
  s.append(40, char(0x80));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  plat::UseHeadless();
  for (const char* name : {"DATA1/1.wav", "DATA1/2.wav"})
    if (!(std::ofstream(name, std::ios::binary) << SmallWave())) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("SSET.dat", data, size);
  CSoundSet* set = LoadSoundSet(1);
  if (!set) return 0;
  for (uint16_t id = 0; id <= 4; ++id) GetSoundByID(set, id);
  DeleteSoundByID(set, 1);
  GetSoundByID(set, 1);
  DeleteSoundSet(set);
  return 0;
}
