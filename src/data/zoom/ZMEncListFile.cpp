/*
 * Writes the saved encounters of a map to a text file and reads them back. The load runs on
 * keyword lines that have to come in order: EI: opens an encounter, SL: gives it a spec list, and
 * E: lines fill that list, with EncListLoad carrying the current info and the next slot between
 * them. Any fault gives up the whole list, so a caller never gets part of one.
 */
#include "data/zoom/ZMEncListFile.h"

#include <cstdio>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/LineWriter.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

int Fail(const char* text) {
  PrintLine("ERROR (LoadZMEncList): %s", text);
  return 0;
}

int Invalid(const char* what, int value) {
  PrintLine("ERROR (LoadZMEncList): Invalid %s %d", what, value);
  return 0;
}

// Each spec goes to the slot after the last one of its list.
struct EncListLoad {
  CDataFileReader& reader;
  CZMEncList* list;
  ZMEncInfo* info = nullptr;  // the last one read, owned by the list
  int nextSlot = 1;
};

CLineScan RestOfLine(EncListLoad& l) { return CLineScan::FromFile(l.reader.GetFile()); }

// Numbers that are missing stay 0 and so fail the same checks as a 0 in the file.
int ReadInfo(EncListLoad& l) {
  CLineScan line = RestOfLine(l);
  uint16_t id = 0;
  int16_t total = 0;
  if (line.Short(&id)) line.Short(&total);
  if (!id) return Fail("Invalid list ID 0");
  if (total < 1) return Invalid("original total", total);
  std::unique_ptr<ZMEncInfo> info(new (std::nothrow) ZMEncInfo);
  if (!info) return Fail("Could not create list entry");
  info->origTotal = total;
  // The list owns the info once Add has succeeded, and only then is the pointer released; before
  // that a failure frees it here.
  if (!l.list->Add(id, info.get())) return Fail("Could not add list entry");
  l.info = info.release();
  return 1;
}

int ReadSpecList(EncListLoad& l) {
  if (!l.info) return Fail("Spec list without encounter info");
  // A second list for the same info would drop the first.
  if (l.info->specs) return Fail("Spec list already defined");
  int size = 0;
  RestOfLine(l).Int(&size);
  // Checked before anything is allocated, so a bad size in the file cannot ask for a huge list.
  if (size < 1 || size > kMaxListSize) return Invalid("spec list buffer size", size);
  std::unique_ptr<ZMSpecList> specs(new (std::nothrow) ZMSpecList);
  if (!specs) return Fail("Could not create spec list");
  if (!specs->Init(size)) return Fail("Could not init spec list");
  l.info->specs = std::move(specs);
  // Slots count from 1, and each new list starts over.
  l.nextSlot = 1;
  return 1;
}

int ReadSpec(EncListLoad& l) {
  if (!l.info || !l.info->specs) return Fail("Spec without spec list");
  CLineScan line = RestOfLine(l);
  uint16_t id = 0;
  int16_t count = 0;
  if (line.Short(&id)) line.Short(&count);
  if (!id) return Fail("Invalid spec ID 0");
  if (count < 1) return Invalid("spec amount", count);
  std::unique_ptr<ZMEncSpec> spec(new (std::nothrow) ZMEncSpec{id, count});
  if (!spec) return Fail("Could not create spec object");
  // Set refuses a slot past the size from the SL: line, so more E: lines than slots fail the load.
  if (!l.info->specs->Set(l.nextSlot, spec.get())) return Fail("Could not add spec object to list");
  spec.release();
  ++l.nextSlot;
  return 1;
}

constexpr KeywordReads kLine = KeywordReads::kLine;

const KeywordRule<EncListLoad> kEncListRules[] = {
    {"EI:", kLine, ReadInfo},
    {"SL:", kLine, ReadSpecList},
    {"E:", kLine, ReadSpec},
};

}  // namespace

// With no list, a file from an earlier save stays as it is. ReadSpec refuses id 0 and counts below
// 1, so the specs written here must have neither if the file is to load again.
int SaveZMEncList(int scenarioID, uint16_t mapID, const CZMEncList* list) {
  if (!list) return 1;
  const std::string path = MakeSaveDirEGSavePath(scenarioID, mapID);
  FilePtr file(AOpenFile(path.c_str(), "w"));
  if (!file) {
    PrintLine("ERROR (SaveZMEncList): Could not open file: %s", path.c_str());
    return 0;
  }
  CLineWriter w(file.get());
  w.Line("%s", kDataFileMagicLine);
  for (const CVPILinkedListNode* node = list->GetHead(); node; node = node->next) {
    const auto* info = static_cast<const ZMEncInfo*>(node->data);
    if (!info || !info->specs) continue;
    const ZMSpecList& specs = *info->specs;
    w.Line("%s", "");
    w.Line("EI: %d %d", node->id, info->origTotal);
    // The size keeps its empty slots but the E: lines do not: specs in slots 1 and 3 of 4 are
    // written as "SL: 4" with two E: lines and come back in slots 1 and 2.
    w.Line("SL: %d", specs.GetSize());
    for (int slot = 0; slot < specs.GetSize(); ++slot) {
      if (const ZMEncSpec* spec = specs.GetAt(slot)) w.Line("E: %d %d", spec->id, spec->count);
    }
  }
  // Closed by hand because buffered text may fail to reach the disk only now, which FilePtr would
  // not report. The release keeps it from closing the file a second time.
  const bool closed = std::fclose(file.release()) == 0;
  if (w.ok() && closed) return 1;
  PrintLine("ERROR (SaveZMEncList): Could not write file: %s", path.c_str());
  return 0;
}

std::unique_ptr<CZMEncList> LoadZMEncList(int scenarioID, uint16_t mapID) {
  const std::string path = MakeSaveDirEGSavePath(scenarioID, mapID);
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return nullptr;
  }
  std::unique_ptr<CZMEncList> list(new (std::nothrow) CZMEncList);
  if (!list) {
    Fail("Could not create encounter list");
    return nullptr;
  }
  EncListLoad load{reader, list.get()};
  // On a fault the list goes out of scope, and its destructor frees the infos read so far.
  if (!ReadKeywordLines(reader, kEncListRules, load)) return nullptr;
  return list;
}

std::vector<KeywordWord> EGSaveFileKeywords() { return KeywordWordsOf(kEncListRules); }
