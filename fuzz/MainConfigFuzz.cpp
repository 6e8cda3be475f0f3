// main.cfg with one include, and save\game.dat, on arbitrary bytes: the input's parts up to
// its first and second zero byte are DATA1\main.cfg and DATA1\inc.cfg, the rest game.dat.
#include <cstdint>
#include <filesystem>

#include "FuzzWork.h"
#include "shell/app/GameState.h"
#include "shell/app/GameUI.h"

namespace {

const uint8_t* Part(const uint8_t* data, const uint8_t* end, const uint8_t** next) {
  const uint8_t* stop = data;
  while (stop < end && *stop) ++stop;
  *next = stop < end ? stop + 1 : end;
  return stop;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directory("save");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* end = data + size;
  const uint8_t* next = nullptr;
  const uint8_t* stop = Part(data, end, &next);
  fuzzwork::Write("main.cfg", data, size_t(stop - data));
  data = next;
  stop = Part(data, end, &next);
  fuzzwork::Write("inc.cfg", data, size_t(stop - data));
  std::ofstream("save/game.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(next), std::streamsize(end - next));
  CGameUI ui;
  ui.LoadMainConfig(nullptr);
  LoadGameState(&ui.loadName);
  return 0;
}
