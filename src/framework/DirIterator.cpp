/*
 * Walks a folder through a list of names taken whole in Open, and asks for an entry's kind and
 * size only when Next reaches it. Next leaves next_ one past the current entry, so Name and
 * LinkTargetKind look at next_ - 1, guarded by current_. NextFile and NextDir share that position:
 * what one passes over, the other will not return later.
 */
#include "framework/DirIterator.h"

#include "framework/FilePath.h"
#include "framework/Print.h"

CDirIterator::CDirIterator() = default;

CDirIterator::~CDirIterator() { Close(); }

int CDirIterator::Open(const char* folder) {
  // Closing first means that after a failed Open the iterator is not open and Next returns 0.
  Close();
  if (IsEmptyPath(folder) || !plat::ListFolder(folder, &names_)) return 0;
  folder_ = folder;
  open_ = true;
  return 1;
}

int CDirIterator::Next() {
  current_ = open_ && next_ < names_.size();
  if (!current_) {
    kind_ = plat::EntryKind::kMissing;
    size_ = 0;
    return 0;
  }
  kind_ = plat::GetEntryKind(JoinPath(folder_, names_[next_]), &size_);
  ++next_;
  return 1;
}

const char* CDirIterator::NextFile() {
  while (Next())
    if (IsFile()) return Name();
  return nullptr;
}

const char* CDirIterator::NextDir() {
  while (Next())
    if (IsFolder()) return Name();
  return nullptr;
}

void CDirIterator::Close() {
  folder_.clear();
  names_.clear();
  next_ = 0;
  open_ = false;
  current_ = false;
  kind_ = plat::EntryKind::kMissing;
  size_ = 0;
}

plat::EntryKind CDirIterator::LinkTargetKind(bool* inside, uint64_t* size) const {
  *inside = false;
  if (size) *size = 0;
  if (!current_ || !IsLink()) return plat::EntryKind::kMissing;
  return plat::GetLinkTargetKind(JoinPath(folder_, names_[next_ - 1]), folder_, inside, size);
}

// The pointer leads into names_, so it lasts only until Close or the next Open.
const char* CDirIterator::Name() const { return current_ ? names_[next_ - 1].c_str() : nullptr; }

int OpenListing(CDirIterator* dir, const char* folder, const char* operation) {
  if (dir->Open(folder)) return 1;
  PrintLine("ERROR (%s): Directory does not exist: %s", operation, folder ? folder : "");
  return 0;
}
