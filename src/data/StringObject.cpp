/*
 * Keeps a heap copy of a text, made by AllocString and freed with std::free.
 */
#include "data/StringObject.h"

#include <cstdlib>

#include "framework/HeapString.h"
#include "framework/Print.h"

CStringObject::~CStringObject() { std::free(text_); }

int CStringObject::Replace(const char* text) {
  // Copy before freeing: the text may be this object's own.
  char* copy = AllocString(text);
  std::free(text_);
  text_ = copy;
  // A null text also leaves a null copy, so only a null copy of a real text is a failure.
  return (copy || !text) ? 1 : 0;
}

CStringObject* CStringObject::Alloc(const char* text) {
  if (text_) {
    PrintLine("ERROR (CStringObject::Alloc): Value already set");
    return nullptr;
  }
  text_ = AllocString(text);
  return (text_ || !text) ? this : nullptr;
}
