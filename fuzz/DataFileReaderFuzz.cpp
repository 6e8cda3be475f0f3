// Reading arbitrary bytes as a data file, the way loaders do: a token, then
// values by one scanner or another chosen by the token, one level of include.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "FuzzWork.h"
#include "framework/DataFileReader.h"
#include "framework/KeywordSearch.h"
#include "framework/SizedArrays.h"
#include "framework/TypedArrays.h"

namespace {

void ReadValues(CDataFileReader& reader, const char* token) {
  FILE* file = reader.GetFile();
  int i = 0;
  uint16_t u = 0;
  int16_t s = 0;
  std::unique_ptr<uint16_t[]> words;
  std::unique_ptr<uint8_t[]> bytes;
  std::unique_ptr<CBListEx> byteList;
  // The token's first byte picks the scanner: 'A' is 65, and 65 % 20 = 5 reads a short. Remainders
  // 18 and 19 read nothing. Without the cast, a byte above 127 could be negative where char is
  // signed and miss its case.
  switch ((unsigned char)token[0] % 20) {
    case 0:
      reader.ReadRestOfLine();
      break;
    case 1:
      reader.ReadWord();
      break;
    case 2:
      reader.ReadWordLoose();
      break;
    case 3:
      reader.ReadInt(&i);
      break;
    case 4:
      reader.ReadUShort(&u);
      break;
    case 5:
      reader.ReadShort(&s);
      break;
    case 6:
      reader.ReadByte();
      break;
    case 7:
      std::free(FReadQuotedString(file));
      break;
    case 8:
      FReadToSemicolon(file);
      break;
    case 9:
      std::free(FReadWordAlloc(file));
      break;
    case 10:
      ReadSizedWordArray(file, &words, &i, 4096);
      break;
    case 11:
      ReadSizedByteArray(file, &bytes, &i, 256);
      break;
    case 12:
      ReadSizedWordArraySW(file, &words, 0, &i);
      break;
    case 13:
      reader.FindKeyword(token);
      break;
    case 14:
      reader.CreateVPListFromLIST(true);
      break;
    case 15:
      LoadCreateBListExOpenFile(file, &byteList);
      break;
    case 16:
      LoadCreateWORDListOpenFile(file, 256);
      break;
    case 17:
      // First bytes 17, 37 and 57 all land here and give 2, 1 and 0, so the last argument takes
      // each value.
      LoadCreateWListSWOpenFile(file, (unsigned char)token[0] % 3);
      break;
    default:
      break;
  }
  // As 20 is even, an odd first byte means an odd case: only those drop the rest of the line,
  // while after an even case it is left for the next token.
  if (token[0] % 2) reader.SkipLine();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzwork::Write("in.dat", data, size);
  CDataFileReader reader;
  if (!reader.Open("DATA1\\in.dat")) std::abort();
  char value[64];
  FFindKeyValue(reader.GetFile(), "KEY", value, sizeof value);
  // The array starts uninitialised, so this relies on FFindKeyValue ending it with a zero even
  // when the key is not found.
  if (std::strlen(value) >= sizeof value) std::abort();
  reader.CreateVPIListFromLIST();
  // The two searches above move the file position; the token loop has to start from the top again.
  std::rewind(reader.GetFile());
  // The cap bounds the run even if tokens keep coming.
  for (int steps = 0; steps < 100000; ++steps) {
    const char* token = reader.NextToken();
    if (!token) break;
    // The terminator needs a byte too, so a token has at most kTokenBufferSize - 1 characters.
    if (std::strlen(token) >= kTokenBufferSize) std::abort();
    if (std::strcmp(token, "INCLUDE:") == 0)
      reader.IncludeInFolder("DATA1", reader.ReadWord());
    else
      ReadValues(reader, token);
  }
  return 0;
}
