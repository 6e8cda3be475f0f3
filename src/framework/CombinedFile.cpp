/*
 * Packs the regular files of a folder into one combined file and unpacks it again, for a single
 * folder or for each entry of a parent folder. Packing streams the files through CopyBytes into a
 * temporary file that is renamed to the target at the end. Unpacking takes two passes:
 * CFReadEntries checks the headers and records offsets, then CFExtractEntries opens the file again
 * and seeks to them, so the file must not change in between. The functions for whole parent
 * folders share ForEachEntry, which hands each name to a step function.
 */
#include "framework/CombinedFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "framework/DirIterator.h"
#include "framework/FileCompare.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "platform/Platform.h"

namespace {

constexpr char kHeader[] = "QUENDALIRAFILE CF1";  // written with its zero byte
constexpr size_t kBlock = 4096;
// Counted without the zero byte: a name of 2047 characters is read, one of 2048 gives kTooLong.
constexpr size_t kMaxName = 2047;
constexpr int kMaxFileName = 260;

// Unbuffered, so that a short write shows where it happens.
FilePtr OpenForWriting(const std::string& path, const char* mode = "wb") {
  FilePtr f(AOpenFile(path.c_str(), mode));
  if (f) std::setvbuf(f.get(), nullptr, _IONBF, 0);
  return f;
}

// Tells which side failed, so that the callers can word their messages: kShortRead is a source
// that ended or failed early, kShortWrite a target that took fewer bytes than were read.
enum class Copied { kAll, kShortRead, kShortWrite };

// Exactly length bytes in blocks; read and written tell the last block's counts.
Copied CopyBytes(FILE* in, FILE* out, uint32_t length, size_t* read, size_t* written) {
  char block[kBlock];
  while (length > 0) {
    // A length of 10000 goes in blocks of 4096, 4096 and 1808.
    size_t want = std::min<size_t>(length, kBlock);
    *read = std::fread(block, 1, want, in);
    *written = *read ? std::fwrite(block, 1, *read, out) : 0;
    // Tested before the short read, so when both happen the write is blamed. A read of nothing
    // leaves both counts at 0 and falls through to kShortRead. Bytes of a short block have already
    // been written by then, which is why callers discard the output.
    if (*written != *read) return Copied::kShortWrite;
    if (*read != want) return Copied::kShortRead;
    length -= uint32_t(want);
  }
  return Copied::kAll;
}

// Returns 0 so that a caller can print and fail in one return statement.
int BlockFailed(size_t read, size_t written) {
  PrintLine("ERROR (CFCombineDirFiles): Failed to write full block (%d read, %d written)",
            int(read), int(written));
  return 0;
}

int WriteBlock(FILE* out, const void* data, size_t size) {
  size_t written = std::fwrite(data, 1, size, out);
  return written == size ? 1 : BlockFailed(size, written);
}

int AppendEntry(FILE* out, const std::string& folder, const char* name) {
  std::string path = JoinPath(folder, name);
  long length = 0;
  if (!AGetFileLength(&length, path.c_str()) || length > long(UINT32_MAX)) {
    PrintLine("ERROR (CFCombineDirFiles): Could not get size of file: %s", path.c_str());
    return 0;
  }
  FilePtr in(AOpenFile(path.c_str(), "rb"));
  if (!in) {
    PrintLine("ERROR (CFCombineDirFiles): Could not open file: %s", path.c_str());
    return 0;
  }
  if (!WriteBlock(out, name, std::strlen(name) + 1)) return 0;
  // The length passes through int only as a bit pattern: 3000000000 goes in as -1294967296, and
  // CFReadEntries casts it back to uint32_t. Dropping either cast's counterpart would break
  // entries above INT_MAX.
  if (!FWriteInt32(out, int(uint32_t(length)))) return BlockFailed(4, 0);
  size_t read = 0, written = 0;
  // Copies the length already written to the header and no more, so a file that grows meanwhile is
  // cut at that length and the next entry still begins where a reader expects it.
  Copied copied = CopyBytes(in.get(), out, uint32_t(length), &read, &written);
  if (copied == Copied::kAll) return 1;
  if (copied == Copied::kShortWrite) return BlockFailed(read, written);
  // The file shrank since its length was taken: the entry would not match it.
  PrintLine("ERROR (CFCombineDirFiles): Could not read file: %s", path.c_str());
  return 0;
}

// Reads up to and including the first zero byte, which leaves the stream at the first entry's
// name. Only a non-empty, terminated text is required; the wording is not compared with kHeader.
int SkipHeader(FILE* in) {
  int c, count = 0;
  while ((c = std::fgetc(in)) != EOF && c != 0) ++count;
  return c == 0 && count > 0;
}

enum class NameRead { kName, kEnd, kMissing, kTooLong };

NameRead ReadName(FILE* in, std::string* name) {
  name->clear();
  for (;;) {
    int c = std::fgetc(in);
    // The end of the file is a proper end only between entries, before the first character of a
    // name. An end in the middle of a name, or a read error, gives kMissing.
    if (c == EOF) return name->empty() && std::feof(in) ? NameRead::kEnd : NameRead::kMissing;
    if (c == 0) return name->empty() ? NameRead::kMissing : NameRead::kName;
    if (name->size() == kMaxName) return NameRead::kTooLong;
    name->push_back(char(c));
  }
}

// One component that stays inside the target folder: no separator, drive or "..".
bool IsPlainName(const std::string& name) {
  // Refuses "..", "a/b" and "C:x" but lets "a..b" pass, as dots matter only when they are the
  // whole name. Empty names never get here, since ReadName reports them as kMissing.
  return name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// Where the entries go: over a file of the folder spelled in another case, as a read finds a
// file, with the folder read once and not again for every file made in it.
class ExtractTargets {
 public:
  // A folder that cannot be listed leaves the map empty, and its names are then all treated as
  // new. Of two names that differ only in case, the map keeps the first one listed.
  explicit ExtractTargets(const char* folder) : folder_(folder) {
    CDirIterator dir;
    if (!dir.Open(folder)) return;
    while (dir.Next()) spellings_.emplace(Lower(dir.Name()), dir.Name());
  }
  // The entry's path, and the mode it is opened with: a name new to the folder is made as written.
  std::string PathOf(const std::string& name, const char** mode) {
    *mode = "wb";
    // Asked before the map, so a name that occurs twice in the combined file overwrites its own
    // first copy with "wb" instead of failing on "wbx".
    if (made_.count(name)) return JoinPath(folder_, name);
    const auto found = spellings_.find(Lower(name));
    // With "Map.dat" in the folder, an entry "MAP.DAT" is written over "Map.dat" and no second
    // file appears beside it.
    if (found != spellings_.end()) return JoinPath(folder_, found->second);
    // Remembered as written, not in lower case: "a.txt" and "A.txt" in one combined file are two
    // new names. Both get "wbx", whose x makes the open fail on an existing file instead of
    // truncating it.
    made_.insert(name);
    *mode = "wbx";
    return JoinPath(folder_, name);
  }

 private:
  static std::string Lower(std::string name) {
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    return name;
  }
  std::string folder_;
  std::map<std::string, std::string> spellings_;  // lower case: as the folder spells it
  std::set<std::string> made_;                     // as written
};

int ExtractEntry(FILE* in, const std::string& target, const char* mode, const CFEntry& entry,
                 const char* path) {
  // Each entry is found by its own offset, so extraction does not depend on where the previous
  // copy left the stream.
  if (std::fseek(in, entry.offset, SEEK_SET) != 0) {
    PrintLine("ERROR (CFUncombineDirFiles): Combined file %s ends inside file %s", path,
              target.c_str());
    return 0;
  }
  FilePtr out = OpenForWriting(target, mode);
  if (!out) {
    PrintLine("ERROR (CFUncombineDirFiles): Could not open file: %s", target.c_str());
    return 0;
  }
  size_t read = 0, written = 0;
  Copied copied = CopyBytes(in, out.get(), entry.length, &read, &written);
  if (copied == Copied::kAll) return 1;
  // Closed before the removal, because some platforms do not delete an open file.
  out.reset();
  ARemoveFile(target.c_str());  // a cut file must not pass for the whole one
  if (copied == Copied::kShortWrite)
    PrintLine("ERROR (CFUncombineDirFiles): Failed to write full block to %s (%d read, %d written)",
              target.c_str(), int(read), int(written));
  else
    PrintLine("ERROR (CFUncombineDirFiles): Combined file %s ends inside file %s", path,
              target.c_str());
  return 0;
}

int HasRegularFiles(const std::string& folder) {
  CDirIterator dir;
  return dir.Open(folder.c_str()) && dir.NextFile();
}

}  // namespace

int CFCombineDirFiles(const char* folder, const char* path) {
  if (IsEmptyPath(path)) return 0;
  CDirIterator dir;
  if (!OpenListing(&dir, folder, "CFCombineDirFiles")) return 0;
  std::string temp = std::string(path) + kCombiningSuffix;
  FilePtr out;
  // Every failure once the temporary file is open goes through here, so none leaves a partial file
  // behind. The stream is closed first, as in ExtractEntry.
  auto fail = [&] {
    out.reset();
    ARemoveFile(temp.c_str());
    return 0;
  };
  while (const char* name = dir.NextFile()) {
    // The temporary file is made only when the first regular file turns up, so an empty folder
    // creates nothing.
    if (!out) {
      // A FIFO there would hold the write for ever, a link lead it out of the folder; a real
      // folder of that name is a save of its own, and the open fails on it.
      if (!AIsRealFolder(temp.c_str())) ARemoveFile(temp.c_str());
      out = OpenForWriting(temp);
      if (!out) {
        PrintLine("ERROR (CFCombineDirFiles): Could not open file: %s", path);
        return 0;
      }
      if (!WriteBlock(out.get(), kHeader, sizeof kHeader)) return fail();
    }
    if (!AppendEntry(out.get(), folder, name)) return fail();
  }
  // No regular file was found. A combined file already at path stays as it was.
  if (!out) return 1;
  // Closes the temporary file, which some platforms require before a rename.
  out.reset();
  if (!ARenameFile(temp.c_str(), path)) {
    PrintLine("ERROR (CFCombineDirFiles): Could not rename %s to %s", temp.c_str(), path);
    return fail();
  }
  return 1;
}

int CFReadEntries(const char* path, const char* folder, std::vector<CFEntry>* entries,
                  const CFEntryBound& bound, uint64_t maxEntries) {
  // A refusal further down leaves the entries read so far in the list, so it may be used only
  // after a return of 1.
  entries->clear();
  if (IsEmptyPath(path) || IsEmptyPath(folder)) return 0;
  // A FIFO or a device would never end, or never start.
  uint64_t size = 0;
  // A missing path is let through, so that the open below deals with it. The size fetched here is
  // what the entry lengths are checked against.
  if (const plat::EntryKind kind = plat::GetEntryKind(path, &size);
      kind != plat::EntryKind::kFile && kind != plat::EntryKind::kMissing) {
    PrintLine("ERROR (CFUncombineDirFiles): %s is not a regular file", path);
    return 0;
  }
  FilePtr in(AOpenFile(path, "rb"));
  if (!in) {
    PrintLine("ERROR (CFUncombineDirFiles): Could not open file: %s", path);
    return 0;
  }
  if (!SkipHeader(in.get())) {
    PrintLine("ERROR (CFUncombineDirFiles): Missing header in %s", path);
    return 0;
  }
  std::string name;
  for (;;) {
    NameRead read = ReadName(in.get(), &name);
    if (read == NameRead::kEnd) return 1;
    // Tested after a name was read and not at the end of the file, so exactly maxEntries entries
    // are accepted. With a limit of 2, the third name is refused.
    if (entries->size() == maxEntries) {
      PrintLine("ERROR (CFUncombineDirFiles): Combined file %s holds more than %llu files", path,
                static_cast<unsigned long long>(maxEntries));
      return 0;
    }
    if (read == NameRead::kMissing) {
      PrintLine("ERROR (CFUncombineDirFiles): Missing internal file name in %s", path);
      return 0;
    }
    if (read == NameRead::kTooLong || !IsPlainName(name)) {
      PrintLine("ERROR (CFUncombineDirFiles): Invalid internal file name in %s", path);
      return 0;
    }
    // Used for the messages alone; nothing is created in this pass.
    const std::string target = JoinPath(folder, name);
    int length = 0;
    if (!FReadInt32(in.get(), &length)) {
      PrintLine("ERROR (CFUncombineDirFiles): Could not read size of file: %s (from %s)",
                target.c_str(), path);
      return 0;
    }
    // The cast restores the unsigned length. Without it a length above INT_MAX would be negative
    // and compare wrongly.
    if (bound && uint32_t(length) > bound(name)) {
      PrintLine("ERROR (CFUncombineDirFiles): File too large: %s (from %s)", target.c_str(), path);
      return 0;
    }
    const long offset = std::ftell(in.get());
    // The size has to be compared explicitly, because fseek may succeed beyond the end of a file.
    // With an offset of 30, a length of 100 and a size of 120, 130 exceeds 120 and the entry is
    // refused. The sum is taken in 64 bits and cannot wrap.
    if (offset < 0 || uint64_t(offset) + uint32_t(length) > size ||
        std::fseek(in.get(), long(uint32_t(length)), SEEK_CUR) != 0) {
      PrintLine("ERROR (CFUncombineDirFiles): Combined file %s ends inside file %s", path,
                target.c_str());
      return 0;
    }
    // Moving the name out is fine, as ReadName clears the string before using it again.
    entries->push_back({std::move(name), uint32_t(length), offset});
  }
}

int CFExtractEntries(const char* path, const std::vector<CFEntry>& entries, const char* folder) {
  // Returns before the folder is made: a combined file with a header and no entries creates no
  // folder.
  if (entries.empty()) return 1;
  if (IsEmptyPath(path) || IsEmptyPath(folder)) return 0;
  FilePtr in(AOpenFile(path, "rb"));
  if (!in) {
    PrintLine("ERROR (CFUncombineDirFiles): Could not open file: %s", path);
    return 0;
  }
  if (!AFileExists(folder) && !AMakeDir(folder)) {
    PrintLine("ERROR (CFUncombineDirFiles): Could not create destination directory: %s", folder);
    return 0;
  }
  // Built once the folder exists and before the first entry is written, so the map holds only what
  // was there beforehand; names added later are tracked in made_.
  ExtractTargets targets(folder);
  for (const CFEntry& entry : entries) {
    const char* mode = nullptr;
    const std::string target = targets.PathOf(entry.name, &mode);
    // The first failure ends the extraction. Entries written before it stay in the folder.
    if (!ExtractEntry(in.get(), target, mode, entry, path)) return 0;
  }
  return 1;
}

int CFUncombineDirFiles(const char* path, const char* folder, const CFEntryBound& bound,
                        uint64_t maxEntries) {
  std::vector<CFEntry> entries;
  // The && keeps the order: no entry is written unless every header was accepted.
  return CFReadEntries(path, folder, &entries, bound, maxEntries) &&
         CFExtractEntries(path, entries, folder);
}

namespace {

// Each step works on one entry (a subfolder or a file) of folderA.
using EntryStep = int (*)(const char* folderA, const char* folderB, const char* name);

int CombineSubDir(const char* folderA, const char* folderB, const char* sub) {
  std::string source = JoinPath(folderA, sub);
  std::string archive = JoinPath(folderB, std::string(sub) + ".cf");
  if (CFCombineDirFiles(source.c_str(), archive.c_str())) return 1;
  PrintLine("ERROR (CFCombineAllSubDirs): Failed to combine %s to %s", source.c_str(),
            archive.c_str());
  return 0;
}

int VerifySubDir(const char* folderA, const char* folderB, const char* sub) {
  std::string source = JoinPath(folderA, sub);
  std::string archive = JoinPath(folderB, std::string(sub) + ".cf");
  // Lies in folderB beside the combined files, so folderA is only read.
  std::string temp = JoinPath(folderB, "_TMP_" + std::string(sub));
  // An empty folder makes no combined file; nothing to compare.
  if (!AFileExists(archive.c_str()) && !HasRegularFiles(source)) return 1;
  // A folder left by an earlier difference would add its files to this comparison.
  if (AFileExists(temp.c_str()) && !ADeleteDir(temp.c_str())) {
    PrintLine("ERROR (CFVerifyAllSubDirs): Failed to delete %s", temp.c_str());
    return 0;
  }
  if (!CFUncombineDirFiles(archive.c_str(), temp.c_str())) {
    PrintLine("ERROR (CFVerifyAllSubDirs): Failed to uncombine %s to %s", archive.c_str(),
              temp.c_str());
    return 0;
  }
  int same = CompareDirs(source.c_str(), temp.c_str());
  // A difference or an error returns before the deletion below, which keeps the extracted folder
  // for a look at it.
  if (same != 1) return same;
  if (!ADeleteDir(temp.c_str())) {
    PrintLine("ERROR (CFVerifyAllSubDirs): Failed to delete %s", temp.c_str());
    return 0;
  }
  return 1;
}

int UncombineFile(const char* folderA, const char* folderB, const char* file) {
  const char* extension = GetFileExtension(file);
  // The comparison is exact, so "cf" matches and "CF" does not. Other files return 1, which lets
  // the walk go on.
  if (!extension || std::strcmp(extension, "cf") != 0) return 1;
  char name[kMaxFileName + 1];
  StripFileExtension(name, file, kMaxFileName);
  // With an empty name there would be no subfolder of folderB to extract into.
  if (!*name) {
    PrintLine("ERROR (CFUncombineAllSubDirs): Failed to get uncombine dir name from %s", file);
    return 0;
  }
  std::string archive = JoinPath(folderA, file);
  std::string target = JoinPath(folderB, name);
  if (CFUncombineDirFiles(archive.c_str(), target.c_str())) return 1;
  PrintLine("ERROR (CFUncombineAllSubDirs): Failed to uncombine %s to %s", archive.c_str(),
            target.c_str());
  return 0;
}

enum class Entries { kFolders, kFiles };

// The step on each subfolder or each file of folderA in listing order; the first result other
// than 1 ends the walk and is returned.
int ForEachEntry(const char* folderA, const char* folderB, const char* operation, Entries entries,
                 EntryStep step) {
  if (IsEmptyPath(folderB)) return 0;
  CDirIterator dir;
  if (!OpenListing(&dir, folderA, operation)) return 0;
  while (const char* name = entries == Entries::kFolders ? dir.NextDir() : dir.NextFile()) {
    int result = step(folderA, folderB, name);
    // For verification this passes on a 2 as well as a 0, so the caller can tell a difference from
    // an error.
    if (result != 1) return result;
  }
  return 1;
}

}  // namespace

// A failure ends the walk, and the combined files finished before it remain in folderB.
int CFCombineAllSubDirs(const char* folderA, const char* folderB) {
  return ForEachEntry(folderA, folderB, "CFCombineAllSubDirs", Entries::kFolders, CombineSubDir);
}

// Ends at the first subfolder that differs, so a result of 2 says nothing about the subfolders
// listed after it.
int CFVerifyAllSubDirs(const char* folderA, const char* folderB) {
  return ForEachEntry(folderA, folderB, "CFVerifyAllSubDirs", Entries::kFolders, VerifySubDir);
}

// Walks files, not folders: the combined files lie directly in folderA, and any in its subfolders
// are not visited.
int CFUncombineAllSubDirs(const char* folderA, const char* folderB) {
  return ForEachEntry(folderA, folderB, "CFUncombineAllSubDirs", Entries::kFiles, UncombineFile);
}
