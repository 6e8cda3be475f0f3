// Lists that own their elements: definition and placed-object lists.
#pragma once

#include "framework/VPList.h"

// Frees every element, then the list; null is accepted.
template <class T>
void DeleteOwnedList(CVPListOf<T>* list) {
  if (!list) return;
  list->DeleteAll();
  delete list;
}
