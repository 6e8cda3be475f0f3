// effects.dat: LIST: sizes the table, DEF: starts an entry, POWER: gives it a power; entry
// keywords act on the latest DEF:, power keywords on the power of the latest POWER: line.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/rules/Effects.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "script/ScriptFile.h"

namespace {

using EffectListPtr = std::unique_ptr<CEffectList>;

constexpr int kMaxMembers = 256;

// What a keyword needs before it can fill anything; the load fails without it.
enum class EffectNeed : unsigned char {
  kNone,
  kEntry,  // a DEF: line
  kPower,  // a POWER: line
};

struct EffectsLoad {
  EffectsLoad(CDataFileReader& fileReader, int scenarioId)
      : reader(fileReader), scenario(scenarioId) {}

  // The rest of the keyword's line. Reads give up at the first missing value and leave the
  // fields after it alone.
  CLineScan Line() { return CLineScan(reader.ReadRestOfLine(), CLineScan::kFormatted); }

  int ReadList() {
    int size = 0;
    if (!FReadLISTSize(reader.GetFile(), &size)) return 1;  // passed over
    // A later list takes the place of an earlier one, as the last word of the file.
    list.reset();
    entry = nullptr;
    power = nullptr;
    if (size < 0) {
      PrintLine("ERROR (LoadEffectTable LIST): Invalid list size %d", size);
      return 0;
    }
    list.reset(new (std::nothrow) CEffectList);
    if (!list || !list->Init(size)) {
      PrintLine("ERROR (LoadEffectTable LIST): Could not create list");
      return 0;
    }
    return 1;
  }

  int ReadDef() {
    CLineScan line = Line();
    uint16_t id = 0;
    std::string type;
    if (!line.Short(&id) || !line.Word(&type)) return 1;  // passed over
    if (!list) {
      PrintLine("ERROR (LoadEffectTable DEF): List not defined");
      return 0;
    }
    if (id < 1 || id > list->GetSize()) {
      PrintLine("ERROR (LoadEffectTable DEF): Invalid effect id %d", id);
      return 0;
    }
    auto created = std::unique_ptr<CGEffect>(new (std::nothrow) CGEffect);
    if (!created) {
      PrintLine("ERROR (LoadEffectTable DEF): Could not create effect object");
      return 0;
    }
    created->type = uint16_t(ParseEffectType(type.c_str()));
    // An entry given again replaces the earlier one, and its power goes with it.
    if (CGEffect* old = list->Get(id)) {
      DropPowerOf(old);
      delete old;
    }
    entry = created.release();
    entryId = id;
    list->Set(id, entry);
    return 1;
  }

  int ReadMembers() {
    std::unique_ptr<CWList> members = LoadCreateWORDListOpenFile(reader.GetFile(), kMaxMembers);
    if (!members) {
      PrintLine("ERROR (LoadEffectTable MULTI): Failed");
      return 0;
    }
    // One reference object per entry: the list takes the place of a power.
    DropPowerOf(entry);
    entry->type = kEffectMULTI;
    entry->members = std::move(members);
    return 1;
  }

  // The power type keyword, then the name in double quotes; a number after it is not used.
  int ReadPower() {
    auto created = std::unique_ptr<CPowerDef>(new (std::nothrow) CPowerDef);
    if (!created) {
      PrintLine("ERROR (LoadEffectTable POWER): Could not create power object");
      return 0;
    }
    CLineScan line = Line();
    std::string type, name;
    if (line.Word(&type)) created->powerType = uint16_t(ParsePowerType(type.c_str()));
    if (line.Quoted(&name)) created->name.Replace(TextOrNone(name));
    created->effectId = entryId;
    entry->members.reset();
    entry->type = kEffectPOWER;
    entry->power = std::move(created);
    power = entry->power.get();
    return 1;
  }

  // The power keywords that follow may no longer reach a power that is freed.
  void DropPowerOf(CGEffect* dropped) {
    if (dropped->power && dropped->power.get() == power) power = nullptr;
    dropped->power.reset();
  }

  CDataFileReader& reader;
  int scenario;
  EffectListPtr list;
  CGEffect* entry = nullptr;  // of the latest DEF:, owned by the list
  uint16_t entryId = 0;
  CPowerDef* power = nullptr;  // of the latest POWER: line, owned by its entry
};

// Power keywords that only fill fields: from the keyword's line "%hu" each (PowerShorts) or
// one "%d" (PowerDecimal); an option flag (PowerOption).
template <auto... Fields>
int PowerShorts(EffectsLoad& l) {
  CLineScan line = l.Line();
  (line.Short(&(l.power->*Fields)), ...);
  return 1;
}

template <auto Field>
int PowerDecimal(EffectsLoad& l) {
  l.Line().Decimal(&(l.power->*Field));
  return 1;
}

template <uint8_t kOption>
int PowerOption(EffectsLoad& l) {
  l.power->optionFlags |= kOption;
  return 1;
}

using enum KeywordReads;
using enum EffectNeed;
using Power = CPowerDef;

const KeywordRuleWith<EffectsLoad, EffectNeed> kEffectRules[] = {
    {"LIST:", kLine, kNone, [](EffectsLoad& l) { return l.ReadList(); }},
    {"DEF:", kLine, kNone, [](EffectsLoad& l) { return l.ReadDef(); }},
    {"MESSAGE:", kLine, kEntry,
     [](EffectsLoad& l) {
       std::string text;
       if (l.Line().Quoted(&text)) l.entry->message.Replace(TextOrNone(text));
       return 1;
     }},
    {"SCRIPT:", kLine, kEntry,
     [](EffectsLoad& l) {
       if (l.Line().Short(&l.entry->reference)) l.entry->hasScript = 1;
       return 1;
     }},
    {"REFID:", kLine, kEntry,
     [](EffectsLoad& l) {
       l.Line().Short(&l.entry->reference);
       return 1;
     }},
    {"TRAPMULTI", kNothing, kEntry,
     [](EffectsLoad& l) {
       l.entry->flags |= kEffectTrapMulti;
       return 1;
     }},
    {"MULTI:", kValues, kEntry, [](EffectsLoad& l) { return l.ReadMembers(); }},
    {"POWER:", kLine, kEntry, [](EffectsLoad& l) { return l.ReadPower(); }},
    {"SAVE:", kLine, kPower, PowerShorts<&Power::saveTarget>},
    {"RESITEM:", kLine, kPower, PowerShorts<&Power::resistItem, &Power::resistItemUnits>},
    {"RESREPITEM:", kLine, kPower, PowerShorts<&Power::replacementItem>},
    {"RID:", kLine, kPower, PowerShorts<&Power::resistanceId>},
    {"RID", kNothing, kPower,
     [](EffectsLoad& l) {
       l.power->resistanceId = l.power->effectId;
       return 1;
     }},
    {"DAMAGE:", kLine, kPower,
     PowerShorts<&Power::diceCount, &Power::diceSides, &Power::diceBonus>},
    {"FREQUENCY:", kLine, kPower, PowerDecimal<&Power::frequency>},
    {"TURNRATE:", kLine, kPower, PowerDecimal<&Power::turnRate>},
    {"DURATION:", kLine, kPower, PowerShorts<&Power::duration>},
    {"PLEVEL:", kLine, kPower, PowerDecimal<&Power::powerLevel>},
    {"FX:", kLine, kPower, PowerShorts<&Power::fxKind, &Power::fxSound>},
    {"RIFX:", kLine, kPower, PowerShorts<&Power::resistedFXKind, &Power::resistedFXSound>},
    {"CHANCE:", kLine, kPower, PowerShorts<&Power::chance>},
    {"RANGE:", kLine, kPower, PowerShorts<&Power::range>},
    {"CHECKLOS", kNothing, kPower,
     [](EffectsLoad& l) {
       l.power->checkLOS = 1;
       return 1;
     }},
    // Unlike objdefs.dat, no order is put on the pair.
    {"IDRANGE:", kLine, kPower, PowerShorts<&Power::param1, &Power::param2>},
    {"WPARAM:", kLine, kPower, PowerShorts<&Power::param1, &Power::param2>},
    {"RANGEFX:", kLine, kPower, PowerShorts<&Power::rangeFX>},
    {"SAVETYPE:", kLine, kPower,
     [](EffectsLoad& l) {
       std::string word;
       if (l.Line().Word(&word)) l.power->saveType = uint8_t(ParseSaveType(word.c_str()));
       return 1;
     }},
    {"PMESSAGE:", kLine, kPower,
     [](EffectsLoad& l) {
       std::string text;
       if (l.Line().Quoted(&text)) l.power->message.Replace(TextOrNone(text));
       return 1;
     }},
    {"MODTYPE:", kLine, kPower,
     [](EffectsLoad& l) {
       std::string word;
       if (l.Line().Word(&word)) l.power->param2 = uint16_t(ParseModType(word.c_str()));
       return 1;
     }},
    {"SAVERED:", kLine, kPower,
     [](EffectsLoad& l) {
       uint16_t percent = 0;
       if (!l.Line().Short(&percent)) return 1;
       if (percent > 99)
         PrintLine("ERROR (LoadEffectTable): Invalid save reduction %d", percent);
       else
         l.power->param1 = percent;
       return 1;
     }},
    {"DOINITIALFX", kNothing, kPower, PowerOption<kPowerDoInitialFX>},
    {"DOSAVE", kNothing, kPower, PowerOption<kPowerDoSave>},
    {"FLAG1", kNothing, kPower, PowerOption<kPowerFlag1>},
    // The script is the power's whatever its type: it is freed for what it is.
    {"PSCRIPT:", kLine, kPower,
     [](EffectsLoad& l) {
       uint16_t id = 0;
       if (!l.Line().Short(&id) || id == 0) return 1;
       l.power->script.reset(LoadScriptByID(l.scenario, id));
       if (!l.power->script)
         PrintLine("ERROR (LoadEffectTable): Could not load external script %d (effect %d)", id,
                   l.entryId);
       return 1;
     }},
};

// How messages name a keyword: without its closing colon ("SAVE" for "SAVE:").
std::string KeywordName(const char* keyword) {
  std::string name = keyword;
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

// 1 at the end of the file; 0 after the message of the first fault.
int ReadEffects(EffectsLoad& load) {
  while (const char* token = load.reader.NextToken()) {
    const auto* rule = FindKeywordRule<EffectsLoad, EffectNeed>(kEffectRules, token);
    if (rule) {
      if (rule->extra == kEntry && !load.entry) {
        PrintLine("ERROR (LoadEffectTable %s): Effect not defined",
                  KeywordName(rule->keyword).c_str());
        return 0;
      }
      if (rule->extra == kPower && !load.power) {
        PrintLine("ERROR (LoadEffectTable %s): Power not defined",
                  KeywordName(rule->keyword).c_str());
        return 0;
      }
      if (!rule->handle(load)) return 0;
    }
    load.reader.SkipLine();
  }
  return 1;
}

}  // namespace

int LoadEffectTable(std::unique_ptr<CEffectList>* outList, const char* path, int scenario) {
  if (outList) outList->reset();
  DBGPrintLine("Loading effects table");
  CDataFileReader reader;
  if (!reader.Open(path)) {
    DBGPrintLine("WARNING (LoadEffectTable): Could not open file: %s", path ? path : "");
    return 0;
  }
  EffectsLoad load{reader, scenario};
  if (!ReadEffects(load)) return 0;
  if (outList) *outList = std::move(load.list);
  return 1;
}

int LoadEffectsDat(std::unique_ptr<CEffectList>* outList, int scenario) {
  return LoadEffectTable(outList, (GetScenarioDir(scenario) + "\\effects.dat").c_str(), scenario);
}

std::vector<KeywordWord> EffectsFileKeywords() { return KeywordWordsOf(kEffectRules); }
