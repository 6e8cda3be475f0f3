// CDataFileReader: the token reader of the engine's text data files.
//
// Tokens are separated by blanks, tabs and line ends. A token beginning with
// "#" comments out the rest of its line, and so does the magic word (the
// engine's files may begin with a magic line or not); the token "/*" opens a
// block, the rest of its line included, that ends at a later line whose first
// token is "*/". One level of include.
//
// Tokens live in the shared token buffer (511 characters), values in the
// shared value buffer (2047): both last only until the next read by any
// reader or scanner.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordWord.h"
#include "framework/ListSize.h"
#include "framework/VPIList.h"
#include "framework/VPList.h"

constexpr size_t kTokenBufferSize = 512;
constexpr const char* kMagicWord = "QUENDALIRAFILE";
// The first line of the text files the engine writes.
constexpr const char* kDataFileMagicLine = "QUENDALIRAFILE DATA V1";
// The header line that sizes a list, "LIST: <count>".
constexpr KeywordWord kListHeader{"LIST:", KeywordReads::kLine};

// The count of a list's header line, "LIST: <count>" ("<letter>LIST: <count>" in objdefs.dat),
// as the data loaders size their lists: "%d" cut to kMaxListSize (BoundListSize; a negative
// count stays negative, for the loader to refuse or the list's Init to). 1 when read.
// With the header, its line is searched for from the current position (FFindKeyword) and the
// count may stand on a later line; without it, the loader has just read the header token and
// the count is the first value of the rest of that line.
int FReadLISTSize(FILE* file, const char* header, int* size);
int FReadLISTSize(FILE* file, int* size);

// A file open for the scanners, which the C library reads in one block into
// a buffer of the file's size: the scans then run in memory, and a look back
// at the character before a token costs no read.
struct CScanFile {
  std::unique_ptr<char[]> block;  // outlives the stream that reads into it
  FilePtr stream;
  FILE* get() const { return stream.get(); }
  explicit operator bool() const { return stream != nullptr; }
};

class CDataFileReader {
 public:
  CDataFileReader() = default;
  CDataFileReader(const CDataFileReader&) = delete;
  CDataFileReader& operator=(const CDataFileReader&) = delete;

  // Opens for text reading, closing what was open; 1 when open.
  int Open(const char* path);
  int IsEOF() const;
  // The current file, for the bare-file scanners; null when none is open.
  FILE* GetFile() const { return file_.get(); }

  // Reads on from the file at path until its end, then from this one again
  // where it was left: call it right after reading the name. An include
  // inside an include is refused.
  int Include(const char* path);
  // Include of folder\name for a name read from a data file; a name that
  // would leave the folder is refused as a file that does not open.
  int IncludeInFolder(const char* folder, const char* name);

  // The next token, or null at the end. The last token of a file followed by
  // whitespace is followed by one empty token.
  char* NextToken();

  int FindKeyword(const char* keyword);
  int FindLIST();
  // FReadLISTSize with the header "LIST:" on the current file.
  int ReadLISTSize(int* size);

  // The lists sized by the count after "LIST:"; null, or 0, when the keyword
  // or the count is missing or the list cannot be made. Entries are keyed by
  // 16-bit ids, so a count past kMaxListSize is no count: a damaged file
  // must not make the engine zero gigabytes.
  std::unique_ptr<CVPIList> CreateVPIListFromLIST();
  template <class List = CVPList>
  std::unique_ptr<List> CreateVPListFromLIST(bool listRead);
  int InitVPListFromLIST(CVPList* list);  // 1 for a null list
  // Sizes the list when "LIST:" and its count are there; always 1.
  int TryInitVPListFromLIST(CVPList* list);

  char* ReadRestOfLine() { return FReadRestOfLine(GetFile()); }
  char* ReadWord() { return FReadWord(GetFile()); }
  char* ReadWordLoose() { return FReadWordLoose(GetFile()); }
  int ReadUShort(uint16_t* value) { return FReadUShort(GetFile(), value); }
  int ReadInt(int* value) { return FReadInt(GetFile(), value); }
  int ReadByte(uint8_t* value = nullptr) { return FReadByte(GetFile(), value); }
  int ReadShort(int16_t* value) { return FReadShort(GetFile(), value); }
  int ReadFloat(float* value) { return FReadFloat(GetFile(), value); }
  void SkipLine() { FSkipLine(GetFile()); }

 private:
  int ReadLISTCount(bool listRead, int* count);
  int StartInclude(const char* path, bool allowed);

  CScanFile file_;
  CScanFile parent_;  // the including file while an include is read
};

template <class List>
std::unique_ptr<List> CDataFileReader::CreateVPListFromLIST(bool listRead) {
  int count = 0;
  if (!ReadLISTCount(listRead, &count)) return nullptr;
  std::unique_ptr<List> list(new (std::nothrow) List);
  if (!list || !list->Init(count)) return nullptr;
  return list;
}
