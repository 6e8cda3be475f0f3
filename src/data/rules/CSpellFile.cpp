// cspells.dat: LIST: sizes the spells; SPELL: starts a spell, SP:, REFID: and BVALUE: fill it.
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/rules/CSpells.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

int Fail(const char* keyword, const char* text) {
  PrintLine("ERROR (LoadCSpellList %s): %s", keyword, text);
  return 0;
}

// The spells after the LIST: line. Every keyword reads the rest of its line only: a token that
// no rule names is passed over alone.
class CSpellLoad {
 public:
  CSpellLoad(CDataFileReader& reader, CCSpellList* list) : reader_(reader), list_(list) {}

  // The keywords' lines; 0 after the message of the fault.
  // The id and the name in double quotes, both needed.
  int ReadSpell() {
    const char* text = reader_.ReadRestOfLine();
    if (!text) return Fail("SPELL", "Could not read line");
    CLineScan line(text, CLineScan::kFormatted);
    uint16_t id = 0;
    std::string name;
    if (!line.Short(&id) || !line.Quoted(&name)) return Fail("SPELL", "Argument underrun");
    auto spell = std::unique_ptr<CCSpell>(new (std::nothrow) CCSpell);
    if (!spell || !spell->name.Replace(TextOrNone(name)))
      return Fail("SPELL", "Could not create complex spell object");
    if (id < 1 || id > list_->spells.GetSize())
      return Fail("SPELL", "Could not add object to list");
    // A spell given again replaces the earlier one.
    delete list_->spells.Get(id);
    list_->spells.Set(id, spell.get());
    spell_ = spell.release();
    return 1;
  }

  // One "%hu" of the latest spell; the keyword as messages name it.
  template <class Field>
  int ReadValue(const char* keyword, Field CCSpell::*field) {
    if (!spell_) return Fail(keyword, "Spell object not defined");
    const char* text = reader_.ReadRestOfLine();
    if (!text) return Fail(keyword, "Could not read line");
    CLineScan line(text, CLineScan::kFormatted);
    return line.Short(&(spell_->*field)) || Fail(keyword, "Argument underrun");
  }

 private:
  CDataFileReader& reader_;
  CCSpellList* list_;
  CCSpell* spell_ = nullptr;  // owned by the list
};

const KeywordRule<CSpellLoad> kCSpellRules[] = {
    {"SPELL:", KeywordReads::kLine, [](CSpellLoad& l) { return l.ReadSpell(); }},
    {"SP:", KeywordReads::kLine, [](CSpellLoad& l) { return l.ReadValue("SP", &CCSpell::cost); }},
    {"REFID:", KeywordReads::kLine,
     [](CSpellLoad& l) { return l.ReadValue("REFID", &CCSpell::refId); }},
    {"BVALUE:", KeywordReads::kLine,
     [](CSpellLoad& l) { return l.ReadValue("BVALUE", &CCSpell::baseValue); }},
};

// 1 at the end of the file; 0 after the message of the first fault.
int ReadCSpells(CDataFileReader& reader, CSpellLoad& load) {
  while (const char* token = reader.NextToken()) {
    const KeywordRule<CSpellLoad>* rule = FindKeywordRule<CSpellLoad>(kCSpellRules, token);
    if (rule && !rule->handle(load)) return 0;
  }
  return 1;
}

}  // namespace

std::unique_ptr<CCSpellList> LoadCSpellList(int scenario) {
  const std::string path = GetScenarioDir(scenario) + "\\cspells.dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGPrintLine("WARNING (LoadCSpellList): Could not open file: %s", path.c_str());
    return nullptr;
  }
  auto list = std::unique_ptr<CCSpellList>(new (std::nothrow) CCSpellList);
  if (!list) return nullptr;
  // Without a LIST: line the list has no slots, and the first spell, read from the start
  // again, has nowhere to go.
  int size = 0;
  if (!reader.ReadLISTSize(&size) || !list->spells.Init(size)) reader.Open(path.c_str());
  CSpellLoad load(reader, list.get());
  if (!ReadCSpells(reader, load)) return nullptr;
  return list;
}

std::vector<KeywordWord> CSpellFileKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kListHeader}, kCSpellRules);
}
