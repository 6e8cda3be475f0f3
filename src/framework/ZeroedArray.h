// Zero-filled arrays for the containers: null instead of an exception when
// the count is negative or memory runs out.
#pragma once

#include <memory>
#include <new>

template <class T>
std::unique_ptr<T[]> NewZeroedArray(int count) {
  if (count < 0) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[size_t(count)]());
}
