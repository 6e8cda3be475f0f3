// The reading of one section of objdefs.dat that the five kinds share. Each kind gives its
// entry reader and a table of its sub-keywords.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/defs/ObjectDefs.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

// What a sub-keyword needs before it can fill anything.
enum class KeyNeed : unsigned char {
  kEntry,        // an entry of the section; passed over before the first
  kEntryStrict,  // an entry of the section; the load fails before the first
  // The current entry's own sub-record (power, offer, spell), made by an earlier line of the
  // entry: an entry never changes another entry's record. Without it the keyword is refused
  // with a message and its values are skipped; kPart fails the load when no entry of the load
  // has made such a record yet, kEntryPart is passed over before the first entry.
  kPart,
  kEntryPart,
};

// What a sub-keyword's handler reads from and fills. The handler's 0 ends the load (an
// allocation failed).
template <class Def>
struct DefLoad {
  FILE* file;
  Def& def;  // the current entry
};

template <class Def>
using DefRule = KeywordRuleWith<DefLoad<Def>, KeyNeed>;

// Helpers of the handlers, each giving 1: the load goes on.

// "%hu" read as formatted input does, line ends passed over.
template <class Field>
int ReadValue(FILE* file, Field* out) {
  uint16_t value;
  if (FReadUShort(file, &value)) *out = static_cast<Field>(value);
  return 1;
}

// "%hu %hu ..." from the rest of the keyword's own line.
template <class... Fields>
int ReadLineValues(FILE* file, Fields*... fields) {
  CLineScan v = CLineScan::FromFile(file);
  (v.Short(fields), ...);
  return 1;
}

inline int SetFlag(uint8_t* flags, uint8_t bit) {
  *flags |= bit;
  return 1;
}

// "%s", line ends passed over; empty at the end of the file.
inline std::string ReadValueWord(FILE* file) {
  char word[kTokenBufferSize];
  FReadToken(file, word, sizeof word);
  return word;
}

// "<id> "<name>" <tile>", the start of the entry line of items, locations and vehicles; false
// when the id or the name is missing.
inline bool ReadEntryHead(CLineScan& v, CObjectDef& d) {
  std::string name;
  if (!v.Short(&d.id) || !v.Quoted(&name)) return false;
  d.name.Replace(name.c_str());
  v.Short(&d.tile);
  return true;
}

// A text between double quotes; "<NULL>" gives none.
inline void ReadText(CLineScan& v, CStringObject* text) {
  std::string value;
  if (v.Quoted(&value)) text->Replace(TextOrNone(value));
}

// The same on the keyword's line.
inline int ReadLineText(FILE* file, CStringObject* text) {
  CLineScan v = CLineScan::FromFile(file);
  ReadText(v, text);
  return 1;
}

// One section being read. Kind gives: Def, kLetter, kEntry ("C:"), kName ("creature def"),
// kPart (the keyword that makes an entry's sub-record, or ""), HasPart(def),
// ReadEntry(file, def) and kKeys, the DefRule table of its sub-keywords.
template <class Kind>
class CDefsSection {
 public:
  using Def = typename Kind::Def;
  using List = CVPListOf<Def>;

  CDefsSection(FILE* file, List* list) : file_(file), list_(list) {}

  // Reads to END or the end of the file; 0 when the load fails.
  int Read() {
    bool inBlock = false;
    char token[kTokenBufferSize];
    while (FReadToken(file_, token, sizeof token)) {
      if (inBlock) {
        inBlock = std::strcmp(token, "*/") != 0;
      } else if (std::strcmp(token, "/*") == 0) {
        inBlock = true;
      } else if (std::strcmp(token, "END") == 0) {
        break;
      } else if (token[0] != '#') {
        if (!(std::strcmp(token, Kind::kEntry) == 0 ? ReadEntry() : ReadKeyword(token))) return 0;
      }
      FSkipLine(file_);
    }
    return 1;
  }

 private:
  int ReadEntry() {
    std::unique_ptr<Def> def(new (std::nothrow) Def);
    if (!def) return 0;
    Kind::ReadEntry(file_, *def);
    current_ = def.get();
    unlisted_.reset();
    // A later entry with the same id takes the place of the earlier one.
    Def* replaced = def->id ? list_->GetAt(def->id - 1) : nullptr;
    if (list_->Set(def->id, def.get())) {
      def.release();
      delete replaced;
    } else {
      PrintLine("ERROR (LoadCreateDefs): Could not load %s %d", Kind::kName, def->id);
      unlisted_ = std::move(def);
    }
    return 1;
  }

  int ReadKeyword(const char* token) {
    const DefRule<Def>* rule = FindKeywordRule<DefLoad<Def>, KeyNeed>(Kind::kKeys, token);
    if (!rule) return 1;
    const KeyNeed need = rule->extra;
    if (!current_ && need == KeyNeed::kEntryStrict) {
      PrintLine("ERROR (LoadCreateDefs): %s before the first %s entry", token, Kind::kEntry);
      return 0;
    }
    if (!current_ && need != KeyNeed::kPart) return 1;
    const bool forPart = need == KeyNeed::kPart || need == KeyNeed::kEntryPart;
    if (forPart && !(current_ && Kind::HasPart(*current_))) {
      PrintLine("ERROR (LoadCreateDefs): %s without a %s line in its entry", token, Kind::kPart);
      // One misplaced line costs its own values, not the section.
      return need == KeyNeed::kEntryPart || partMade_;
    }
    DefLoad<Def> load{file_, *current_};
    if (!rule->handle(load)) return 0;
    partMade_ = partMade_ || Kind::HasPart(*current_);
    return 1;
  }

  FILE* file_;
  List* list_;
  Def* current_ = nullptr;
  std::unique_ptr<Def> unlisted_;  // an entry whose id has no place in the list
  bool partMade_ = false;          // by any entry of this load
};

template <class Kind>
int LoadDefsSection(std::unique_ptr<OwnedVPList<typename Kind::Def>>* outList, int scenarioId) {
  using List = OwnedVPList<typename Kind::Def>;
  const char letter = Kind::kLetter;
  DBGMessage("Loading %c definitions", letter);
  const std::string path = GetScenarioDir(scenarioId) + "\\objdefs.dat";
  FilePtr file(AOpenFile(path.c_str(), "r"));
  if (!file) {
    PrintLine("WARNING (loading defs %c): Could not open file: %s", letter, path.c_str());
    return 0;
  }
  const char header[] = {letter, 'L', 'I', 'S', 'T', ':', 0};
  int size = 0;
  if (!FReadLISTSize(file.get(), header, &size)) return 0;
  if (size < 0) {
    PrintLine("ERROR (LoadCreateDefs): Invalid list size %d", size);
    return 0;
  }
  std::unique_ptr<List> list(new (std::nothrow) List);
  if (!list || !list->Init(size)) return 0;
  if (!CDefsSection<Kind>(file.get(), list.get()).Read()) return 0;
  *outList = std::move(list);
  return 1;
}
