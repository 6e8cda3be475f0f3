// The frame part of a tile-set file: the FS: header and the F: lines up to END.
#include <new>
#include <string>

#include "display/FileKeywords.h"
#include "display/TileSetFile.h"
#include "framework/BArray.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/KeywordSearch.h"
#include "framework/Print.h"

namespace {

// The frame lines of the file, read from its start once its FS: header is found.
struct FrameLoad {
  CBArraySet* frames;
  const char* folder;
  const char* prefix;
  CLineScan* line = nullptr;
  bool ended = false;  // at END
};

int HandleFrameWord(FrameLoad& load, const std::string& word);

// Loads the frames id..last of one F: line; 0 when one fails.
int Frames(FrameLoad& load) {
  uint16_t first;
  // A frame ID that is no number leaves the next word to start the line.
  while (!load.line->Short(&first)) {
    const std::string word = load.line->Word();
    if (word != "F:") return HandleFrameWord(load, word);
  }
  uint16_t last = first;
  load.line->Short(&last);
  for (int id = first; id <= last; ++id) {
    DBGPrintNoNewLine(" %d", id);
    if (!LoadFrameByID(load.frames, uint16_t(id), load.folder, load.prefix)) return 0;
  }
  return 1;
}

int End(FrameLoad& load) {
  load.ended = true;
  return 1;
}

using enum KeywordReads;

// The header line of the frames, "FS: ...", looked for before them.
constexpr KeywordWord kFrameHeader{"FS", kLine};

constexpr KeywordRule<FrameLoad> kFrameRules[] = {
    {"F:", kLine, Frames},
    {"END", kNothing, End},
};

int HandleFrameWord(FrameLoad& load, const std::string& word) {
  return HandleKeyword(kFrameRules, word.c_str(), load);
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
  if (!FFindKeyValue(file, kFrameHeader.keyword, header, sizeof header)) return 0;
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
  FrameLoad load{frames.get(), folder, prefix};
  bool loaded = true;
  std::string text;
  while (loaded && !load.ended && ReadFileLine(file, &text)) {
    CLineScan line(text);
    load.line = &line;
    loaded = HandleFrameWord(load, line.Word());
  }
  std::rewind(file);
  if (!loaded) return 0;
  DBGPrintNewLine();
  *out = std::move(frames);
  return 1;
}

std::vector<KeywordWord> FrameSetFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kFrameHeader}, kFrameRules);
}
