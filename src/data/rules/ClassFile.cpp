// classes.dat: the classes, then the RACES and GENDER sections, each sized by its LIST: line.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/rules/ClassDef.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/SizedArrays.h"

namespace {

using ClassListPtr = std::unique_ptr<CClassList>;

// Plain conversions, which pass over line ends. A 16-bit value keeps its low bits whatever the
// sign of its field, a byte its low 8 bits. Each helper: 1 when every value was read.
template <class Field>
int ReadWords(FILE* file, Field* out, int n) {
  for (int i = 0; i < n; ++i) {
    uint16_t value;
    if (!FReadUShort(file, &value)) return 0;
    out[i] = Field(value);
  }
  return 1;
}

int ReadBytes(FILE* file, uint8_t* out, int n) {
  for (int i = 0; i < n; ++i)
    if (!FReadByte(file, &out[i])) return 0;
  return 1;
}

int ReadCombatValues(FILE* file, CClassCombatValues* v) {
  uint16_t w[6];
  if (!ReadWords(file, w, 6)) return 0;
  *v = {w[0], int16_t(w[1]), int16_t(w[2]), w[3], w[4], int16_t(w[5])};
  return 1;
}

// Two values from the rest of the line only.
template <class Field>
int ReadLinePair(FILE* file, Field* out) {
  CLineScan line = CLineScan::FromFile(file);
  return line.Short(&out[0]) && line.Short(&out[1]);
}

template <class T>
int ReadList(FILE* file, std::unique_ptr<T[]>* array, uint16_t* count) {
  int read = 0;
  int ok = 0;
  if constexpr (sizeof(T) == 1)
    ok = ReadSizedByteArray(file, array, &read, 256);
  else
    ok = ReadSizedWordArray(file, array, &read, 4096);
  *count = uint16_t(read);
  return ok;
}

// What a class keyword's handler reads from and fills.
struct ClassLoad {
  FILE* file;
  CClassDef& def;  // the latest C: entry
};

using enum KeywordReads;

// The line that opens a class, race or gender; a section's LIST: line ends the one before it.
constexpr KeywordWord kEntryLine{"C:", KeywordReads::kLine};

// The extra is the keyword as messages name it.
const KeywordRuleWith<ClassLoad, const char*> kClassRules[] = {
    {"ATTRIB:", kValues, "ATTRIB", [](ClassLoad& l) { return ReadWords(l.file, l.def.attrib, 6); }},
    {"BCSTATS:", kValues, "BCSTATS",
     [](ClassLoad& l) { return ReadCombatValues(l.file, &l.def.baseStats); }},
    {"LCSTATS:", kValues, "LCSTATS",
     [](ClassLoad& l) { return ReadCombatValues(l.file, &l.def.levelStats); }},
    {"BSAVES:", kValues, "BSAVES",
     [](ClassLoad& l) { return ReadWords(l.file, l.def.baseSaves, 3); }},
    {"LSAVES:", kValues, "LSAVES",
     [](ClassLoad& l) { return ReadWords(l.file, l.def.levelSaves, 3); }},
    {"LEVELTYPE:", kValues, "LEVELTYPE",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.levelType, 1); }},
    {"PLAC:", kValues, "PLAC",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.acInterval, 1); }},
    {"PLAB:", kValues, "PLAB",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.abInterval, 1); }},
    {"PLDDB:", kValues, "PLDDB",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.ddbInterval, 1); }},
    {"SPATTRIB:", kValues, "SPATTRIB",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.spellAttrib, 1); }},
    {"CASTERTYPE:", kValues, "CASTERTYPE",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.casterType, 1); }},
    {"CASTERSAVEMOD:", kValues, "CASTERSAVEMOD",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.casterSaveMod, 1); }},
    {"TRAPS:", kValues, "TRAPS",
     [](ClassLoad& l) { return ReadBytes(l.file, &l.def.trapSkill, 1); }},
    {"PLSAVES:", kValues, "PLSAVES",
     [](ClassLoad& l) { return ReadBytes(l.file, l.def.saveIntervals, 3); }},
    {"SPMOD:", kValues, "SPMOD",
     [](ClassLoad& l) { return ReadBytes(l.file, l.def.spellPercents, 2); }},
    {"CASTERDURMOD:", kLine, "CASTERDURMOD",
     [](ClassLoad& l) { return ReadLinePair(l.file, l.def.casterDurMods); }},
    {"CPCMMAX:", kLine, "CPCMMAX", [](ClassLoad& l) { return ReadLinePair(l.file, l.def.pcmMax); }},
    {"ITEMTYPES:", kValues, "ITEMTYPES",
     [](ClassLoad& l) { return ReadList(l.file, &l.def.itemTypes, &l.def.itemTypeCount); }},
    {"SPELLS:", kValues, "SPELLS",
     [](ClassLoad& l) { return ReadList(l.file, &l.def.spells, &l.def.spellCount); }},
    {"STSPELLS:", kValues, "STARTSPELLS",
     [](ClassLoad& l) { return ReadList(l.file, &l.def.startSpells, &l.def.startSpellCount); }},
};

// "C:" id, one-word name, tile, experience base. Null after its message.
std::unique_ptr<CClassDef> ReadClass(FILE* file) {
  CLineScan line = CLineScan::FromFile(file);
  auto record = std::unique_ptr<CClassDef>(new (std::nothrow) CClassDef);
  std::string name;
  if (!record) {
    PrintLine("ERROR (LoadCreateClassList C): Could not create class object");
    return nullptr;
  }
  if (!line.Short(&record->id) || !line.Word(&name) || !line.Short(&record->tile) ||
      !line.Decimal(&record->xpBase) || !record->name.Replace(name.c_str())) {
    PrintLine("ERROR (LoadCreateClassList C): Failed");
    return nullptr;
  }
  return record;
}

// The entries after the LIST: line, up to the next LIST: token or the end of the file.
bool ReadEntries(CDataFileReader& reader, CClassList* list) {
  FILE* file = reader.GetFile();
  CClassDef* current = nullptr;
  bool refused = false;  // the keywords of a refused entry are passed over with it
  for (const char* token;
       (token = reader.NextToken()) && std::strcmp(token, kListHeader.keyword) != 0;) {
    if (std::strcmp(token, kEntryLine.keyword) == 0) {
      std::unique_ptr<CClassDef> record = ReadClass(file);
      if (!record) return false;
      // Adding goes round the list and would overwrite the first records.
      refused = !list->AppendIDSlot(record->id, record.get());
      if (refused) {
        PrintLine("ERROR (LoadCreateClassList C): Too many entries for list size %d",
                  list->GetCapacity());
        current = nullptr;
      } else {
        current = record.release();
      }
    } else if (const auto* rule = FindKeywordRule<ClassLoad, const char*>(kClassRules, token);
               rule && !refused) {
      if (!current) {
        PrintLine("ERROR (LoadCreateClassList %s): Class not defined", rule->extra);
        return false;
      }
      ClassLoad load{file, *current};
      if (!rule->handle(load)) {
        PrintLine("ERROR (LoadCreateClassList %s): Failed", rule->extra);
        return false;
      }
    }
    reader.SkipLine();
  }
  return true;
}

}  // namespace

std::unique_ptr<CClassList> LoadCreateClassList(const char* path, const char* section) {
  DBGPrintLine("Loading class/%s definitions", section ? section : "CLASSES");
  CDataFileReader reader;
  if (!reader.Open(path)) return nullptr;
  int count = 0;
  if ((section && !reader.FindKeyword(section)) || !reader.ReadLISTSize(&count)) return nullptr;
  if (count < 0) {
    PrintLine("ERROR (LoadCreateClassList): Invalid list size %d", count);
    return nullptr;
  }
  ClassListPtr list(new (std::nothrow) CClassList);
  if (!list || !list->Init(count, 0)) {
    PrintLine("ERROR (LoadCreateClassList): Could not create list");
    return nullptr;
  }
  reader.SkipLine();
  if (!ReadEntries(reader, list.get())) return nullptr;
  return list;
}

std::unique_ptr<CClassList> LoadClassesDat(int scenario, const char* section) {
  return LoadCreateClassList((GetScenarioDir(scenario) + "\\classes.dat").c_str(), section);
}

std::vector<KeywordWord> ClassFileKeywords() {
  const KeywordWord frame[] = {kListHeader, kEntryLine, kRacesSection, kGendersSection};
  return KeywordWordsOf(frame, kClassRules);
}
