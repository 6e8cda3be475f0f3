// effects.dat: LIST: sizes the table, DEF: starts an entry, POWER: gives it a power; entry
// keywords act on the latest DEF:, power keywords on the power of the latest POWER: line.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/Effects.h"
#include "data/KeywordValues.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "script/ScriptFile.h"

namespace {

using EffectListPtr = std::unique_ptr<CEffectList>;

constexpr int kMaxMembers = 256;

// What a power keyword may need beyond its power.
struct Context {
  // Both values serve PSCRIPT: alone, the scenario to load the script and the entry id for its
  // message.
  int scenario;
  uint16_t entryId;  // of the latest DEF:
};

using PowerFill = void (*)(CLineScan& line, CPowerDef* p, const Context& at);

// Reads give up at the first missing value and leave the fields after it alone.
const struct PowerKeyword {
  // Matched as a whole, so "RID:" and "RID" are separate keywords: the first reads a number, the
  // second takes over the id of the effect.
  const char* word;
  const char* name;  // in messages
  PowerFill fill;
} kPowerKeywords[] = {
    {"SAVE:", "SAVE", [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->saveTarget); }},
    {"RESITEM:", "RESITEM",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       l.Short(&p->resistItem);
       l.Short(&p->resistItemUnits);
     }},
    {"RESREPITEM:", "RESREPITEM",
     [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->replacementItem); }},
    {"RID:", "RID", [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->resistanceId); }},
    {"RID", "RID", [](CLineScan&, CPowerDef* p, const Context&) { p->resistanceId = p->effectId; }},
    {"DAMAGE:", "DAMAGE",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       l.Short(&p->diceCount);
       l.Short(&p->diceSides);
       l.Short(&p->diceBonus);
     }},
    {"FREQUENCY:", "FREQUENCY",
     [](CLineScan& l, CPowerDef* p, const Context&) { l.Decimal(&p->frequency); }},
    {"TURNRATE:", "TURNRATE",
     [](CLineScan& l, CPowerDef* p, const Context&) { l.Decimal(&p->turnRate); }},
    {"DURATION:", "DURATION",
     [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->duration); }},
    {"PLEVEL:", "PLEVEL",
     [](CLineScan& l, CPowerDef* p, const Context&) { l.Decimal(&p->powerLevel); }},
    {"FX:", "FX",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       l.Short(&p->fxKind);
       l.Short(&p->fxSound);
     }},
    {"RIFX:", "RIFX",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       l.Short(&p->resistedFXKind);
       l.Short(&p->resistedFXSound);
     }},
    {"CHANCE:", "CHANCE", [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->chance); }},
    {"RANGE:", "RANGE", [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->range); }},
    {"CHECKLOS", "CHECKLOS", [](CLineScan&, CPowerDef* p, const Context&) { p->checkLOS = 1; }},
    // Unlike objdefs.dat, no order is put on the pair.
    {"IDRANGE:", "IDRANGE",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       l.Short(&p->param1);
       l.Short(&p->param2);
     }},
    {"WPARAM:", "WPARAM",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       // The same two fields serve IDRANGE:, and MODTYPE: and SAVERED: each use one of them, so
       // the later of such lines wins.
       l.Short(&p->param1);
       l.Short(&p->param2);
     }},
    {"RANGEFX:", "RANGEFX",
     [](CLineScan& l, CPowerDef* p, const Context&) { l.Short(&p->rangeFX); }},
    {"SAVETYPE:", "SAVETYPE",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       std::string word;
       if (l.Word(&word)) p->saveType = uint8_t(ParseSaveType(word.c_str()));
     }},
    {"PMESSAGE:", "PMESSAGE",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       std::string text;
       if (l.Quoted(&text)) p->message.Replace(TextOrNone(text));
     }},
    {"MODTYPE:", "MODTYPE",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       std::string word;
       // The modifier type has no field of its own; it takes the place of the second WPARAM:
       // value.
       if (l.Word(&word)) p->param2 = uint16_t(ParseModType(word.c_str()));
     }},
    {"SAVERED:", "SAVERED",
     [](CLineScan& l, CPowerDef* p, const Context&) {
       // Read into a local so that a value out of range never reaches the power: 99 is stored, 100
       // only brings the message, and loading goes on.
       uint16_t percent = 0;
       if (!l.Short(&percent)) return;
       if (percent > 99)
         PrintLine("ERROR (LoadEffectTable): Invalid save reduction %d", percent);
       else
         p->param1 = percent;
     }},
    {"DOINITIALFX", "DOINITIALFX",
     [](CLineScan&, CPowerDef* p, const Context&) { p->optionFlags |= kPowerDoInitialFX; }},
    {"DOSAVE", "DOSAVE",
     [](CLineScan&, CPowerDef* p, const Context&) { p->optionFlags |= kPowerDoSave; }},
    {"FLAG1", "FLAG1",
     [](CLineScan&, CPowerDef* p, const Context&) { p->optionFlags |= kPowerFlag1; }},
    // The script is the power's whatever its type: it is freed for what it is.
    {"PSCRIPT:", "PSCRIPT",
     [](CLineScan& l, CPowerDef* p, const Context& at) {
       uint16_t id = 0;
       // A missing id or an id of 0 leaves a script set earlier in place.
       if (!l.Short(&id) || id == 0) return;
       // The power takes ownership, and a script given before is freed. If loading fails the power
       // is left without a script, but the rest of the file is still read.
       p->script.reset(LoadScriptByID(at.scenario, id));
       if (!p->script)
         PrintLine("ERROR (LoadEffectTable): Could not load external script %d (effect %d)", id,
                   at.entryId);
     }},
};

// Null means the token is no power keyword, and Keyword then passes over it.
const PowerKeyword* FindPowerKeyword(const char* token) {
  for (const PowerKeyword& k : kPowerKeywords)
    if (std::strcmp(token, k.word) == 0) return &k;
  return nullptr;
}

// Holds the state of one pass over the file: the list being built, the entry of the latest DEF:
// and the power of the latest POWER:. The last two are borrowed pointers, so code that frees such
// an object must also clear or replace the pointer to it. Read comes first, then Release.
class EffectsReader {
 public:
  EffectsReader(CDataFileReader& reader, int scenario) : reader_(reader), scenario_(scenario) {}

  // 1 at the end of the file; 0 after the message of the first fault.
  bool Read() {
    for (const char* token; (token = reader_.NextToken());) {
      // The message has already been printed where the fault was found, so the loop only has to
      // stop.
      if (!Keyword(token)) return false;
      reader_.SkipLine();
    }
    return true;
  }

  // Meant for use after a successful Read, and gives null if the file had no LIST: line.
  // Afterwards entry_ and power_ still point into the list given away, so the reader must not be
  // used again.
  EffectListPtr Release() { return std::move(list_); }

 private:
  // Handles one token; false ends the load. ForEntry stands before each entry reader, and the
  // short circuit of && lets those readers use entry_ without a test. An unknown token falls
  // through to true.
  bool Keyword(const char* token) {
    if (std::strcmp(token, "LIST:") == 0) return ReadList();
    if (std::strcmp(token, "DEF:") == 0) return ReadDef();
    if (std::strcmp(token, "MESSAGE:") == 0) return ForEntry("MESSAGE") && ReadMessage();
    if (std::strcmp(token, "SCRIPT:") == 0) return ForEntry("SCRIPT") && ReadReference(true);
    if (std::strcmp(token, "REFID:") == 0) return ForEntry("REFID") && ReadReference(false);
    if (std::strcmp(token, "TRAPMULTI") == 0) {
      if (!ForEntry("TRAPMULTI")) return false;
      entry_->flags |= kEffectTrapMulti;
      return true;
    }
    if (std::strcmp(token, "MULTI:") == 0) return ForEntry("MULTI") && ReadMembers();
    if (std::strcmp(token, "POWER:") == 0) return ForEntry("POWER") && ReadPower();
    if (const PowerKeyword* keyword = FindPowerKeyword(token)) {
      if (!power_) {
        PrintLine("ERROR (LoadEffectTable %s): Power not defined", keyword->name);
        return false;
      }
      // The fill functions return nothing, so a power keyword with missing values does not end the
      // load.
      CLineScan line(reader_.ReadRestOfLine(), CLineScan::kFormatted);
      keyword->fill(line, power_, Context{scenario_, entryId_});
    }
    return true;
  }

  // Fails before the first DEF: and again after a new LIST:, which clears entry_.
  bool ForEntry(const char* name) {
    if (entry_) return true;
    PrintLine("ERROR (LoadEffectTable %s): Effect not defined", name);
    return false;
  }

  // Each call takes the rest of the line from the reader, so several values of one line must come
  // from the same scan.
  CLineScan Line() { return CLineScan(reader_.ReadRestOfLine(), CLineScan::kFormatted); }

  bool ReadList() {
    int size = 0;
    if (!Line().Decimal(&size)) return true;  // passed over
    // A later list takes the place of an earlier one, as the last word of the file.
    list_.reset();
    // The list owned the entry and the entry its power, so both pointers would dangle after the
    // reset.
    entry_ = nullptr;
    power_ = nullptr;
    if (size < 0) {
      PrintLine("ERROR (LoadEffectTable LIST): Invalid list size %d", size);
      return false;
    }
    list_.reset(new (std::nothrow) CEffectList);
    // The count from the file is bounded before it sizes anything; ReadDef then tests ids against
    // the size of the list itself, not against this number.
    if (!list_ || !list_->Init(BoundListSize(size))) {
      PrintLine("ERROR (LoadEffectTable LIST): Could not create list");
      return false;
    }
    return true;
  }

  bool ReadDef() {
    CLineScan line = Line();
    uint16_t id = 0;
    std::string type;
    if (!line.Short(&id) || !line.Word(&type)) return true;  // passed over
    if (!list_) {
      PrintLine("ERROR (LoadEffectTable DEF): List not defined");
      return false;
    }
    // Ids start at 1 and the size itself is a valid id: with a size of 10, both 0 and 11 end the
    // load.
    if (id < 1 || id > list_->GetSize()) {
      PrintLine("ERROR (LoadEffectTable DEF): Invalid effect id %d", id);
      return false;
    }
    auto entry = std::unique_ptr<CGEffect>(new (std::nothrow) CGEffect);
    if (!entry) {
      PrintLine("ERROR (LoadEffectTable DEF): Could not create effect object");
      return false;
    }
    entry->type = uint16_t(ParseEffectType(type.c_str()));
    // An entry given again replaces the earlier one, and its power goes with it.
    if (CGEffect* old = list_->Get(id)) {
      // Must come before the delete, since power_ may point to the power of the old entry.
      DropPowerOf(old);
      delete old;
    }
    // This also replaces an entry_ that pointed to the entry just deleted. power_ is left alone,
    // because power keywords go with the latest POWER: line, even one under an earlier DEF:.
    entry_ = entry.release();
    entryId_ = id;
    list_->Set(id, entry_);
    return true;
  }

  bool ReadMessage() {
    std::string text;
    // Without a quoted text the message stays as it was and loading goes on.
    if (Line().Quoted(&text)) entry_->message.Replace(TextOrNone(text));
    return true;
  }

  // SCRIPT: and REFID: store their number in the same field, and hasScript marks that it came from
  // SCRIPT:. A line without a number changes nothing else.
  bool ReadReference(bool script) {
    if (!Line().Short(&entry_->reference)) return true;
    if (script) entry_->hasScript = 1;
    return true;
  }

  bool ReadMembers() {
    // The list is read from the open file itself, not through a line scan as for the other
    // keywords.
    std::unique_ptr<CWList> members = LoadCreateWORDListOpenFile(reader_.GetFile(), kMaxMembers);
    if (!members) {
      PrintLine("ERROR (LoadEffectTable MULTI): Failed");
      return false;
    }
    // One reference object per entry: the list takes the place of a power.
    DropPowerOf(entry_);
    // Overrules the type given on the DEF: line, just as ReadPower does for a power.
    entry_->type = kEffectMULTI;
    entry_->members = std::move(members);
    return true;
  }

  // The power type keyword, then the name in double quotes; a number after it is not used.
  bool ReadPower() {
    auto power = std::unique_ptr<CPowerDef>(new (std::nothrow) CPowerDef);
    if (!power) {
      PrintLine("ERROR (LoadEffectTable POWER): Could not create power object");
      return false;
    }
    CLineScan line = Line();
    std::string type, name;
    if (line.Word(&type)) power->powerType = uint16_t(ParsePowerType(type.c_str()));
    if (line.Quoted(&name)) power->name.Replace(TextOrNone(name));
    // The bare RID keyword reads this later: under DEF: 12 it sets the resistance id to 12.
    power->effectId = entryId_;
    // The counterpart of the step in ReadMembers, so an entry holds either members or a power, not
    // both.
    entry_->members.reset();
    entry_->type = kEffectPOWER;
    // A second POWER: under the same entry frees the first one here. power_ may still point to it,
    // which is why it is set anew at once.
    entry_->power = std::move(power);
    power_ = entry_->power.get();
    return true;
  }

  // The power keywords that follow may no longer reach a power that is freed.
  void DropPowerOf(CGEffect* entry) {
    // Compared before the reset, while the entry still has its pointer. A power_ that belongs to
    // another entry is kept.
    if (entry->power && entry->power.get() == power_) power_ = nullptr;
    entry->power.reset();
  }

  CDataFileReader& reader_;
  int scenario_;
  EffectListPtr list_;
  CGEffect* entry_ = nullptr;  // owned by the list
  uint16_t entryId_ = 0;
  CPowerDef* power_ = nullptr;  // owned by its entry
};

}  // namespace

// The result is emptied first, so a failure leaves no old table behind. It returns 1 with a null
// table if the file opens but defines no list, and with a null outList the table is read and then
// freed.
int LoadEffectTable(std::unique_ptr<CEffectList>* outList, const char* path, int scenario) {
  if (outList) outList->reset();
  DBGPrintLine("Loading effects table");
  CDataFileReader reader;
  if (!reader.Open(path)) {
    // A null path is replaced because %s needs a valid string.
    DBGPrintLine("WARNING (LoadEffectTable): Could not open file: %s", path ? path : "");
    return 0;
  }
  EffectsReader effects(reader, scenario);
  if (!effects.Read()) return 0;
  if (outList) *outList = effects.Release();
  return 1;
}

// The scenario is used twice: for the directory of the file and, further on, for loading the
// scripts that PSCRIPT: lines name.
int LoadEffectsDat(std::unique_ptr<CEffectList>* outList, int scenario) {
  return LoadEffectTable(outList, (GetScenarioDir(scenario) + "\\effects.dat").c_str(), scenario);
}
