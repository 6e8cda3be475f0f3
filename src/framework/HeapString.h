// Heap strings: plain zero-terminated texts from malloc, owned by whoever
// holds the pointer and freed with std::free.
#pragma once

#include <cstdlib>
#include <memory>

// A heap copy of the text; null for null or when out of memory.
char* AllocString(const char* text);
// Replaces the string owned by *slot with a copy of the text, reusing the
// block when the lengths match. 0 on failure, the slot then null.
int UpdateAllocString(char** slot, const char* text);

struct HeapStringFree {
  void operator()(char* text) const { std::free(text); }
};
// An owned heap string.
using HeapStringPtr = std::unique_ptr<char, HeapStringFree>;

// UpdateAllocString on the string an owner holds.
int UpdateHeapString(HeapStringPtr* owner, const char* text);
