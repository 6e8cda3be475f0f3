/*
 * Copies zero-terminated texts into malloc blocks and swaps them in for old ones, printing an
 * error line when a text is missing or memory runs out.
 */
#include "framework/HeapString.h"

#include <cstdlib>
#include <cstring>

#include "framework/Print.h"

namespace {

char* CopyToHeap(const char* text) {
  const size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

char* AllocString(const char* text) {
  if (!text) return nullptr;
  char* copy = CopyToHeap(text);
  if (!copy) PrintLine("ERROR (AllocString): Could not allocate memory");
  return copy;
}

int UpdateAllocString(char** slot, const char* text) {
  if (!slot || !text) {
    PrintLine("ERROR (UpdateAllocString): Missing parameter(s)");
    return 0;
  }
  // At equal length, "abc" over "xyz", the old terminator already stands in the right place, so
  // only the characters move and the block keeps its address.
  if (*slot && std::strlen(*slot) == std::strlen(text)) {
    if (*slot != text) std::memmove(*slot, text, std::strlen(text));
    return 1;
  }
  // Copy before freeing: the text may lie inside the old string.
  char* copy = CopyToHeap(text);
  // Freed even when the copy failed, so the slot never keeps a dangling or outdated text.
  std::free(*slot);
  *slot = copy;
  if (!copy) {
    PrintLine("ERROR (UpdateAllocString): Could not allocate memory");
    return 0;
  }
  return 1;
}

int UpdateHeapString(HeapStringPtr* owner, const char* text) {
  if (!owner) return UpdateAllocString(nullptr, text);
  // The owner lets go first, because the update may free the block; reset then takes back
  // whichever pointer results, null included.
  char* owned = owner->release();
  const int updated = UpdateAllocString(&owned, text);
  owner->reset(owned);
  return updated;
}
