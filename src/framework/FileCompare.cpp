/*
 * Compares two files by length and then block by block, and two folders by listing each in turn.
 * CompareDirs compares the files of folderA with their namesakes in folderB, then checks that
 * folderB's file names exist in folderA. It stops at the first difference or error.
 */
#include "framework/FileCompare.h"

#include <cstring>
#include <string>

#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/Print.h"

namespace {

constexpr size_t kHalf = 2048;

int SizeOf(const char* path, long* length) {
  if (AGetFileLength(length, path)) return 1;
  PrintLine("ERROR (CcmpareFiles): Could not get size of file: %s", path);
  return 0;
}

FilePtr OpenForCompare(const char* path) {
  FilePtr f(AOpenFile(path, "rb"));
  if (!f) PrintLine("ERROR (CcmpareFiles): Could not open file: %s", path);
  return f;
}

}  // namespace

int CcmpareFiles(const char* path1, const char* path2) {
  long length1 = 0, length2 = 0;
  if (!SizeOf(path1, &length1) || !SizeOf(path2, &length2)) return 0;
  if (length1 != length2) return 2;
  FilePtr f1 = OpenForCompare(path1);
  if (!f1) return 0;
  FilePtr f2 = OpenForCompare(path2);
  if (!f2) return 0;
  // One buffer serves both files: the first half holds a block of file 1, the second half the
  // block of file 2.
  char buffer[2 * kHalf];
  for (;;) {
    size_t n1 = std::fread(buffer, 1, kHalf, f1.get());
    size_t n2 = std::fread(buffer + kHalf, 1, kHalf, f2.get());
    if (n1 != n2) return 2;
    if (n1 == 0) return 1;
    if (std::memcmp(buffer, buffer + kHalf, n1) != 0) return 2;
  }
}

int CompareDirs(const char* folderA, const char* folderB) {
  if (IsEmptyPath(folderA) || IsEmptyPath(folderB)) return 0;
  CDirIterator dir;
  if (!OpenListing(&dir, folderA, "CompareDirs")) return 0;
  while (const char* name = dir.NextFile()) {
    std::string inB = JoinPath(folderB, name);
    if (!AFileExists(inB.c_str())) return 2;
    int same = CcmpareFiles(JoinPath(folderA, name).c_str(), inB.c_str());
    // Passes on 0 as well as 2, so an error is not taken for a difference.
    if (same != 1) return same;
  }
  // The second pass needs names only: files listed in both folders were compared in the first.
  if (!OpenListing(&dir, folderB, "CompareDirs")) return 0;
  while (const char* name = dir.NextFile())
    if (!AFileExists(JoinPath(folderA, name).c_str())) return 2;
  return 1;
}
