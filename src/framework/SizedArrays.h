// Arrays carried on one line of a data file: a count and that many numbers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/FileScan.h"

// The words up to the line end as numbers, at most size of them; how many were
// stored. A further word sets *tooMany (it is taken, the rest of the line not).
template <class T>
int ReadLineValues(FILE* file, T* values, int size, bool* tooMany) {
  int read = 0;
  *tooMany = false;
  for (const char* word; (word = FReadWord(file));) {
    if (read == size) {
      *tooMany = true;
      break;
    }
    values[read++] = T(WordValue(word));
  }
  return read;
}

// A count ("%hd", 1 <= count < limit), then the words up to the line end as
// 16-bit values; values missing from the line are 0. Words beyond the count
// are reported and left unread, the result still 1. On failure the array is
// null and the count 0.
int ReadSizedWordArray(FILE* file, std::unique_ptr<uint16_t[]>* outArray, int* outCount, int limit);
int ReadSizedByteArray(FILE* file, std::unique_ptr<uint8_t[]>* outArray, int* outCount, int limit);
// As ReadSizedWordArray for a size the caller gives; size 0 reads it from the
// file ("%hu"). Gives the size and how many values the line had.
int ReadSizedWordArraySW(FILE* file, std::unique_ptr<uint16_t[]>* outArray, int size,
                         int* outSize = nullptr, int* outRead = nullptr);
// "count v1 v2 ... \n", each number followed by a blank: what
// ReadSizedWordArray reads back. 0 when a parameter is missing or writing fails.
int WriteSizedWordArray(FILE* file, const uint16_t* values, int count);

// Each value as "%d " after the label, then the line end.
int WriteWordValues(FILE* file, const char* label, const uint16_t* values, int count);
