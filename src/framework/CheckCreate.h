// Records made on first use: the owner is filled when empty, with the caller's messages.
#pragma once

#include <memory>
#include <new>

#include "framework/Print.h"

// 1 when the owner holds a record, made now if it was empty; 0 for no owner or no memory,
// after "ERROR (<operation>): Missing param(s)" or "... Could not create list".
template <class T>
int CheckCreateOwned(std::unique_ptr<T>* owner, const char* operation) {
  if (!owner) {
    PrintLine("ERROR (%s): Missing param(s)", operation);
    return 0;
  }
  if (*owner) return 1;
  owner->reset(new (std::nothrow) T);
  if (!*owner) {
    PrintLine("ERROR (%s): Could not create list", operation);
    return 0;
  }
  return 1;
}
