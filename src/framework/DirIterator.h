// Lists one folder, entry by entry, in the platform's case-insensitive order.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

class CDirIterator {
 public:
  CDirIterator();
  ~CDirIterator();
  CDirIterator(const CDirIterator&) = delete;
  CDirIterator& operator=(const CDirIterator&) = delete;

  // 0 when the folder does not exist; 1 otherwise, also for an empty folder.
  int Open(const char* folder);
  // Advances to the next entry; 0 at the end or when not open.
  int Next();
  // The next regular file or real folder (never "." or ".."), or null.
  const char* NextFile();
  const char* NextDir();
  void Close();

  // The current entry. Symbolic links count as neither file nor folder.
  const char* Name() const;
  bool IsFile() const { return kind_ == plat::EntryKind::kFile; }
  bool IsFolder() const { return kind_ == plat::EntryKind::kFolder; }
  bool IsLink() const { return kind_ == plat::EntryKind::kLink; }
  // For a link, what it leads to (plat::GetLinkTargetKind) and whether that lies within the
  // folder listed.
  plat::EntryKind LinkTargetKind(bool* inside, uint64_t* size) const;
  // A regular file's length in bytes, 0 for any other entry.
  uint64_t Size() const { return size_; }

 private:
  std::string folder_;
  std::vector<std::string> names_;
  size_t next_ = 0;  // the entry the next Next() takes
  bool open_ = false;
  bool current_ = false;  // Next() has taken an entry
  plat::EntryKind kind_ = plat::EntryKind::kMissing;
  uint64_t size_ = 0;
};

// Opens the listing, or prints "ERROR (operation): Directory does not exist: folder".
int OpenListing(CDirIterator* dir, const char* folder, const char* operation);
