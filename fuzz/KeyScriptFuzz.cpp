// The key-script parser on arbitrary text: it fails with a message or queues steps.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/HeadlessKeyScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::deque<plat::ScriptStep> steps;
  std::string error;
  const bool parsed =
      plat::ParseKeyScript(std::string(reinterpret_cast<const char*>(data), size), &steps, &error);
  // A refusal names its line and queues nothing.
  if (!parsed && (error.rfind("key script line ", 0) != 0 || !steps.empty())) std::abort();
  return 0;
}
