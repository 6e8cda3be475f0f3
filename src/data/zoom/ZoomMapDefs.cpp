/*
 * Loads the definitions that choose a zoom map and finds the one that fits an encounter. DEFS:
 * makes the list, each E: adds a definition to it, and the keywords after that fill the latest one
 * through ZoomDefLoad. FindZoomMapDef goes through the list in slot order and takes the first
 * definition whose conditions all hold, so the order in the file decides between several that fit.
 */
#include "data/zoom/ZoomMapDefs.h"

#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/rules/Dice.h"
#include "display/Tile.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// One keyword a line, its value on the line after it; a value that is missing fails the read.
struct ZoomDefLoad {
  CDataFileReader& reader;
  std::unique_ptr<CZoomMapDefList> list = nullptr;
  CZoomMapDef* entry = nullptr;  // owned by the list
};

CLineScan RestOfLine(ZoomDefLoad& l) { return CLineScan::FromFile(l.reader.GetFile()); }

// A keyword before the first E: is passed over.
int NoEntry() {
  // The 1 lets the load go on after the message.
  PrintLine("ERROR (LoadZoomMapDefs): Entry object has not been defined");
  return 1;
}

int ReadDefs(ZoomDefLoad& l) {
  // A second list would drop the first with every entry read into it.
  if (l.list) {
    PrintLine("ERROR (LoadZoomMapDefs): Main object already defined");
    return 0;
  }
  int count = 0;
  if (!RestOfLine(l).Int(&count)) return 0;
  std::unique_ptr<CZoomMapDefList> list(new (std::nothrow) CZoomMapDefList);
  if (!list || !list->Init(BoundListSize(count))) return 0;
  l.list = std::move(list);
  return 1;
}

int ReadEntry(ZoomDefLoad& l) {
  if (!l.list) {
    PrintLine("ERROR (LoadZoomMapDefs): Main object has not been defined");
    // An E: before DEFS: is reported and passed over, and the keywords after it then end in
    // NoEntry.
    return 1;
  }
  std::unique_ptr<CZoomMapDef> entry(new (std::nothrow) CZoomMapDef);
  // An entry beyond the size given by DEFS: fails the whole load.
  if (!entry || !l.list->AddToFreeSlot(nullptr, entry.get())) return 0;
  l.entry = entry.release();
  return 1;
}

// "%hu", the field's low bits kept.
template <auto Field>
int ReadNumber(ZoomDefLoad& l) {
  if (!l.entry) return NoEntry();
  // The field is a template argument, so one function serves all the number keywords in the table.
  // Unlike a keyword without an entry, a missing number stops the load.
  return RestOfLine(l).Short(&(l.entry->*Field)) ? 1 : 0;
}

template <auto Field>
int ReadTerrain(ZoomDefLoad& l) {
  if (!l.entry) return NoEntry();
  std::string word;
  if (!RestOfLine(l).Word(&word)) return 0;
  l.entry->*Field = ParseTerrainType(word.c_str());
  return 1;
}

int ReadEBMCol(ZoomDefLoad& l) {
  if (!l.entry) return NoEntry();
  l.entry->flags |= kZoomDefEBMCol;
  return 1;
}

using Def = CZoomMapDef;
constexpr KeywordReads kLine = KeywordReads::kLine;

const KeywordRule<ZoomDefLoad> kZoomDefRules[] = {
    {"DEFS:", kLine, ReadDefs},
    {"E:", KeywordReads::kNothing, ReadEntry},
    {"PTERRAIN:", kLine, ReadTerrain<&Def::PTERRAIN>},
    {"ETERRAIN:", kLine, ReadTerrain<&Def::ETERRAIN>},
    {"PTILE:", kLine, ReadNumber<&Def::PTILE>},
    {"ETILE:", kLine, ReadNumber<&Def::ETILE>},
    {"TTILE:", kLine, ReadNumber<&Def::TTILE>},
    {"EDEF:", kLine, ReadNumber<&Def::EDEF>},
    {"VTYPE:", kLine, ReadNumber<&Def::VTYPE>},
    {"ETYPE:", kLine, ReadNumber<&Def::ETYPE>},
    {"EBMCOL", KeywordReads::kNothing, ReadEBMCol},
    {"RANDOM:", kLine, ReadNumber<&Def::RANDOM>},
    {"MAP:", kLine, ReadNumber<&Def::MAP>},
    {"DEDEF:", kLine, ReadNumber<&Def::DEDEF>},
};

// A condition of 0 accepts any value, while a condition of 3 accepts only 3. A definition with no
// conditions therefore fits every encounter and hides those after it.
bool Matches(uint16_t condition, uint16_t value) { return !condition || condition == value; }

}  // namespace

std::unique_ptr<CZoomMapDefList> LoadZoomMapDefs(int scenarioID, int fileNumber) {
  const std::string path =
      GetScenarioDir(scenarioID) + "\\zoommapdef" + std::to_string(fileNumber) + ".dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return nullptr;
  }
  ZoomDefLoad load{reader};
  if (!ReadKeywordLines(reader, kZoomDefRules, load)) return nullptr;
  // Null too when the file has no DEFS: line. The move is spelled out because a member of a local
  // is not moved by itself on return.
  return std::move(load.list);
}

CZoomMapDef* FindZoomMapDef(const CZoomMapDefList& list, const ZoomEncounter& encounter) {
  for (int slot = 0; slot < list.GetSize(); ++slot) {
    CZoomMapDef* def = list.GetAt(slot);
    if (!def || !Matches(def->PTERRAIN, encounter.partyTerrain) ||
        !Matches(def->ETERRAIN, encounter.enemyTerrain) ||
        !Matches(def->PTILE, encounter.partyTile) || !Matches(def->ETILE, encounter.enemyTile) ||
        !Matches(def->TTILE, encounter.targetTile) || !Matches(def->EDEF, encounter.enemyDef) ||
        !Matches(def->VTYPE, encounter.vehicleType) || !Matches(def->ETYPE, encounter.enemyType))
      continue;
    // Without the flag the definition fits blocked and unblocked enemies alike.
    if ((def->flags & kZoomDefEBMCol) && !encounter.enemyBlocked) continue;
    // Rolled last, so only for definitions that fit otherwise, and anew for each. Two fitting ones
    // with RANDOM 50 followed by one without are chosen 50, 25 and 25 percent of the time, so
    // repeated calls may differ.
    if (def->RANDOM && !PercentChance(def->RANDOM)) continue;
    return def;
  }
  return nullptr;
}

std::vector<KeywordWord> ZoomMapDefFileKeywords() { return KeywordWordsOf(kZoomDefRules); }
