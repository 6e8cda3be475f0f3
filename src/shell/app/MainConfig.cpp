// main.cfg: window, text displays, font, map placement, timer, scenario id and title, read
// line by line as "KEY: value" into the application object's fields.
#include "shell/app/MainConfig.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>
#include <string>

#include "framework/Arithmetic.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/FileScan.h"
#include "framework/HeapString.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "framework/TextDisplay.h"
#include "framework/TextFont.h"
#include "shell/FileKeywords.h"
#include "shell/app/GameUI.h"

namespace {

// Keys and values keep this many characters, face names kFaceNameLimit; a longer one is cut
// and the rest of its line passed over.
constexpr size_t kConfigTextLimit = 511;
constexpr size_t kFaceNameLimit = 63;

// One line split at its first colon. "TDPOS:  10 20" gives the key "TDPOS" and the value "10 20";
// blanks before the key or after the value are kept.
struct ConfigLine {
  std::string key;
  std::string value;
};

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

void DropCR(std::string* text) {
  if (!text->empty() && text->back() == '\r') text->pop_back();
}

// The key runs to the first colon or the line end; the value, after the colon and at least one
// blank, to the line end. False at the end of the file.
bool ReadConfigLine(FILE* file, ConfigLine* line) {
  line->key.clear();
  line->value.clear();
  int c = std::getc(file);
  // Only an end of file before the first character counts as the end, so a last line without a
  // line break is still delivered.
  if (c == EOF) return false;
  // Takes characters up to stop or the line end; false when the text is full first.
  auto take = [&](std::string* text, int stop) {
    // c is shared with the code around the lambda: it is left on the character that stopped the
    // copy, which tells the caller whether a colon was reached and where to go on skipping.
    for (; c != EOF && c != '\n' && c != stop; c = std::getc(file)) {
      if (text->size() == kConfigTextLimit) return false;
      text->push_back(char(c));
    }
    return true;
  };
  // A key that was cut, or a line without a colon, gets an empty value.
  if (take(&line->key, ':') && c == ':') {
    c = std::getc(file);
    // "SCALE:2" without a blank after the colon also has an empty value. Later colons belong to
    // the value, since only the line end stops it.
    if (IsBlank(c)) {
      while (IsBlank(c)) c = std::getc(file);
      take(&line->value, '\n');
    }
  }
  while (c != EOF && c != '\n') c = std::getc(file);
  DropCR(&line->key);
  DropCR(&line->value);
  return true;
}

// What a key's handler works on. value refers to the line buffer that the next read overwrites, so
// a handler must copy what it wants to keep.
struct ConfigLoad {
  CGameUI& ui;
  const std::string& value;
  // Each call starts again at the beginning of the value; a handler that reads several items has
  // to keep one scan, as the pair readers do.
  CLineScan Scan() const { return CLineScan(value, CLineScan::kFormatted); }
  int Number() const { return ParseDecimal(value.c_str()); }
};

// ---- value forms
// A number beyond a field narrower than int is held to the field's range: wrapped, a period or a
// scenario id of 65536 would become 0.

template <class Field>
void SetIfPositive(Field* field, int value) {
  // Zero and negative numbers leave the field as it was. For a uint16_t field 70000 becomes 65535;
  // the comparison is made in long long so that the limit of a wider field fits too.
  if (value > 0) *field = Field(std::min<long long>(value, std::numeric_limits<Field>::max()));
}

void ReadPositive(const ConfigLoad& load, int32_t* field) { SetIfPositive(field, load.Number()); }

// There is no check for a positive number here, unlike in ReadPositiveShort.
void ReadShort(const ConfigLoad& load, int16_t* field) { load.Scan().Held(field); }

// Read into a local first, so that a zero or negative number never reaches the field.
void ReadPositiveShort(const ConfigLoad& load, int16_t* field) {
  int16_t value = 0;
  if (load.Scan().Held(&value)) SetIfPositive(field, value);
}

// The second number is looked for only after the first was read, so a value that does not start
// with a number never gets as far as y.
void ReadIntPair(const ConfigLoad& load, int32_t* x, int32_t* y) {
  CLineScan scan = load.Scan();
  if (scan.Int(x)) scan.Int(y);
}

void ReadShortPair(const ConfigLoad& load, int16_t* x, int16_t* y) {
  CLineScan scan = load.Scan();
  if (scan.Held(x)) scan.Held(y);
}

void ReadFloatPair(const ConfigLoad& load, float* x, float* y) {
  CLineScan scan = load.Scan();
  if (scan.Float(x)) scan.Float(y);
}

// ---- keys

int OnWindow(ConfigLoad& load) {
  // Any other word leaves the mode unchanged and is not an error.
  if (load.value == "FULL") load.ui.fullScreen = 1;
  if (load.value == "WINDOW") load.ui.fullScreen = 0;
  return 1;
}

// Width and height are taken separately: "0 600" changes the height alone. OnScreenSize, by
// contrast, takes both numbers or neither.
int OnWindowSize(ConfigLoad& load) {
  int32_t width = 0, height = 0;
  ReadIntPair(load, &width, &height);
  SetIfPositive(&load.ui.windowWidth, width);
  SetIfPositive(&load.ui.windowHeight, height);
  return 1;
}

int OnRelWindowSize(ConfigLoad& load) {
  float width = 0, height = 0;
  ReadFloatPair(load, &width, &height);
  if (width > 0) load.ui.relWindowWidth = width;
  if (height > 0) load.ui.relWindowHeight = height;
  return 1;
}

int OnScale(ConfigLoad& load) {
  ReadPositive(load, &load.ui.scale);
  return 1;
}

// The shares of the screen that TileRationScale fits one frame into: 0.5 of a 1920 wide screen
// with frames 32 wide gives a scale of 30 across, and the smaller nonzero result of the two
// directions is used.
int OnScaleRatio(ConfigLoad& load) {
  ReadFloatPair(load, &load.ui.scaleRatioX, &load.ui.scaleRatioY);
  return 1;
}

int OnFPScale(ConfigLoad& load) {
  ReadPositive(load, &load.ui.fpScale);
  return 1;
}

int OnVMScale(ConfigLoad& load) {
  ReadPositive(load, &load.ui.vmScale);
  return 1;
}

int OnFontSize(ConfigLoad& load) {
  ReadShort(load, &load.ui.tdFontSize);
  return 1;
}

int OnTDNoAuto(ConfigLoad& load) {
  load.ui.tdAutoPosition = 0;
  return 1;
}

// While automatic placement is on, TextAutoPosition replaces y with the line below the map, so y
// counts only together with TDNOAUTO; x is used either way.
int OnTDPos(ConfigLoad& load) {
  ReadIntPair(load, &load.ui.tdX, &load.ui.tdY);
  return 1;
}

int OnTDSize(ConfigLoad& load) {
  ReadShortPair(load, &load.ui.tdColumns, &load.ui.tdRows);
  return 1;
}

int OnTDBuffer(ConfigLoad& load) {
  ReadShort(load, &load.ui.tdBufferLines);
  return 1;
}

int OnFSFontSize(ConfigLoad& load) {
  ReadShort(load, &load.ui.fsFontSize);
  return 1;
}

int OnFSBuffer(ConfigLoad& load) {
  ReadShort(load, &load.ui.fsBufferLines);
  return 1;
}

int OnSBFontSize(ConfigLoad& load) {
  ReadShort(load, &load.ui.sbFontSize);
  return 1;
}

int OnSBNoAuto(ConfigLoad& load) {
  load.ui.sbAutoPosition = 0;
  return 1;
}

// Both numbers count only with SBNOAUTO, as TDSBAutoPosition otherwise overwrites them whenever
// there is a sidebar.
int OnSBPos(ConfigLoad& load) {
  ReadIntPair(load, &load.ui.sbX, &load.ui.sbY);
  return 1;
}

int OnSBSize(ConfigLoad& load) {
  ReadShortPair(load, &load.ui.sbColumns, &load.ui.sbRows);
  return 1;
}

int OnScreenPos(ConfigLoad& load) {
  ReadIntPair(load, &load.ui.mapX, &load.ui.mapY);
  return 1;
}

// Shares of the room left beside and below the map, which SetPosition prefers to SCREENPOS unless
// they are negative. With 800 pixels of width, a map of 480 and 0.5, the map starts at (800 - 480)
// * 0.5 = 160.
int OnScreenPosRel(ConfigLoad& load) {
  ReadFloatPair(load, &load.ui.mapRelX, &load.ui.mapRelY);
  return 1;
}

int OnScreenSize(ConfigLoad& load) {
  int32_t columns = 0, rows = 0;
  ReadIntPair(load, &columns, &rows);
  // The locals start at 0, so a missing number keeps the old columns and rows together.
  if (columns && rows) {
    load.ui.viewColumns = columns;
    load.ui.viewRows = rows;
  }
  return 1;
}

int OnFSDraw(ConfigLoad& load) {
  int value = load.Number();
  // Zero is a valid setting here, so SetIfPositive does not fit; 300 is held to 255 and a negative
  // number is ignored.
  if (value >= 0)
    load.ui.fsbDraw = uint8_t(std::min<int>(value, std::numeric_limits<uint8_t>::max()));
  return 1;
}

// Takes effect at once: an INCLUDE further down is looked up in the new scenario's folder, while
// the file being read stays open.
int OnDataSet(ConfigLoad& load) {
  SetIfPositive(&load.ui.scenarioID, load.Number());
  return 1;
}

int OnTitle(ConfigLoad& load) {
  const char* title = TextOrNone(load.value);
  load.ui.title.reset(title ? AllocString(title) : nullptr);
  return 1;
}

int OnTimer(ConfigLoad& load) {
  SetIfPositive(&load.ui.timerPeriod, load.Number());
  return 1;
}

// Stored without a check, so zero and negative numbers reach the field, unlike with TIMER.
int OnTimerCountMax(ConfigLoad& load) {
  load.ui.frameCounterMax = load.Number();
  return 1;
}

int OnOHAnimFreq(ConfigLoad& load) {
  ReadPositiveShort(load, &load.ui.ohAnimDivisor);
  return 1;
}

int OnFPAnimFreq(ConfigLoad& load) {
  ReadPositiveShort(load, &load.ui.fpAnimDivisor);
  return 1;
}

int OnVMAnimFreq(ConfigLoad& load) {
  ReadPositiveShort(load, &load.ui.vmAnimDivisor);
  return 1;
}

// FONT "face" height weight; 0 only when the font request cannot be made.
int OnFont(ConfigLoad& load) {
  // A later FONT line changes the same request, so flags that are already set on it stay.
  if (!load.ui.fontSpec) {
    load.ui.fontSpec.reset(new (std::nothrow) TextFontSpec);
    if (!load.ui.fontSpec) return 0;
  }
  TextFontSpec& spec = *load.ui.fontSpec;
  spec.stockFont = 0;
  CLineScan scan = load.Scan();
  std::string face;
  if (!scan.Quoted(&face)) return 1;
  // A face name that had to be cut ends the reading: the height and weight on that line are not
  // taken.
  if (face.size() > kFaceNameLimit) {
    spec.faceName = face.substr(0, kFaceNameLimit);
    return 1;
  }
  spec.faceName = face;
  if (scan.Held(&spec.height)) scan.Held(&spec.weight);
  return 1;
}

// Does nothing while there is no font request, so in a file that makes its own the FONT line has
// to come first. The same holds for FONTFIXED.
int OnFontGCW(ConfigLoad& load) {
  if (load.ui.fontSpec) load.ui.fontSpec->flags |= kFontBlankWidth;
  return 1;
}

int OnFontFixed(ConfigLoad& load) {
  if (load.ui.fontSpec) load.ui.fontSpec->flags |= kFontAnyPitch;
  return 1;
}

// The mode is set through SetInputMode and not in a field of CGameUI, so ResetMainConfig does not
// put it back.
int OnInputMode(ConfigLoad& load) {
  if (load.value == "ORIGINAL") SetInputMode(kInputModeOriginal);
  if (load.value == "OVERTYPE") SetInputMode(kInputModeOvertype);
  if (load.value == "INSERT") SetInputMode(kInputModeInsert);
  return 1;
}

using K = KeywordReads;
// INCLUDE is the reading loop's own.
constexpr KeywordWord kInclude{"INCLUDE", KeywordReads::kLine};
// The table serves both LoadMainConfig and MainConfigKeywords, so a new row is read and listed
// without further changes.
constexpr KeywordRule<ConfigLoad> kConfigKeys[] = {
    {"WINDOW", K::kLine, OnWindow},
    {"WINDOWSIZE", K::kLine, OnWindowSize},
    {"RELWINDOWSIZE", K::kLine, OnRelWindowSize},
    {"SCALE", K::kLine, OnScale},
    {"SCALERATIO", K::kLine, OnScaleRatio},
    {"FPSCALE", K::kLine, OnFPScale},
    {"VMSCALE", K::kLine, OnVMScale},
    {"FONTSIZE", K::kLine, OnFontSize},
    {"TDNOAUTO", K::kNothing, OnTDNoAuto},
    {"TDPOS", K::kLine, OnTDPos},
    {"TDSIZE", K::kLine, OnTDSize},
    {"TDBUFFER", K::kLine, OnTDBuffer},
    {"FSFONTSIZE", K::kLine, OnFSFontSize},
    {"FSBUFFER", K::kLine, OnFSBuffer},
    {"SBFONTSIZE", K::kLine, OnSBFontSize},
    {"SBNOAUTO", K::kNothing, OnSBNoAuto},
    {"SBPOS", K::kLine, OnSBPos},
    {"SBSIZE", K::kLine, OnSBSize},
    {"SCREENPOS", K::kLine, OnScreenPos},
    {"SCREENPOSREL", K::kLine, OnScreenPosRel},
    {"SCREENSIZE", K::kLine, OnScreenSize},
    {"FSDRAW", K::kLine, OnFSDraw},
    {"DATASET", K::kLine, OnDataSet},
    {"TITLE", K::kLine, OnTitle},
    {"TIMER", K::kLine, OnTimer},
    {"TIMERCOUNTMAX", K::kLine, OnTimerCountMax},
    {"OHANIMFREQ", K::kLine, OnOHAnimFreq},
    {"FPANIMFREQ", K::kLine, OnFPAnimFreq},
    {"VMANIMFREQ", K::kLine, OnVMAnimFreq},
    {"FONT", K::kLine, OnFont},
    {"FONTGCW", K::kNothing, OnFontGCW},
    {"FONTFIXED", K::kNothing, OnFontFixed},
    {"INPUTMODE", K::kLine, OnInputMode},
};

}  // namespace

std::string MainConfigPath(int scenarioID) {
  return JoinPath(GetScenarioDir(scenarioID), "main.cfg");
}

// Settings are applied as their lines are read, so a result of 0 leaves those from earlier lines
// in place. Reading fails when a file does not open, when an included file has an INCLUDE of its
// own, or when a key's handling reports failure.
int CGameUI::LoadMainConfig(const char* path) {
  // Declared outside the branch because path points into it until the file is opened.
  std::string defaultPath;
  if (!path) {
    defaultPath = MainConfigPath(scenarioID);
    path = defaultPath.c_str();
  }
  FilePtr main(AOpenFile(path, "r"));
  if (!main) return 0;
  FilePtr included;
  bool inBlock = false;
  ConfigLine line;
  for (;;) {
    // An included file is read to its end first; the main file then goes on with the line after
    // its INCLUDE.
    if (!ReadConfigLine(included ? included.get() : main.get(), &line)) {
      if (!included) return 1;
      included.reset();
      inBlock = false;  // a block comment ends with its file
      continue;
    }
    // Tested before everything else, so comments, INCLUDE and settings inside a block have no
    // effect.
    if (inBlock) {
      inBlock = line.key != "*/";
      continue;
    }
    if (line.key.starts_with('#')) continue;
    // The key must be exactly these two characters: text after them on the same line, without a
    // colon between, does not open a block.
    if (line.key == "/*") {
      inBlock = true;
      continue;
    }
    if (line.key == kInclude.keyword) {
      if (included) return 0;
      // A name that would leave the scenario folder opens nothing.
      if (StaysInsideFolder(line.value.c_str()))
        included.reset(AOpenFile(JoinPath(GetScenarioDir(scenarioID), line.value).c_str(), "r"));
      if (!included) return 0;
      continue;
    }
    ConfigLoad load{*this, line.value};
    if (!HandleKeyword<ConfigLoad>(kConfigKeys, line.key.c_str(), load)) return 0;
  }
}

// The scenario id, window size, TDPOS and the font request are among the settings left alone here.
// The id in particular has to survive, as the default path of LoadMainConfig is built from it.
void CGameUI::ResetMainConfig() {
  tdAutoPosition = 1;
  sbAutoPosition = 1;
  scale = 1;
  ohAnimDivisor = fpAnimDivisor = vmAnimDivisor = 1;
  // Negative means that no share was given, so SetPosition leaves mapX and mapY alone; 0 would
  // place the map at the left and top edges.
  mapRelX = mapRelY = -1;
  sbX = sbY = 0;
  sbFontSize = 2;
  mapX = mapY = 0;
  viewColumns = viewRows = 5;
  // With both ratios 0 TileRationScale computes no scale and keeps the current one.
  scaleRatioX = scaleRatioY = 0;
  fpScale = vmScale = 0;
  fsbDraw = 0;
  timerPeriod = 1000;
  title.reset();
}

// Turns shares of the screen into pixels, so it has to run after the file is read. It replaces
// what WINDOWSIZE gave, each direction on its own: 0.5 of a 1920 wide screen makes the window 960
// wide and leaves the height alone if its share is not positive.
int CGameUI::ApplyRelWindowSize() {
  if (relWindowWidth <= 0 && relWindowHeight <= 0) return 1;
  int width = 0, height = 0;
  GetScreenSize(&width, &height);
  if (relWindowWidth > 0) windowWidth = RealToInt(relWindowWidth * float(width));
  if (relWindowHeight > 0) windowHeight = RealToInt(relWindowHeight * float(height));
  return 1;
}

int CGameUI::SetTextDisplayFont(TextDisplay* display, int multiplier) {
  if (!display) return 0;
  // Once a display has ended up with a nonzero choice, later displays go straight to that choice
  // and the font request is not tried again.
  if (fontFallback) return display->SetFontChoice(fontFallback, multiplier);
  int choice = 0;
  int done = fontSpec ? display->SetFont(fontSpec.get(), multiplier, &choice)
                      : display->SetDefaultFont(multiplier, &choice);
  // Recorded even when setting the font failed; 0 lets the next display try the request or the
  // default font again.
  fontFallback = uint8_t(choice);
  return done;
}

std::vector<KeywordWord> MainConfigKeywords() {
  // INCLUDE is added by hand because LoadMainConfig handles it itself and it has no row in the
  // table.
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kInclude}, kConfigKeys);
}
