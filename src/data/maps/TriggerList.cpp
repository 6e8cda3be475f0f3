// Trigger list files: LIST: sizes the list, each T: starts a trigger that the lines after it
// fill (cells, flags, its internal script), ZLIST: and ZONE: add zones, END ends the list.
#include "data/maps/TriggerList.h"
#include "data/maps/TriggerListRoom.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/maps/QMap.h"
#include "display/Tile.h"
#include "framework/DataFileReader.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

constexpr int kMaxTriggerID = 65535;

struct TriggerLoad {
  CDataFileReader& reader;
  int scenario;
  CQMap* qmap;
  bool wantsZones;
  std::unique_ptr<CTriggerList> list;
  std::unique_ptr<CTriggerZoneList> zones;
  CTrigger* trigger = nullptr;  // the one of the last T: line, owned by the list
  uint16_t triggerId = 0;
  int nextAutoID = 1;
  bool roomOnly = false;  // the list made, none of its triggers

  FILE* File() const { return reader.GetFile(); }
  CLineScan Line() const { return CLineScan::FromFile(File()); }
};

int Refuse(const char* text) {
  PrintLine("ERROR (Trigger loader): %s", text);
  return 1;
}

int Fail(const char* text) {
  PrintLine("ERROR (Trigger loader): %s", text);
  return 0;
}

// A second LIST: starts the list again.
int ReadList(TriggerLoad& l) {
  int count = 0;
  l.trigger = nullptr;
  l.list.reset(new (std::nothrow) CTriggerList);
  if (!FReadLISTSize(l.File(), &count) || !l.list || !l.list->Init(count, 0))
    return Fail("Could not create trigger list");
  return 1;
}

// "T: <id> <external script id> <once>", missing numbers 0; id 0 takes the next automatic id.
int ReadTrigger(TriggerLoad& l) {
  if (!l.list) return Refuse("List not created");
  uint16_t given = 0, scriptId = 0, once = 0;
  CLineScan line = l.Line();
  line.Short(&given);
  line.Short(&scriptId);
  line.Short(&once);
  l.trigger = nullptr;
  const int id = given ? given : l.nextAutoID;
  // An AUTOID: past the last id refuses every automatic id; counting on from it would overflow.
  if (!given && l.nextAutoID <= kMaxTriggerID) ++l.nextAutoID;
  if (given && given >= l.nextAutoID) l.nextAutoID = given + 1;
  // An id that no lookup can find would leave its cells firing nothing, or another trigger.
  if (id < 1 || id > kMaxTriggerID) {
    PrintLine("ERROR (Trigger loader): Invalid trigger ID %d", id);
    return 1;
  }
  if (l.list->GetByID(uint16_t(id))) {
    PrintLine("ERROR (Trigger loader): Trigger ID %d already defined", id);
    return 1;
  }
  std::unique_ptr<CTrigger> trigger(new (std::nothrow) CTrigger);
  if (trigger) {
    if (once) trigger->flags |= kTriggerOnce;
    if (scriptId) {
      trigger->script.reset(LoadScriptByID(l.scenario, scriptId));
      if (!trigger->script)
        PrintLine("ERROR (Trigger loader): Could not load external script %d (trigger %d)",
                  scriptId, id);
    }
  }
  if (!trigger || !l.list->AppendIDSlot(uint16_t(id), trigger.get())) {
    PrintLine("ERROR (Trigger loader): Could not add trigger ID %d", id);
    return 0;
  }
  l.trigger = trigger.release();
  l.triggerId = uint16_t(id);
  return 1;
}

// "P: x y [x2 [y2]]": one cell, a run of a row or a rectangle.
int ReadPosition(TriggerLoad& l) {
  int values[4] = {-1, -1, -1, -1};
  int count = 0;
  CLineScan line = l.Line();
  while (count < 4 && line.Int(&values[count])) ++count;
  if (count < 2) {
    PrintLine("ERROR (Trigger loader): Must provide x,y pair (trigger %d)", l.triggerId);
  } else if (!l.qmap) {
    Refuse("Invalid quality map preventing setting position");
  } else if (!l.qmap->SetTriggerID(l.triggerId, values[0], values[1], values[2], values[3])) {
    PrintLine("ERROR (Trigger loader): Failed to set triggers into qmap (trigger %d)", l.triggerId);
  }
  return 1;
}

// Whether a line that begins with the token belongs to the list rather than to a script.
bool BeginsListLine(const char* token);

// From just after "SCRIPT:": the position past the line of the script's END, or -1 when the
// script has none: the file ends first, or a line of the list comes first (a script passes
// such lines over, so without its END it would take the triggers after it into its lines).
// Reads as the script loader does: a line's first token counts, block comments are passed
// over. The file is left where it was.
long FindScriptEnd(FILE* file) {
  const long start = std::ftell(file);
  if (start < 0) return -1;
  char token[kTokenBufferSize];
  long end = -1;
  bool inBlock = false;
  FSkipLine(file);  // the line count
  while (FReadToken(file, token, sizeof token)) {
    if (inBlock) {
      inBlock = std::strcmp(token, "*/") != 0;
    } else if (std::strcmp(token, "/*") == 0) {
      inBlock = true;
    } else if (std::strcmp(token, "END") == 0) {
      FSkipLine(file);
      end = std::ftell(file);
      break;
    } else if (BeginsListLine(token)) {
      break;
    }
    FSkipLine(file);
  }
  std::fseek(file, start, SEEK_SET);
  return end;
}

// The current trigger's internal script. Whatever becomes of it, reading goes on past the
// script's END, never inside its lines.
int ReadScript(TriggerLoad& l) {
  FILE* file = l.File();
  const long end = FindScriptEnd(file);
  if (l.roomOnly) {
    // Passed over whole: a line of it is none of the list's.
  } else if (!l.trigger) {
    Refuse("Trigger not created");
  } else if (end < 0) {
    PrintLine("ERROR (Trigger loader): Internal script without END (trigger %d)", l.triggerId);
  } else if (ScriptPtr script{LoadScriptOpenFile(file, l.scenario)}) {
    l.trigger->script = std::move(script);  // frees one given before
    l.reader.SkipLine();
    return 1;
  } else {
    PrintLine("ERROR (Trigger loader): Could not load internal script (trigger %d)", l.triggerId);
  }
  if (end >= 0) {
    std::fseek(file, end, SEEK_SET);
  } else {
    l.reader.SkipLine();
  }
  return 1;
}

template <uint8_t CTrigger::*Field, uint8_t Bits>
int SetFlags(TriggerLoad& l) {
  l.trigger->*Field |= Bits;
  return 1;
}

// "%hu" into a byte field: the low byte kept.
template <uint8_t CTrigger::*Field>
int ReadByte(TriggerLoad& l) {
  CLineScan line = l.Line();
  line.Short(&(l.trigger->*Field));
  return 1;
}

// A terrain type word or number.
template <uint16_t CTrigger::*Field>
int ReadTerrain(TriggerLoad& l) {
  CLineScan line = l.Line();
  const std::string word = line.Word();
  if (!word.empty()) l.trigger->*Field = ParseTerrainType(word.c_str());
  return 1;
}

int ReadZoneList(TriggerLoad& l) {
  if (!l.wantsZones) return Refuse("Missing zone trigger param");
  int count = 0;
  l.zones.reset(new (std::nothrow) CTriggerZoneList);
  if (!FReadLISTSize(l.File(), &count) || !l.zones || !l.zones->Init(count))
    return Fail("Could not create zone list");
  return 1;
}

// "ZONE: x1 y1 x2 y2" or "ZONE: ALL" for the whole map.
int ReadZone(TriggerLoad& l) {
  if (!l.zones) return Refuse("Zone list not created");
  if (!l.trigger) return Refuse("Trigger not created");
  int values[4] = {0, 0, 0, 0};
  CLineScan line = l.Line();
  if (line.TakeWord("ALL")) {
    if (!l.qmap) return Refuse("Invalid quality map preventing setting position");
    int16_t width = 0, height = 0;
    l.qmap->GetSize(&width, &height);
    values[2] = width - 1;
    values[3] = height - 1;
  } else if (!(line.Int(&values[0]) && line.Int(&values[1]) && line.Int(&values[2]) &&
               line.Int(&values[3]))) {
    PrintLine("ERROR (Trigger loader): Missing params (trigger %d)", l.triggerId);
    return 1;
  }
  std::unique_ptr<CTriggerZone> zone(new (std::nothrow) CTriggerZone);
  if (!zone || !l.zones->AddToFreeSlot(nullptr, zone.get())) {
    PrintLine("ERROR (Trigger loader): Could not add zone (trigger %d)", l.triggerId);
    return 0;
  }
  zone->x1 = int16_t(values[0]);
  zone->y1 = int16_t(values[1]);
  zone->x2 = int16_t(values[2]);
  zone->y2 = int16_t(values[3]);
  zone->triggerId = l.triggerId;
  zone.release();
  return 1;
}

int ReadAutoID(TriggerLoad& l) {
  CLineScan line = l.Line();
  line.Int(&l.nextAutoID);
  return 1;
}

// One level deep, inside the scenario folder; a name that would leave it does not open.
int ReadInclude(TriggerLoad& l) {
  CLineScan line = l.Line();
  const std::string name = line.Word();
  l.reader.SkipLine();
  l.reader.IncludeInFolder(GetScenarioDir(l.scenario).c_str(), name.c_str());
  return 1;
}

enum class Needs : unsigned char { kNothing, kTrigger };

using KeywordReads::kBlock;  // the handler leaves the reader at the start of a line
using KeywordReads::kLine;
using KeywordReads::kNothing;
using TriggerRule = KeywordRuleWith<TriggerLoad, Needs>;

const TriggerRule kTriggerRules[] = {
    {"LIST:", kLine, Needs::kNothing, ReadList},
    {"T:", kLine, Needs::kNothing, ReadTrigger},
    {"P:", kLine, Needs::kTrigger, ReadPosition},
    {"SCRIPT:", kBlock, Needs::kNothing, ReadScript},
    {"ONCE", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags, kTriggerOnce>},
    {"REMOVE", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags, kTriggerRemove>},
    {"NOINCAP", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags, kTriggerNoIncap>},
    {"MOVEONLY", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags, kTriggerMoveOnly>},
    {"IMMEDIATE", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags, kTriggerImmediate>},
    {"NODARK", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags2, kTriggerNoDark>},
    {"DONE", kNothing, Needs::kTrigger, SetFlags<&CTrigger::flags, kTriggerOnce | kTriggerDone>},
    {"REDRAW:", kLine, Needs::kTrigger, ReadByte<&CTrigger::redraw>},
    {"SFLAG:", kLine, Needs::kTrigger, ReadByte<&CTrigger::scriptFlag>},
    {"TCAP:", kLine, Needs::kTrigger, ReadTerrain<&CTrigger::terrainCap>},
    {"NPCTERRAIN:", kLine, Needs::kTrigger, ReadTerrain<&CTrigger::creatureTerrain>},
    {"ZLIST:", kLine, Needs::kNothing, ReadZoneList},
    {"ZONE:", kLine, Needs::kNothing, ReadZone},  // the zone list is looked at first
    {"AUTOID:", kLine, Needs::kNothing, ReadAutoID},
    {"INCLUDE:", kBlock, Needs::kNothing, ReadInclude},
};

bool BeginsListLine(const char* token) {
  // A script may include files as the list does.
  const TriggerRule* rule = FindKeywordRule<TriggerLoad, Needs>(kTriggerRules, token);
  return rule && std::strcmp(rule->keyword, "INCLUDE:") != 0;
}

// What a list read for its room alone reads: what makes the list, and what holds lines that
// are not the list's.
bool ReadForRoom(const TriggerRule& rule) {
  return rule.handle == ReadList || rule.handle == ReadInclude || rule.handle == ReadScript;
}

// To END or the end of the file; 0 when a keyword fails the load.
int ReadTriggerLines(TriggerLoad& load) {
  while (const char* token = load.reader.NextToken()) {
    if (std::strcmp(token, "END") == 0) return 1;
    const TriggerRule* rule = FindKeywordRule<TriggerLoad, Needs>(kTriggerRules, token);
    if (rule && load.roomOnly && !ReadForRoom(*rule)) rule = nullptr;
    if (rule && rule->extra == Needs::kTrigger && !load.trigger) {
      Refuse("Trigger not created");
    } else if (rule && !rule->handle(load)) {
      return 0;
    }
    if (!rule || rule->reads != kBlock) load.reader.SkipLine();
  }
  return 1;
}

}  // namespace

std::unique_ptr<CTriggerList> LoadTriggerList(const char* path, int scenario, CQMap* qmap,
                                              std::unique_ptr<CTriggerZoneList>* zones) {
  CDataFileReader reader;
  if (!reader.Open(path)) {
    PrintLine("ERROR (Trigger loader): Could not open file \"%s\"", path ? path : "");
    return nullptr;
  }
  TriggerLoad load{reader, scenario, qmap, zones != nullptr, nullptr, nullptr};
  if (!ReadTriggerLines(load)) return nullptr;
  // Zones fire triggers of the list: without one they are none.
  if (zones && load.zones && load.list) *zones = std::move(load.zones);
  return std::move(load.list);
}

std::string TriggerListPath(int scenario, uint16_t listNumber) {
  return GetScenarioDir(scenario) + "\\triglist" + std::to_string(listNumber) + ".dat";
}

std::unique_ptr<CTriggerList> LoadTriggerListByID(int scenario, uint16_t listNumber, CQMap* qmap,
                                                  std::unique_ptr<CTriggerZoneList>* zones) {
  return LoadTriggerList(TriggerListPath(scenario, listNumber).c_str(), scenario, qmap, zones);
}

bool ReadTriggerListRoom(int scenario, uint16_t listNumber, int* room) {
  CDataFileReader reader;
  if (!reader.Open(TriggerListPath(scenario, listNumber).c_str())) return false;
  TriggerLoad load{reader, scenario, nullptr, false, nullptr, nullptr};
  load.roomOnly = true;
  if (!ReadTriggerLines(load) || !load.list) return false;
  *room = load.list->GetCapacity();
  return true;
}

std::vector<KeywordWord> TriggerListFileKeywords() { return KeywordWordsOf(kTriggerRules); }
