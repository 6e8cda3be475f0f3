// TotalAccumConvCountFile on arbitrary bytes as one result file, read twice into one list: it
// ends, and the list written out for the id range it reports reads back with every count, each
// added twice.
#include <cstdint>
#include <cstdlib>

#include "FuzzWork.h"
#include "shell/tools/ConvCountList.h"

namespace {

// Every id has the same entry in both, and each count was added twice.
bool SameCounts(const CGConvCountResultList& a, const CGConvCountResultList& b) {
  for (int id = 1; id <= kMaxConvCountEntries; ++id) {
    const CGConvCountEntry* x = a.Find(uint16_t(id));
    const CGConvCountEntry* y = b.Find(uint16_t(id));
    if (!x != !y || (x && (x->count != y->count || x->count < 2))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("map1.txt", data, size);
  CGConvCountResultList list;
  uint16_t smallest = 0, largest = 0;
  for (int pass = 0; pass < 2; ++pass)
    if (!TotalAccumConvCountFile(&list, "DATA1\\map1.txt", &smallest, &largest)) return 0;
  if (!largest) return 0;
  // Written for the ids of the range only: an entry outside it would not come back.
  if (!OutputCGConvCountResultList(&list, "DATA1\\total.txt", smallest, largest, 0)) std::abort();
  CGConvCountResultList back;
  uint16_t backSmallest = 0, backLargest = 0;
  if (!TotalAccumConvCountFile(&back, "DATA1\\total.txt", &backSmallest, &backLargest) ||
      backSmallest != smallest || backLargest != largest || !SameCounts(list, back))
    std::abort();
  return 0;
}
