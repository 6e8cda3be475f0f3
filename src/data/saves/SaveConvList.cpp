/*
 * Reads the conversion commands for one save version out of a scenario's saveconv.dat. The rule
 * table hands each keyword's line to a reader, and the readers share one ConvLoad: a DEF: line
 * from the wanted version makes the list, and the command lines after it fill the list from
 * position 1. A reader that fails sets a flag that turns the whole load into null, so no partly
 * filled list gets out.
 */
#include "data/saves/SaveConvList.h"

#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "framework/DataFileReader.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextOps.h"

namespace {

// Blanks before a command's text beyond these belong to it.
constexpr int kCommandTextBlanks = 8;

struct ConvLoad {
  CDataFileReader& reader;
  const char* version;
  std::unique_ptr<CSaveConvList> list;
  bool found = false;
  bool failed = false;
  int next = 1;  // the position of the next command
};

int Fail(ConvLoad& l) {
  l.failed = true;
  return 0;
}

// "DEF: <count> <from> <to>": the first whose from is the version gives the list its capacity;
// a capacity of 0 ends the file with no list.
int ReadDef(ConvLoad& l) {
  CLineScan line = CLineScan::FromFile(l.reader.GetFile());
  uint16_t count = 0;
  std::string from, to;
  if (!line.Short(&count) || !line.Word(&from) || !line.Word(&to)) return Fail(l);
  if (l.found || from != l.version) return 1;
  l.found = true;
  // Not a failure: the list stays null, and the caller gets null without the error line.
  if (!count) return 0;
  l.list.reset(new (std::nothrow) CSaveConvList);
  if (!l.list || !l.list->Init(count)) return Fail(l);
  return 1;
}

template <uint16_t Kind>
int ReadCommand(ConvLoad& l) {
  // Until the wanted DEF: is met there is no list to fill, so command lines are passed over.
  if (!l.found) return 1;
  // More commands than the DEF: count fail the load: with a count of 2, a third finds next at 3.
  if (l.next > l.list->GetSize()) return Fail(l);
  const char* rest = l.reader.ReadRestOfLine();
  if (!rest) rest = "";
  SkipBlanks(&rest, kCommandTextBlanks);
  auto* command = new (std::nothrow) CSaveConvCommand{Kind, rest};
  if (!command) return Fail(l);
  l.list->Set(l.next++, command);
  return 1;
}

constexpr KeywordRule<ConvLoad> kConvRules[] = {
    {"DEF:", KeywordReads::kLine, ReadDef},
    {"TYPE", KeywordReads::kLine, ReadCommand<kSaveConvType>},
    {"VERLSIZE", KeywordReads::kLine, ReadCommand<kSaveConvVerLSize>},
    {"INSERT", KeywordReads::kLine, ReadCommand<kSaveConvInsert>},
};

}  // namespace

std::unique_ptr<CSaveConvList> LoadSaveConvList(const char* version, int scenario) {
  if (!version) return nullptr;
  const std::string path = GetScenarioDir(scenario) + "\\saveconv.dat";
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) return nullptr;
  ConvLoad load{reader, version, nullptr};
  ReadKeywordLines(reader, kConvRules, load);
  if (load.failed) {
    PrintLine("ERROR (LoadSaveConvList): Failed");
    return nullptr;
  }
  return std::move(load.list);
}

std::vector<KeywordWord> SaveConvFileKeywords() { return KeywordWordsOf(kConvRules); }
