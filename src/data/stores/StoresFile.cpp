// stores.dat: the list of stores and repair yards.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/stores/Stores.h"
#include "framework/Debug.h"
#include "framework/FileLine.h"
#include "framework/FileOps.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/TypedArrays.h"

namespace {

// Store ids are 16-bit.
constexpr int kMaxStores = 65535;

struct StoreLoad {
  FILE* file;
  std::unique_ptr<CStoreList> list;
  CGStore* store = nullptr;         // the last record started, when it is a store
  CGRepairStore* repair = nullptr;  // or when it is a repair yard
  uint8_t defUseCredit = 0;
  CLineScan values{""};
};

using enum KeywordReads;

// "%f" as the C locale reads it, whatever the process locale; false without a number.
bool ReadReal(CLineScan& values, float* out) {
  std::string word = values.Word();
  const char* from = word.c_str();
  if (*from == '+') ++from;
  float value = 0;
  const auto [end, error] = std::from_chars(from, word.c_str() + word.size(), value);
  if (end == from || error != std::errc()) return false;
  *out = value;
  return true;
}

// A price factor: none given leaves the field. One that is no finite number above 0 would
// make every price wrap or divide by zero, and fails the load.
int ReadFactor(CLineScan& values, float* factor) {
  float value = 0;
  if (!ReadReal(values, &value)) return 1;
  if (!std::isfinite(value) || value <= 0) {
    PrintLine("ERROR (ReadStoresFile): Invalid price factor %g", double(value));
    return 0;
  }
  *factor = value;
  return 1;
}

// A number keyword: the rest of the line as a decimal integer, 0 for no number, stored in the
// field's width.
template <class Field>
int ReadNumber(StoreLoad& l, Field* field) {
  *field = static_cast<Field>(ParseDecimal(l.values.Rest().c_str()));
  return 1;
}

// A quoted text; a missing, empty or "<NULL>" one unsets the field.
int ReadText(CLineScan& values, CStringObject* field) {
  std::string text;
  return field->Replace(values.Quoted(&text) ? TextOrNone(text) : nullptr);
}

int ReadList(StoreLoad& l) {
  int count = 0;
  l.values.Int(&count);
  if (count < 1 || count > kMaxStores) {
    PrintLine("ERROR (ReadStoresFile): Invalid list size %d", count);
    return 0;
  }
  // A second list replaces the first with every record in it: none is current any more.
  l.store = nullptr;
  l.repair = nullptr;
  l.list.reset(new (std::nothrow) CStoreList);
  return l.list && l.list->Init(count);
}

int StartStore(StoreLoad& l) {
  if (!l.list) return 0;
  uint16_t id = 0;
  int slots = 0;
  float factor = 1.0f;
  if (l.values.Short(&id) && l.values.Int(&slots) && !ReadFactor(l.values, &factor)) return 0;
  if (slots < 0 || slots > 32767) {
    PrintLine("ERROR (ReadStoresFile): Invalid item slots %d", slots);
    return 0;
  }
  std::unique_ptr<CGStore> store(new (std::nothrow) CGStore);
  if (!store || !store->InitItems(slots)) return 0;
  store->priceFactor = factor;
  store->useCredit = l.defUseCredit;
  CGStore* kept = store.get();
  // A second record of an id replaces the first.
  if (!l.list->Replace(id, std::move(store))) return 0;
  l.store = kept;
  l.repair = nullptr;
  return 1;
}

int StartRepairStore(StoreLoad& l) {
  if (!l.list) return 0;
  uint16_t id = 0;
  std::unique_ptr<CGRepairStore> repair(new (std::nothrow) CGRepairStore);
  if (!repair) return 0;
  if (l.values.Short(&id)) l.values.Short(&repair->costPerPoint);
  CGRepairStore* kept = repair.get();
  if (!l.list->Replace(id, std::move(repair))) return 0;
  l.repair = kept;
  l.store = nullptr;
  return 1;
}

int ReadItem(StoreLoad& l) {
  // The count of wares is the second number of STORE:; an author who adds a ware forgets it.
  if (l.store->itemCount >= l.store->itemSlots) {
    PrintLine("ERROR (ReadStoresFile): E: line beyond the STORE's ware count %d",
              l.store->itemSlots);
    return 0;
  }
  CStoreItem* item = l.store->AddItem();
  if (!item) return 0;
  CLineScan& v = l.values;
  std::string word;
  if (v.Word(&word)) item->giveType = uint16_t(ParseGiveType(word.c_str()));
  v.Short(&item->id);
  v.Decimal(&item->basePrice);
  v.Decimal(&item->quantity);
  return ReadText(v, &item->displayName) && ReadText(v, &item->message);
}

int ReadPrompt(StoreLoad& l) {
  CGStore& s = *l.store;
  // A failed read leaves every later value as it was.
  l.values.Decimal(&s.showMenu);
  l.values.Decimal(&s.verify);
  l.values.Decimal(&s.askQuantity);
  return 1;
}

int ReadRequirement(StoreLoad& l, uint16_t* id, CStringObject* message) {
  l.values.Short(id);
  CStringObject unused;
  return ReadText(l.values, message) && ReadText(l.values, &unused);
}

int ReadTypes(StoreLoad& l) { return LoadCreateBListExOpenFile(l.file, &l.repair->types); }

int ReadPriceMod(StoreLoad& l) { return ReadFactor(l.values, &l.repair->priceFactor); }

// Keywords whose values may stand on the next line read kValues; TYPES: reads the file itself.
const KeywordRule<StoreLoad> kListRules[] = {
    {"LIST:", kValues, ReadList},
    {"STORE:", kValues, StartStore},
    {"REPSTORE:", kValues, StartRepairStore},
    {"DEF-USECREDIT:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.defUseCredit); }},
};

template <CStringObject CGStore::*field>
int StoreText(StoreLoad& l) {
  return ReadText(l.values, &(l.store->*field));
}

const KeywordRule<StoreLoad> kStoreRules[] = {
    {"E:", kValues, ReadItem},
    {"USEPRICEMOD:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.store->usePriceMod); }},
    {"EMESSAGE:", kLine, StoreText<&CGStore::exitMessage>},
    {"YMESSAGE:", kLine, StoreText<&CGStore::yesMessage>},
    {"NMESSAGE:", kLine, StoreText<&CGStore::noMessage>},
    {"MPROMPT:", kLine, StoreText<&CGStore::menuPrompt>},
    {"VPROMPT:", kLine, StoreText<&CGStore::verifyPrompt>},
    {"LHEADER:", kLine, StoreText<&CGStore::listHeader>},
    {"SELLHEADER:", kLine, StoreText<&CGStore::sellHeader>},
    {"PROMPT:", kValues, ReadPrompt},
    {"CLASS:", kValues,
     [](StoreLoad& l) { return ReadRequirement(l, &l.store->classId, &l.store->classMessage); }},
    {"RACE:", kValues,
     [](StoreLoad& l) { return ReadRequirement(l, &l.store->raceId, &l.store->raceMessage); }},
    {"USECREDIT:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.store->useCredit); }},
    {"SELL:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.store->sellPercent); }},
};

template <CStringObject CGRepairStore::*field>
int RepairText(StoreLoad& l) {
  return ReadText(l.values, &(l.repair->*field));
}

const KeywordRule<StoreLoad> kRepairRules[] = {
    {"USEPRICEMOD:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.repair->usePriceMod); }},
    {"PRICEMOD:", kLine, ReadPriceMod},
    {"TYPES:", kNothing, ReadTypes},
    {"MAXP:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.repair->maxPercent); }},
    {"MINP:", kLine, [](StoreLoad& l) { return ReadNumber(l, &l.repair->minPercent); }},
    {"HEADERM:", kLine, RepairText<&CGRepairStore::headerText>},
    {"PROMPTM:", kLine, RepairText<&CGRepairStore::promptText>},
    {"VERIFYM:", kLine, RepairText<&CGRepairStore::verifyText>},
    {"YESM:", kLine, RepairText<&CGRepairStore::yesText>},
    {"NOM:", kLine, RepairText<&CGRepairStore::noText>},
    {"NONEM:", kLine, RepairText<&CGRepairStore::noneText>},
    {"INVALIDM:", kLine, RepairText<&CGRepairStore::invalidText>},
    {"NODAMAGEM:", kLine, RepairText<&CGRepairStore::noDamageText>},
    {"PARTIALM:", kLine, RepairText<&CGRepairStore::partialText>},
};

bool IsBlankLine(const std::string& text) {
  return text.find_first_not_of(" \t\r\v\f") == std::string::npos;
}

// The keyword's values: the rest of its line, or for kValues with nothing behind it, the next
// line that holds anything. The line read is passed over.
void ReadValues(StoreLoad& l, KeywordReads reads) {
  l.values = CLineScan::FromFile(l.file);
  while (reads == kValues && IsBlankLine(l.values.Rest()) && !std::feof(l.file)) {
    FSkipLine(l.file);
    l.values = CLineScan::FromFile(l.file);
  }
}

// The rule of a first word: the list keywords always, then those of the last record's kind
// (a store's before any record). Null for a word of neither.
const KeywordRule<StoreLoad>* FindRule(const StoreLoad& l, const char* word) {
  if (auto* rule = FindKeywordRule<StoreLoad>(kListRules, word)) return rule;
  if (l.repair) return FindKeywordRule<StoreLoad>(kRepairRules, word);
  return FindKeywordRule<StoreLoad>(kStoreRules, word);
}

// A file that fails leaves the game without stores, which a merchant only finds out much later.
int LoadFailed(FILE* file, const char* path, long position) {
  PrintLine("WARNING (ReadStoresFile): %s line %d: no store definitions loaded", path,
            FLineAt(file, position));
  return 0;
}

}  // namespace

int ReadStoresFile(std::unique_ptr<CStoreList>* outList, const char* path) {
  if (outList) outList->reset();
  DBGMessage("Loading store definitions");
  FilePtr file(AOpenFile(path, "r"));
  if (!file) {
    DBGMessage("WARNING: Could not open file: %s", path ? path : "");
    return 0;
  }
  StoreLoad load{file.get(), nullptr};
  char token[kTokenBufferSize];
  while (FReadToken(file.get(), token, sizeof token)) {
    const long at = std::ftell(file.get());  // on the keyword's line
    const KeywordRule<StoreLoad>* rule = FindRule(load, token);
    if (rule) {
      const bool listRule = FindKeywordRule<StoreLoad>(kListRules, token) == rule;
      // A store keyword before any store fails the load.
      if (!listRule && !load.store && !load.repair) {
        PrintLine("ERROR (ReadStoresFile): %s before any STORE: line", token);
        return LoadFailed(file.get(), path, at);
      }
      if (rule->reads != kNothing) ReadValues(load, rule->reads);
      if (!rule->handle(load)) return LoadFailed(file.get(), path, at);
    }
    FSkipLine(file.get());
  }
  if (!load.list) {
    PrintLine("WARNING (ReadStoresFile): %s has no LIST: line: no store definitions loaded", path);
    return 0;
  }
  if (outList) *outList = std::move(load.list);
  return 1;
}

int LoadCreateStoreList(std::unique_ptr<CStoreList>* outList, int scenario) {
  const std::string path = GetScenarioDir(scenario) + "\\stores.dat";
  return ReadStoresFile(outList, path.c_str());
}

std::vector<KeywordWord> StoresFileKeywords() {
  return KeywordWordsOf(kListRules, kStoreRules, kRepairRules);
}
