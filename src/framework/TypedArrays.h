// Small value arrays of the game records and their one-line file forms:
// CBList (a character's game flags), CBListEx (a few byte values), CWList and
// CWListEx (16-bit values, the second growable) and CCountedArray (a counted
// block of fixed-size elements). Each record owns its block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/VPIList.h"
#include "framework/VPList.h"

// Bytes at positions 1..size.
class CBList {
 public:
  int Init(int size);  // zeroed; 0 when out of memory
  int Set(int position, uint8_t value);
  int Get(int position, uint8_t* value) const;
  // A 32-bit number in the four bytes from position on, low byte first.
  int SetDWord(int position, uint32_t value);
  int GetDWord(int position, uint32_t* value) const;
  int GetSize() const { return size_; }

 private:
  bool Holds(int position, int bytes) const {
    return position >= 1 && position <= size_ - (bytes - 1);
  }

  std::unique_ptr<uint8_t[]> data_;
  int size_ = 0;
};

// For the cheat console: "position: value" for each flag that is set, with
// its bits from bit 7 down when asked, then an empty line; "None!" for null.
int PrintFlagList(const CBList* list, int withBits);

class CBListEx {
 public:
  int Init(uint16_t size);  // zeroed; 0 when out of memory
  int Contains(uint8_t value) const;
  uint8_t* GetData() { return data_.get(); }
  uint16_t GetSize() const { return size_; }

 private:
  std::unique_ptr<uint8_t[]> data_;
  uint16_t size_ = 0;
};

class CWList {
 public:
  void Attach(std::unique_ptr<uint16_t[]> data, uint16_t count);
  uint16_t* GetData() const { return data_.get(); }
  uint16_t GetCount() const { return count_; }

 private:
  std::unique_ptr<uint16_t[]> data_;
  uint16_t count_ = 0;
};

class CWListEx {
 public:
  // Takes over an array of capacity values whose first count are used.
  void Attach(std::unique_ptr<uint16_t[]> items, uint16_t capacity, uint16_t count);
  // Room for n more: the capacity grows by 8, or by n when n is 9 or more,
  // up to 65535 values; 0 when out of memory or past that.
  int Reserve(int n);
  int Append(uint16_t value);
  int AppendArray(const uint16_t* values, int n);
  int Contains(uint16_t value) const;
  const uint16_t* GetItems() const { return items_.get(); }
  uint16_t* GetItems() { return items_.get(); }
  uint16_t GetCapacity() const { return capacity_; }
  uint16_t GetCount() const { return count_; }

 private:
  std::unique_ptr<uint16_t[]> items_;
  uint16_t capacity_ = 0;
  uint16_t count_ = 0;
};

class CCountedArray {
 public:
  // count zeroed elements of elementSize bytes; the block, null when out of memory.
  void* Init(int count, size_t elementSize);
  int GetCount() const { return count_; }
  void* GetData() const { return data_.get(); }
  template <class T>
  T* DataAs() const {
    return static_cast<T*>(GetData());
  }

 private:
  int count_ = 0;
  std::unique_ptr<unsigned char[]> data_;
};

// Delete every counted array of the list, then the list (a plain CVPList or
// CVPIList); nothing for null.
void DeleteCountedArrayList(CVPList* list);
void DeleteCountedArrayIDList(CVPIList* list);

// A count (1..255) and that many byte values on the rest of the line. A value
// beyond the count fails the whole list.
int LoadCreateBListExOpenFile(FILE* file, std::unique_ptr<CBListEx>* outList);
// The values up to the line end, at most maximum (1..65535) of them; those
// beyond are reported and left out. The array holds exactly the values read
// (null for none).
int LoadCreateWORDArrayOpenFile(FILE* file, int maximum, std::unique_ptr<uint16_t[]>* outArray,
                                int* outCount);
std::unique_ptr<CWList> LoadCreateWORDListOpenFile(FILE* file, int maximum);
// size values (0: the size comes first on the line), those missing being 0.
std::unique_ptr<CWList> LoadCreateWListSWOpenFile(FILE* file, int size);
// The label as it is, each value as "%d ", the line end; the count is not
// written, the reader is given the size. An empty list writes nothing.
int WriteSizedWordArraySW(FILE* file, const CWList* list, const char* label);
