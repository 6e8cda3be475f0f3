// The vector tile set file (VTSET.dat), read with the common data reader,
// and the loading of both vector sets of a scenario.
#include <cstdlib>
#include <string>

#include "display/FileKeywords.h"
#include "display/OptionWord.h"
#include "display/TileSetFile.h"
#include "display/VTile.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextOps.h"

namespace {

// Turns the keyword lines of a vector tile set file into a CVTileSet, and loads that set together
// with the frame set of the same scenario. Read opens the file and has the rule table pass the
// lines to the handlers, which share one VTLoad and return 0 for a line they cannot take. The
// order of lines matters: a tile needs the set made before it, and pieces and conditions go to the
// tile added last, which the set already owns.
struct VTLoad {
  CDataFileReader reader;
  std::unique_ptr<CVTileSet> set;
  CVTile* tile = nullptr;
  int nextCondition = 0;  // the record the next "C:" line fills
};

const char* OptionWord(VTLoad& load) { return ReadOptionWord(load.reader); }

// Tests the first character only, so that a range such as 3-7 passes; a null word, meaning no
// further option, does not.
bool IsNumberWord(const char* word) { return word && IsDigit(word[0]); }

int TileSet(VTLoad& load) {
  int capacity;
  // A second "TS:" line fails here; replacing the set would destroy the tile that load.tile points
  // to.
  if (load.set || !load.reader.ReadInt(&capacity) || !IsSetCapacity(capacity)) return 0;
  load.set.reset(new (std::nothrow) CVTileSet);
  return load.set && load.set->Init(capacity, 0);
}

// The set refuses tiles beyond its slots rather than replace the first ones.
int Tile(VTLoad& load) {
  CDataFileReader& r = load.reader;
  uint16_t id, value;
  int rows, columns;
  if (!load.set || !r.ReadUShort(&id) || !r.ReadInt(&rows) || !r.ReadInt(&columns)) return 0;
  std::unique_ptr<CVTile> tile(new (std::nothrow) CVTile);
  if (!tile) return 0;
  const char* word = r.ReadWord();
  if (!word) return 0;
  tile->view = ParseViewType(word);
  if (!(word = r.ReadWord())) return 0;
  tile->terrain = ParseTerrainType(word);
  if (!r.ReadUShort(&value) || !tile->Init(rows, columns)) return 0;
  tile->value = value;
  // Without its quoted name the tile has none.
  HeapStringPtr name(FReadQuotedString(r.GetFile()));
  if (!tile->SetName(name.get())) return 0;
  if (!load.set->AddToFreeSlot(id, tile.get())) {
    PrintLine("ERROR (LoadCreateVTileSet): Tile set full, tile %d refused", id);
    return 0;
  }
  // The set owns the tile only once it has accepted it; until then every early return destroys it
  // through the unique_ptr.
  load.tile = tile.release();
  load.nextCondition = 0;
  return 1;
}

int Pieces(VTLoad& load) {
  int row;
  uint16_t frameID;
  if (!load.tile || !load.reader.ReadInt(&row) || !load.reader.ReadUShort(&frameID)) return 0;
  // "P: 2 10 11 12" puts 10, 11 and 12 in row 2, columns 0 to 2; a cell that SetFrame refuses
  // fails the line.
  for (int column = 0;; ++column) {
    if (!load.tile->SetFrame(row, column, frameID)) return 0;
    const char* word = OptionWord(load);
    if (!word) return 1;
    frameID = uint16_t(WordValue(word));
  }
}

int ConditionCount(VTLoad& load) {
  int n;
  if (!load.tile || !load.reader.ReadInt(&n) || !load.tile->InitConditions(n)) return 0;
  load.nextCondition = 0;
  const char* word = OptionWord(load);
  return !word || ParseVTileCondDefault(word, &load.tile->conditionDefault);
}

// "DIS" and its word: ALL, a distance, or low-high.
int ReadDistance(const char* word, CVTileCondition* c) {
  if (word && std::string(word) == "ALL") {
    c->distanceTest = kDistanceAny;
    return 1;
  }
  if (!IsNumberWord(word)) return 0;
  char* end;
  const uint8_t low = uint8_t(std::strtoul(word, &end, 10));
  c->distanceTest = kDistanceEqual;
  c->low = low;
  // 3-7 becomes the range 3 to 7; 5-5 and 7-3 stay equal tests on 5 and 7, because high must be
  // above low.
  if (*end == '-' && IsDigit(end[1])) {
    const uint8_t high = uint8_t(std::strtoul(end + 1, nullptr, 10));
    if (low < high) {
      c->distanceTest = kDistanceRange;
      c->high = high;
    }
  }
  return 1;
}

int Condition(VTLoad& load) {
  uint8_t row;
  if (!load.tile || !load.reader.ReadByte(&row)) return 0;
  CVTileCondition* c = load.tile->GetCondition(load.nextCondition);
  // "C:" lines beyond the count given by "CDEF:" find no record and fail.
  if (!c) return 0;
  ++load.nextCondition;
  c->row = row;
  // Words are copied before the next read takes the value buffer.
  const char* word = OptionWord(load);
  while (word) {
    const std::string item = word;
    if (item == "POS") {
      word = OptionWord(load);
      if (!IsNumberWord(word)) return 0;
      c->piece = uint8_t(WordValue(word));
      word = OptionWord(load);
    } else if (item == "DIS") {
      if (!ReadDistance(OptionWord(load), c)) return 0;
      word = OptionWord(load);
    } else if (item == "DIR") {
      // The word that ends the directions is kept for the outer loop: in "DIR N E POS 3" the bits
      // become 1 + 2 = 3 and POS is handled next.
      while ((word = OptionWord(load)) && ParseVTileDir(word, &c->facings)) {
      }
    } else {
      word = OptionWord(load);
    }
  }
  return 1;
}

using enum KeywordReads;

constexpr KeywordRule<VTLoad> kRules[] = {
    {"TS:", kLine, TileSet},          {"T:", kLine, Tile},      {"P:", kLine, Pieces},
    {"CDEF:", kLine, ConditionCount}, {"C:", kLine, Condition},
};

int Read(VTLoad& load, const char* folder, const char* fileName) {
  if (!load.reader.Open(JoinPath(folder ? folder : "", fileName ? fileName : "").c_str())) return 0;
  if (ReadKeywordLines(load.reader, kRules, load)) return 1;
  PrintLine("ERROR (LoadCreateVTileSet): Failed");
  return 0;
}

}  // namespace

std::unique_ptr<CVTileSet> LoadCreateVTileSet(const char* folder, const char* fileName) {
  VTLoad load;
  if (!Read(load, folder, fileName)) return nullptr;
  // Moved out so that the tiles outlive load; without a "TS:" line this is null.
  return std::move(load.set);
}

int LoadVSets(std::unique_ptr<CVTileSet>* outTiles, std::unique_ptr<CVFrameSet>* outFrames,
              int scenarioID) {
  if (!outTiles || !outFrames) return 0;
  const std::string folder = GetScenarioDir(scenarioID);
  // Both sets stay in locals until the second has loaded, so a failure frees the first and leaves
  // the outputs untouched.
  std::unique_ptr<CVFrameSet> frames = LoadCreateVFrameSet(folder.c_str(), "VFSET.dat");
  if (!frames) return 0;
  std::unique_ptr<CVTileSet> tiles = LoadCreateVTileSet(folder.c_str(), "VTSET.dat");
  if (!tiles) return 0;
  *outFrames = std::move(frames);
  *outTiles = std::move(tiles);
  return 1;
}

std::vector<KeywordWord> VTileSetFileKeywords() { return KeywordWordsOf(kRules); }
