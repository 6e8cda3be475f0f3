/*
 * Reads and writes arrays of numbers held on one text line, with or without a count before them.
 * The public readers check their parameters, settle on a size and pass it to ReadArray, which
 * allocates zeroed memory and fills it through ReadValues; they differ in the element type and in
 * where the size comes from.
 */
#include "framework/SizedArrays.h"

#include "framework/Print.h"
#include "framework/ZeroedArray.h"

namespace {

// Gives the number stored, at most size; an overlong line is reported but is no failure.
template <class T>
int ReadValues(FILE* file, T* values, int size, const char* name) {
  bool tooMany = false;
  int read = ReadLineValues(file, values, size, &tooMany);
  if (tooMany) PrintLine("ERROR (%s): Allocation size %d too small", name, size);
  return read;
}

// The array is reset even when file is null, so a failed call leaves no old one behind.
template <class T>
bool CheckParameters(FILE* file, std::unique_ptr<T[]>* outArray, const char* name) {
  if (outArray) outArray->reset();
  if (file && outArray) return true;
  PrintLine("ERROR (%s): Missing or invalid parameter(s)", name);
  return false;
}

// size values, those after the ones read being 0; the number read, or -1.
template <class T>
int ReadArray(FILE* file, std::unique_ptr<T[]>* outArray, int size, const char* name) {
  std::unique_ptr<T[]> array = NewZeroedArray<T>(size);
  if (!array) {
    PrintLine("ERROR (%s): Could not allocate list size %d", name, size);
    return -1;
  }
  // Fewer values than size are no error; a line without any gives 0, distinct from the -1 of a
  // failed allocation.
  int read = ReadValues(file, array.get(), size, name);
  *outArray = std::move(array);
  return read;
}

template <class T>
int ReadSizedArray(FILE* file, std::unique_ptr<T[]>* outArray, int* outCount, int limit,
                   const char* name) {
  if (outCount) *outCount = 0;
  if (!CheckParameters(file, outArray, name)) return 0;
  int16_t count = 0;
  FReadShort(file, &count);
  // The limit itself is refused: with 100, counts 1 to 99 pass.
  if (count < 1 || count >= limit) {
    PrintLine("ERROR (%s): Invalid list size %d", name, count);
    return 0;
  }
  if (ReadArray(file, outArray, count, name) < 0) return 0;
  if (outCount) *outCount = count;
  return 1;
}

}  // namespace

int ReadSizedWordArray(FILE* file, std::unique_ptr<uint16_t[]>* outArray, int* outCount,
                       int limit) {
  return ReadSizedArray(file, outArray, outCount, limit, "ReadSizedWordArray");
}

int ReadSizedByteArray(FILE* file, std::unique_ptr<uint8_t[]>* outArray, int* outCount, int limit) {
  return ReadSizedArray(file, outArray, outCount, limit, "ReadSizedByteArray");
}

int ReadSizedWordArraySW(FILE* file, std::unique_ptr<uint16_t[]>* outArray, int size, int* outSize,
                         int* outRead) {
  constexpr const char* kName = "ReadSizedWordArraySW";
  if (outSize) *outSize = 0;
  if (outRead) *outRead = 0;
  if (!CheckParameters(file, outArray, kName)) return 0;
  if (size == 0) {
    // Read unsigned, so sizes from 32768 to 65535 stay positive in size.
    uint16_t fileSize = 0;
    FReadUShort(file, &fileSize);
    size = fileSize;
  }
  if (size <= 0 || size > UINT16_MAX) {
    PrintLine("ERROR (%s): Invalid list size %d", kName, size);
    return 0;
  }
  int read = ReadArray(file, outArray, size, kName);
  if (read < 0) return 0;
  if (outSize) *outSize = size;
  if (outRead) *outRead = read;
  return 1;
}

int WriteSizedWordArray(FILE* file, const uint16_t* values, int count) {
  if (!file || !values || count <= 0) {
    PrintLine("ERROR (WriteSizedWordArray): Missing or invalid parameter(s)");
    return 0;
  }
  // The values 5, 0, 7 come out as "3 5 0 7 " and a line end.
  return std::fprintf(file, "%d ", count) >= 0 && WriteWordValues(file, "", values, count);
}

int WriteWordValues(FILE* file, const char* label, const uint16_t* values, int count) {
  bool written = std::fputs(label ? label : "", file) >= 0;
  // The first failed write ends the loop, and the line end is then left out.
  for (int i = 0; i < count && written; ++i) written = std::fprintf(file, "%d ", values[i]) >= 0;
  return written && std::fputc('\n', file) != EOF;
}
