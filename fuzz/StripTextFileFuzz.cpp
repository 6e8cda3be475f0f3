// StripTextFile on arbitrary bytes: it ends, and never writes more lines than it read.
#include <cstdint>
#include <string>

#include "FuzzWork.h"
#include "shell/tools/DataFileStripTool.h"

// The input goes through the tool from file to file, then the output's newlines and bytes are
// counted against the input's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("in.dat", data, size);
  StripTextFile("DATA1\\in.dat", "DATA1\\out.dat");
  std::ifstream in("DATA1/out.dat", std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A last line without a newline still counts: "a\nb" gives 1 here and 1 in the loop.
  size_t linesRead = size && data[size - 1] != '\n' ? 1 : 0;
  for (size_t i = 0; i < size; ++i) linesRead += data[i] == '\n';
  size_t linesWritten = 0;
  for (char c : out) linesWritten += c == '\n';
  // One extra byte per line read is allowed, so those 3 bytes may become at most 5.
  if (linesWritten > linesRead || out.size() > size + linesRead) std::abort();
  return 0;
}
