/*
 * Checks how CGameUI takes its settings from main.cfg: the syntax of the file, includes, the range
 * each number is held to, and what a failed read leaves behind. Each test works in a temporary
 * folder that is made the current directory, since the loader finds DATA1/main.cfg relative to it.
 * Files are written first, then LoadMainConfig runs, then the fields of the object are compared
 * directly. Later tests go on from a loaded object to the relative window size, the reset and the
 * font fallback. Printed output is captured throughout the fixture, so a test can also demand that
 * a load stays silent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/TextDisplay.h"
#include "framework/TextFont.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "shell/app/GameUI.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

std::string Title(const CGameUI& ui) { return ui.title ? ui.title.get() : "<none>"; }

// A scenario folder whose files a case writes; main.cfg is DATA1/main.cfg.
class MainConfigTest : public ::testing::Test {
 protected:
  MainConfigTest() : cd_(dir_.path()) {}

  // Writes the given files under the temporary folder and loads with nullptr, which stands for
  // DATA1/main.cfg. The result is the loader's own: 1 when the file was read to its end, 0 when
  // the file or an include failed.
  int Load(const Files& files) {
    for (const auto& [name, text] : files) dir_.Write(name, text);
    return ui.LoadMainConfig(nullptr);
  }

  // The order of these members matters. cd_ is constructed from dir_.path(), so dir_ must be
  // declared first. Destruction runs in reverse, so cd_ ends while dir_ still exists.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  // Declared before ui, so the capture is already there when the CGameUI is constructed and
  // outlasts its destructor.
  testsupport::PrintCapture cap;
  CGameUI ui;
};

// A file that does not open gives 0 without a message, for the default path and for a named one
// alike. The fields then still hold the constructor's values, which makes this list the reference
// for the defaults that other cases expect, such as a timer period of 1000 and 5 view columns.
TEST_F(MainConfigTest, WithoutTheFileNothingChanges) {
  EXPECT_EQ(ui.LoadMainConfig(nullptr), 0);
  EXPECT_EQ(ui.LoadMainConfig("DATA1\\other.cfg"), 0);
  EXPECT_EQ(ui.windowWidth, 800);
  EXPECT_EQ(ui.windowHeight, 650);
  EXPECT_EQ(ui.tdY, 450);
  EXPECT_EQ(ui.tdColumns, 64);
  EXPECT_EQ(ui.tdRows, 25);
  EXPECT_EQ(ui.fsColumns, 128);
  EXPECT_EQ(ui.fsRows, 51);
  EXPECT_EQ(ui.mapRelX, -1.0f);
  EXPECT_EQ(ui.viewColumns, 5);
  EXPECT_EQ(ui.scenarioID, 1);
  EXPECT_EQ(ui.timerPeriod, 1000);
  EXPECT_EQ(ui.frameCounterMax, 23);
  EXPECT_EQ(cap.Text(), "");
}

// One row of the table: the files to write, the result the load must return and a predicate on the
// loaded object. The predicate also runs after a load that returns 0, which is how the cases show
// that settings read before the failure are kept.
struct ConfigCase {
  const char* what;
  Files files;
  int result;
  std::function<bool(const CGameUI&)> holds;
};

TEST_F(MainConfigTest, FixtureFiles) {
  // Both strings are longer than the limits they test: 2000 characters against 511 for a key or
  // value, 100 against 63 for a face name. Some predicates capture them by reference, so they must
  // outlive the table.
  const std::string longText(2000, 'a');
  const std::string longFace(100, 'f');
  const std::vector<ConfigCase> cases = {
      {"a number right after the colon is no value",
       {{"DATA1/main.cfg", "SCALE:2\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 1; }},
      {"keys are exact, with case",
       {{"DATA1/main.cfg", "scale: 4\nSCALE : 4\nSCALE: 3\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 3; }},
      {"a block opens only on a line of exactly /*",
       {{"DATA1/main.cfg",
         "  /*\nSCALE: 3\n/* \nTIMER: 50\n/*\nSCALE: 9\n*/ \nTIMER: 70\n*/\n"
         "FPSCALE: 2\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 3 && u.timerPeriod == 50 && u.fpScale == 2; }},
      {"comments, and a # inside a value",
       {{"DATA1/main.cfg", "#SCALE: 5\n# SCALE: 6\nTITLE: Moor # north\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 1 && Title(u) == "Moor # north"; }},
      {"lines ended by CR LF",
       {{"DATA1/main.cfg", "TDNOAUTO\r\nSCALE: 3\r\nTITLE: Fen\r\n/*\r\nSCALE: 4\r\n*/\r\n"}},
       1,
       [](const CGameUI& u) { return u.tdAutoPosition == 0 && u.scale == 3 && Title(u) == "Fen"; }},
      {"an include inside an include fails the read, keeping what came before",
       {{"DATA1/main.cfg", "SCALE: 2\nINCLUDE: a.cfg\nSCALE: 9\n"},
        {"DATA1/a.cfg", "TIMER: 300\nINCLUDE: b.cfg\nTIMER: 400\n"},
        {"DATA1/b.cfg", "FPSCALE: 3\n"}},
       0,
       [](const CGameUI& u) { return u.scale == 2 && u.timerPeriod == 300 && u.fpScale == 0; }},
      {"an include that does not open fails the read",
       {{"DATA1/main.cfg", "SCALE: 2\nINCLUDE: none.cfg\nSCALE: 9\n"}},
       0,
       [](const CGameUI& u) { return u.scale == 2; }},
      {"a block comment opened in an include ends with it",
       {{"DATA1/main.cfg", "INCLUDE: a.cfg\nSCALE: 3\n"},
        {"DATA1/a.cfg", "TIMER: 20\n/*\nTIMER: 30\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 3 && u.timerPeriod == 20; }},
      {"the include is read where it stands",
       {{"DATA1/main.cfg", "SCALE: 2\nINCLUDE: a.cfg\nTIMER: 20\n"},
        {"DATA1/a.cfg", "SCALE: 4\nTIMER: 10\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 4 && u.timerPeriod == 20; }},
      {"an include after DATASET reads from the new scenario's folder",
       {{"DATA1/main.cfg", "DATASET: 2\nINCLUDE: more.cfg\n"},
        {"DATA1/more.cfg", "TITLE: First\n"},
        {"DATA2/more.cfg", "TITLE: Second\n"}},
       1,
       [](const CGameUI& u) { return u.scenarioID == 2 && Title(u) == "Second"; }},
      {"an include may not leave the scenario folder",
       {{"DATA1/main.cfg", "SCALE: 2\nINCLUDE: ..\\x.cfg\nSCALE: 5\n"}, {"x.cfg", "SCALE: 7\n"}},
       0,
       [](const CGameUI& u) { return u.scale == 2; }},
      {"nor climb out through a folder of its own",
       {{"DATA1/main.cfg", "INCLUDE: sub\\..\\..\\x.cfg\n"}, {"x.cfg", "SCALE: 7\n"}},
       0,
       [](const CGameUI& u) { return u.scale == 1; }},
      {"nor start at the root",
       {{"DATA1/main.cfg", "INCLUDE: \\x.cfg\n"}, {"x.cfg", "SCALE: 7\n"}},
       0,
       [](const CGameUI& u) { return u.scale == 1; }},
      {"TITLE: <NULL> removes a title set in an include",
       {{"DATA1/main.cfg", "INCLUDE: t.cfg\nTITLE: <NULL>\n"}, {"DATA1/t.cfg", "TITLE: Old\n"}},
       1,
       [](const CGameUI& u) { return !u.title; }},
      {"FONTGCW and FONTFIXED before FONT change nothing",
       {{"DATA1/main.cfg", "FONTGCW\nFONTFIXED\n"}},
       1,
       [](const CGameUI& u) { return !u.fontSpec; }},
      // The height beyond its byte is held to 255.
      {"FONT and its flags",
       {{"DATA1/main.cfg",
         "FONTGCW\nFONT: \"Courier New\" 271 700\nFONTGCW\nFONTFIXED\nFONT: \"DejaVu\"\n"}},
       1,
       [](const CGameUI& u) {
         // The first FONTGCW comes before any FONT and is lost; the two flags after it give 3. The
         // second FONT names only a face, so it replaces "Courier New" but keeps the height,
         // weight and flags already set. A height of 271 wrapped to a byte would be 15, which
         // tells holding from wrapping.
         const TextFontSpec& s = *u.fontSpec;
         return s.faceName == "DejaVu" && s.height == 255 && s.weight == 700 && s.flags == 3 &&
                s.stockFont == 0;
       }},
      {"a face name is cut at 63 characters and the rest of its line passed over",
       {{"DATA1/main.cfg", "FONT: \"" + longFace + "\" 15 700\nSCALE: 3\n"}},
       1,
       [&](const CGameUI& u) {
         // The cut comes before the closing quote, so the 15 and 700 behind it are passed over
         // with the rest of the line and both fields stay 0. SCALE on the next line shows that
         // reading resumes there.
         return u.fontSpec->faceName == longFace.substr(0, 63) && u.fontSpec->height == 0 &&
                u.fontSpec->weight == 0 && u.scale == 3;
       }},
      {"a value is cut at 511 characters and the rest of its line passed over",
       {{"DATA1/main.cfg", "TITLE: " + longText + "\nSCALE: 3\n"}},
       1,
       [&](const CGameUI& u) { return Title(u) == longText.substr(0, 511) && u.scale == 3; }},
      {"so is a key",
       {{"DATA1/main.cfg", longText + ": 4\n" + std::string(511, 'k') + "SCALE: 4\nSCALE: 3\n"}},
       1,
       [](const CGameUI& u) { return u.scale == 3; }},
      {"SCREENSIZE only with two numbers other than 0",
       {{"DATA1/main.cfg", "SCREENSIZE: 5 0\nSCREENSIZE: 0 7\nSCREENSIZE: 9\n"}},
       1,
       [](const CGameUI& u) { return u.viewColumns == 5 && u.viewRows == 5; }},
      {"SCREENSIZE takes negative numbers",
       {{"DATA1/main.cfg", "SCREENSIZE: -3 4\n"}},
       1,
       [](const CGameUI& u) { return u.viewColumns == -3 && u.viewRows == 4; }},
      {"WINDOWSIZE and RELWINDOWSIZE each number only above 0",
       {{"DATA1/main.cfg", "WINDOWSIZE: 1024 -5\nRELWINDOWSIZE: -0.5 0.25\n"}},
       1,
       [](const CGameUI& u) {
         // Each number is judged alone here, whereas SCREENSIZE needs both to be valid: 1024 is
         // taken although -5 is refused and the height stays 650. The exact float comparison holds
         // because 0.25 has an exact binary form.
         return u.windowWidth == 1024 && u.windowHeight == 650 && u.relWindowWidth == 0 &&
                u.relWindowHeight == 0.25f;
       }},
      {"FSDRAW holds a number of 0 or more to its byte",
       {{"DATA1/main.cfg", "FSDRAW: 300\n"}},
       1,
       [](const CGameUI& u) { return u.fsbDraw == 255; }},
      {"a negative FSDRAW changes nothing",
       {{"DATA1/main.cfg", "FSDRAW: 1\nFSDRAW: -1\n"}},
       1,
       [](const CGameUI& u) { return u.fsbDraw == 1; }},
      {"numbers only above 0",
       {{"DATA1/main.cfg", "DATASET: 0\nTIMER: -4\nSCALE: x\nOHANIMFREQ: 0\nVMANIMFREQ: 3\n"}},
       1,
       [](const CGameUI& u) {
         // The four refused values leave the defaults standing, and VMANIMFREQ: 3 shows that a
         // valid line after them still counts.
         return u.scenarioID == 1 && u.timerPeriod == 1000 && u.scale == 1 &&
                u.ohAnimDivisor == 1 && u.vmAnimDivisor == 3;
       }},
      // Wrapped, a period or scenario id of 65536 would be 0 and a flag of 256 off.
      {"a number beyond a field narrower than int is held to the field's range",
       {{"DATA1/main.cfg",
         "TIMER: 65536\nDATASET: 65536\nTDSIZE: 65536 -99999\nTDBUFFER: 99999999999\n"
         "FONTSIZE: -70000\nFSBUFFER: 32768\nFSFONTSIZE: 2147483647\nSBSIZE: 40000 65535\n"
         "SBFONTSIZE: 65537\nOHANIMFREQ: 70000\nFPANIMFREQ: 65536\nVMANIMFREQ: 99999999999\n"
         "FSDRAW: 256\nFONT: \"F\" 300 70000\n"}},
       1,
       [](const CGameUI& u) {
         // Three ranges appear. The period, scenario id and font weight stop at 65535, FSDRAW and
         // the font height at 255, and the others lie between -32768 and 32767. FSBUFFER: 32768 is
         // just one too high and would wrap to -32768. 99999999999 does not even fit a 32-bit int
         // and must still end at the upper limit.
         return u.timerPeriod == 65535 && u.scenarioID == 65535 && u.tdColumns == 32767 &&
                u.tdRows == -32768 && u.tdBufferLines == 32767 && u.tdFontSize == -32768 &&
                u.fsBufferLines == 32767 && u.fsFontSize == 32767 && u.sbColumns == 32767 &&
                u.sbRows == 32767 && u.sbFontSize == 32767 && u.ohAnimDivisor == 32767 &&
                u.fpAnimDivisor == 32767 && u.vmAnimDivisor == 32767 && u.fsbDraw == 255 &&
                u.fontSpec->height == 255 && u.fontSpec->weight == 65535;
       }},
      {"TIMERCOUNTMAX takes any number",
       {{"DATA1/main.cfg", "TIMERCOUNTMAX: -5\n"}},
       1,
       [](const CGameUI& u) { return u.frameCounterMax == -5; }},
      {"pairs keep what cannot be read",
       {{"DATA1/main.cfg", "TDPOS: 12 x\nSBSIZE: 30 6\nTDSIZE: y 9\nSCREENPOSREL: 0.5 -1\n"}},
       1,
       [](const CGameUI& u) {
         // Reading a pair stops at the first part that is no number. "12 x" sets the x and keeps y
         // at 450, while "y 9" changes neither, so the 9 never reaches the rows.
         return u.tdX == 12 && u.tdY == 450 && u.sbColumns == 30 && u.sbRows == 6 &&
                u.tdColumns == 64 && u.tdRows == 25 && u.mapRelX == 0.5f && u.mapRelY == -1.0f;
       }},
      {"WINDOW takes FULL and WINDOW only",
       {{"DATA1/main.cfg", "WINDOW: FULL\nWINDOW: full\n"}},
       1,
       [](const CGameUI& u) { return u.fullScreen == 1; }},
  };
  // Every case gets its own folder and its own object. A shared folder would leave an earlier
  // case's includes lying about, and a shared object would keep settings that the next file does
  // not mention.
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    testsupport::ChangeDir here(dir.path());
    for (const auto& [name, text] : c.files) dir.Write(name, text);
    CGameUI fresh;
    EXPECT_EQ(fresh.LoadMainConfig(nullptr), c.result);
    EXPECT_TRUE(c.holds(fresh));
  }
  // Checked once for the whole table, so the loads that return 0 must be silent too.
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(MainConfigTest, RelativeWindowSizeIsAppliedToTheScreen) {
  plat::headless::SetScreenSize(1024, 768);
  // Loading only stores the ratio. Applying it gives 1024 x 0.5 = 512 for the width, while a ratio
  // of 0 leaves the height at 480.
  ASSERT_EQ(Load({{"DATA1/main.cfg", "WINDOWSIZE: 640 480\nRELWINDOWSIZE: 0.5 0\n"}}), 1);
  EXPECT_EQ(ui.windowWidth, 640);  // only once applied
  EXPECT_EQ(ui.ApplyRelWindowSize(), 1);
  EXPECT_EQ(ui.windowWidth, 512);
  EXPECT_EQ(ui.windowHeight, 480);
}

TEST_F(MainConfigTest, ResetPutsBackWhatAnotherScenarioMaySetAgain) {
  // The values differ from the defaults expected below, for instance TIMER 250 against 1000, so a
  // field that the reset passes over shows up.
  ASSERT_EQ(Load({{"DATA1/main.cfg",
                   "TDNOAUTO\nSBNOAUTO\nSCALE: 3\nOHANIMFREQ: 2\nFPANIMFREQ: 2\nVMANIMFREQ: 2\n"
                   "SCREENPOSREL: 0.5 0.5\nSBPOS: 4 4\nSBFONTSIZE: 1\nSCREENPOS: 8 8\n"
                   "SCREENSIZE: 11 9\nSCALERATIO: 0.5 0.5\nFPSCALE: 2\nVMSCALE: 2\nFSDRAW: 1\n"
                   "TIMER: 250\nTITLE: Moor\nWINDOWSIZE: 640 480\nTDPOS: 1 2\nTDSIZE: 80 20\n"
                   "FONTSIZE: 1\nTIMERCOUNTMAX: 7\nDATASET: 3\n"}}),
            1);
  ui.ResetMainConfig();
  const CGameUI defaults;
  EXPECT_EQ(ui.tdAutoPosition, 1);
  EXPECT_EQ(ui.sbAutoPosition, 1);
  EXPECT_EQ(ui.scale, 1);
  // Three divisors of 1; before the reset each was 2 and the sum 6.
  EXPECT_EQ(ui.ohAnimDivisor + ui.fpAnimDivisor + ui.vmAnimDivisor, 3);
  EXPECT_EQ(ui.mapRelX, -1.0f);
  EXPECT_EQ(ui.mapRelY, -1.0f);
  // These were 4, 4, 8 and 8 after the load.
  EXPECT_EQ(ui.sbX + ui.sbY + ui.mapX + ui.mapY, 0);
  EXPECT_EQ(ui.sbFontSize, 2);
  EXPECT_EQ(ui.viewColumns, 5);
  EXPECT_EQ(ui.viewRows, 5);
  EXPECT_EQ(ui.scaleRatioX + ui.scaleRatioY, 0.0f);
  EXPECT_EQ(ui.fpScale + ui.vmScale, 0);
  EXPECT_EQ(ui.fsbDraw, 0);
  EXPECT_EQ(ui.timerPeriod, 1000);
  EXPECT_FALSE(ui.title);
  // The rest stays.
  EXPECT_EQ(ui.windowWidth, 640);
  EXPECT_EQ(ui.tdX, 1);
  EXPECT_EQ(ui.tdColumns, 80);
  EXPECT_EQ(ui.tdFontSize, 1);
  EXPECT_EQ(ui.frameCounterMax, 7);
  // The id survives the reset, and DATASET: 3 was accepted although no DATA3 folder was written.
  EXPECT_EQ(ui.scenarioID, 3);
}

TEST_F(MainConfigTest, AFontFallbackIsRecordedForTheFollowingDisplays) {
  ASSERT_EQ(Load({{"DATA1/main.cfg", "FONT: \"DejaVu Sans\" 15 0\n"}}), 1);
  TextDisplay first, second;
  for (TextDisplay* d : {&first, &second}) ASSERT_EQ(d->SetWindow(GetMainWindow(), 0, 0), 1);
  ASSERT_EQ(ui.SetTextDisplayFont(&first, 1), 1);
  EXPECT_EQ(ui.fontFallback, 1);  // not fixed-pitch: Fixedsys
  // The requested face is not tried again.
  ui.fontSpec->flags = kFontAnyPitch;
  // With any pitch allowed, the pitch is no longer a reason to turn DejaVu Sans down. The second
  // display still gets the first one's stock font and no created font, so it is the recorded
  // fallback that decides.
  ASSERT_EQ(ui.SetTextDisplayFont(&second, 1), 1);
  EXPECT_EQ(second.GetStockFontId(), first.GetStockFontId());
  EXPECT_EQ(second.GetCreatedFont(), 0);
}

TEST_F(MainConfigTest, TheDemoScenariosFileLoadsWithoutAMessage) {
  // Replaces the fixture's temporary folder as current directory until the test ends, so the
  // demo's own DATA1/main.cfg is the file read.
  testsupport::ChangeDir here(ORVEL_SCENARIO_DIR);
  ASSERT_EQ(ui.LoadMainConfig(nullptr), 1);
  EXPECT_EQ(Title(ui), "Brindlemoor");
  EXPECT_EQ(ui.windowWidth, 800);
  EXPECT_EQ(ui.windowHeight, 650);
  EXPECT_EQ(ui.viewColumns, 11);
  EXPECT_EQ(ui.viewRows, 7);
  EXPECT_EQ(ui.scale, 2);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
