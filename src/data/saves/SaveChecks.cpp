#include "data/saves/SaveChecks.h"

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <set>
#include <vector>

#include "data/saves/Crc32.h"
#include "data/saves/SaveFileNames.h"
#include "display/MapSet.h"
#include "display/TileMap.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

constexpr std::string_view kCheckKeyword = "FILECHECK:";
constexpr std::string_view kGridExtension = ".map";
constexpr std::string_view kGridCheckExtension = ".chk";

enum class SaveFileKind { kOther, kText, kGrid, kGridCheck };

// Only the files the engine writes: a plug-in's own file in the folder is none of the load's.
SaveFileKind Classify(std::string name) {
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  const std::string_view view = name;
  constexpr std::string_view kText = ".dat";
  if (NumberedName(view, "", kGridExtension)) return SaveFileKind::kGrid;
  if (NumberedName(view, "", kGridCheckExtension)) return SaveFileKind::kGridCheck;
  if (!view.ends_with(kText)) return SaveFileKind::kOther;
  const std::string_view stem = view.substr(0, view.size() - kText.size());
  for (std::string_view whole : {"version", "save", "party", "pc"})
    if (stem == whole) return SaveFileKind::kText;
  for (std::string_view prefix : {"pcid", "pc", "map", "trigsave", "qmstack", "egsave"})
    if (NumberedName(view, prefix, kText)) return SaveFileKind::kText;
  return SaveFileKind::kOther;
}

struct SaveFile {
  std::string name;
  SaveFileKind kind;
};

std::vector<SaveFile> ListSaveFiles(const char* folder) {
  std::vector<SaveFile> files;
  CDirIterator dir;
  if (!dir.Open(folder)) return files;
  while (const char* name = dir.NextFile())
    if (const SaveFileKind kind = Classify(name); kind != SaveFileKind::kOther)
      files.push_back({name, kind});
  return files;
}

bool ReadText(const std::string& path, std::string* text) {
  std::vector<uint8_t> bytes;
  if (!AReadFile(path.c_str(), &bytes)) return false;
  text->assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteText(const std::string& path, std::string_view text) {
  FilePtr file(AOpenFile(path.c_str(), "wb"));
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  return std::fclose(file.release()) == 0 && written;
}

int Refused(const char* operation, const std::string& path, const char* what) {
  PrintLine("ERROR (%s): Save file %s is %s", operation, path.c_str(), what);
  return 0;
}

int NotWritten(const char* operation, const std::string& path) {
  PrintLine("ERROR (%s): Could not write the check of %s", operation, path.c_str());
  return 0;
}

// The grid's check file made from the grid as it is on the disk.
int WriteGridCheck(const std::string& grid, const char* operation) {
  std::string bytes;
  if (!ReadText(grid, &bytes) || !WriteText(GridCheckPath(grid), MakeCheckLine(bytes)))
    return NotWritten(operation, grid);
  return 1;
}

std::string GridPathOf(const std::string& folder, const std::string& checkName) {
  return JoinPath(folder, checkName.substr(0, checkName.size() - kGridCheckExtension.size()) +
                              std::string(kGridExtension));
}

}  // namespace

std::string MakeCheckLine(std::string_view body) {
  char line[64];
  std::snprintf(line, sizeof line, "%.*s %zu %08" PRIx32 "\n", int(kCheckKeyword.size()),
                kCheckKeyword.data(), body.size(), Crc32(body.data(), body.size()));
  return line;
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

int VerifySaveChecks(const char* folder, const char* operation) {
  const std::vector<SaveFile> files = ListSaveFiles(folder);
  bool anyChecked = false;
  std::vector<std::string> unchecked;
  std::set<std::string> grids, checkedGrids;
  for (const SaveFile& file : files) {
    const std::string path = JoinPath(folder, file.name);
    if (file.kind == SaveFileKind::kGrid) {
      unchecked.push_back(path);
      grids.insert(path);
      continue;
    }
    std::string text;
    if (!ReadText(path, &text)) return Refused(operation, path, "unreadable");
    if (file.kind == SaveFileKind::kGridCheck) {
      const std::string grid = GridPathOf(folder, file.name);
      std::string bytes;
      if (!AFileExists(grid.c_str())) return Refused(operation, grid, "missing");
      if (!ReadText(grid, &bytes) || text != MakeCheckLine(bytes))
        return Refused(operation, grid, "damaged");
      checkedGrids.insert(grid);
      anyChecked = true;
      continue;
    }
    switch (ExamineFileCheck(text)) {
      case FileCheck::kBroken:
        return Refused(operation, path, "damaged");
      case FileCheck::kHolds:
        anyChecked = true;
        break;
      case FileCheck::kNone:
        unchecked.push_back(path);
        break;
    }
  }
  // A save that writes checks writes them on every file: one without has lost its end.
  if (anyChecked)
    for (const std::string& path : unchecked)
      if (!checkedGrids.count(path))
        return Refused(operation, path, grids.count(path) ? "damaged" : "cut short");
  return 1;
}

int StampSaveChecks(const char* folder, bool anew, const char* operation) {
  for (const SaveFile& file : ListSaveFiles(folder)) {
    const std::string path = JoinPath(folder, file.name);
    if (file.kind == SaveFileKind::kGridCheck) continue;
    if (file.kind == SaveFileKind::kGrid) {
      if ((anew || !AFileExists(GridCheckPath(path).c_str())) && !WriteGridCheck(path, operation))
        return 0;
      continue;
    }
    std::string text;
    if (!ReadText(path, &text)) return NotWritten(operation, path);
    size_t body = 0;
    if (ExamineFileCheck(text, &body) != FileCheck::kNone && !anew) continue;
    text.resize(body);
    // The check line on a line of its own, also after a last line without its line break.
    if (!text.empty() && text.back() != '\n') text += '\n';
    text += MakeCheckLine(text);
    if (!WriteText(path, text)) return NotWritten(operation, path);
  }
  return 1;
}

int SaveMapChecked(const CTileMap* map, int scenario) {
  if (!map) return 0;
  const std::string grid = GetSaveMapPath(scenario, map->mapID);
  // The old grid's check must not outlive it, whatever happens to the new one.
  const std::string check = GridCheckPath(grid);
  if (AFileExists(check.c_str()) && !ARemoveFile(check.c_str())) return NotWritten("SaveMap", grid);
  return SaveMap(map, scenario) && WriteGridCheck(grid, "SaveMap");
}
