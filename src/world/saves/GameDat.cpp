/*
 * Writes the game-wide fields as lines of a keyword and its values, and reads them back through a
 * table that pairs each keyword with its reader. Many fields are left out of the file when they
 * are zero, and a load changes only fields whose keywords are present, so stale values must be
 * cleared before loading, as ResetRunningGame does. The readers share one DatLoad, which carries
 * the open file, the game and whether the border line had its value. The inventory order is
 * written only while its bit in loadFlags is set, which reading it does.
 */
#include "world/saves/GameDat.h"

#include <cstdio>
#include <string>

#include "data/items/InvOrder.h"
#include "data/saves/SaveFolders.h"
#include "data/saves/SaveVersion.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "world/FileKeywords.h"
#include "world/Game.h"

std::string GameDatPath(int scenario) { return MakeSaveDirFilePath(scenario, SaveFile::kGame); }

namespace {

// The order of the values on each line must match the order in which its reader takes them, since
// nothing but position tells them apart.
void WriteFields(FILE* out, const CGame& g) {
  std::fprintf(out, "DATAID: %d\n", g.scenarioID);
  const struct {
    const char* keyword;
    uint16_t map;
    int16_t x, y;
  } exits[] = {{"EXITMAP", g.exitMap, g.exitX, g.exitY},
               {"EXITMAP2", g.exitMap2, g.exitX2, g.exitY2},
               {"EXITMAP3", g.exitMap3, g.exitX3, g.exitY3}};
  for (const auto& exit : exits) {
    // Map 0 means that no exit is set, so its coordinates are not kept either.
    if (exit.map) std::fprintf(out, "%s: %d %d %d\n", exit.keyword, exit.map, exit.x, exit.y);
  }
  if (g.lightPoints) std::fprintf(out, "LIGHT: %d %d\n", g.lightPoints, g.lightPower);
  if (g.lightTimer) std::fprintf(out, "LIGHTTIMER: %d\n", g.lightTimer);
  // The timer decides, though the rate is written first: with a timer of 0 the rate is not saved,
  // and LoadGameAndPlay starts from the scenario's FOOD instead.
  if (g.foodTimer) std::fprintf(out, "FOOD: %d %d\n", g.foodRate, g.foodTimer);
  if (g.extraTurns) std::fprintf(out, "XTURNS: %d\n", g.extraTurns);
  if (g.won) std::fprintf(out, "WON: %d\n", g.won);
  // Written even when 0, unlike its neighbours: LoadCurrentGame refuses a save whose file lacks
  // this line.
  std::fprintf(out, "BORDERDIR: %d\n", g.borderDir);
  if (g.terrainDelay) std::fprintf(out, "TES: %d\n", g.terrainDelay);
  if (g.terrainEffect)
    std::fprintf(out, "TESPOINTS: %d %d %d %d\n", g.terrainEffect, g.terrainPoints,
                 g.terrainRatePoints, g.terrainTurnRate);
}

// ---- reading: each keyword's values are the rest of its line, read as formatted input reads
// them: the first value missing or no number leaves its field and the ones after it. A keyword
// alone on its line changes nothing.

struct DatLoad {
  CDataFileReader& reader;
  CGame& game;
  bool borderDirRead = false;
};

// Scans the rest of the current line and hands it to read only when something is there. It returns
// 1 whatever the values were, so a bad value is not reported as a failure.
template <class F>
int WithValues(DatLoad& l, F read) {
  CLineScan line = CLineScan::FromFile(l.reader.GetFile());
  if (!line.AtEnd()) read(line, l.game);
  return 1;
}

// The fields are template arguments, so each exit gets a plain function that the constexpr table
// can point to. A line "EXITMAP: 12 5" sets the map to 12 and x to 5 and leaves y as it was.
template <uint16_t CGame::*Map, int16_t CGame::*X, int16_t CGame::*Y>
int ReadExit(DatLoad& l) {
  return WithValues(l, [](CLineScan& line, CGame& g) {
    line.Short(&(g.*Map));
    line.Short(&(g.*X));
    line.Short(&(g.*Y));
  });
}

template <int16_t CGame::*First, int16_t CGame::*Second>
int ReadPair(DatLoad& l) {
  return WithValues(l, [](CLineScan& line, CGame& g) {
    line.Short(&(g.*First));
    line.Short(&(g.*Second));
  });
}

// The byte fields that a value which is no number sets to 0.
template <auto Field>
int ReadShortByte(DatLoad& l) {
  return WithValues(l, [](CLineScan& line, CGame& g) {
    uint16_t value = 0;
    line.Short(&value);
    // Keeps the low 8 bits: 300 on the line would give 44. Values written from a byte field come
    // back unchanged.
    g.*Field = uint8_t(value);
  });
}

// The line every save writes, so a file without its value was cut short.
int ReadBorderDir(DatLoad& l) {
  return WithValues(l, [&l](CLineScan& line, CGame& g) {
    uint16_t value = 0;
    // A word in place of the number leaves this false and sets the direction to 0; with nothing
    // after the keyword this function is not run, and both stay as they were.
    l.borderDirRead = line.Short(&value);
    g.borderDir = uint8_t(value);
  });
}

template <auto Field>
int ReadIntByte(DatLoad& l) {
  return WithValues(l, [](CLineScan& line, CGame& g) {
    int value = 0;
    // Goes through an int, so a negative number is taken too and then cut to its low 8 bits: -1
    // becomes 255.
    line.Int(&value);
    g.*Field = uint8_t(value);
  });
}

int ReadTerrainDelay(DatLoad& l) {
  return WithValues(l, [](CLineScan& line, CGame& g) { line.Decimal(&g.terrainDelay); });
}

int ReadTerrainPoints(DatLoad& l) {
  return WithValues(l, [](CLineScan& line, CGame& g) {
    line.Short(&g.terrainEffect);
    line.Decimal(&g.terrainPoints);
    line.Decimal(&g.terrainRatePoints);
    line.Decimal(&g.terrainTurnRate);
  });
}

// Does not go through WithValues: LoadInvOrder reads the list from the file itself and needs the
// item definitions.
int ReadInvOrder(DatLoad& l) {
  CGame& g = l.game;
  if (g.userInvOrder) {
    PrintLine("WARNING (LoadGameDat): Inventory order already defined; deleting existing list");
    g.userInvOrder.reset();
  }
  g.userInvOrder = LoadInvOrder(l.reader.GetFile(), g.itemDefs.get());
  if (!g.userInvOrder) PrintLine("ERROR (LoadGameDat): Failed to load inventory order");
  // Set even when the list failed to load; SaveGameDat tests the list as well, so nothing is
  // written in that case.
  g.loadFlags |= kLoadFlagInvOrder;
  return 1;
}

// A line added to WriteFields needs its row here to be read back. DATAID has none, so loading
// leaves the game's scenarioID alone.
constexpr KeywordRule<DatLoad> kGameDatRules[] = {
    {"EXITMAP:", KeywordReads::kLine, ReadExit<&CGame::exitMap, &CGame::exitX, &CGame::exitY>},
    {"EXITMAP2:", KeywordReads::kLine, ReadExit<&CGame::exitMap2, &CGame::exitX2, &CGame::exitY2>},
    {"EXITMAP3:", KeywordReads::kLine, ReadExit<&CGame::exitMap3, &CGame::exitX3, &CGame::exitY3>},
    {"LIGHT:", KeywordReads::kLine, ReadPair<&CGame::lightPoints, &CGame::lightPower>},
    {"LIGHTTIMER:", KeywordReads::kLine, ReadShortByte<&CGame::lightTimer>},
    {"FOOD:", KeywordReads::kLine, ReadPair<&CGame::foodRate, &CGame::foodTimer>},
    {"XTURNS:", KeywordReads::kLine, ReadIntByte<&CGame::extraTurns>},
    {"WON:", KeywordReads::kLine, ReadIntByte<&CGame::won>},
    {"BORDERDIR:", KeywordReads::kLine, ReadBorderDir},
    {"TES:", KeywordReads::kLine, ReadTerrainDelay},
    {"TESPOINTS:", KeywordReads::kLine, ReadTerrainPoints},
    {"INVORDER:", KeywordReads::kLine, ReadInvOrder},
};

}  // namespace

int SaveGameDat(const CGame& game) {
  const std::string path = GameDatPath(game.scenarioID);
  // Opening with "w" empties an existing file at once, before the new contents are written.
  FilePtr file(AOpenFile(path.c_str(), "w"));
  if (!file) {
    PrintLine("ERROR (SaveGameDat): Could not open file: %s", path.c_str());
    return 0;
  }
  std::fprintf(file.get(), "%s\n\n", kDataFileMagicLine);
  WriteFields(file.get(), game);
  if ((game.loadFlags & kLoadFlagInvOrder) && game.userInvOrder &&
      !WriteSizedWordArraySW(file.get(), game.userInvOrder.get(), "INVORDER: "))
    PrintLine("ERROR (SaveGameDat): Failed to write user inventory order");
  return 1;
}

// When the file cannot be opened, *borderDirRead is not touched, so the caller sets it beforehand,
// as LoadCurrentGame does with false.
int LoadGameDat(CGame& game, bool* borderDirRead) {
  CDataFileReader reader;
  if (!reader.Open(GameDatPath(game.scenarioID).c_str())) return 0;
  DatLoad load{reader, game};
  ReadKeywordLines(reader, kGameDatRules, load);
  if (borderDirRead) *borderDirRead = load.borderDirRead;
  return 1;
}

int PrepNewGame(const CGame& game) {
  if (!VerifyCreateBaseDirs()) return 0;
  const std::string folder = MakeSaveDirPath(game.scenarioID);
  // A file, a FIFO or a link in the folder's place holds nothing the player saved (no named
  // save lies there): it goes as the folder would.
  const char* path = folder.c_str();
  if (!ARemoveEntry(path)) {
    PrintLine("ERROR (PrepNewGame): Could not delete %s", path);
    return 0;
  }
  // The old folder is already gone here, so a 0 from this point on does not mean that the current
  // save was kept.
  if (!AMakeDir(folder.c_str())) {
    PrintLine("ERROR (PrepNewGame): Could not create %s", folder.c_str());
    return 0;
  }
  if (game.saveVersion) return SaveSaveDirVersionFile(game.scenarioID, game.saveVersion.get());
  return 1;
}

// Taken from the table the loader uses, so the two lists of keywords cannot drift apart.
std::vector<KeywordWord> SaveDatKeywords() { return KeywordWordsOf(kGameDatRules); }
