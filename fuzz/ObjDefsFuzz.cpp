// objdefs.dat of arbitrary bytes, every kind's section loaded and freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzWork.h"
#include "data/defs/ObjDefsFile.h"

namespace {

// Each input becomes one file on disk that five loaders read in turn, each list being freed before
// the next load.
template <class List>
void LoadAndFree() {
  std::unique_ptr<List> list;
  // The return value and the pointer must agree: true without a list, or false with one left
  // behind, aborts.
  if (LoadCreateDefs(&list, 1) != (list != nullptr)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("objdefs.dat", data, size);
  LoadAndFree<CCreatureDefList>();
  LoadAndFree<CNPCDefList>();
  LoadAndFree<CLocationDefList>();
  LoadAndFree<CVehicleDefList>();
  LoadAndFree<CItemDefList>();
  return 0;
}
