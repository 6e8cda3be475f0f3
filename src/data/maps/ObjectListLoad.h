// The reading of one object-list section that the four kinds share: entry ids, the current
// object, AUTOID:, END and the table of the kind's entry and keyword lines.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "data/maps/MapObjects.h"
#include "framework/DataFileReader.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

// What a line needs before it can fill anything.
enum class ObjNeed : unsigned char {
  kNothing,       // entries, and lines that make their own object
  kObject,        // the current object; passed over without one
  kObjectStrict,  // the current object; the load fails without one
};

template <class Object>
struct ObjectLoad {
  ObjectLoad(CDataFileReader& r, OwnedVPList<Object>& l, const char* name)
      : reader(r), list(l), kindName(name) {}

  CDataFileReader& reader;
  OwnedVPList<Object>& list;
  const char* kindName;  // in messages: "creature"
  // The object the keyword lines fill: the entry last read, whether the list took it or not.
  Object* current = nullptr;
  std::unique_ptr<Object> unlisted;  // an entry the list refused, until the next one
  long nextAutoID = 1;

  FILE* File() const { return reader.GetFile(); }
  CLineScan Line() const { return CLineScan::FromFile(File()); }

  // Id 0 takes the next automatic id; a given id at or past it moves it on. An id outside the
  // list, or of a slot already taken, is refused: the object stays current, unlisted.
  void Place(std::unique_ptr<Object> object, uint16_t given) {
    const long id = given ? given : nextAutoID++;
    if (given && given >= nextAutoID) nextAutoID = given + 1;
    if (id >= 1 && id <= list.GetSize() && !list.GetAt(int(id - 1))) {
      object->id = uint16_t(id);
      current = object.get();
      list.Set(int(id), object.release());
      unlisted.reset();
      return;
    }
    PrintLine("ERROR (LoadObjectList): Could not load %s %ld", kindName, id);
    unlisted = std::move(object);
    current = unlisted.get();
  }
};

// The line that sets the next automatic id of a section's objects.
constexpr KeywordWord kAutoIDLine{"AUTOID:", KeywordReads::kLine};

template <class Load>
using ObjRule = KeywordRuleWith<Load, ObjNeed>;

// Handlers on the current object, each giving 1. A value missing from the line leaves its
// field as it was.

// "%hu" values on the keyword's line, the low bits kept.
template <class Load, auto... Fields>
int ReadShorts(Load& l) {
  CLineScan line = l.Line();
  (line.Short(&(l.current->*Fields)), ...);
  return 1;
}

template <class Load, auto Field, auto Bits>
int SetBits(Load& l) {
  l.current->*Field |= Bits;
  return 1;
}

template <class Load, auto Field>
int SetOne(Load& l) {
  l.current->*Field = 1;
  return 1;
}

// A keyword of a table, or a number.
template <class Load, auto Field, int (*Parse)(const char*)>
int ReadKeywordValue(Load& l) {
  std::string word;
  if (l.Line().Word(&word)) l.current->*Field = uint8_t(Parse(word.c_str()));
  return 1;
}

// A text in double quotes; "<NULL>" gives none.
template <class Load, auto Field>
int ReadText(Load& l) {
  std::string text;
  if (l.Line().Quoted(&text)) (l.current->*Field).Replace(TextOrNone(text));
  return 1;
}

// A second block for an object that already holds one; 0.
inline int RefuseHeldObject() {
  PrintLine("ERROR (LoadObjectList): Object reference already in use");
  return 0;
}

// What reading a section gave when no line failed it.
constexpr int kSectionToEnd = 2, kSectionToFileEnd = 1;

// Reads to END (kSectionToEnd) or the end of the file (kSectionToFileEnd); 0 when a line fails
// the load. After each line that a rule names the rest of it is passed over (a block's handler
// leaves the reader on the block's closing line), as is every line that none names.
template <class Load>
int ReadObjectLines(Load& load, std::span<const ObjRule<std::type_identity_t<Load>>> rules) {
  while (const char* token = load.reader.NextToken()) {
    if (std::strcmp(token, "END") == 0) return kSectionToEnd;
    if (std::strcmp(token, kAutoIDLine.keyword) == 0) {
      int id;
      if (load.Line().Int(&id)) load.nextAutoID = id;
    } else if (const ObjRule<Load>* rule = FindKeywordRule(rules, token)) {
      if (rule->extra == ObjNeed::kNothing || load.current) {
        if (!rule->handle(load)) return 0;
      } else if (rule->extra == ObjNeed::kObjectStrict) {
        PrintLine("ERROR (LoadObjectList): %s without a current %s", rule->keyword, load.kindName);
        return 0;
      }
    }
    load.reader.SkipLine();
  }
  return kSectionToFileEnd;
}

// Each kind's section, read from just after its header line into the list.
int ReadObjectSection(CDataFileReader& reader, CCreatureObjList& list);
int ReadObjectSection(CDataFileReader& reader, CLocationObjList& list);
// An item list read with the item definitions, from the file at path: an entry whose
// definition is no container has its INV: block passed over, with a warning.
int ReadObjectSection(CDataFileReader& reader, CItemObjList& list, const char* path,
                      const CItemDefList* defs);
int ReadObjectSection(CDataFileReader& reader, CVehicleObjList& list);
