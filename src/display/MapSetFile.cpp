// DATA<n>\MAPSET.dat: one section per map, from its "M:" line to the next,
// read line by line; each line's first word is its keyword. There is no
// comment syntax: a line whose keyword means nothing here is passed over.
#include <algorithm>
#include <new>
#include <set>
#include <string>

#include "display/FileKeywords.h"
#include "display/MapSet.h"
#include "framework/Debug.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/SaveFileNames.h"
#include "framework/ScenarioPaths.h"

namespace {

// Ties a side's word on a "B:" line to its index in CTileMap::borders. Words are compared whole
// and in capitals, so "NE" sets the north-east side alone, not N and E. "ALL" has no row here
// because Border fills every side itself.
struct SideName {
  const char* word;
  int side;
};
constexpr SideName kSideNames[] = {{"N", kSideN}, {"NE", kSideNE}, {"E", kSideE}, {"SE", kSideSE},
                                   {"S", kSideS}, {"SW", kSideSW}, {"W", kSideW}, {"NW", kSideNW}};

// The target map, x and y and, when asked for, the facing; each read only
// when the ones before it were.
void ReadLinkNumbers(CLineScan* line, CMapBorder* border, bool withFacing) {
  uint16_t facing;
  // The && chain stops at the first number that can't be read, so after "12 3" no facing is tried
  // and it keeps kKeepFacing. withFacing is tested before the fourth read, which keeps a LINKWRAP
  // line from taking a facing.
  if (line->Short(&border->targetMap) && line->Short(&border->x) && line->Short(&border->y) &&
      withFacing && line->Short(&facing))
    border->facing = uint8_t(facing);
}

// A start cell, x and then y, each kept as its low 16 bits as formatted input keeps them. A
// number beyond 16 bits would wrap onto another cell: it is refused with the keyword's error
// and leaves the start as it was. True when both were read.
bool ReadStart(CLineScan* line, const char* keyword, int16_t* x, int16_t* y) {
  long values[2];
  int read = 0;
  while (read < 2 && line->Number(&values[read])) ++read;
  // Both numbers are checked before either is stored, so "5 70000" leaves x unchanged as well as
  // y. The range spans the signed and the unsigned 16-bit numbers.
  for (int i = 0; i < read; ++i) {
    if (values[i] < -32768 || values[i] > 65535) {
      PrintLine("ERROR (LoadCreateMapMS, %s): Invalid start %ld", keyword, values[i]);
      return false;
    }
  }
  // The step through uint16_t keeps the low 16 bits: 65535 is stored as -1 and 40000 as -25536. A
  // line with x alone still sets x, but the result is then false and callers don't go on to read a
  // facing.
  if (read > 0) *x = int16_t(uint16_t(values[0]));
  if (read > 1) *y = int16_t(uint16_t(values[1]));
  return read == 2;
}

// The section of one map being read into its record.
struct MapSetLoad {
  MapSetLoad(CTileMap* map, int scenarioID)
      : map(map), scenarioID(scenarioID), dataDir(GetScenarioDir(scenarioID)) {}

  // Borrowed: LoadCreateMapMS owns the map, and with it every record the handlers attach.
  CTileMap* map;
  int scenarioID;
  std::string dataDir;
  CLineScan* line = nullptr;  // the line being read, after its keyword
  // The records the entry lines apply to. Never one the map has freed:
  // a record attached to no side is discarded and stops being current.
  CMapBorder* border = nullptr;
  CUDBorder* ud = nullptr;
};

// The grid an "M:" line names after its map ID: the word up to ";", else the ID.
std::string SectionGridName(CLineScan* line, uint16_t id) {
  // "M: 3 cave" gives "cave", while "M: 3" and "M: 3;5 6" both give "3". The ID must have been
  // read from the line already.
  std::string name = line->Word(";");
  return name.empty() ? std::to_string(id) : name;
}

// DATA<n>\<name>.map; null for a name that would leave the folder.
std::unique_ptr<CBArray> LoadDataGrid(const MapSetLoad& load, const std::string& name,
                                      std::string* path) {
  *path = load.dataDir + "\\" + name + ".map";
  // The path is set before the name is checked, so a caller can name the file in its error even
  // when the name was refused and nothing was opened.
  return StaysInsideFolder(name.c_str()) ? LoadMapGrid(*path) : nullptr;
}

// An "M:" line: 1 when it opens the map's section, 0 for another map's,
// -1 when the section's grid does not load.
int OpenSection(MapSetLoad& load, CLineScan* line) {
  uint16_t id;
  if (!line->Short(&id)) {
    PrintLine("ERROR (LoadCreateMapMS, M): Missing map ID");
    return 0;
  }
  // Nothing in the map has been touched at this point, so another map's line leaves no trace in
  // the record.
  if (id != load.map->mapID) return 0;
  const std::string name = SectionGridName(line, id);
  line->SkipBlanks();
  // The optional start follows the ";" as x, y and facing. In "M: 3 cave;5 6 1" the party starts
  // at 5, 6 with facing 1; without the ";" the start and facing keep the map's defaults.
  if (line->Peek() == ';') {
    line->Advance();
    long facing;
    // The facing is tried only after both x and y were read, and its low byte is kept, so -1
    // becomes 255, which is kKeepFacing.
    if (ReadStart(line, "M", &load.map->startX, &load.map->startY) && line->Number(&facing))
      load.map->startFacing = uint8_t(facing);
  }
  std::string path;
  // A grid saved for this map takes precedence over the scenario's own, which is tried only when
  // the saved one doesn't load. Either replaces the array that LoadCreateMapMS created.
  load.map->grid = LoadMapGrid(GetSaveMapPath(load.scenarioID, id));
  if (!load.map->grid) load.map->grid = LoadDataGrid(load, name, &path);
  if (!load.map->grid) {
    PrintLine("ERROR (LoadCreateMapMS, M): Could not load %s", path.c_str());
    return -1;
  }
  return 1;
}

// The current record for a line that sets one of its entries; null, with
// the line's error, when there is none.
CMapBorder* CurrentBorder(const MapSetLoad& load, const char* keyword) {
  // Reached with no record when the entry comes before any "B:" or "DRB:" line, or after one that
  // attached no side. Callers then skip the write and still return 1.
  if (!load.border)
    PrintLine("ERROR (LoadCreateMapMS, %s): Can't set border entry; border not defined", keyword);
  return load.border;
}

CUDBorder* CurrentUD(const MapSetLoad& load, const char* keyword) {
  if (!load.ud)
    PrintLine("ERROR (LoadCreateMapMS, %s): Can't set UD border entry; border not defined",
              keyword);
  return load.ud;
}

// Builds one record from up to three parts parted by ";": sides, fill, link. "B: N E;FILL 7;LINK
// 12 3 4 1" attaches a single record to sides 0 and 2, with fill tile 7 and a link to cell 3, 4 of
// map 12, facing 1. Returns 0 only when memory fails; a bad word is reported and the rest of the
// line still counts.
int Border(MapSetLoad& load) {
  CLineScan* line = load.line;
  std::unique_ptr<CMapBorder> border(new (std::nothrow) CMapBorder);
  if (!border) {
    PrintLine("ERROR (LoadCreateMapMS, B): Could not create border object");
    return 0;
  }
  // Sides are collected as flags before any is attached, so a side named twice, or named along
  // with "ALL", is set just once.
  bool sides[kSideCount] = {};
  for (std::string word = line->Word(";"); !word.empty(); word = line->Word(";")) {
    bool known = word == "ALL";
    if (known) std::fill(std::begin(sides), std::end(sides), true);
    for (const SideName& s : kSideNames)
      if (word == s.word) known = sides[s.side] = true;
    if (!known) PrintLine("ERROR (LoadCreateMapMS, B): Invalid border %s", word.c_str());
  }
  if (line->Peek() == ';') {
    line->Advance();
    const std::string fill = line->Word(";");
    if (fill == "FILL") {
      border->fillMode = kBorderFillTile;
      line->Short(&border->fillTile);
    } else if (fill == "ECHO") {
      border->fillMode = kBorderFillEcho;
    } else if (fill == "WRAP") {
      border->fillMode = kBorderFillWrap;
    }
    // Skips whatever is left of the fill part, such as the words after ECHO, so that the link word
    // is read from its own part.
    line->SkipPast(';');
    const std::string link = line->Word(";");
    if (!link.empty()) {
      // Any word in the link part gives the record the map's start as its arrival cell; a BSTART
      // line can change it later. The copy is taken now, so it is the start from the "M:" line.
      border->startX = load.map->startX;
      border->startY = load.map->startY;
    }
    if (link == "LINK" || link == "EXIT") {
      border->linkType = link == "LINK" ? kBorderLink : kBorderExit;
      ReadLinkNumbers(line, border.get(), true);
    } else if (link == "WRAP") {
      border->linkType = kBorderWrap;
    } else if (link == "LINKWRAP") {
      border->linkType = kBorderLinkWrap;
      ReadLinkNumbers(line, border.get(), false);
    }
  }
  // Cleared first because SetBorder below may free the record that was current until now. If no
  // side was named it stays null, and later entry lines report an error instead of writing to an
  // older record.
  load.border = nullptr;
  for (int side = 0; side < kSideCount; ++side)
    if (sides[side]) load.map->SetBorder(side, load.border = border.get());
  // Once a side holds the record the map owns it, so the unique_ptr must let go or it would be
  // freed twice. With no side it is destroyed here.
  if (load.border) border.release();
  return 1;
}

int BorderStart(MapSetLoad& load) {
  CLineScan* line = load.line;
  CMapBorder* border = CurrentBorder(load, "BSTART");
  if (border) ReadStart(line, "BSTART", &border->startX, &border->startY);
  return 1;
}

int BorderMessage(MapSetLoad& load) {
  CLineScan* line = load.line;
  CMapBorder* border = CurrentBorder(load, "BMESSAGE");
  if (!border) return 1;
  std::string text;
  line->Quoted(&text);
  // "<NULL>" is the written form of no message. The text goes into the shared record, so it
  // applies to every side the last "B:" line named.
  border->message = text == "<NULL>" ? std::string() : text;
  return 1;
}

int BorderShift(MapSetLoad& load) {
  CLineScan* line = load.line;
  // "ALL" has to be taken off the line before the number. "BCSHIFT: ALL 3" sets the map's default,
  // which records with shift 0 use, and "BCSHIFT: 3" sets the current record alone. The ALL form
  // needs no current record, so it may stand before the first "B:" line.
  const bool all = line->TakeWord("ALL");
  uint16_t shift;
  if (!line->Short(&shift)) {
    PrintLine(all ? "ERROR (LoadCreateMapMS, BCSHIFT ALL): Missing parameter"
                  : "ERROR (LoadCreateMapMS, BCSHIFT): Missing parameter");
    return 1;
  }
  if (all) {
    load.map->defaultBorderShift = uint8_t(shift);
  } else if (CMapBorder* border = CurrentBorder(load, "BCSHIFT")) {
    border->shift = uint8_t(shift);
  }
  return 1;
}

int DoTriggers(MapSetLoad& load) {
  if (CMapBorder* border = CurrentBorder(load, "DOTRIGGERS")) border->flags |= kBorderDoTriggers;
  return 1;
}

int CrFirstTurn(MapSetLoad& load) {
  if (CMapBorder* border = CurrentBorder(load, "CRFIRSTTURN")) border->flags |= kBorderCrFirstTurn;
  return 1;
}

// Shorthand for an exit border on one side. "DRB: N 5 7" gives the north side an EXIT record with
// start cell 5, 7, offsets 0, -1 and facing 0, with triggers on. It becomes the current record, so
// BSTART, BMESSAGE and the other entry lines can refine it.
int ReturnBorder(MapSetLoad& load) {
  CLineScan* line = load.line;
  // The party leaving through it returns to the exit point and steps one
  // cell further out.
  struct Return {
    char letter;
    int side;
    int16_t dx, dy;
    uint8_t facing;
  };
  static constexpr Return kReturns[] = {{'N', kSideN, 0, -1, 0},
                                        {'E', kSideE, 1, 0, 1},
                                        {'S', kSideS, 0, 1, 2},
                                        {'W', kSideW, -1, 0, 3}};
  std::unique_ptr<CMapBorder> border(new (std::nothrow) CMapBorder);
  if (!border) {
    PrintLine("ERROR (LoadCreateMapMS, DRB): Could not create border object");
    return 0;
  }
  border->linkType = kBorderExit;
  border->flags = kBorderDoTriggers;
  // Only the first letter counts, so "NORTH" and "NE" both mean N. With no word the string is
  // empty, its letter[0] is the null character, and the line ends in the error below.
  const std::string letter = line->Word().substr(0, 1);
  ReadStart(line, "DRB", &border->startX, &border->startY);
  // As in Border, the old record may be freed by SetBorder, so it stops being current first. A
  // wrong letter leaves no current record.
  load.border = nullptr;
  for (const Return& r : kReturns) {
    if (letter[0] != r.letter) continue;
    border->x = r.dx;
    border->y = r.dy;
    border->facing = r.facing;
    // release() hands the new record to the map in the same step that makes it current. If no
    // letter matches, the unique_ptr frees it on return.
    load.map->SetBorder(r.side, load.border = border.release());
    return 1;
  }
  PrintLine("ERROR (LoadCreateMapMS, DRB): Invalid border %s", letter.c_str());
  return 1;
}

int EncounterRoom(MapSetLoad& load) {
  // Or-ed in, so flags already set on the map remain.
  load.map->flags |= kMapLockedView | kMapEncounterRoom;
  return 1;
}

int FirstPerson(MapSetLoad& load) {
  load.map->displayMode = kDisplayFirstPerson;
  return 1;
}

int AltStart(MapSetLoad& load) {
  CLineScan* line = load.line;
  long facing;
  // Unlike the "M:" line, a negative facing is ignored here, which leaves altFacing as it was.
  if (ReadStart(line, "ALTSTART", &load.map->altStartX, &load.map->altStartY) &&
      line->Number(&facing) && facing >= 0)
    load.map->altFacing = uint8_t(facing);
  return 1;
}

int GameData(MapSetLoad& load) {
  CLineScan* line = load.line;
  const std::string name = line->Word();
  if (!name.empty()) load.map->dataFileName = name;
  return 1;
}

// "UDB: U D" makes one record serve both directions, so the UDBMAP, UDBSTART, UDBEXIT and
// UDCBUFFERING lines after it change both. An unknown word is reported and the others still apply.
int UDBorder(MapSetLoad& load) {
  CLineScan* line = load.line;
  std::unique_ptr<CUDBorder> ud(new (std::nothrow) CUDBorder);
  if (!ud) {
    PrintLine("ERROR (LoadCreateMapMS, UDB): Could not create border object");
    return 0;
  }
  bool up = false, down = false;
  for (std::string word = line->Word(); !word.empty(); word = line->Word()) {
    if (word == "U")
      up = true;
    else if (word == "D")
      down = true;
    else
      PrintLine("ERROR (LoadCreateMapMS, UDB): Invalid UD border %s", word.c_str());
  }
  // load.ud moves to the new record before the setters free the old one, so it never points at
  // freed memory. With neither U nor D the new record is destroyed and there is no current one.
  load.ud = up || down ? ud.release() : nullptr;
  // If one old record served both directions, SetUpBorder keeps it because downBorder still holds
  // it, and SetDownBorder then frees it.
  if (up) load.map->SetUpBorder(load.ud);
  if (down) load.map->SetDownBorder(load.ud);
  return 1;
}

int UDMap(MapSetLoad& load) {
  CLineScan* line = load.line;
  if (CUDBorder* ud = CurrentUD(load, "UDBMAP")) line->Short(&ud->targetMap);
  return 1;
}

int UDStart(MapSetLoad& load) {
  CLineScan* line = load.line;
  CUDBorder* ud = CurrentUD(load, "UDBSTART");
  if (ud) ReadStart(line, "UDBSTART", &ud->startX, &ud->startY);
  return 1;
}

int UDExit(MapSetLoad& load) {
  if (CUDBorder* ud = CurrentUD(load, "UDBEXIT")) ud->exit = 1;
  return 1;
}

int UDBuffering(MapSetLoad& load) {
  if (CUDBorder* ud = CurrentUD(load, "UDCBUFFERING")) ud->buffering = 1;
  return 1;
}

// Sets direction and target on one line: "UDBG: U 12" leads up to map 12, and "UDBG: D EXIT" makes
// the way down an exit. Takes a single direction, and the new record becomes current for the UD
// entry lines that follow.
int UDShort(MapSetLoad& load) {
  CLineScan* line = load.line;
  line->SkipBlanks();
  // Taken before the direction word is read, so the error can show the whole remainder of the
  // line.
  const std::string rest = line->Rest();
  const std::string side = line->Word();
  if (side != "U" && side != "D") {
    PrintLine("ERROR (LoadCreateMapMS, UDB): Invalid UD border %s", rest.c_str());
    return 1;
  }
  std::unique_ptr<CUDBorder> ud(new (std::nothrow) CUDBorder);
  if (!ud) {
    PrintLine("ERROR (LoadCreateMapMS, UDB): Could not create border object");
    return 0;
  }
  const std::string target = line->Word().substr(0, 8);
  if (target == "EXIT")
    ud->exit = 1;
  else
    ud->targetMap = uint16_t(WordValue(target.c_str()));
  load.ud = ud.release();
  if (side == "U")
    load.map->SetUpBorder(load.ud);
  else
    load.map->SetDownBorder(load.ud);
  return 1;
}

// Lays a second grid over the map's own, cell by cell, skipping the template's zero cells: over
// map cells 4 5 6, a template of 0 9 0 gives 4 9 6. Failures are reported but return 1, so the map
// loads without the template.
int Template(MapSetLoad& load) {
  CLineScan* line = load.line;
  const std::string name = line->Word();
  if (name.empty()) {
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Missing file param");
    return 1;
  }
  std::string path;
  std::unique_ptr<CBArray> overlay = LoadDataGrid(load, name, &path);
  if (!overlay) {
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Could not load %s", name.c_str());
    return 1;
  }
  int w, h, cs, mapW, mapH, mapCS;
  overlay->GetDims(&w, &h, &cs);
  load.map->grid->GetDims(&mapW, &mapH, &mapCS);
  // The copy below gets only a pointer to the overlay's cells, without its size, so width, height
  // and cell size must all match beforehand.
  if (w != mapW || h != mapH || cs != mapCS) {
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Template dims %d %d %d do not match %d %d %d", w,
              h, cs, mapW, mapH, mapCS);
    return 1;
  }
  const uint16_t none = 0;  // tile 0 lets the map show through
  if (!load.map->grid->CopyFromBufferTransparent(overlay->GetFirstField(), &none))
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Can't apply transparency map %s", name.c_str());
  return 1;
}

using enum KeywordReads;

// The line that opens a map's section.
constexpr KeywordWord kMapLine{"M:", KeywordReads::kLine};

// The lines of a map's section, from its "M:" line to the next.
constexpr KeywordRule<MapSetLoad> kSectionRules[] = {
    {"B:", kLine, Border},
    {"BSTART:", kLine, BorderStart},
    {"BMESSAGE:", kLine, BorderMessage},
    {"BCSHIFT:", kLine, BorderShift},
    {"DOTRIGGERS", kNothing, DoTriggers},
    {"CRFIRSTTURN", kNothing, CrFirstTurn},
    {"DRB:", kLine, ReturnBorder},
    {"DR", kNothing, EncounterRoom},
    {"FP", kNothing, FirstPerson},
    {"ALTSTART:", kLine, AltStart},
    {"GAMEDAT:", kLine, GameData},
    {"UDB:", kLine, UDBorder},
    {"UDBMAP:", kLine, UDMap},
    {"UDBSTART:", kLine, UDStart},
    {"UDBEXIT", kNothing, UDExit},
    {"UDCBUFFERING", kNothing, UDBuffering},
    {"UDBG:", kLine, UDShort},
    {"TEMPLATE:", kLine, Template},
};

}  // namespace

// Reads MAPSET.dat up to the end of the wanted map's section and hands the map over through out.
// On every 0 return out is untouched, and the half-built map is freed along with the border
// records attached to it.
int LoadCreateMapMS(std::unique_ptr<CTileMap>* out, int scenarioID, uint16_t mapID) {
  if (!out) return 0;
  const std::string path = GetScenarioDir(scenarioID) + "\\MAPSET.dat";
  FilePtr file(AOpenFile(path.c_str(), "r"));
  if (!file) {
    DBGMessage("WARNING: Could not open file: %s", path.c_str());
    return 0;
  }
  std::unique_ptr<CTileMap> map(new (std::nothrow) CTileMap);
  if (!map) {
    PrintLine("ERROR (LoadCreateMapMS): Could not create map object");
    return 0;
  }
  map->mapID = mapID;
  if (!map->CreateArray()) {
    PrintLine("ERROR (LoadCreateMapMS): Could not create array object");
    return 0;
  }
  MapSetLoad load(map.get(), scenarioID);
  // sections records that any "M:" line was seen, found that this map's own was opened. A file
  // that lists only other maps therefore gives no warning and goes on to the grid named by the ID.
  bool found = false, sections = false;
  std::string text;
  while (ReadFileLine(file.get(), &text)) {
    CLineScan line(text);
    const std::string keyword = line.Word();
    if (keyword == kMapLine.keyword) {
      sections = true;
      // The next "M:" line ends the section, so only the first section with this ID is used. Until
      // one is found, lines under other maps are skipped.
      if (found) break;
      const int opened = OpenSection(load, &line);
      if (opened < 0) return 0;
      found = opened == 1;
    } else if (found) {
      // Points at a variable local to this pass of the loop, so handlers may use it only during
      // the call below.
      load.line = &line;
      if (!HandleKeyword(kSectionRules, keyword.c_str(), load)) return 0;
    }
  }
  // Every map of an empty or damaged file would play on the defaults unnoticed: said on screen,
  // as for the rule files.
  if (!sections) PrintLine("WARNING: Nothing usable in file: %s", path.c_str());
  if (!found) {
    // A map without a section still loads if the folder has a grid named after its ID, such as
    // 12.map for map 12; everything else keeps its defaults.
    const std::string gridPath = GetScenarioDir(scenarioID) + "\\" + std::to_string(mapID) + ".map";
    map->grid = LoadMapGrid(gridPath);
    if (!map->grid) {
      PrintLine("ERROR (LoadCreateMapMS): Could not load %s", gridPath.c_str());
      return 0;
    }
  }
  *out = std::move(map);
  return 1;
}

// Counts the distinct IDs found in MAPSET.dat and among the folder's grid files. The set counts a
// map once when it has both a section and a grid named by its ID. A missing file or folder just
// adds nothing.
size_t CountScenarioMaps(int scenarioID) {
  std::set<uint32_t> ids;
  const std::string folder = GetScenarioDir(scenarioID);
  if (FilePtr file{AOpenFile((folder + "\\MAPSET.dat").c_str(), "r")}) {
    std::string text;
    while (ReadFileLine(file.get(), &text)) {
      CLineScan line(text);
      uint16_t id;
      if (line.Word() == kMapLine.keyword && line.Short(&id)) ids.insert(id);
    }
  }
  CDirIterator dir;
  if (dir.Open(folder.c_str())) {
    while (const char* name = dir.NextFile()) {
      // A bare grid is named as a save names a map's grid.
      SaveFile kind;
      uint32_t id = 0;
      // The file name yields a 32-bit number, but map IDs have 16 bits, so a grid named with a
      // larger number is no map.
      if (ClassifySaveFileName(name, &kind, &id) && kind == SaveFile::kGrid && id <= UINT16_MAX)
        ids.insert(id);
    }
  }
  return ids.size();
}

// Works out the size of a map's data grid from its file's stated dimensions, without loading the
// cells. The name is chosen as in LoadCreateMapMS: from the first section with this ID, else the
// ID itself. Saved grids are not looked at.
uint64_t ScenarioMapGridBytes(int scenarioID, uint16_t mapID) {
  const std::string folder = GetScenarioDir(scenarioID);
  std::string name = std::to_string(mapID);
  if (FilePtr file{AOpenFile((folder + "\\MAPSET.dat").c_str(), "r")}) {
    std::string text;
    while (ReadFileLine(file.get(), &text)) {
      CLineScan line(text);
      uint16_t id;
      if (line.Word() == kMapLine.keyword && line.Short(&id) && id == mapID) {
        name = SectionGridName(&line, id);
        break;
      }
    }
  }
  uint64_t width = 0, height = 0, cellSize = 0;
  // 0 stands for a name that leaves the folder, a file whose sizes can't be read, or cells that
  // are not 16-bit tile IDs.
  if (!StaysInsideFolder(name.c_str()) ||
      !ReadGridFileSizes((folder + "\\" + name + ".map").c_str(), &width, &height, &cellSize) ||
      cellSize != sizeof(uint16_t))
    return 0;
  return GridFileBytes(int64_t(width), int64_t(height), int64_t(cellSize));
}

// Built from the same table the loader dispatches on, so a rule added there appears here too. "M:"
// is added by hand because LoadCreateMapMS handles it outside the table.
std::vector<KeywordWord> MapSetFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kMapLine}, kSectionRules);
}
