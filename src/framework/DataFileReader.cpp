#include "framework/DataFileReader.h"

#include <stdio_ext.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "framework/FilePath.h"
#include "framework/KeywordSearch.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

namespace {

char g_tokenBuffer[kTokenBufferSize];

// Files larger than this are read in pieces.
constexpr off_t kMaxBlock = off_t(256) << 20;

// The reader's files are read by one thread only: the scanners' single
// characters need no lock. Until a first seek the C library does not know
// the file's position and asks the system at every ftell.
CScanFile OpenForScanning(const char* path) {
  CScanFile scan;
  scan.stream.reset(AOpenFile(path, "r"));
  FILE* file = scan.stream.get();
  if (!file) return scan;
  __fsetlocking(file, FSETLOCKING_BYCALLER);
  struct stat status;
  if (fstat(fileno(file), &status) == 0 && status.st_size > 0 && status.st_size < kMaxBlock) {
    // One more byte, so that the read which meets the end is the same read.
    const size_t size = size_t(status.st_size) + 1;
    scan.block.reset(new (std::nothrow) char[size]);
    if (scan.block) setvbuf(file, scan.block.get(), _IOFBF, size);
  }
  std::fseek(file, 0, SEEK_SET);
  return scan;
}

// The first character alone first: the token was just written byte by
// byte, and a wider read of it would wait for those stores.
bool IsWord(const char* token, const char* word) {
  return token[0] == word[0] && std::strcmp(token, word) == 0;
}

}  // namespace

int FReadLISTSize(FILE* file, const char* header, int* size) {
  if (!FFindKeyword(file, header) || !FReadInt(file, size)) return 0;
  *size = BoundListSize(*size);
  return 1;
}

int FReadLISTSize(FILE* file, int* size) {
  if (!CLineScan::FromFile(file).Int(size)) return 0;
  *size = BoundListSize(*size);
  return 1;
}

int CDataFileReader::Open(const char* path) {
  parent_ = {};
  file_ = OpenForScanning(path);
  return bool(file_);
}

int CDataFileReader::IsEOF() const { return !file_ || std::feof(file_.get()); }

int CDataFileReader::Include(const char* path) { return StartInclude(path, true); }

int CDataFileReader::IncludeInFolder(const char* folder, const char* name) {
  std::string path = JoinPath(folder ? folder : "", name ? name : "");
  return StartInclude(path.c_str(), folder && StaysInsideFolder(name));
}

int CDataFileReader::StartInclude(const char* path, bool allowed) {
  if (parent_) {
    PrintLine("ERROR (Include): Cannot include from an include");
    return 0;
  }
  CScanFile included = allowed && file_ ? OpenForScanning(path) : CScanFile{};
  if (!included) {
    PrintLine("ERROR (Include): Could not open file %s", path ? path : "");
    return 0;
  }
  parent_ = std::move(file_);
  file_ = std::move(included);
  return 1;
}

char* CDataFileReader::NextToken() {
  bool inBlock = false;  // a block comment ends with its file
  while (file_) {
    if (feof_unlocked(file_.get())) {
      if (!parent_) return nullptr;
      file_ = std::move(parent_);
      inBlock = false;
      continue;
    }
    FReadToken(file_.get(), g_tokenBuffer, kTokenBufferSize);
    // Inside a block every token read begins its line: the rest is skipped.
    if (inBlock)
      inBlock = !IsWord(g_tokenBuffer, "*/");
    else if (IsWord(g_tokenBuffer, "/*"))
      inBlock = true;
    else if (g_tokenBuffer[0] != '#' && !IsWord(g_tokenBuffer, kMagicWord))
      return g_tokenBuffer;
    FSkipLine(file_.get());
  }
  return nullptr;
}

int CDataFileReader::FindKeyword(const char* keyword) { return FFindKeyword(GetFile(), keyword); }

int CDataFileReader::FindLIST() { return FindKeyword(kListHeader.keyword); }

int CDataFileReader::ReadLISTSize(int* size) {
  return FReadLISTSize(GetFile(), kListHeader.keyword, size);
}

int CDataFileReader::ReadLISTCount(bool listRead, int* count) {
  return (listRead || FindLIST()) && ReadInt(count) && *count >= 0 && *count <= kMaxListSize;
}

std::unique_ptr<CVPIList> CDataFileReader::CreateVPIListFromLIST() {
  int count = 0;
  if (!ReadLISTCount(false, &count)) return nullptr;
  std::unique_ptr<CVPIList> list(new (std::nothrow) CVPIList);
  if (!list || !list->Init(count, 0)) return nullptr;
  return list;
}

int CDataFileReader::InitVPListFromLIST(CVPList* list) {
  if (!list) return 1;
  int count = 0;
  return ReadLISTCount(false, &count) && list->Init(count);
}

int CDataFileReader::TryInitVPListFromLIST(CVPList* list) {
  int count = 0;
  if (list && ReadLISTCount(false, &count)) list->Init(count);
  return 1;
}
