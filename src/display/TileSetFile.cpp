// Opening a tile-set file and reading its tile part: the TS: header and
// every T: line of the file.
#include "display/TileSetFile.h"

#include <new>
#include <string>

#include "display/FileKeywords.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/KeywordSearch.h"
#include "framework/ScenarioPaths.h"

namespace {

std::string TileSetPath(const char* folder, const char* prefix) {
  return std::string(folder ? folder : "") + "\\" + (prefix ? prefix : "") + "TILESET.dat";
}

// The file for reading; the could-not-open line is debug output only.
FilePtr OpenTileSetFile(const std::string& path, const char* opener) {
  FilePtr file(AOpenFile(path.c_str(), "r"));
  if (!file) DBGMessage("WARNING%s: Could not open file: %s", opener, path.c_str());
  return file;
}

// The tile lines of the file, read from its start once its TS: header is found.
struct TileLoad {
  CTileSet* tiles;
  CLineScan* line = nullptr;
};

// A tile that cannot be made is dropped; the load goes on.
int Tile(TileLoad& load) {
  LoadCreateTile(load.line, load.tiles);
  return 1;
}

using enum KeywordReads;

// The header line of the tiles, "TS: ...", looked for before them.
constexpr KeywordWord kTileHeader{"TS", KeywordReads::kLine};

constexpr KeywordRule<TileLoad> kTileRules[] = {
    {"T:", kLine, Tile},
};

}  // namespace

int LoadTileEntry(CLineScan* line, CTile* tile, uint16_t id) {
  if (!line || !tile) return 0;
  uint16_t frames[kMaxTileFrames];
  int count = 0;
  // Without a blank after the ID, or without a frame before the ";", the
  // tile shows the frame of its own ID. Only the first frame may be 0, and
  // IDs past the list's room are dropped.
  if (line->SkipBlanks()) {
    for (bool first = true; !line->AtEnd() && line->Peek() != ';'; first = false) {
      const uint16_t frame = uint16_t(WordValue(line->Word(";").c_str()));
      if ((first || frame) && count < kMaxTileFrames) frames[count++] = frame;
      line->SkipBlanks();
    }
  }
  if (!count) frames[count++] = id;
  if (!tile->InitFrames(count)) return 0;
  for (int i = 0; i < count; ++i) tile->SetFrame(i, frames[i]);

  line->SkipBlanks();
  if (line->Peek() != ';') return 1;
  // Fields missing from the end of the ";" part keep their defaults.
  if (!tile->SetName("")) return 0;
  line->SkipBlanksAnd(";");
  const std::string view = line->Word(";");
  if (view.empty()) return 1;
  tile->view = ParseViewType(view.c_str());
  line->SkipBlanksAnd(";");
  const std::string terrain = line->Word(";");
  if (terrain.empty()) return 1;
  tile->terrain = ParseTerrainType(terrain.c_str());
  line->SkipBlanksAnd(";");
  if (!line->Short(&tile->value)) return 1;
  line->SkipBlanks();
  if (line->Peek() != '"') return 1;
  line->Advance();
  std::string name;
  for (; !line->AtEnd() && line->Peek() != '"' && line->Peek() != ';'; line->Advance())
    name.push_back(line->Peek());
  return tile->SetName(name.c_str());
}

int LoadCreateTile(CLineScan* line, CTileSet* tiles) {
  uint16_t id = 0;
  if (!line || !tiles || !line->Short(&id) || !id) return 0;
  DBGPrintNoNewLine(" %d", id);
  std::unique_ptr<CTile> tile(new (std::nothrow) CTile);
  if (!tile || !LoadTileEntry(line, tile.get(), id) || !tiles->Append(id, tile.get())) return 0;
  tile.release();
  return 1;
}

int LoadCreateTSOpenFile(FILE* file, std::unique_ptr<CTileSet>* out) {
  if (!file || !out) return 0;
  char header[512];
  if (!FFindKeyValue(file, kTileHeader.keyword, header, sizeof header)) return 0;
  CLineScan values(header);
  int16_t setID;
  long capacity = 0;
  uint16_t defaultTileID = 0;
  values.Short(&setID);
  values.Number(&capacity);
  values.Short(&defaultTileID);
  std::unique_ptr<CTileSet> tiles(new (std::nothrow) CTileSet);
  if (!tiles || !IsSetCapacity(capacity) || !tiles->Init(int(capacity), 0, defaultTileID)) return 0;

  DBGPrintNoNewLine("DBG: Creating tiles:");
  TileLoad load{tiles.get()};
  std::string text;
  while (ReadFileLine(file, &text)) {
    CLineScan line(text);
    load.line = &line;
    HandleKeyword(kTileRules, line.Word().c_str(), load);
  }
  DBGPrintNewLine();
  std::rewind(file);
  *out = std::move(tiles);
  return 1;
}

int LoadCreateFS(std::unique_ptr<CBArraySet>* out, const char* folder, const char* prefix) {
  const std::string path = TileSetPath(folder, prefix);
  FilePtr file = OpenTileSetFile(path, " (LoadCreateFS)");
  if (!file) return 0;
  DBGMessage("Loading frameset: %s", path.c_str());
  return LoadCreateFSOpenFile(file.get(), out, folder, prefix);
}

int LoadCreateTS(std::unique_ptr<CTileSet>* out, const char* folder, const char* prefix) {
  const std::string path = TileSetPath(folder, prefix);
  FilePtr file = OpenTileSetFile(path, " (LoadCreateTS)");
  if (!file) return 0;
  DBGMessage("Loading TileSet: %s", path.c_str());
  return LoadCreateTSOpenFile(file.get(), out);
}

int LoadCreateFSTS(std::unique_ptr<CTileSet>* outTiles, std::unique_ptr<CBArraySet>* outFrames,
                   const char* folder, const char* prefix) {
  const std::string path = TileSetPath(folder, prefix);
  FilePtr file = OpenTileSetFile(path, "");
  if (!file) return 0;
  DBGMessage("Loading TileSet: %s", path.c_str());
  return LoadCreateFSOpenFile(file.get(), outFrames, folder, prefix) &&
         LoadCreateTSOpenFile(file.get(), outTiles);
}

std::string ScenarioTileSetPath(int scenarioID, const char* prefix) {
  return TileSetPath(GetScenarioDir(scenarioID).c_str(), prefix);
}

int LoadFS(std::unique_ptr<CBArraySet>* out, int scenarioID, const char* prefix) {
  return LoadCreateFS(out, GetScenarioDir(scenarioID).c_str(), prefix);
}

int LoadTS(std::unique_ptr<CTileSet>* out, int scenarioID, const char* prefix) {
  return LoadCreateTS(out, GetScenarioDir(scenarioID).c_str(), prefix);
}

int LoadFSTS(std::unique_ptr<CTileSet>* outTiles, std::unique_ptr<CBArraySet>* outFrames,
             int scenarioID, const char* prefix) {
  return LoadCreateFSTS(outTiles, outFrames, GetScenarioDir(scenarioID).c_str(), prefix);
}

std::vector<KeywordWord> TileSetFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kTileHeader}, kTileRules);
}
