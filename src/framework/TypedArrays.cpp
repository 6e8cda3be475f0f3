/*
 * Holds small counted blocks of bytes, 16-bit values or fixed-size elements, and reads or writes
 * some of them as single text lines. Each object owns its block through a unique_ptr and keeps the
 * size beside it, changing both only once a new block exists. The loaders read into a local block
 * first and hand it over at the end, so a failed load gives the caller no half-filled list. The
 * word list loaders build on the array readers and wrap the result in a CWList.
 */
#include "framework/TypedArrays.h"

#include <algorithm>
#include <new>
#include <string>

#include "framework/Print.h"
#include "framework/SizedArrays.h"
#include "framework/ZeroedArray.h"

int CBList::Init(int size) {
  // The new block is held locally until it is known to exist, so a failed Init leaves the old data
  // and size in place.
  std::unique_ptr<uint8_t[]> data = NewZeroedArray<uint8_t>(size);
  if (!data) return 0;
  data_ = std::move(data);
  size_ = size;
  return 1;
}

int CBList::Set(int position, uint8_t value) {
  if (!Holds(position, 1)) return 0;
  data_[position - 1] = value;
  return 1;
}

int CBList::Get(int position, uint8_t* value) const {
  if (!value || !Holds(position, 1)) return 0;
  *value = data_[position - 1];
  return 1;
}

int CBList::SetDWord(int position, uint32_t value) {
  // All four bytes must fit: with size 10 the last position accepted is 7. Before Init the size is
  // 0 and no position passes.
  if (!Holds(position, 4)) return 0;
  // 0x01020304 at position 5 puts 04, 03, 02, 01 into data_[4] to data_[7], whatever the byte
  // order of the machine.
  for (int i = 0; i < 4; ++i) data_[position - 1 + i] = uint8_t(value >> (8 * i));
  return 1;
}

int CBList::GetDWord(int position, uint32_t* value) const {
  if (!value || !Holds(position, 4)) return 0;
  *value = 0;
  // The cast comes before the shift because a byte would promote to a signed int, which a top byte
  // of 128 or more would overflow.
  for (int i = 0; i < 4; ++i) *value |= uint32_t(data_[position - 1 + i]) << (8 * i);
  return 1;
}

int PrintFlagList(const CBList* list, int withBits) {
  if (!list) {
    PrintLine("None!");
    return 1;
  }
  for (int position = 1; position <= list->GetSize(); ++position) {
    uint8_t value = 0;
    list->Get(position, &value);
    if (!value) continue;
    if (!withBits) {
      PrintLine("%d: %d", position, value);
      continue;
    }
    std::string bits;
    // Each bit brings its own leading blank, so 5 becomes " 0 0 0 0 0 1 0 1".
    for (int bit = 7; bit >= 0; --bit) bits += (value >> bit & 1) ? " 1" : " 0";
    PrintLine("%d: %d (%s)", position, value, bits.c_str());
  }
  PrintNewLine();
  return 1;
}

int CBListEx::Init(uint16_t size) {
  std::unique_ptr<uint8_t[]> data = NewZeroedArray<uint8_t>(size);
  if (!data) return 0;
  data_ = std::move(data);
  size_ = size;
  return 1;
}

int CBListEx::Contains(uint8_t value) const {
  return data_ && std::find(data_.get(), data_.get() + size_, value) != data_.get() + size_;
}

void CWList::Attach(std::unique_ptr<uint16_t[]> data, uint16_t count) {
  data_ = std::move(data);
  // A null array forces the count to 0, so a nonzero count implies data.
  count_ = data_ ? count : 0;
}

void CWListEx::Attach(std::unique_ptr<uint16_t[]> items, uint16_t capacity, uint16_t count) {
  items_ = std::move(items);
  capacity_ = items_ ? capacity : 0;
  // Clamped against the capacity just set, which keeps count_ <= capacity_ and makes a null array
  // an empty list.
  count_ = std::min(count, capacity_);
}

int CWListEx::Reserve(int n) {
  if (n <= 0 || count_ + n <= capacity_) return 1;
  // Growth starts from the capacity, not the count, so it covers n unless the 65535 cap cuts it
  // short. A full list of 10 grows to 18 for n = 3 and to 22 for n = 12; the next line refuses
  // what the cap leaves too small.
  const int capacity = std::min(capacity_ + (n >= 9 ? n : 8), int(UINT16_MAX));
  if (count_ + n > capacity) return 0;
  std::unique_ptr<uint16_t[]> items = NewZeroedArray<uint16_t>(capacity);
  if (!items) return 0;
  std::copy(items_.get(), items_.get() + count_, items.get());
  items_ = std::move(items);
  capacity_ = uint16_t(capacity);
  return 1;
}

int CWListEx::Append(uint16_t value) { return AppendArray(&value, 1); }

int CWListEx::AppendArray(const uint16_t* values, int n) {
  if (n <= 0) return 1;
  // Reserve may replace and free the old block, so values must not point into this list's own
  // items.
  if (!values || !Reserve(n)) return 0;
  std::copy(values, values + n, items_.get() + count_);
  count_ = uint16_t(count_ + n);
  return 1;
}

int CWListEx::Contains(uint16_t value) const {
  return items_ && std::find(items_.get(), items_.get() + count_, value) != items_.get() + count_;
}

void* CCountedArray::Init(int count, size_t elementSize) {
  // Dividing SIZE_MAX avoids the overflow that multiplying first could hide; an element size of 0
  // skips the division.
  if (count < 0 || (elementSize && size_t(count) > SIZE_MAX / elementSize)) return nullptr;
  std::unique_ptr<unsigned char[]> data(
      new (std::nothrow) unsigned char[size_t(count) * elementSize]());
  if (!data) return nullptr;
  data_ = std::move(data);
  count_ = count;
  return data_.get();
}

void DeleteCountedArrayList(CVPList* list) {
  if (!list) return;
  list->DeleteAll(DeleteAs<CCountedArray>);
  delete list;
}

void DeleteCountedArrayIDList(CVPIList* list) {
  if (!list) return;
  // Walks the whole capacity because used slots need not be contiguous; deleting a null slot does
  // nothing. The cast lets the destructor run and free each array's block.
  for (int slot = 0; slot < list->GetCapacity(); ++slot)
    delete static_cast<CCountedArray*>(list->GetAt(slot));
  delete list;
}

int LoadCreateBListExOpenFile(FILE* file, std::unique_ptr<CBListEx>* outList) {
  if (!file || !outList) {
    PrintLine("ERROR (LoadCreateBListExOpenFile): Missing param(s)");
    return 0;
  }
  // Cleared before anything is read, so every later failure leaves the caller with null.
  outList->reset();
  int16_t count = 0;
  FReadShort(file, &count);
  if (count < 1 || count > 255) {
    PrintLine("ERROR (LoadCreateBListExOpenFile): Size out of range (%d)", count);
    return 0;
  }
  std::unique_ptr<CBListEx> list(new (std::nothrow) CBListEx);
  if (!list) {
    PrintLine("ERROR (LoadCreateBListExOpenFile): Failed to create object");
    return 0;
  }
  if (!list->Init(uint16_t(count))) {
    PrintLine("ERROR (LoadCreateBListExOpenFile): Failed to init object");
    return 0;
  }
  bool tooMany = false;
  // The number of values read is not looked at, so a shorter line does not fail the load.
  ReadLineValues(file, list->GetData(), count, &tooMany);
  if (tooMany) {
    PrintLine("ERROR (LoadCreateBListExOpenFile): List exceeds declared size");
    return 0;
  }
  *outList = std::move(list);
  return 1;
}

int LoadCreateWORDArrayOpenFile(FILE* file, int maximum, std::unique_ptr<uint16_t[]>* outArray,
                                int* outCount) {
  constexpr const char* kName = "LoadCreateWORDArrayOpenFile";
  if (!file || !outArray || !outCount) {
    PrintLine("ERROR (%s): Missing param(s)", kName);
    return 0;
  }
  outArray->reset();
  *outCount = 0;
  if (maximum < 1 || maximum > UINT16_MAX) {
    PrintLine("ERROR (%s): Max size out of range (%d)", kName, maximum);
    return 0;
  }
  // The number of values is unknown until the line is read, so they go into a buffer of the
  // largest size and are then copied to an exact one.
  std::unique_ptr<uint16_t[]> buffer = NewZeroedArray<uint16_t>(maximum);
  if (!buffer) {
    PrintLine("ERROR (%s): Could not allocate array buffer of %d elements", kName, maximum);
    return 0;
  }
  bool tooMany = false;
  int count = ReadLineValues(file, buffer.get(), maximum, &tooMany);
  // Unlike the byte list, an overlong line is only reported; the values that fitted are still
  // returned with 1.
  if (tooMany) PrintLine("ERROR (%s): Array exceeds max size (%d)", kName, maximum);
  if (count) {
    std::unique_ptr<uint16_t[]> array = NewZeroedArray<uint16_t>(count);
    if (!array) {
      PrintLine("ERROR (%s): Could not allocate array of %d elements", kName, count);
      return 0;
    }
    std::copy(buffer.get(), buffer.get() + count, array.get());
    *outArray = std::move(array);
  }
  *outCount = count;
  return 1;
}

namespace {

std::unique_ptr<CWList> MakeWList(std::unique_ptr<uint16_t[]> data, int count, const char* name) {
  std::unique_ptr<CWList> list(new (std::nothrow) CWList);
  if (!list) {
    PrintLine("ERROR (%s): Failed to create object", name);
    return nullptr;
  }
  list->Attach(std::move(data), uint16_t(count));
  return list;
}

}  // namespace

std::unique_ptr<CWList> LoadCreateWORDListOpenFile(FILE* file, int maximum) {
  std::unique_ptr<uint16_t[]> array;
  int count = 0;
  if (!LoadCreateWORDArrayOpenFile(file, maximum, &array, &count)) return nullptr;
  // An empty line still gives a list object, with count 0; null means failure. The maximum
  // accepted by the array loader keeps the count within 16 bits.
  return MakeWList(std::move(array), count, "LoadCreateWORDListOpenFile");
}

std::unique_ptr<CWList> LoadCreateWListSWOpenFile(FILE* file, int size) {
  std::unique_ptr<uint16_t[]> array;
  // size goes in as the requested number and, through its address, comes back as the count to
  // attach.
  if (!ReadSizedWordArraySW(file, &array, size, &size)) return nullptr;
  return MakeWList(std::move(array), size, "LoadCreateWListSWOpenFile");
}

int WriteSizedWordArraySW(FILE* file, const CWList* list, const char* label) {
  if (!file || !list) {
    PrintLine("ERROR (WriteSizedWordArraySW): Missing or invalid parameter(s)");
    return 0;
  }
  if (!list->GetData() || !list->GetCount()) return 1;
  return WriteWordValues(file, label, list->GetData(), list->GetCount());
}
