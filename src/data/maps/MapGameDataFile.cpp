// Map game data: one keyword line per setting, read up to the first "<kind>LIST:" header.
// Byte settings read their value as atoi does (a text that is no number gives 0); 16- and
// 32-bit ones as formatted input does (such a text leaves them as they were).
#include "data/maps/MapGameDataFile.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/LineWriter.h"
#include "data/maps/MapDataPaths.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

constexpr int kBStartBlanks = 8;  // passed over before a BSTART: text

// What every keyword handler works on. The reader and the record are references to objects of
// LoadMapGameDat, so a load must not outlive that call.
struct MapDatLoad {
  CDataFileReader& reader;
  CMapGameData& data;
  int scenario;

  // The rest of the keyword's line; null when nothing follows the keyword.
  const char* Value() const { return reader.ReadRestOfLine(); }
  CLineScan Numbers() const { return CLineScan(Value(), CLineScan::kFormatted); }
};

template <auto Field>
int ReadByte(MapDatLoad& l) {
  // A missing value leaves the field alone. Only the low byte of the number is kept, so 300 is
  // stored as 44.
  if (const char* value = l.Value()) l.data.*Field = uint8_t(ParseDecimal(value));
  return 1;
}

// A keyword of the table, or a number.
template <auto Field, int (*Parse)(const char*)>
int ReadKeywordByte(MapDatLoad& l) {
  // Only the first word of the line reaches the parser; without a value the field keeps its
  // content.
  if (const char* value = l.Value())
    l.data.*Field = uint8_t(Parse(CLineScan(value).Word().c_str()));
  return 1;
}

template <auto Field>
int ReadShort(MapDatLoad& l) {
  // The scanner writes straight into the field, which is how a text that is no number can leave
  // the default standing.
  l.Numbers().Short(&(l.data.*Field));
  return 1;
}

template <auto... Fields>
int ReadShorts(MapDatLoad& l) {
  // One scanner serves all the fields, and the comma fold runs left to right, so each number goes
  // to the next field: "EXITMAP: 12 5 9" gives exitMap 12, exitX 5 and exitY 9.
  CLineScan line = l.Numbers();
  (line.Short(&(l.data.*Fields)), ...);
  return 1;
}

int ReadEncCount(MapDatLoad& l) {
  l.Numbers().Decimal(&l.data.ENCCOUNT);
  return 1;
}

// Set by a value whose low byte is not 0, else cleared.
template <uint8_t Bit>
int ReadFlag(MapDatLoad& l) {
  const char* value = l.Value();
  // A keyword without a value neither sets nor clears the bit; it takes a number, such as
  // "INITDONE: 1" or "INITDONE: 0".
  if (!value) return 1;
  if (uint8_t(ParseDecimal(value)))
    l.data.flags |= Bit;
  else
    l.data.flags &= uint8_t(~Bit);
  return 1;
}

// For keywords whose presence alone is the setting; no line can clear such a bit again.
template <uint8_t Bit>
int SetFlag(MapDatLoad& l) {
  l.data.flags |= Bit;
  return 1;
}

// A map id, or a location type in its place.
template <auto Map, auto Type>
int ReadLink(MapDatLoad& l) {
  const char* value = l.Value();
  if (!value) return 1;
  // A word that is no number parses as 0 and so reaches the location type branch below; "UPMAP:
  // 12" stops here with upMap 12.
  if (const int map = ParseDecimal(value)) {
    l.data.*Map = uint16_t(map);
    return 1;
  }
  l.data.*Map = 0;
  l.data.*Type = uint8_t(ParseLocationType(CLineScan(value).Word().c_str()));
  return 1;
}

int ReadBStart(MapDatLoad& l) {
  const char* value = l.Value();
  if (!value) return 1;
  // Blanks beyond the limit belong to the text: after ten blanks, two are kept.
  for (int blanks = 0; blanks < kBStartBlanks && *value == ' '; ++blanks) ++value;
  // The reset frees the text of an earlier BSTART: line, so the last one in the file counts.
  l.data.BSTART.reset(AllocString(value));
  return 1;
}

// Read on at this point, one level deep, from the scenario folder; a name that would leave it
// does not open.
int ReadInclude(MapDatLoad& l) {
  const char* value = l.Value();
  // The name is copied into a string before the reader moves, so it does not depend on the line
  // still being there.
  const std::string name = CLineScan(value).Word();
  // The line is finished before the include starts, so reading resumes on the line after it. This
  // happens even without a name, because the main loop skips no line for a kBlock rule.
  l.reader.SkipLine();
  if (value) l.reader.IncludeInFolder(GetScenarioDir(l.scenario).c_str(), name.c_str());
  return 1;
}

using KeywordReads::kBlock;  // the handler leaves the reader at the start of a line
using KeywordReads::kLine;
using KeywordReads::kNothing;
using M = CMapGameData;

// Pairs each keyword with its handler and with what that handler leaves unread. Only kBlock
// changes the main loop, which skips the rest of the line for the other two kinds. EXITMAP: and
// EXITOBJ: both set exitMap, so the later line decides it. A keyword added here also shows up in
// MapDatFileKeywords, but needs its own line in WriteSettings to be saved.
const KeywordRule<MapDatLoad> kMapDatRules[] = {
    {"INITDONE:", kLine, ReadFlag<kMapInitDone>},
    {"DARK:", kLine, ReadByte<&M::DARK>},
    {"WIND:", kLine, ReadByte<&M::WIND>},
    {"FOOD:", kLine, ReadShort<&M::FOOD>},
    {"ENCTABLE:", kLine, ReadShort<&M::ENCTABLE>},
    {"EGTABLE:", kLine, ReadByte<&M::EGTABLE>},
    {"TRIGGERLIST:", kLine, ReadShort<&M::TRIGGERLIST>},
    {"STARTSCRIPT:", kLine, ReadShort<&M::STARTSCRIPT>},
    {"EXITSCRIPT:", kLine, ReadShort<&M::EXITSCRIPT>},
    {"TURNSCRIPT:", kLine, ReadShort<&M::TURNSCRIPT>},
    {"AIMOVETYPE:", kLine, ReadByte<&M::AIMOVETYPE>},
    {"AIATTACKTYPE:", kLine, ReadKeywordByte<&M::AIATTACKTYPE, ParseAIAttackType>},
    {"AIATTACKMAPVEHICLE:", kLine, ReadByte<&M::AIATTACKMAPVEHICLE>},
    {"RANGEDATTACK:", kLine, ReadByte<&M::RANGEDATTACK>},
    {"NOVM:", kLine, ReadByte<&M::NOVM>},
    {"NOVM", kNothing,
     [](MapDatLoad& l) {
       // The bare word shares its value with "NOVM: 255", so both are saved as the bare word.
       l.data.NOVM = kNOVMAlways;
       return 1;
     }},
    {"NOREPGROUP:", kLine, ReadByte<&M::NOREPGROUP>},
    {"RANGEDRETREAT", kNothing,
     [](MapDatLoad& l) {
       l.data.RANGEDRETREAT = 1;
       return 1;
     }},
    {"SECURITY:", kLine, ReadKeywordByte<&M::SECURITY, ParseSecurity>},
    {"UPMAP:", kLine, ReadLink<&M::upMap, &M::upMapType>},
    {"DOWNMAP:", kLine, ReadLink<&M::downMap, &M::downMapType>},
    {"EXITMAP:", kLine, ReadShorts<&M::exitMap, &M::exitX, &M::exitY>},
    {"EXITOBJ:", kLine, ReadShorts<&M::exitMap, &M::exitObject>},
    {"SAVE:", kLine, ReadByte<&M::SAVE>},
    {"GROUP:", kLine, ReadShort<&M::GROUP>},
    {"MBUFFER:", kLine, ReadByte<&M::MBUFFER>},
    {"FBUFFER:", kLine, ReadByte<&M::FBUFFER>},
    {"USECBUFFERING:", kLine, ReadByte<&M::USECBUFFERING>},
    {"ZMFLOOR:", kLine, ReadShort<&M::ZMFLOOR>},
    {"ZMWALL:", kLine, ReadShort<&M::ZMWALL>},
    {"ZMCBACK", kNothing, SetFlag<kMapZMCBack>},
    {"ZMCWOS:", kLine, ReadByte<&M::ZMCWOS>},
    {"ZMSTARTSCRIPT:", kLine, ReadShort<&M::ZMSTARTSCRIPT>},
    {"BSTART:", kLine, ReadBStart},
    {"NOEXITMAPISC:", kLine, ReadFlag<kMapNoExitMapISC>},
    {"NOGROUPRETREAT", kNothing, SetFlag<kMapNoGroupRetreat>},
    {"ENCCOUNT:", kLine, ReadEncCount},
    {"CRTURN:", kLine, ReadShort<&M::CRTURN>},
    {"PCREP:", kLine, ReadShort<&M::PCREP>},
    {"DOTRIGGERS", kNothing, SetFlag<kMapDoTriggers>},
    {"PARTYSPLIT:", kLine, ReadKeywordByte<&M::PARTYSPLIT, ParsePartySplit>},
    {"PSTTRIGGER:", kLine, ReadShort<&M::PSTTRIGGER>},
    {"GINCLUDE:", kBlock, ReadInclude},
};

// "CLIST:", "VLIST:" ...: the first object list begins.
bool IsListHeader(const char* token) { return token[0] && std::strcmp(token + 1, "LIST:") == 0; }

// A location type by its keyword, else a map id.
void WriteLink(CLineWriter& w, const char* keyword, uint8_t type, uint16_t map) {
  // A type for which no name is found falls back to the map id.
  const char* name = type ? GetLocationTypeName(type) : nullptr;
  if (name)
    w.Line("%s: %s", keyword, name);
  else
    w.NonZero(keyword, map);
}

// Saves the settings under the keywords the rule table reads. A setting left out is restored by
// the default in CMapGameData, so changing a default there also changes what existing files mean.
void WriteSettings(CLineWriter& w, const CMapGameData& d) {
  // The 1 is part of the text because ReadFlag ignores the keyword without a value.
  w.Word("INITDONE: 1", d.flags & kMapInitDone);
  w.NonZero("DARK", d.DARK);
  w.NonZero("WIND", d.WIND);
  // The default is -1, so 0 is a real setting and must be written; a test for non-zero would lose
  // it.
  if (d.FOOD >= 0) w.Line("FOOD: %d", d.FOOD);
  w.NonZero("ENCTABLE", d.ENCTABLE);
  w.NonZero("EGTABLE", d.EGTABLE);
  w.NonZero("TRIGGERLIST", d.TRIGGERLIST);
  w.NonZero("STARTSCRIPT", d.STARTSCRIPT);
  w.NonZero("EXITSCRIPT", d.EXITSCRIPT);
  w.NonZero("TURNSCRIPT", d.TURNSCRIPT);
  w.NonZero("AIMOVETYPE", d.AIMOVETYPE);
  w.NonZero("AIATTACKTYPE", d.AIATTACKTYPE);
  w.NonZero("AIATTACKMAPVEHICLE", d.AIATTACKMAPVEHICLE);
  w.NonZero("RANGEDATTACK", d.RANGEDATTACK);
  if (d.NOVM == kNOVMAlways)
    w.Line("NOVM");
  else
    w.NonZero("NOVM", d.NOVM);
  w.NonZero("NOREPGROUP", d.NOREPGROUP);
  w.Word("RANGEDRETREAT", d.RANGEDRETREAT);
  w.NonZero("SECURITY", d.SECURITY);
  WriteLink(w, "UPMAP", d.upMapType, d.upMap);
  WriteLink(w, "DOWNMAP", d.downMapType, d.downMap);
  // The three numbers are read back by position, so a zero coordinate is written too. Without an
  // exit map the coordinates are dropped.
  if (d.exitMap) w.Line("EXITMAP: %d %d %d", d.exitMap, d.exitX, d.exitY);
  w.NonZero("SAVE", d.SAVE);
  w.NonZero("GROUP", d.GROUP);
  w.NonZero("MBUFFER", d.MBUFFER);
  w.NonZero("FBUFFER", d.FBUFFER);
  w.NonZero("USECBUFFERING", d.USECBUFFERING);
  w.NonZero("ZMFLOOR", d.ZMFLOOR);
  w.NonZero("ZMWALL", d.ZMWALL);
  w.Word("ZMCBACK", d.flags & kMapZMCBack);
  w.NonZero("ZMCWOS", d.ZMCWOS);
  w.NonZero("ZMSTARTSCRIPT", d.ZMSTARTSCRIPT);
  if (d.BSTART) w.Line("BSTART: %s", d.BSTART.get());
  // Like INITDONE, this is read by ReadFlag and needs its value, while the bare flag words are
  // read by SetFlag.
  w.Word("NOEXITMAPISC: 1", d.flags & kMapNoExitMapISC);
  // The saved file replaces the scenario's on the next visit, and map set-up reads this flag.
  w.Word("NOGROUPRETREAT", d.flags & kMapNoGroupRetreat);
  w.NonZero("ENCCOUNT", d.ENCCOUNT);
  w.NonZero("CRTURN", d.CRTURN);
  w.NonZero("PCREP", d.PCREP);
  w.Word("DOTRIGGERS", d.flags & kMapDoTriggers);
  w.NonZero("PARTYSPLIT", d.PARTYSPLIT);
  w.NonZero("PSTTRIGGER", d.PSTTRIGGER);
}

}  // namespace

std::unique_ptr<CMapGameData> LoadMapGameDat(const char* path, int scenario) {
  DBGMessage("Loading map game data");
  CDataFileReader reader;
  if (!reader.Open(path)) {
    // A map may have no data file; one that is there and cannot be read is named.
    if (AEntryExists(path)) PrintLine("WARNING: Could not open file: %s", path);
    return nullptr;
  }
  std::unique_ptr<CMapGameData> data(new (std::nothrow) CMapGameData);
  if (!data) return nullptr;
  // The scenario travels along only for GINCLUDE:, which needs its folder.
  MapDatLoad load{reader, *data, scenario};
  while (const char* token = reader.NextToken()) {
    // The test wants exactly one character before "LIST:", so CLIST: ends the settings while
    // TRIGGERLIST: is read as one of them. Anything after the first header is not looked at.
    if (IsListHeader(token)) break;
    const KeywordRule<MapDatLoad>* rule = FindKeywordRule<MapDatLoad>(kMapDatRules, token);
    if (rule) rule->handle(load);
    // Unknown keywords are dropped with the rest of their line. After a kBlock handler the reader
    // already stands at the start of a line, and skipping here would lose that line.
    if (!rule || rule->reads != kBlock) reader.SkipLine();
  }
  return data;
}

std::unique_ptr<CMapGameData> LoadMapGameDatFromDataDir(int scenario, uint16_t mapID) {
  // The scenario is used twice, once to find the file and once for the files it includes.
  return LoadMapGameDat(MakeDataDirMapPath(scenario, mapID).c_str(), scenario);
}

std::unique_ptr<CMapGameData> LoadMapGameDatFromNamedFile(int scenario, const char* name) {
  // A refused name arrives as an empty path, and the load then ends in the same null as for a file
  // that does not open.
  return LoadMapGameDat(MakeNamedMapDataPath(scenario, name).c_str(), scenario);
}

std::unique_ptr<CMapGameData> LoadMapGameDatFromSaveDir(int scenario, uint16_t mapID) {
  return LoadMapGameDat(MakeSaveDirMapPath(scenario, mapID).c_str(), scenario);
}

int SaveMapGameDat(const CMapGameData& data, const char* path) {
  // Opening for writing empties an existing file, object lists included, so the settings must be
  // saved before the lists are appended.
  FilePtr file(AOpenFile(path, "w"));
  if (!file) {
    PrintLine("ERROR (SaveMapGameDat): Could not open file: %s", path ? path : "");
    return 0;
  }
  CLineWriter w(file.get());
  w.Line("%s", kDataFileMagicLine);
  w.Line("%s", "");
  WriteSettings(w, data);
  w.Line("%s", "");
  // Buffered output may reach the disk only at the close, so a full disk can show up first here.
  // The release hands the file over, so that FilePtr does not close it a second time.
  const bool closed = std::fclose(file.release()) == 0;
  // Success needs both the writer's state and the close; a file left by a failed save may be
  // incomplete.
  return w.ok() && closed;
}

int SaveMapGameDatToSaveDir(const CMapGameData& data, int scenario, uint16_t mapID) {
  return SaveMapGameDat(data, MakeSaveDirMapPath(scenario, mapID).c_str());
}

// Taken from the table the loader uses, so the two cannot drift apart.
std::vector<KeywordWord> MapDatFileKeywords() { return KeywordWordsOf(kMapDatRules); }
