// objdefs.dat of arbitrary bytes, every kind's section loaded and freed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzWork.h"
#include "data/ObjDefsFile.h"

namespace {

template <class Def>
void LoadAndFree(void (*free)(CVPListOf<Def>*)) {
  CVPListOf<Def>* list = nullptr;
  if (LoadCreateDefs(&list, 1) != (list != nullptr)) std::abort();
  free(list);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("objdefs.dat", data, size);
  LoadAndFree(DeleteCreatureDefList);
  LoadAndFree(DeleteNPCDefList);
  LoadAndFree(DeleteLocationDefList);
  LoadAndFree(DeleteVehicleDefList);
  LoadAndFree(DeleteItemDefList);
  return 0;
}
