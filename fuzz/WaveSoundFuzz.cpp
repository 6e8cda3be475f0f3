// CWaveSound::LoadFile on arbitrary bytes; a sound that loads opens the headless platform's
// silent output and plays to its end.
#include <cstdint>

#include "FuzzWork.h"
#include "framework/WaveSound.h"
#include "platform/Platform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  plat::UseHeadless();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("sound.wav", data, size);
  CWaveSound sound;
  if (!sound.LoadFile("DATA1\\sound.wav")) return 0;
  if (sound.OpenDevice() && sound.Play(1, 0)) sound.Stop();
  sound.Release();
  return 0;
}
