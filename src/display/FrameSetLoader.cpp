// The frame part of a tile-set file: the FS: header and the F: lines up to END.
#include <new>
#include <string>

#include "display/TileSetFile.h"
#include "framework/BArray.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/KeywordSearch.h"
#include "framework/Print.h"

namespace {

// Loads the frames named by one F: line; false when one fails.
bool LoadFrameRange(uint16_t first, CLineScan* line, CBArraySet* frames, const char* folder,
                    const char* prefix) {
  uint16_t last = first;
  line->Short(&last);
  for (int id = first; id <= last; ++id) {
    DBGPrintNoNewLine(" %d", id);
    if (!LoadFrameByID(frames, uint16_t(id), folder, prefix)) return false;
  }
  return true;
}

}  // namespace

int LoadFrameByID(CBArraySet* frames, uint16_t id, const char* folder, const char* prefix) {
  if (!frames || !folder) return 0;
  const std::string path =
      std::string(folder) + "\\" + (prefix ? prefix : "") + std::to_string(id) + ".til";
  CBArray grid;
  int width, height, cellSize, frameWidth, frameHeight, frameCellSize;
  frames->GetDims(&frameWidth, &frameHeight, &frameCellSize);
  // A frame of another size would later be drawn as one of the set's size.
  if (!grid.Load(path.c_str()) || !grid.GetDims(&width, &height, &cellSize) ||
      width != frameWidth || height != frameHeight || cellSize != frameCellSize) {
    PrintLine("ERROR (LoadFrameByID): Could not load %s", path.c_str());
    return 0;
  }
  return frames->AddFromArray(id, &grid, 1);
}

int LoadCreateFSOpenFile(FILE* file, std::unique_ptr<CBArraySet>* out, const char* folder,
                         const char* prefix) {
  if (!file || !out) return 0;
  char header[512];
  if (!FFindKeyValue(file, "FS", header, sizeof header)) return 0;
  CLineScan values(header);
  int16_t setID;
  long width = 0, height = 0, cellSize = 0, capacity = 0;
  values.Short(&setID);
  values.Number(&width);
  values.Number(&height);
  values.Number(&cellSize);
  values.Number(&capacity);
  // Sizes are checked as read: cut to int, a wrong one could look right.
  std::unique_ptr<CBArraySet> frames(new (std::nothrow) CBArraySet);
  if (!frames || !IsSetCapacity(capacity) || GridByteSize(width, height, cellSize) == 0 ||
      !frames->Init(int(width), int(height), int(cellSize), int(capacity), 0))
    return 0;

  DBGPrintNoNewLine("DBG: Creating frames:");
  bool loaded = true;
  std::string text;
  while (loaded && ReadFileLine(file, &text)) {
    CLineScan line(text);
    std::string word = line.Word();
    uint16_t first = 0;
    // A frame ID that is no number leaves the next word to start the line.
    while (word == "F:" && !line.Short(&first)) word = line.Word();
    if (word == "END") break;
    if (word == "F:") loaded = LoadFrameRange(first, &line, frames.get(), folder, prefix);
  }
  std::rewind(file);
  if (!loaded) return 0;
  DBGPrintNewLine();
  *out = std::move(frames);
  return 1;
}
