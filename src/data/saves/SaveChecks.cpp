#include "data/saves/SaveChecks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "data/saves/Crc32.h"
#include "display/MapSet.h"
#include "display/TileMap.h"
#include "framework/BArray.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/SaveFileNames.h"
#include "framework/ScenarioPaths.h"
#include "platform/Platform.h"

namespace {

constexpr std::string_view kCheckKeyword = "FILECHECK:";
constexpr std::string_view kListKeyword = "SAVEFILE:";
constexpr std::string_view kGridExtension = ".map";
constexpr std::string_view kGridCheckExtension = ".chk";
// Far above any text file a save writes; the most any text file is read at.
constexpr uint64_t kMaxTextBytes = plat::kMaxTextFileBytes;

// A map's grid holds a tile number of two bytes a cell.
uint64_t MaxGridFile() { return MaxGridFileBytes(int(sizeof(uint16_t))); }

struct SaveEntry {
  std::string name;
  SaveFile file;
  bool regular;   // a regular file itself
  bool link;      // a symbolic link to a regular file
  bool inside;    // a link's file lies in the save folder
  uint64_t size;  // the file's, or the linked file's
};

// The folder a path names its file in.
std::string FolderOf(const std::string& path) {
  const size_t separator = path.rfind('\\');
  return separator == std::string::npos ? "." : path.substr(0, separator);
}

// The entry at path, as a listing of its folder gives it.
SaveEntry EntryAt(const std::string& path, bool* missing) {
  SaveEntry entry{};
  entry.name = path.substr(path.rfind('\\') + 1);
  const plat::EntryKind kind = plat::GetEntryKind(path, &entry.size);
  *missing = kind == plat::EntryKind::kMissing;
  entry.regular = kind == plat::EntryKind::kFile;
  if (kind == plat::EntryKind::kLink)
    entry.link = plat::GetLinkTargetKind(path, FolderOf(path), &entry.inside, &entry.size) ==
                 plat::EntryKind::kFile;
  return entry;
}

// Every entry named as a save's file, whatever it is: the check refuses what is no regular file.
std::vector<SaveEntry> ListSaveFiles(const char* folder) {
  std::vector<SaveEntry> files;
  CDirIterator dir;
  if (!dir.Open(folder)) return files;
  while (dir.Next()) {
    SaveFile file;
    if (!ClassifySaveFileName(dir.Name(), &file)) continue;
    SaveEntry entry{dir.Name(), file, dir.IsFile(), false, false, dir.Size()};
    if (dir.IsLink())
      entry.link = dir.LinkTargetKind(&entry.inside, &entry.size) == plat::EntryKind::kFile;
    files.push_back(entry);
  }
  return files;
}

std::string Lower(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool ReadText(const std::string& path, std::string* text) {
  FileBytes bytes;
  if (!AReadFile(path.c_str(), &bytes)) return false;
  text->assign(reinterpret_cast<const char*>(bytes.data.get()), bytes.size);
  return true;
}

bool WriteText(const std::string& path, std::string_view text) {
  FilePtr file(AOpenFile(path.c_str(), "wb"));
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  return std::fclose(file.release()) == 0 && written;
}

int Refused(const char* operation, const std::string& path, const char* what) {
  PrintLine("ERROR (%s): Save file %s %s", operation, path.c_str(), what);
  return 0;
}

int NotWritten(const char* operation, const std::string& path) {
  PrintLine("ERROR (%s): Could not write the check of %s", operation, path.c_str());
  return 0;
}

// "<length> <crc>": what a check line says of the bytes it covers.
std::string CheckValues(uint64_t length, uint32_t crc) {
  char values[48];
  std::snprintf(values, sizeof values, "%" PRIu64 " %08" PRIx32, length, crc);
  return values;
}

std::string CheckLineOf(std::string_view values) {
  return std::string(kCheckKeyword) + " " + std::string(values) + "\n";
}

// What the check line at the end of a text says, as it says it; empty when it has none.
std::string ValuesOf(std::string_view line) {
  const size_t start = kCheckKeyword.size() + 1;
  if (!line.starts_with(kCheckKeyword) || line.size() < start) return {};
  line.remove_prefix(start);
  if (line.ends_with('\n')) line.remove_suffix(1);
  return std::string(line);
}

// The check of a grid as it is on the disk, read in blocks: a grid can be large.
bool GridValues(const std::string& grid, std::string* values) {
  FilePtr file(AOpenFile(grid.c_str(), "rb"));
  if (!file) return false;
  char block[16384];
  uint64_t length = 0;
  uint32_t crc = 0;
  while (const size_t read = std::fread(block, 1, sizeof block, file.get())) {
    crc = Crc32(block, read, crc);
    length += read;
  }
  if (std::ferror(file.get())) return false;
  *values = CheckValues(length, crc);
  return true;
}

// The grid's check file made from the grid as it is on the disk.
int WriteGridCheck(const std::string& grid, const char* operation, std::string* values) {
  if (!GridValues(grid, values) || !WriteText(GridCheckPath(grid), CheckLineOf(*values)))
    return NotWritten(operation, grid);
  return 1;
}

std::string GridNameOf(const std::string& checkName) {
  return checkName.substr(0, checkName.size() - kGridCheckExtension.size()) +
         std::string(kGridExtension);
}

using ListedFiles = std::vector<std::pair<std::string, std::string>>;  // name, check

// The lines of save.dat's list.
ListedFiles ListFiles(std::string_view text) {
  ListedFiles listed;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.starts_with(kListKeyword)) continue;
    line.remove_prefix(std::min(line.size(), kListKeyword.size() + 1));
    const size_t space = std::min(line.find(' '), line.size());
    listed.emplace_back(std::string(line.substr(0, space)),
                        std::string(line.substr(std::min(space + 1, line.size()))));
  }
  return listed;
}

// The length a listed check gives its file.
uint64_t ListedLength(std::string_view values) {
  uint64_t length = 0;
  std::from_chars(values.data(), values.data() + values.size(), length);
  return length;
}

std::string WithoutList(std::string_view text) {
  std::string kept;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    if (!text.substr(at).starts_with(kListKeyword)) kept += text.substr(at, end - at);
    at = end;
  }
  return kept;
}

// Closes a text file with its check line, anew or when it has none; list, when given, is put
// in place of the list the file held. *values the check the file carries afterwards.
int StampText(const std::string& path, bool anew, const char* operation, std::string* values,
              const std::string* list = nullptr) {
  std::string text;
  if (!ReadText(path, &text)) return NotWritten(operation, path);
  size_t body = 0;
  if (ExamineFileCheck(text, &body) != FileCheck::kNone && !anew && !list) {
    *values = ValuesOf(std::string_view(text).substr(body));
    return 1;
  }
  text.resize(body);
  if (list) text = WithoutList(text);
  // The check line on a line of its own, also after a last line without its line break.
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (list) text += *list;
  *values = CheckValues(text.size(), Crc32(text.data(), text.size()));
  text += CheckLineOf(*values);
  return WriteText(path, text) ? 1 : NotWritten(operation, path);
}

// Nothing is read before a file is known to be one a save can hold: a FIFO or a device would
// hold the load for ever, a file of gigabytes its memory. 1, or 0 after the line naming it.
int CheckKind(const std::string& path, bool regular, uint64_t size, uint64_t limit,
              const char* operation) {
  if (!regular) return Refused(operation, path, "is not a regular file");
  if (size > limit) return Refused(operation, path, "is too large");
  return 1;
}

// A link is taken for the file it leads to, when that lies in the save folder (a checked save
// refuses it later: the engine writes none).
int CheckEntry(const SaveEntry& file, const std::string& path, uint64_t limit,
               const char* operation) {
  if (file.link && !file.inside) return Refused(operation, path, "leads out of the save folder");
  return CheckKind(path, file.regular || file.link, file.size, limit, operation);
}

int CheckKinds(const std::vector<SaveEntry>& files, const char* folder, const char* operation) {
  for (const SaveEntry& file : files)
    if (!CheckEntry(file, JoinPath(folder, file.name), MaxSaveFileBytes(file.name), operation))
      return 0;
  return 1;
}

// What the files of a save say of themselves.
struct FolderChecks {
  std::map<std::string, std::string> checks;  // lower-case name: the check the file carries
  std::vector<const SaveEntry*> unchecked;    // text files without a check line
  std::string gameText;                       // save.dat before its check line
  bool gameRead = false;
};

// A grid is read for its check only when it is as long as its check file says: a grid of
// gigabytes that is not is refused unread.
int CheckGrid(const SaveEntry& checkFile, const std::string& text, const SaveEntry* grid,
              const char* folder, const char* operation, FolderChecks* found) {
  const std::string gridName = GridNameOf(checkFile.name);
  const std::string gridPath = JoinPath(folder, gridName);
  if (!grid) return Refused(operation, gridPath, "is missing");
  const std::string values = ValuesOf(text);
  std::string actual;
  if (text != CheckLineOf(values) || grid->size != ListedLength(values) ||
      !GridValues(gridPath, &actual) || actual != values)
    return Refused(operation, gridPath, "is damaged");
  found->checks[Lower(gridName)] = values;
  return 1;
}

// Each file's own check: a text file's closing line, a grid's check file.
int ReadChecks(const std::vector<SaveEntry>& files, const char* folder, const char* operation,
               FolderChecks* found) {
  std::map<std::string, const SaveEntry*> grids;  // lower-case name
  for (const SaveEntry& file : files)
    if (file.file == SaveFile::kGrid) grids[Lower(file.name)] = &file;
  for (const SaveEntry& file : files) {
    if (file.file == SaveFile::kGrid) continue;
    const std::string path = JoinPath(folder, file.name);
    std::string text;
    if (!ReadText(path, &text)) return Refused(operation, path, "is unreadable");
    if (file.file == SaveFile::kGridCheck) {
      const auto grid = grids.find(Lower(GridNameOf(file.name)));
      if (!CheckGrid(file, text, grid == grids.end() ? nullptr : grid->second, folder, operation,
                     found))
        return 0;
      continue;
    }
    size_t body = 0;
    switch (ExamineFileCheck(text, &body)) {
      case FileCheck::kBroken:
        return Refused(operation, path, "is damaged");
      case FileCheck::kHolds:
        found->checks[Lower(file.name)] = ValuesOf(std::string_view(text).substr(body));
        break;
      case FileCheck::kNone:
        found->unchecked.push_back(&file);
        break;
    }
    if (file.file == SaveFile::kGame) {
      found->gameText = text.substr(0, body);
      found->gameRead = true;
    }
  }
  return 1;
}

// In a save that writes checks, what carries none: the save writes them on every file, and
// writes no links. A text file without one was cut short where it is shorter than the list has
// it, else it lost its check line or was edited by hand; a grid without a check file is none
// of the save's own.
int CheckUnchecked(const std::vector<SaveEntry>& files, const FolderChecks& found,
                   const ListedFiles& listed, const char* folder, const char* operation) {
  for (const SaveEntry& file : files)
    if (file.link) return Refused(operation, JoinPath(folder, file.name), "is not a regular file");
  if (!found.unchecked.empty()) {
    const SaveEntry& file = *found.unchecked.front();
    const auto entry = std::find_if(listed.begin(), listed.end(), [&](const auto& line) {
      return Lower(line.first) == Lower(file.name);
    });
    const bool cut = entry != listed.end() && file.size < ListedLength(entry->second);
    return Refused(operation, JoinPath(folder, file.name),
                   cut ? "is cut short" : "has no check line");
  }
  for (const SaveEntry& file : files)
    if (file.file == SaveFile::kGrid && !found.checks.count(Lower(file.name)))
      return Refused(operation, JoinPath(folder, file.name), "is damaged");
  if (found.gameRead) return 1;
  return Refused(operation, JoinPath(folder, SaveFileName(SaveFile::kGame)), "is missing");
}

// Two files whose names differ only in case are one to a reader that matches names either way:
// of such twins, only the spelling the save wrote is its own, the one its list names or, in a
// save without a list, the engine's own lower case.
int CheckTwins(const std::vector<SaveEntry>& files, const ListedFiles& listed, const char* folder,
               const char* operation) {
  std::set<std::string> written = {SaveFileName(SaveFile::kGame)};
  for (const auto& line : listed) {
    written.insert(line.first);
    SaveFile file;
    if (ClassifySaveFileName(line.first, &file) && file == SaveFile::kGrid)
      written.insert(GridCheckPath(line.first));
  }
  const auto own = [&](const std::string& name) {
    return listed.empty() ? name == Lower(name) : written.count(name) > 0;
  };
  std::map<std::string, int> spellings;  // lower-case name: files of it
  for (const SaveEntry& file : files) ++spellings[Lower(file.name)];
  for (const SaveEntry& file : files)
    if (spellings[Lower(file.name)] > 1 && !own(file.name))
      return Refused(operation, JoinPath(folder, file.name), "is not part of the save");
  return 1;
}

// The list against the folder: every file it names there, with the check it names, and no
// other. A file lost whole carries nothing to miss, one added from another save nothing to
// tell it by: only the list knows them. A save from before the list has none to hold.
int CheckList(const std::vector<SaveEntry>& files, const FolderChecks& found,
              const ListedFiles& listed, const char* folder, const char* operation) {
  if (listed.empty()) return 1;
  std::set<std::string> present, named;  // lower-case names
  for (const SaveEntry& file : files) present.insert(Lower(file.name));
  for (const auto& [name, values] : listed) {
    const std::string path = JoinPath(folder, name);
    named.insert(Lower(name));
    if (!present.count(Lower(name))) return Refused(operation, path, "is missing");
    const auto carried = found.checks.find(Lower(name));
    if (carried != found.checks.end() && carried->second == values) continue;
    Refused(operation, path, "is damaged");
    // Its own check holds: edited by hand, and stamped again without the list.
    if (carried != found.checks.end())
      PrintLine("ERROR (%s): Save file %s carries the check %s; save.dat's list names %s",
                operation, path.c_str(), carried->second.c_str(), values.c_str());
    return 0;
  }
  for (const SaveEntry& file : files)
    if (file.file != SaveFile::kGame && file.file != SaveFile::kGridCheck &&
        !named.count(Lower(file.name)))
      return Refused(operation, JoinPath(folder, file.name), "is not part of the save");
  return 1;
}

}  // namespace

std::string MakeCheckLine(std::string_view body) {
  return CheckLineOf(CheckValues(body.size(), Crc32(body.data(), body.size())));
}

FileCheck ExamineFileCheck(std::string_view text, size_t* body) {
  if (body) *body = text.size();
  // The keyword anywhere on the last line: a damaged byte before it on that line, even the
  // line break in front of it, is then part of what the check covers.
  size_t end = text.size();
  if (end && text[end - 1] == '\n') --end;
  const size_t lineStart = end ? text.rfind('\n', end - 1) : std::string_view::npos;
  const size_t at = text.find(kCheckKeyword, lineStart == std::string_view::npos ? 0 : lineStart);
  if (at == std::string_view::npos) return FileCheck::kNone;
  if (body) *body = at;
  return text.substr(at) == MakeCheckLine(text.substr(0, at)) ? FileCheck::kHolds
                                                              : FileCheck::kBroken;
}

std::string GridCheckPath(const std::string& gridPath) {
  std::string path = gridPath;
  if (path.size() >= kGridExtension.size()) path.resize(path.size() - kGridExtension.size());
  return path + std::string(kGridCheckExtension);
}

uint64_t MaxSaveFileBytes(std::string_view name) {
  SaveFile file;
  return ClassifySaveFileName(name, &file) && file == SaveFile::kGrid ? MaxGridFile()
                                                                     : kMaxTextBytes;
}

uint64_t MaxScenarioSaveFileBytes(int scenario, std::string_view name) {
  SaveFile file;
  uint32_t map = 0;
  const uint64_t grid = ClassifySaveFileName(name, &file, &map) && file == SaveFile::kGrid &&
                                map <= UINT16_MAX
                            ? ScenarioMapGridBytes(scenario, uint16_t(map))
                            : 0;
  return grid ? grid : MaxSaveFileBytes(name);
}

uint64_t MaxSaveEntries(int scenario) {
  // version.dat, save.dat, party.dat; pc.dat and pc<i>.dat for the most slots a party has (its
  // size is a byte).
  constexpr uint64_t kGameFiles = 3, kMembers = UINT8_MAX;
  // map<m>.dat, qmstack<m>.dat, egsave<m>.dat, <m>.map and <m>.chk, and the trigger list the
  // map names; beside them room for a whole party of former members standing on every map.
  constexpr uint64_t kPerMap = 6 + kMembers;
  return kGameFiles + kMembers + kPerMap * CountScenarioMaps(scenario);
}

int VerifySaveChecks(const char* folder, const char* operation) {
  // Read through a link, a save would come from outside the play folder.
  if (!AIsRealFolder(folder)) {
    if (!AEntryExists(folder)) return 1;
    PrintLine("ERROR (%s): Save folder %s is not a real folder", operation, folder);
    return 0;
  }
  const std::vector<SaveEntry> files = ListSaveFiles(folder);
  FolderChecks found;
  if (!CheckKinds(files, folder, operation) || !ReadChecks(files, folder, operation, &found))
    return 0;
  const ListedFiles listed = ListFiles(found.gameText);
  if (!CheckTwins(files, listed, folder, operation)) return 0;
  if (found.checks.empty()) return 1;
  return CheckUnchecked(files, found, listed, folder, operation) &&
         CheckList(files, found, listed, folder, operation);
}

int StampSaveChecks(const char* folder, bool anew, const char* operation) {
  const std::vector<SaveEntry> files = ListSaveFiles(folder);
  const auto game = std::find_if(files.begin(), files.end(), [](const SaveEntry& file) {
    return file.regular && file.file == SaveFile::kGame;
  });
  // The checks stand or fall with the list, which only save.dat holds.
  if (game == files.end()) return 1;
  std::string list;
  for (const SaveEntry& file : files) {
    if (!file.regular || file.file == SaveFile::kGame || file.file == SaveFile::kGridCheck)
      continue;
    const std::string path = JoinPath(folder, file.name);
    std::string values, kept;
    if (file.file != SaveFile::kGrid) {
      if (!StampText(path, anew, operation, &values)) return 0;
    } else if (!anew && ReadText(GridCheckPath(path), &kept)) {
      values = ValuesOf(kept);
    } else if (!WriteGridCheck(path, operation, &values)) {
      return 0;
    }
    list += std::string(kListKeyword) + " " + file.name + " " + values + "\n";
  }
  // Every save writes save.dat anew, so its check is made anew with the list.
  std::string values;
  return StampText(JoinPath(folder, game->name), anew, operation, &values, &list);
}

int CheckLoneSaveFile(const char* path, const char* operation) {
  bool missing = false;
  const SaveEntry entry = EntryAt(path, &missing);
  return missing || CheckEntry(entry, path, kMaxTextBytes, operation);
}

bool SaveFileMayBeRead(const std::string& path) {
  bool missing = false;
  const SaveEntry entry = EntryAt(path, &missing);
  return !missing && (entry.regular || (entry.link && entry.inside)) &&
         entry.size <= MaxSaveFileBytes(entry.name);
}

int SaveMapChecked(const CTileMap* map, int scenario) {
  if (!map) return 0;
  const std::string grid = GetSaveMapPath(scenario, map->mapID);
  // The old grid's check must not outlive it, whatever happens to the new one.
  const std::string check = GridCheckPath(grid);
  if (AFileExists(check.c_str()) && !ARemoveFile(check.c_str())) return NotWritten("SaveMap", grid);
  std::string values;
  return SaveMap(map, scenario) && WriteGridCheck(grid, "SaveMap", &values);
}
