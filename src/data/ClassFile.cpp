// classes.dat: the classes, then the RACES and GENDER sections, each sized by its LIST: line.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/ClassDef.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/SizedArrays.h"

namespace {

using ClassListPtr = std::unique_ptr<CClassList>;

// Plain conversions, which pass over line ends. A 16-bit value keeps its low bits whatever the
// sign of its field, a byte its low 8 bits.
template <class Field>
bool ReadWords(FILE* file, Field* out, int n) {
  // Values read before a failure stay in out. That does not matter to the callers here, because a
  // false result ends the whole load.
  for (int i = 0; i < n; ++i) {
    uint16_t value;
    if (!FReadUShort(file, &value)) return false;
    // The conversion keeps the 16 bits and only changes how they are read: 65535 put into an
    // int16_t field becomes -1.
    out[i] = Field(value);
  }
  return true;
}

bool ReadBytes(FILE* file, uint8_t* out, int n) {
  for (int i = 0; i < n; ++i)
    if (!FReadByte(file, &out[i])) return false;
  return true;
}

bool ReadCombatValues(FILE* file, CClassCombatValues* v) {
  // The six words are gathered here first, so the record is assigned only once all of them have
  // been read. Words 1, 2 and 5 are the signed ones.
  uint16_t w[6];
  if (!ReadWords(file, w, 6)) return false;
  *v = {w[0], int16_t(w[1]), int16_t(w[2]), w[3], w[4], int16_t(w[5])};
  return true;
}

// Two values from the rest of the line only.
template <class Field>
bool ReadLinePair(FILE* file, Field* out) {
  // The scan ends with the line, so a line holding one value fails instead of taking its second
  // value from the next line, as ReadWords would.
  CLineScan line = CLineScan::FromFile(file);
  return line.Short(&out[0]) && line.Short(&out[1]);
}

// Reads a counted array and stores its length beside it. The element size picks the reader at
// compile time: with a plain if, both calls would have to compile for each T, and the array
// pointer fits only one of them. The count is stored even after a failed read, but the false
// result then makes ReadEntries give up the list.
template <class T>
bool ReadList(FILE* file, std::unique_ptr<T[]>* array, uint16_t* count) {
  int read = 0;
  int ok = 0;
  if constexpr (sizeof(T) == 1)
    ok = ReadSizedByteArray(file, array, &read, 256);
  else
    ok = ReadSizedWordArray(file, array, &read, 4096);
  *count = uint16_t(read);
  return ok;
}

// One row of the keyword table. The lambdas in the table capture nothing, so they convert to the
// plain function pointer fill, which writes the values into the record it is given.
struct Keyword {
  const char* word;
  const char* name;  // in messages
  bool (*fill)(FILE* file, CClassDef* c);
};

// A keyword that only stores values needs no more than a row here. The value count in a row must
// not exceed the length of the field it fills, since the readers write through a bare pointer.
// Rows using ReadWords and ReadBytes may run over line ends, those using ReadLinePair may not.
const Keyword kKeywords[] = {
    {"ATTRIB:", "ATTRIB", [](FILE* f, CClassDef* c) { return ReadWords(f, c->attrib, 6); }},
    {"BCSTATS:", "BCSTATS",
     [](FILE* f, CClassDef* c) { return ReadCombatValues(f, &c->baseStats); }},
    {"LCSTATS:", "LCSTATS",
     [](FILE* f, CClassDef* c) { return ReadCombatValues(f, &c->levelStats); }},
    {"BSAVES:", "BSAVES", [](FILE* f, CClassDef* c) { return ReadWords(f, c->baseSaves, 3); }},
    {"LSAVES:", "LSAVES", [](FILE* f, CClassDef* c) { return ReadWords(f, c->levelSaves, 3); }},
    {"LEVELTYPE:", "LEVELTYPE",
     [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->levelType, 1); }},
    {"PLAC:", "PLAC", [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->acInterval, 1); }},
    {"PLAB:", "PLAB", [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->abInterval, 1); }},
    {"PLDDB:", "PLDDB", [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->ddbInterval, 1); }},
    {"SPATTRIB:", "SPATTRIB",
     [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->spellAttrib, 1); }},
    {"CASTERTYPE:", "CASTERTYPE",
     [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->casterType, 1); }},
    {"CASTERSAVEMOD:", "CASTERSAVEMOD",
     [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->casterSaveMod, 1); }},
    {"TRAPS:", "TRAPS", [](FILE* f, CClassDef* c) { return ReadBytes(f, &c->trapSkill, 1); }},
    {"PLSAVES:", "PLSAVES",
     [](FILE* f, CClassDef* c) { return ReadBytes(f, c->saveIntervals, 3); }},
    {"SPMOD:", "SPMOD", [](FILE* f, CClassDef* c) { return ReadBytes(f, c->spellPercents, 2); }},
    {"CASTERDURMOD:", "CASTERDURMOD",
     [](FILE* f, CClassDef* c) { return ReadLinePair(f, c->casterDurMods); }},
    {"CPCMMAX:", "CPCMMAX", [](FILE* f, CClassDef* c) { return ReadLinePair(f, c->pcmMax); }},
    {"ITEMTYPES:", "ITEMTYPES",
     [](FILE* f, CClassDef* c) { return ReadList(f, &c->itemTypes, &c->itemTypeCount); }},
    {"SPELLS:", "SPELLS",
     [](FILE* f, CClassDef* c) { return ReadList(f, &c->spells, &c->spellCount); }},
    {"STSPELLS:", "STARTSPELLS",
     [](FILE* f, CClassDef* c) { return ReadList(f, &c->startSpells, &c->startSpellCount); }},
};

// Compares whole tokens, colon included. Null means an unknown token, which ReadEntries passes
// over without a message.
const Keyword* FindClassKeyword(const char* token) {
  for (const Keyword& k : kKeywords)
    if (std::strcmp(token, k.word) == 0) return &k;
  return nullptr;
}

// "C:" id, one-word name, tile, experience base. Null after its message.
std::unique_ptr<CClassDef> ReadClass(FILE* file) {
  CLineScan line = CLineScan::FromFile(file);
  auto record = std::unique_ptr<CClassDef>(new (std::nothrow) CClassDef);
  std::string name;
  if (!record) {
    PrintLine("ERROR (LoadCreateClassList C): Could not create class object");
    return nullptr;
  }
  // The chain reads in file order and stops at the first value that fails. The partly filled
  // record is then freed by its unique_ptr, and the null result ends the load.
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
  // The record that the keywords fill, owned by the list. It is null before the first C: and after
  // a refused entry.
  CClassDef* current = nullptr;
  bool refused = false;  // the keywords of a refused entry are passed over with it
  for (const char* token; (token = reader.NextToken()) && std::strcmp(token, "LIST:") != 0;) {
    if (std::strcmp(token, "C:") == 0) {
      // An unreadable class line ends the load, whereas one entry too many is only reported and
      // skipped.
      std::unique_ptr<CClassDef> record = ReadClass(file);
      if (!record) return false;
      // Adding goes round the list and would overwrite the first records.
      refused = !list->AppendIDSlot(record->id, record.get());
      if (refused) {
        PrintLine("ERROR (LoadCreateClassList C): Too many entries for list size %d",
                  list->GetCapacity());
        // The refused object still belongs to record, which frees it at the end of this branch.
        current = nullptr;
      } else {
        // The list holds the pointer from here on; without the release the object would be freed
        // while still listed.
        current = record.release();
      }
    } else if (const Keyword* keyword = FindClassKeyword(token); keyword && !refused) {
      // Only a keyword ahead of the first C: gets here with no record, because those after a
      // refused entry were filtered out above.
      if (!current) {
        PrintLine("ERROR (LoadCreateClassList %s): Class not defined", keyword->name);
        return false;
      }
      if (!keyword->fill(file, current)) {
        PrintLine("ERROR (LoadCreateClassList %s): Failed", keyword->name);
        return false;
      }
    }
    // Drops surplus values after a keyword as well as the arguments of an unknown token.
    reader.SkipLine();
  }
  return true;
}

}  // namespace

// Finds the section, sizes the list from its LIST: line and lets ReadEntries fill it. A null
// section reads from the top of the file, where the classes stand. Any failure gives null, never a
// partly filled list.
std::unique_ptr<CClassList> LoadCreateClassList(const char* path, const char* section) {
  DBGPrintLine("Loading class/%s definitions", section ? section : "CLASSES");
  CDataFileReader reader;
  if (!reader.Open(path)) return nullptr;
  int count = 0;
  if ((section && !reader.FindKeyword(section)) || !reader.ReadLISTSize(&count)) return nullptr;
  // The count is signed, so a negative one has to be caught before it reaches Init.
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

// The joined path is a temporary that lives until the call returns, so its c_str() stays valid for
// the whole load.
std::unique_ptr<CClassList> LoadClassesDat(int scenario, const char* section) {
  return LoadCreateClassList((GetScenarioDir(scenario) + "\\classes.dat").c_str(), section);
}
