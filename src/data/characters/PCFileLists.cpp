/*
 * Turns four kinds of sub-list between a text line and an object. Each loader builds its list
 * aside and hands it over only once the line has passed every check, so a refused line leaves the
 * earlier list in place. The modifier and resistance loaders go word by word: a key is looked up
 * in a rule table, and its handler stores the next word in the entry being filled. The savers
 * write nothing and return 1 for an absent list, and a failed write makes their result 0.
 */
#include "data/characters/PCFileLists.h"

#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "data/KeywordValues.h"
#include "data/characters/PCRecord.h"
#include "framework/DataFileReader.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/TypedArrays.h"

namespace {

// A word's number into a field of any width, its low bits kept.
template <class Field>
void SetLowBits(Field& field, const char* word) {
  // A number too wide for the field wraps instead of failing: 300 in an 8-bit field is stored as
  // 44.
  field = Field(WordValue(word));
}

// The keyword of a value, or the number of one that has none.
std::string KeywordOrNumber(const char* keyword, int value) {
  return keyword ? keyword : std::to_string(value);
}

// " <key> <value>" for a value other than 0.
bool WriteKey(FILE* file, const char* key, int value) {
  // A 0 succeeds with nothing written, so callers can chain these calls with && and leave unset
  // keys out.
  return !value || std::fprintf(file, " %s %d", key, value) >= 0;
}

// Entries after the first are parted by a ";" word of its own, which the readers look for.
bool WriteEntrySeparator(FILE* file, bool first) { return first || std::fputs(" ;", file) >= 0; }

int MissingParameters(const char* operation) {
  PrintLine("ERROR (%s): Missing parameter(s)", operation);
  return 0;
}

int MoraleError(const char* text) {
  PrintLine("ERROR (LoadPCMoraleOpenFile): %s", text);
  return 0;
}

// What a handler gets for one modifier key. The loader tests value for null before it calls a
// handler, so StoreMod can use it at once.
struct ModValue {
  CPointCounterMod& mod;
  const char* value;
};

template <auto Field>
int StoreMod(ModValue& v) {
  SetLowBits(v.mod.*Field, v.value);
  return 1;
}

using KeywordReads::kLine;
using Mod = CPointCounterMod;

const KeywordRule<ModValue> kModKeys[] = {
    {"MT", kLine,
     [](ModValue& v) {
       // The saver writes a type by its name where it has one, so this key does not take the plain
       // number conversion of the others.
       v.mod.MT = uint8_t(ParseModType(v.value));
       return 1;
     }},
    {"GR", kLine, StoreMod<&Mod::GR>},
    {"PTS", kLine, StoreMod<&Mod::PTS>},
    {"UM", kLine, StoreMod<&Mod::UM>},
};

// Unlike a modifier's, a value here may be null, and the handlers test it themselves. refs belongs
// to the loader and gathers the REF links until the line ends.
struct ResValue {
  CPCResEntry& entry;
  const char* key;
  const char* value;  // null when the line ends after the key
  std::vector<std::pair<CPCResEntry*, int>>& refs;
};

template <auto Field>
int StoreRes(ResValue& v) {
  if (!v.value) {
    PrintLine("ERROR (LoadPCResListOpenFile %s): Missing parameter", v.key);
    return 0;
  }
  SetLowBits(v.entry.*Field, v.value);
  return 1;
}

// The pool's position; the entry is found once the whole line is read.
int StoreRef(ResValue& v) {
  // A missing value counts as position 0 and fails the same test as a written 0 or a negative
  // number.
  const int position = v.value ? ParseDecimal(v.value) : 0;
  if (position < 1) {
    PrintLine("ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter");
    return 0;
  }
  // The named pool may stand later on the line, so only the entry and the position are noted here.
  v.refs.emplace_back(&v.entry, position);
  return 1;
}

// The kinds of entry that take a key.
constexpr uint8_t kItemKey = 1 << kPCResItem, kDefKey = 1 << kPCResPointDef,
                  kPoolKey = 1 << kPCResPointPool, kAnyKind = kItemKey | kDefKey | kPoolKey;
using Res = CPCResEntry;

// UC, TR, UPT and PT are the kinds' names of the fields I, REP and CRG.
const KeywordRuleWith<ResValue, uint8_t> kResKeys[] = {
    {"RI", kLine, kAnyKind, StoreRes<&Res::RI>},
    {"CH", kLine, kAnyKind, StoreRes<&Res::CH>},
    {"I", kLine, kItemKey, StoreRes<&Res::I>},
    {"UC", kLine, kPoolKey, StoreRes<&Res::I>},
    {"REP", kLine, kItemKey, StoreRes<&Res::REP>},
    {"TR", kLine, kDefKey | kPoolKey, StoreRes<&Res::REP>},
    {"CRG", kLine, kItemKey, StoreRes<&Res::CRG>},
    {"UPT", kLine, kDefKey, StoreRes<&Res::CRG>},
    {"PT", kLine, kDefKey | kPoolKey, StoreRes<&Res::CRG>},
    {"REF", kLine, kAnyKind, StoreRef},
};

int InvalidResToken(const char* word) {
  PrintLine("ERROR (LoadPCResListOpenFile): Invalid token: %s", word);
  return 0;
}

}  // namespace

int LoadPCMoraleOpenFile(CDataFileReader* reader, CPCRecord* record) {
  if (!reader || !record) return MoraleError("Missing parameter(s)");
  if (!reader->GetFile()) return MoraleError("Could not get file handle");
  CLineScan line = CLineScan::FromFile(reader->GetFile());
  long total = 0, count = 0;
  line.Number(&total);
  line.Number(&count);
  // A negative count wraps to a huge one, -1 to 4294967295, and is refused by the upper limit
  // below; a missing count stays 0 and fails the lower one.
  const uint32_t categories = uint32_t(count);  // "%u"
  if (categories < 1) return MoraleError("PC morale requires at least 1 category");
  // Categories are numbered in 16 bits wherever they are spent: a larger count is a damaged
  // file, not memory to zero.
  if (categories > kMaxListSize) return MoraleError("Failed to init morale categories object");
  std::unique_ptr<CCountedArray> array(new (std::nothrow) CCountedArray);
  if (!array) return MoraleError("Failed to create morale categories object");
  auto* values = static_cast<int16_t*>(array->Init(int(categories), sizeof(int16_t)));
  if (!values) return MoraleError("Failed to init morale categories object");
  for (uint32_t i = 0; i < categories; ++i) {
    // Fewer values than categories are accepted: with "12 3 5 4" the first two become 5 and 4, and
    // the third stays as Init left it.
    const std::string word = line.Word();
    if (word.empty()) break;
    SetLowBits(values[i], word.c_str());
  }
  // Total and categories change together after the last check that can fail, so the record never
  // pairs a new total with old categories.
  record->moraleTotal = int16_t(total);
  record->moraleCategories = std::move(array);
  return 1;
}

int SavePCMoraleOpenFile(FILE* file, const CPCRecord* record, const char* keyword) {
  if (!file || !record || !keyword) return MissingParameters("SavePCMoraleOpenFile");
  const CCountedArray* categories = record->moraleCategories.get();
  if (!categories || !categories->GetData()) return 1;
  const int count = categories->GetCount();
  // An absent array was a success above, but one with data and no count is an error: the loader
  // would refuse a line with less than 1 category.
  if (count <= 0) {
    PrintLine("ERROR (SavePCMoraleOpenFile): Categories list size invalid");
    return 0;
  }
  bool written = std::fprintf(file, "%s: %d %d", keyword, record->moraleTotal, count) >= 0;
  const int16_t* values = categories->DataAs<int16_t>();
  for (int i = 0; i < count; ++i) written = written && std::fprintf(file, " %d", values[i]) >= 0;
  return written && std::fputc('\n', file) != EOF;
}

int LoadPCMListOpenFile(CDataFileReader* reader, std::unique_ptr<CPointCounterModList>* out) {
  FILE* file = reader ? reader->GetFile() : nullptr;
  if (!file || !out) return MissingParameters("LoadPCMListOpenFile");
  std::unique_ptr<CPointCounterModList> list(new (std::nothrow) CPointCounterModList);
  if (!list) {
    PrintLine("ERROR (LoadPCMListOpenFile): Failed to create list");
    return 0;
  }
  CPointCounterMod* mod = nullptr;  // the one the keys fill; null after a ";"
  CPointCounterMod* last = nullptr;
  // A modifier is made at its first key and not at the ";", so empty places between separators add
  // nothing. "GR 2 PTS 5 ; UM 1" gives two modifiers; a key repeated within one overwrites its
  // earlier value.
  while (const char* word = FReadWordLoose(file)) {
    if (word[0] == ';') {
      mod = nullptr;
      continue;
    }
    const KeywordRule<ModValue>* key = FindKeywordRule<ModValue>(kModKeys, word);
    if (!key) {
      PrintLine("ERROR (LoadPCMListOpenFile MT): Invalid token: %s", word);
      return 0;
    }
    if (!mod) {
      if (!(mod = CPointCounterModList::AddAfter(list.get(), last))) return 0;
      last = mod;
    }
    ModValue value{*mod, FReadWordLoose(file)};
    if (!value.value) {
      PrintLine("ERROR (LoadPCMListOpenFile %s): Missing parameter", key->keyword);
      return 0;
    }
    key->handle(value);
  }
  *out = std::move(list);
  return 1;
}

int SavePCMListOpenFile(FILE* file, const CPointCounterModList* list, const char* keyword) {
  if (!file || !keyword) return MissingParameters("SavePCMListOpenFile");
  if (!list) return 1;
  bool written = std::fprintf(file, "%s:", keyword) >= 0;
  // Kept apart from the list position because entries can be skipped: when the first one is empty,
  // the next one written must still start without a ";".
  bool first = true;
  for (const CPointCounterMod* m = list->first; m && written; m = m->next) {
    // One without a value would read back as no modifier at all.
    if (!m->MT && !m->GR && !m->PTS && !m->UM) continue;
    const std::string type = KeywordOrNumber(GetModTypeName(m->MT), m->MT);
    written = WriteEntrySeparator(file, first) &&
              (!m->MT || std::fprintf(file, " MT %s", type.c_str()) >= 0) &&
              WriteKey(file, "GR", m->GR) && WriteKey(file, "PTS", m->PTS) &&
              WriteKey(file, "UM", m->UM);
    first = false;
  }
  return written && std::fputc('\n', file) != EOF;
}

int LoadPCResListOpenFile(CDataFileReader* reader, std::unique_ptr<CPCResList>* out) {
  FILE* file = reader ? reader->GetFile() : nullptr;
  if (!file || !out) return MissingParameters("LoadPCResListOpenFile");
  std::unique_ptr<CPCResList> list(new (std::nothrow) CPCResList);
  if (!list) {
    PrintLine("ERROR (LoadPCResListOpenFile): Failed to create list");
    return 0;
  }
  CPCResEntry* entry = nullptr;  // the one the keys fill; null after a ";"
  CPCResEntry* last = nullptr;
  std::vector<std::pair<CPCResEntry*, int>> refs;
  while (const char* word = FReadWordLoose(file)) {
    if (word[0] == ';') {
      entry = nullptr;
      continue;
    }
    // An entry must open with its kind, since the keys allowed after it depend on that. In "ITEM
    // RI 5 ; PDEF" both ITEM and PDEF are read here, and RI through the key table.
    if (!entry) {
      const int kind = ParsePCResType(word);
      if (kind < kPCResItem || kind > kPCResPointPool) return InvalidResToken(word);
      if (!(entry = CPCResList::InsertAfter(list.get(), last))) {
        PrintLine("ERROR (LoadPCResListOpenFile): Could not allocate new element");
        return 0;
      }
      entry->kind = uint8_t(kind);
      last = entry;
      continue;
    }
    const auto* key = FindKeywordRule<ResValue, uint8_t>(kResKeys, word);
    // The bit of the entry's kind is tested against the rule's mask, so UPT after ITEM is refused
    // although both kinds use the field CRG. The range check on the kind above keeps the shift
    // within the known kinds.
    if (!key || !(key->extra & (1 << entry->kind))) return InvalidResToken(word);
    ResValue value{*entry, key->keyword, FReadWordLoose(file), refs};
    if (!key->handle(value)) return 0;
  }
  // "PDEF REF 2 ; PPOOL" has noted entry 1 with position 2, and only now can that position be
  // looked up. One bad reference refuses the whole list.
  for (const auto& [from, position] : refs) {
    // A point definition spends from what it names as its pool: only a pool will do.
    CPCResEntry* pool = CPCResList::GetAtPos(list.get(), position);
    if (!pool || pool->kind != kPCResPointPool) {
      PrintLine("ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter");
      return 0;
    }
    from->pool = pool;
  }
  *out = std::move(list);
  return 1;
}

int SavePCResListOpenFile(FILE* file, const CPCResList* list, const char* keyword) {
  if (!file || !keyword) return MissingParameters("SavePCResListOpenFile");
  if (!list) return 1;
  bool written = std::fprintf(file, "%s:", keyword) >= 0;
  // No entry is skipped, not even one without values: REF counts positions, and a gap would make
  // later references name another entry.
  for (const CPCResEntry* e = list->first; e && written; e = e->next) {
    const std::string kind = KeywordOrNumber(GetPCResTypeName(e->kind), e->kind);
    written = WriteEntrySeparator(file, e == list->first) &&
              std::fprintf(file, " %s", kind.c_str()) >= 0 && WriteKey(file, "RI", e->RI) &&
              WriteKey(file, "CH", e->CH);
    switch (e->kind) {
      case kPCResItem:
        written = written && WriteKey(file, "I", e->I) && WriteKey(file, "REP", e->REP) &&
                  WriteKey(file, "CRG", e->CRG);
        break;
      case kPCResPointPool:
        written = written && WriteKey(file, "UC", e->UC()) && WriteKey(file, "TR", e->TR()) &&
                  WriteKey(file, "PT", e->PT());
        break;
      case kPCResPointDef:
        // With a pool the points are written as UPT and the pool's position follows as REF;
        // without one they are PT. Both names load into CRG.
        written = written && WriteKey(file, "TR", e->TR()) &&
                  WriteKey(file, e->pool ? "UPT" : "PT", e->CRG) &&
                  (!e->pool || WriteKey(file, "REF", CPCResList::GetPos(list, e->pool)));
        break;
    }
  }
  return written && std::fputc('\n', file) != EOF;
}

int LoadCreateBListOpenFile(FILE* file, std::unique_ptr<CBList>* out) {
  if (!file || !out) return MissingParameters("LoadCreateBListOpenFile");
  CLineScan line = CLineScan::FromFile(file);
  int size = 0;
  line.Int(&size);
  // Flags are numbered in 16 bits.
  if (size < 0 || size > kMaxListSize) {
    PrintLine("ERROR (LoadCreateBListOpenFile): Invalid list size %d", size);
    return 0;
  }
  std::unique_ptr<CBList> list(new (std::nothrow) CBList);
  if (!list || !list->Init(size)) {
    PrintLine("ERROR (LoadCreateBListOpenFile): Could not create list");
    return 0;
  }
  const std::string rest = line.Rest();
  // Each ";" opens a pair that runs to the next ";" or the line's end: "; 3 1; 7 2" yields " 3 1"
  // and " 7 2".
  for (size_t at = rest.find(';'); at != std::string::npos;) {
    const size_t next = rest.find(';', at + 1);
    CLineScan pair(rest.substr(at + 1, next == std::string::npos ? next : next - at - 1),
                   CLineScan::kFormatted);
    int index = 0, value = 0;
    // A pair without two numbers is dropped silently, and an index the list refuses prints an
    // error without failing the load. The value keeps its low 8 bits, so 256 stores 0.
    if (pair.Int(&index) && pair.Int(&value) && !list->Set(index, uint8_t(value)))
      PrintLine("ERROR (LoadCreateBListOpenFile): Could not load %d", index);
    at = next;
  }
  *out = std::move(list);
  return 1;
}

int SavePCFlags(FILE* file, const CBList* list, const char* keyword) {
  if (!file || !keyword) return MissingParameters("SavePCFlags");
  if (!list) return 1;
  bool written = std::fprintf(file, "%s: %d", keyword, list->GetSize()) >= 0;
  // Indices start at 1 and only flags other than 0 are written; the size in front preserves the
  // list's length. Size 10 with flag 3 at 1 gives "10; 3 1" after the keyword.
  for (int index = 1; index <= list->GetSize() && written; ++index) {
    uint8_t value = 0;
    list->Get(index, &value);
    written = !value || std::fprintf(file, "; %d %d", index, value) >= 0;
  }
  return written && std::fputc('\n', file) != EOF;
}
