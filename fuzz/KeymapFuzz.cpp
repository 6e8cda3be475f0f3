// keymap.dat on arbitrary bytes, loaded and split into the two key lists, every key looked up.
#include <cstdint>
#include <memory>

#include "FuzzWork.h"
#include "framework/TextInputHandler.h"
#include "shell/app/Keymap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("keymap.dat", data, size);
  std::unique_ptr<CKeyDefList> definitions = LoadScenarioKeymap(1);
  if (!definitions) return 0;
  std::unique_ptr<CKeyDefList> unused, overrides;
  if (!CreateKMLists(definitions.get(), &unused, &overrides)) return 0;
  TextInputHandler input;
  for (int key = 0; key < 256; ++key) {
    FindKeyDef(unused.get(), key, &input);
    FindKeyDef(overrides.get(), key, &input);
  }
  return 0;
}
