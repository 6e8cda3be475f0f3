/*
 * Keeps a count for each of a set of 16-bit ids, adds up counts read from text files and writes a
 * range of them out again. The entries stand in order of arrival, and positions_ leads from an id
 * straight to its entry. Reading sets up a list that has no size yet and then adds to it, so
 * several files can be totalled by passing the same list and the same smallest and largest ids.
 * Output walks the ids upwards, so its lines come out sorted.
 */
#include "shell/tools/ConvCountList.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "data/LineWriter.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

namespace {

constexpr int kMaxCount = std::numeric_limits<int16_t>::max();
// Ids index the table directly, so it needs a place for 0, which is no valid id.
constexpr int kIdCount = kMaxConvCountEntries + 1;

// The id of a token of the form "<number>:".
bool EntryId(const char* token, long* id) {
  // "12:" gives 12, while "12:5" is refused because something follows the colon.
  CLineScan scan(token, CLineScan::kFormatted);
  return scan.Number(id) && scan.Literal(':') && scan.AtEnd();
}

// The text with the blanks around it taken off.
std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

int CGConvCountResultList::Init(int size) {
  if (size < 1) {
    PrintLine("ERROR (CGConvCountResultList::Init): Invalid list size %d", size);
    return 0;
  }
  entries_.reset();
  size_ = used_ = 0;
  positions_.reset(new (std::nothrow) uint16_t[kIdCount]());
  if (!positions_ || !Reserve(std::min(size, kMaxConvCountEntries))) {
    PrintLine("ERROR (CGConvCountResultList::Init): Could not allocate list element size %d", size);
    return 0;
  }
  return 1;
}

// n must not be below used_, or the copy would overrun the new array. When the allocation fails
// the old entries stay as they were.
bool CGConvCountResultList::Reserve(int n) {
  std::unique_ptr<CGConvCountEntry[]> entries(new (std::nothrow) CGConvCountEntry[n]);
  if (!entries) return false;
  std::copy(entries_.get(), entries_.get() + used_, entries.get());
  entries_ = std::move(entries);
  size_ = n;
  return true;
}

// The pointer returned holds until a later call adds an entry and Reserve replaces the array.
CGConvCountEntry* CGConvCountResultList::FindOrAdd(uint16_t id) {
  if (!id || !positions_) return nullptr;
  if (positions_[id]) return &entries_[positions_[id] - 1];
  if (used_ == size_) {
    const int grown = size_ + kConvCountGrowth;
    if (size_ == kMaxConvCountEntries || !Reserve(std::min(grown, kMaxConvCountEntries))) {
      PrintLine(
          "ERROR (CGConvCountResultList::FindOrAdd): Could not allocate new realloc list element "
          "size %d",
          grown);
      return nullptr;
    }
  }
  CGConvCountEntry& entry = entries_[used_++];
  entry.id = id;
  // Stored after the increment and so one more than the index: the first entry, at 0, gets 1, and
  // 0 is left to mean that the id has no entry.
  positions_[id] = uint16_t(used_);
  return &entry;
}

const CGConvCountEntry* CGConvCountResultList::Find(uint16_t id) const {
  return id && positions_ && positions_[id] ? &entries_[positions_[id] - 1] : nullptr;
}

void AddToConvCount(CGConvCountEntry& entry, int n) {
  // The sum is made in int before it is capped: 32760 + 10 gives 32770 and is stored as 32767.
  entry.count = int16_t(std::min(entry.count + n, kMaxCount));
}

int TotalAccumConvCountFile(CGConvCountResultList* list, const char* path, uint16_t* smallest,
                            uint16_t* largest) {
  DBGMessage("Total accumulating conv count result file");
  if (!list || !path || !smallest || !largest) {
    PrintLine("ERROR(TotalAccumConvCountFile): Missing param(s)");
    return 0;
  }
  CDataFileReader reader;
  if (!reader.Open(path)) {
    PrintLine("ERROR(TotalAccumConvCountFile): Could not open %s", path);
    return 0;
  }
  if (!reader.FindLIST()) return 1;
  int size = 0;
  if (!FReadLISTSize(reader.GetFile(), &size)) size = 0;
  // The size in the file is only a hint, as the list grows when needed. Init runs just for a list
  // without size, since it would drop the totals of earlier files.
  if (!list->GetSize() && !list->Init(std::max(size, kConvCountGrowth))) return 0;
  reader.SkipLine();
  while (const char* token = reader.NextToken()) {
    long id = 0;
    if (!EntryId(token, &id)) {
      reader.SkipLine();
      continue;
    }
    const std::string value = Trimmed(reader.ReadRestOfLine());
    if (value.empty()) {
      PrintLine("ERROR(TotalAccumConvCountFile): Invalid entry");
      return 0;
    }
    long count = 0;
    if (!CLineScan(value, CLineScan::kFormatted).Number(&count) || count < 1 || count > kMaxCount) {
      PrintLine("ERROR(TotalAccumConvCountFile): Invalid entry value \"%s\"", value.c_str());
      return 0;
    }
    // Tested before the cast, which would turn 65537 into 1.
    CGConvCountEntry* entry =
        id > 0 && id <= kMaxConvCountEntries ? list->FindOrAdd(uint16_t(id)) : nullptr;
    if (!entry) {
      PrintLine("ERROR(TotalAccumConvCountFile): Could not add entry for %ld", id);
      return 0;
    }
    AddToConvCount(*entry, int(count));
    // 0 stands for no smallest id yet, so the caller starts with 0.
    if (!*smallest || entry->id < *smallest) *smallest = entry->id;
    *largest = std::max(*largest, entry->id);
  }
  return 1;
}

int OutputCGConvCountResultList(const CGConvCountResultList* list, const char* path, uint16_t from,
                                uint16_t to, int show) {
  if (!list) {
    PrintLine("ERROR(OutputCGConvCountResultList): Missing param(s)");
    return 0;
  }
  FilePtr file;
  if (path) {
    file.reset(AOpenFile(path, "wb"));
    if (!file) {
      PrintLine("ERROR (OutputCGConvCountResultList): Could not open %s", path);
      return 0;
    }
  }
  CLineWriter writer(file.get());
  if (file) writer.Line("LIST: %d", list->GetSize());
  // An int, so that the loop also ends after the last 16-bit id.
  for (int id = from; id <= to; ++id) {
    const CGConvCountEntry* entry = list->Find(uint16_t(id));
    if (!entry) continue;
    if (show) PrintLine("%d: %d", id, entry->count);
    if (file) writer.Line("%d: %d", id, entry->count);
  }
  return 1;
}
