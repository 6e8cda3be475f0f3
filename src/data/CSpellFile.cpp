// cspells.dat: LIST: sizes the spells; SPELL: starts a spell, SP:, REFID: and BVALUE: fill it.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/CSpells.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

bool Fail(const char* keyword, const char* text) {
  PrintLine("ERROR (LoadCSpellList %s): %s", keyword, text);
  return false;
}

class CSpellReader {
 public:
  CSpellReader(CDataFileReader& reader, CCSpellList* list) : reader_(reader), list_(list) {}

  // 1 at the end of the file; 0 after the message of the first fault.
  bool Read() {
    for (const char* token; (token = reader_.NextToken());) {
      bool read = true;
      if (std::strcmp(token, "SPELL:") == 0)
        read = ReadSpell();
      else if (std::strcmp(token, "SP:") == 0)
        read = ReadValue("SP", [](CLineScan& l, CCSpell* s) { return l.Short(&s->cost); });
      else if (std::strcmp(token, "REFID:") == 0)
        read = ReadValue("REFID", [](CLineScan& l, CCSpell* s) { return l.Short(&s->refId); });
      else if (std::strcmp(token, "BVALUE:") == 0)
        read = ReadValue("BVALUE", [](CLineScan& l, CCSpell* s) { return l.Short(&s->baseValue); });
      if (!read) return false;
    }
    return true;
  }

 private:
  // The id and the name in double quotes, both needed.
  bool ReadSpell() {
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
    return true;
  }

  template <class Fill>
  bool ReadValue(const char* keyword, Fill fill) {
    if (!spell_) return Fail(keyword, "Spell object not defined");
    const char* text = reader_.ReadRestOfLine();
    if (!text) return Fail(keyword, "Could not read line");
    CLineScan line(text, CLineScan::kFormatted);
    return fill(line, spell_) || Fail(keyword, "Argument underrun");
  }

  CDataFileReader& reader_;
  CCSpellList* list_;
  CCSpell* spell_ = nullptr;  // owned by the list
};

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
  if (!CSpellReader(reader, list.get()).Read()) return nullptr;
  return list;
}
