// The first-person display's configuration, DATA<n>\VConfig.dat.
#include <string>

#include "display/FileKeywords.h"
#include "display/MVDisplay.h"
#include "framework/DataFileReader.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextOps.h"

namespace {

struct VCLoad {
  CDataFileReader reader;
  CMVDisplay* display = nullptr;
};

int ReadTwo(VCLoad& load, int* x, int* y) {
  return load.reader.ReadInt(x) && load.reader.ReadInt(y);
}

// Takes NONE, FRAME or TILE with an ID, or a bare number, which counts as a frame ID because the
// border starts out as the frame kind. Other words fail.
int Border(VCLoad& load) {
  const char* word = load.reader.ReadWord();
  if (!word) return 0;
  const std::string mode = word;
  uint16_t id = 0;
  uint8_t border = kFPBorderFrame;
  if (mode == "NONE") {
    border = kFPBorderNone;
  } else if (mode == "FRAME" || mode == "TILE") {
    if (!load.reader.ReadUShort(&id)) return 0;
    if (mode == "TILE") border = kFPBorderTile;
  } else if (IsDigit(mode[0])) {
    id = uint16_t(WordValue(mode.c_str()));
  } else {
    return 0;
  }
  // ID 0 means no border, so "TILE 0" has the same effect as "NONE".
  load.display->SetBorder(id || border == kFPBorderNone ? border : kFPBorderNone, id);
  return 1;
}

int Size(VCLoad& load) {
  int w, h;
  // The values are unset if reading fails, so the setter must stay behind the &&.
  return ReadTwo(load, &w, &h) && load.display->SetSize(w, h);
}

int ROffset(VCLoad& load) {
  int x, y;
  return ReadTwo(load, &x, &y) && load.display->SetROffset(x, y);
}

int Side(VCLoad& load) {
  int x, y;
  return ReadTwo(load, &x, &y) && load.display->SetSide(x, y);
}

int Rows(VCLoad& load) {
  int n;
  return load.reader.ReadInt(&n) && load.display->SetRows(n);
}

using enum KeywordReads;

// The same table drives the loading and the keyword list returned at the end of the file, so a
// rule added here appears in both.
constexpr KeywordRule<VCLoad> kRules[] = {
    {"BORDER:", kLine, Border}, {"SIZE:", kLine, Size}, {"ROFFSET:", kLine, ROffset},
    {"SIDE:", kLine, Side},     {"ROWS:", kLine, Rows},
};

}  // namespace

// A file that cannot be opened fails without a message. Each rule changes the display as soon as
// its line is read, so settings made before a failure are not undone.
int LoadCVMDisplayConfig(CMVDisplay* display, int scenarioID) {
  if (!display || !scenarioID) {
    PrintLine("ERROR (LoadCVMDisplayConfig): Failed");
    return 0;
  }
  VCLoad load;
  load.display = display;
  if (!load.reader.Open((GetScenarioDir(scenarioID) + "\\VConfig.dat").c_str())) return 0;
  if (ReadKeywordLines(load.reader, kRules, load)) return 1;
  PrintLine("ERROR (LoadCVMDisplayConfig): Failed");
  return 0;
}

std::vector<KeywordWord> VConfigFileKeywords() { return KeywordWordsOf(kRules); }
