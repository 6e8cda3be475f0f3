// DATA<n>\MAPSET.dat: one section per map, from its "M:" line to the next,
// read line by line; each line's first word is its keyword. There is no
// comment syntax: a line whose keyword means nothing here is passed over.
#include <algorithm>
#include <new>
#include <string>

#include "display/MapSet.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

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
  if (line->Short(&border->targetMap) && line->Short(&border->x) && line->Short(&border->y) &&
      withFacing && line->Short(&facing))
    border->facing = uint8_t(facing);
}

// The section of one map being read into its record.
class MapSetReader {
 public:
  MapSetReader(CTileMap* map, int scenarioID)
      : map_(map), scenarioID_(scenarioID), dataDir_(GetScenarioDir(scenarioID)) {}

  // An "M:" line: 1 when it opens the map's section, 0 for another map's,
  // -1 when the section's grid does not load.
  int OpenSection(CLineScan* line);
  // A line inside the section; false when the load fails.
  bool ReadLine(const std::string& keyword, CLineScan* line);

 private:
  using Handler = bool (MapSetReader::*)(CLineScan*);
  struct Keyword {
    const char* word;
    Handler handler;
  };
  static const Keyword kKeywords[];

  bool Border(CLineScan* line);
  bool BorderStart(CLineScan* line);
  bool BorderMessage(CLineScan* line);
  bool BorderShift(CLineScan* line);
  bool DoTriggers(CLineScan* line);
  bool CrFirstTurn(CLineScan* line);
  bool ReturnBorder(CLineScan* line);
  bool EncounterRoom(CLineScan* line);
  bool FirstPerson(CLineScan* line);
  bool AltStart(CLineScan* line);
  bool GameData(CLineScan* line);
  bool UDBorder(CLineScan* line);
  bool UDMap(CLineScan* line);
  bool UDStart(CLineScan* line);
  bool UDExit(CLineScan* line);
  bool UDBuffering(CLineScan* line);
  bool UDShort(CLineScan* line);
  bool Template(CLineScan* line);

  // The current record for a line that sets one of its entries; null, with
  // the line's error, when there is none.
  CMapBorder* CurrentBorder(const char* keyword);
  CUDBorder* CurrentUD(const char* keyword);
  // DATA<n>\<name>.map; null for a name that would leave the folder.
  std::unique_ptr<CBArray> LoadDataGrid(const std::string& name, std::string* path);

  CTileMap* map_;
  int scenarioID_;
  std::string dataDir_;
  // The records the entry lines apply to. Never one the map has freed:
  // a record attached to no side is discarded and stops being current.
  CMapBorder* border_ = nullptr;
  CUDBorder* ud_ = nullptr;
};

const MapSetReader::Keyword MapSetReader::kKeywords[] = {
    {"B:", &MapSetReader::Border},
    {"BSTART:", &MapSetReader::BorderStart},
    {"BMESSAGE:", &MapSetReader::BorderMessage},
    {"BCSHIFT:", &MapSetReader::BorderShift},
    {"DOTRIGGERS", &MapSetReader::DoTriggers},
    {"CRFIRSTTURN", &MapSetReader::CrFirstTurn},
    {"DRB:", &MapSetReader::ReturnBorder},
    {"DR", &MapSetReader::EncounterRoom},
    {"FP", &MapSetReader::FirstPerson},
    {"ALTSTART:", &MapSetReader::AltStart},
    {"GAMEDAT:", &MapSetReader::GameData},
    {"UDB:", &MapSetReader::UDBorder},
    {"UDBMAP:", &MapSetReader::UDMap},
    {"UDBSTART:", &MapSetReader::UDStart},
    {"UDBEXIT", &MapSetReader::UDExit},
    {"UDCBUFFERING", &MapSetReader::UDBuffering},
    {"UDBG:", &MapSetReader::UDShort},
    {"TEMPLATE:", &MapSetReader::Template},
};

std::unique_ptr<CBArray> MapSetReader::LoadDataGrid(const std::string& name, std::string* path) {
  *path = dataDir_ + "\\" + name + ".map";
  return StaysInsideFolder(name.c_str()) ? LoadMapGrid(*path) : nullptr;
}

int MapSetReader::OpenSection(CLineScan* line) {
  uint16_t id;
  if (!line->Short(&id)) {
    PrintLine("ERROR (LoadCreateMapMS, M): Missing map ID");
    return 0;
  }
  if (id != map_->mapID) return 0;
  std::string name = line->Word(";");
  if (name.empty()) name = std::to_string(id);
  line->SkipBlanks();
  if (line->Peek() == ';') {
    line->Advance();
    long facing;
    if (line->Short(&map_->startX) && line->Short(&map_->startY) && line->Number(&facing))
      map_->startFacing = uint8_t(facing);
  }
  std::string path;
  map_->grid = LoadMapGrid(GetSaveMapPath(scenarioID_, id));
  if (!map_->grid) map_->grid = LoadDataGrid(name, &path);
  if (!map_->grid) {
    PrintLine("ERROR (LoadCreateMapMS, M): Could not load %s", path.c_str());
    return -1;
  }
  return 1;
}

bool MapSetReader::ReadLine(const std::string& keyword, CLineScan* line) {
  for (const Keyword& k : kKeywords)
    if (keyword == k.word) return (this->*k.handler)(line);
  return true;
}

CMapBorder* MapSetReader::CurrentBorder(const char* keyword) {
  if (!border_)
    PrintLine("ERROR (LoadCreateMapMS, %s): Can't set border entry; border not defined", keyword);
  return border_;
}

CUDBorder* MapSetReader::CurrentUD(const char* keyword) {
  if (!ud_)
    PrintLine("ERROR (LoadCreateMapMS, %s): Can't set UD border entry; border not defined",
              keyword);
  return ud_;
}

bool MapSetReader::Border(CLineScan* line) {
  std::unique_ptr<CMapBorder> border(new (std::nothrow) CMapBorder);
  if (!border) {
    PrintLine("ERROR (LoadCreateMapMS, B): Could not create border object");
    return false;
  }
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
    line->SkipPast(';');
    const std::string link = line->Word(";");
    if (!link.empty()) {
      border->startX = map_->startX;
      border->startY = map_->startY;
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
  border_ = nullptr;
  for (int side = 0; side < kSideCount; ++side)
    if (sides[side]) map_->SetBorder(side, border_ = border.get());
  if (border_) border.release();
  return true;
}

bool MapSetReader::BorderStart(CLineScan* line) {
  CMapBorder* border = CurrentBorder("BSTART");
  if (border && line->Short(&border->startX)) line->Short(&border->startY);
  return true;
}

bool MapSetReader::BorderMessage(CLineScan* line) {
  CMapBorder* border = CurrentBorder("BMESSAGE");
  if (!border) return true;
  std::string text;
  line->Quoted(&text);
  border->message = text == "<NULL>" ? std::string() : text;
  return true;
}

bool MapSetReader::BorderShift(CLineScan* line) {
  const bool all = line->TakeWord("ALL");
  uint16_t shift;
  if (!line->Short(&shift)) {
    PrintLine(all ? "ERROR (LoadCreateMapMS, BCSHIFT ALL): Missing parameter"
                  : "ERROR (LoadCreateMapMS, BCSHIFT): Missing parameter");
    return true;
  }
  if (all) {
    map_->defaultBorderShift = uint8_t(shift);
  } else if (CMapBorder* border = CurrentBorder("BCSHIFT")) {
    border->shift = uint8_t(shift);
  }
  return true;
}

bool MapSetReader::DoTriggers(CLineScan*) {
  if (CMapBorder* border = CurrentBorder("DOTRIGGERS")) border->flags |= kBorderDoTriggers;
  return true;
}

bool MapSetReader::CrFirstTurn(CLineScan*) {
  if (CMapBorder* border = CurrentBorder("CRFIRSTTURN")) border->flags |= kBorderCrFirstTurn;
  return true;
}

bool MapSetReader::ReturnBorder(CLineScan* line) {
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
    return false;
  }
  border->linkType = kBorderExit;
  border->flags = kBorderDoTriggers;
  const std::string letter = line->Word().substr(0, 1);
  if (line->Short(&border->startX)) line->Short(&border->startY);
  border_ = nullptr;
  for (const Return& r : kReturns) {
    if (letter[0] != r.letter) continue;
    border->x = r.dx;
    border->y = r.dy;
    border->facing = r.facing;
    map_->SetBorder(r.side, border_ = border.release());
    return true;
  }
  PrintLine("ERROR (LoadCreateMapMS, DRB): Invalid border %s", letter.c_str());
  return true;
}

bool MapSetReader::EncounterRoom(CLineScan*) {
  map_->flags |= kMapLockedView | kMapEncounterRoom;
  return true;
}

bool MapSetReader::FirstPerson(CLineScan*) {
  map_->displayMode = kDisplayFirstPerson;
  return true;
}

bool MapSetReader::AltStart(CLineScan* line) {
  long facing;
  if (line->Short(&map_->altStartX) && line->Short(&map_->altStartY) && line->Number(&facing) &&
      facing >= 0)
    map_->altFacing = uint8_t(facing);
  return true;
}

bool MapSetReader::GameData(CLineScan* line) {
  const std::string name = line->Word();
  if (!name.empty()) map_->dataFileName = name;
  return true;
}

bool MapSetReader::UDBorder(CLineScan* line) {
  std::unique_ptr<CUDBorder> ud(new (std::nothrow) CUDBorder);
  if (!ud) {
    PrintLine("ERROR (LoadCreateMapMS, UDB): Could not create border object");
    return false;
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
  ud_ = up || down ? ud.release() : nullptr;
  if (up) map_->SetUpBorder(ud_);
  if (down) map_->SetDownBorder(ud_);
  return true;
}

bool MapSetReader::UDMap(CLineScan* line) {
  if (CUDBorder* ud = CurrentUD("UDBMAP")) line->Short(&ud->targetMap);
  return true;
}

bool MapSetReader::UDStart(CLineScan* line) {
  CUDBorder* ud = CurrentUD("UDBSTART");
  if (ud && line->Short(&ud->startX)) line->Short(&ud->startY);
  return true;
}

bool MapSetReader::UDExit(CLineScan*) {
  if (CUDBorder* ud = CurrentUD("UDBEXIT")) ud->exit = 1;
  return true;
}

bool MapSetReader::UDBuffering(CLineScan*) {
  if (CUDBorder* ud = CurrentUD("UDCBUFFERING")) ud->buffering = 1;
  return true;
}

bool MapSetReader::UDShort(CLineScan* line) {
  line->SkipBlanks();
  const std::string rest = line->Rest();
  const std::string side = line->Word();
  if (side != "U" && side != "D") {
    PrintLine("ERROR (LoadCreateMapMS, UDB): Invalid UD border %s", rest.c_str());
    return true;
  }
  std::unique_ptr<CUDBorder> ud(new (std::nothrow) CUDBorder);
  if (!ud) {
    PrintLine("ERROR (LoadCreateMapMS, UDB): Could not create border object");
    return false;
  }
  const std::string target = line->Word().substr(0, 8);
  if (target == "EXIT")
    ud->exit = 1;
  else
    ud->targetMap = uint16_t(WordValue(target.c_str()));
  ud_ = ud.release();
  if (side == "U")
    map_->SetUpBorder(ud_);
  else
    map_->SetDownBorder(ud_);
  return true;
}

bool MapSetReader::Template(CLineScan* line) {
  const std::string name = line->Word();
  if (name.empty()) {
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Missing file param");
    return true;
  }
  std::string path;
  std::unique_ptr<CBArray> overlay = LoadDataGrid(name, &path);
  if (!overlay) {
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Could not load %s", name.c_str());
    return true;
  }
  int w, h, cs, mapW, mapH, mapCS;
  overlay->GetDims(&w, &h, &cs);
  map_->grid->GetDims(&mapW, &mapH, &mapCS);
  if (w != mapW || h != mapH || cs != mapCS) {
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Template dims %d %d %d do not match %d %d %d", w,
              h, cs, mapW, mapH, mapCS);
    return true;
  }
  const uint16_t none = 0;  // tile 0 lets the map show through
  if (!map_->grid->CopyFromBufferTransparent(overlay->GetFirstField(), &none))
    PrintLine("ERROR (LoadCreateMapMS, TEMPLATE): Can't apply transparency map %s", name.c_str());
  return true;
}

}  // namespace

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
  MapSetReader reader(map.get(), scenarioID);
  bool found = false;
  std::string text;
  while (ReadFileLine(file.get(), &text)) {
    CLineScan line(text);
    const std::string keyword = line.Word();
    if (keyword == "M:") {
      if (found) break;
      const int opened = reader.OpenSection(&line);
      if (opened < 0) return 0;
      found = opened == 1;
    } else if (found && !reader.ReadLine(keyword, &line)) {
      return 0;
    }
  }
  if (!found) {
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
