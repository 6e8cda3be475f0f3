#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "world/Game.h"

namespace {

// A file whose every line is passed over.
constexpr const char* kNothingUsable = "WARNING: Nothing usable in file: DATA1\\scenario1.dat";

// A scenario folder holding one scenario1.dat.
class ScenarioConfigTest : public ::testing::Test {
 protected:
  ScenarioConfigTest() : cd_(dir_.path()) {}

  int Read(const std::string& text) {
    dir_.Write("DATA1/scenario1.dat", text);
    return ReadConfigFile(game);
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
  CGame game;
};

TEST_F(ScenarioConfigTest, WithoutTheFileTheDefaultsStand) {
  EXPECT_EQ(ReadConfigFile(game), 0);
  EXPECT_EQ(game.STARTMAP, 1);
  EXPECT_EQ(game.OFFER, 100);
  EXPECT_EQ(game.VERBOSITY, 2);
  EXPECT_EQ(game.aiFlags, 3);
  EXPECT_EQ(game.GROUPRETREAT, 25);
  EXPECT_EQ(game.RETREATCHECKDELAY, 255);
  EXPECT_EQ(game.RETREATCHECKDISTINC, -1);
  EXPECT_EQ(game.ZOOMENEMIESc, 1);
  EXPECT_EQ(game.CFSAVE, 1);
  EXPECT_EQ(game.FXDELAY, 1000);
  EXPECT_EQ(game.CCMINATTRIB, 1);
  EXPECT_EQ(game.CCABMULT, 1.0f);
  EXPECT_EQ(game.CCDDBMULT, 1.0f);
  EXPECT_EQ(game.LIGHTRATE2, 1);
  EXPECT_EQ(game.POISONRATE2, 1);
  EXPECT_EQ(cap.Text(), "WARNING: Could not open file: DATA1\\scenario1.dat");
}

// An empty or damaged file leaves the defaults as a missing one does, and says so.
TEST_F(ScenarioConfigTest, AFileWithNoSettingInItWarns) {
  const std::pair<std::string, std::string> cases[] = {
      {"", kNothingUsable},
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x01",
                   14),
       kNothingUsable},
      {"# only a note\n/*\nCCPOINTS: 5\n*/\n", kNothingUsable},
      {"NOSUCHKEY: 1\n", kNothingUsable},
      {"CCPOINTS: 5\n", ""},
  };
  for (const auto& [text, line] : cases) {
    testsupport::PrintCapture lines;
    CGame fresh;
    dir_.Write("DATA1/scenario1.dat", text);
    EXPECT_EQ(ReadConfigFile(fresh), 1) << text;
    EXPECT_EQ(lines.Text(), line) << text;
  }
}

struct LineCase {
  const char* text;
  std::function<bool(const CGame&)> holds;
  const char* message;  // the one line printed, or "" for none
};

TEST_F(ScenarioConfigTest, OneLineFixtures) {
  const std::vector<LineCase> cases = {
      // The key reaches the colon: a blank before it makes another key.
      {"CCPOINTS : 5\n", [](const CGame& g) { return g.CCPOINTS == 0; }, kNothingUsable},
      {"CCPOINTS:5\n", [](const CGame& g) { return g.CCPOINTS == 5; }, ""},
      {"CCPOINTS:    7  \n", [](const CGame& g) { return g.CCPOINTS == 7; }, ""},
      {"CHEAT\n", [](const CGame& g) { return g.CHEAT == 1; }, ""},
      {"CHEAT: 0\n", [](const CGame& g) { return g.CHEAT == 1; }, ""},
      {"cheat: 1\n", [](const CGame& g) { return g.CHEAT == 0; }, kNothingUsable},
      {"STRREADY: \"  Ready what?  \" and more\n",
       [](const CGame& g) {
         return g.STRREADY && std::string(g.STRREADY.get()) == "  Ready what?  ";
       },
       ""},
      // Without a blank after the colon the quote marks are part of the value.
      {"STRREADY:\"Ready\"\n",
       [](const CGame& g) { return g.STRREADY && std::string(g.STRREADY.get()) == "\"Ready\""; },
       ""},
      {"STRREADY:\t\"Ready\" now\n",
       [](const CGame& g) { return g.STRREADY && std::string(g.STRREADY.get()) == "Ready"; }, ""},
      {"STRWEAR: Put on what\n",
       [](const CGame& g) { return g.STRWEAR && std::string(g.STRWEAR.get()) == "Put on what"; },
       ""},
      // A bare key with a colon does not take the next line as its value.
      {"STRWEAR:\nPARTY: 3\n",
       [](const CGame& g) { return g.STRWEAR && g.STRWEAR.get()[0] == 0 && g.PARTY == 3; }, ""},
      {"/* x\nPARTY: 2\n", [](const CGame& g) { return g.PARTY == 2; }, ""},
      {"/*\nPARTY: 2\n*/ still open\nOFFER: 9\n*/\nSTATS: 4\n",
       [](const CGame& g) { return g.PARTY == 0 && g.OFFER == 100 && g.STATS == 4; }, ""},
      {"# PARTY: 2\n", [](const CGame& g) { return g.PARTY == 0; }, kNothingUsable},
      {"NOEVILXP: 1\n", [](const CGame& g) { return g.optionFlags == kOptionNoEvilXP; }, ""},
      {"NOEVILXP: 1\nNOEVILXP: 256\n", [](const CGame& g) { return g.optionFlags == 0; }, ""},
      {"AIDOGROUPDISBAND: 0\nATTACKERSDEFENDED: 5\n",
       [](const CGame& g) { return g.aiFlags == (kAIDoGroupRetreat | kAIAttackersDefended); }, ""},
      {"TURNSCRIPTDELETE: 1\nZMSCREENLOCK: 1\n",
       [](const CGame& g) {
         return g.optionFlags == (kOptionTurnScriptDelete | kOptionZMScreenLock);
       },
       ""},
      {"CCWEIGHTMULT: 2\n", [](const CGame& g) { return g.CCWEIGHTMULT == 2 && g.weightOn == 1; },
       ""},
      {"CCWEIGHTMULT: 65536\n", [](const CGame& g) { return g.weightOn == 0; }, ""},
      {"CCABMULT: 1.5x\nCCDDBMULT: x\n",
       [](const CGame& g) { return g.CCABMULT == 1.5f && g.CCDDBMULT == 0.0f; }, ""},
      // Numbers keep the low bits of their field, whatever their size.
      {"OFFER: 300\nSTARTMAP: -1\nFXDELAY: 99999999999\n",
       [](const CGame& g) {
         return g.OFFER == 44 && g.STARTMAP == 65535 && g.FXDELAY == 2147483647;
       },
       ""},
      {"AIATTACKTYPE: CLOSEST\n", [](const CGame& g) { return g.AIATTACKTYPE != 0; }, ""},
      {"RETREATCHECKBASEXP: -5\nRETREATCHECKDISTINC: -3\n",
       [](const CGame& g) { return g.RETREATCHECKBASEXP == 0 && g.RETREATCHECKDISTINC == -3; }, ""},
      {"ZOOMENEMIES: 2 6\n",
       [](const CGame& g) {
         return g.ZOOMENEMIESa == 0 && g.ZOOMENEMIESb == 0 && g.ZOOMENEMIESc == 1;
       },
       "ERROR (ReadConfigFile/ZOOMENEMIES): Use 1 or 3 params"},
      {"ZOOMENEMIES:\n", [](const CGame& g) { return g.ZOOMENEMIESc == 1; },
       "ERROR (ReadConfigFile/ZOOMENEMIES): Use 1 or 3 params"},
      {"ZOOMENEMIES: 1 6 2\nZOOMENEMIES: 3\n",
       [](const CGame& g) {
         return g.ZOOMENEMIESa == 1 && g.ZOOMENEMIESb == 6 && g.ZOOMENEMIESc == 3;
       },
       ""},
      {"ZOOMENEMIES: 1 6 -2\n", [](const CGame& g) { return int8_t(g.ZOOMENEMIESc) == -2; }, ""},
      {"LIGHTRATE: 0 5\n", [](const CGame& g) { return g.LIGHTRATE == 0 && g.LIGHTRATE2 == 1; },
       "ERROR (ReadConfigFile/LIGHTRATE): Invalid light rate 0"},
      {"LIGHTRATE: 3 0\n", [](const CGame& g) { return g.LIGHTRATE == 0 && g.LIGHTRATE2 == 1; },
       "ERROR (ReadConfigFile/LIGHTRATE): Invalid point rate 0"},
      {"LIGHTRATE: 300 2\n", [](const CGame& g) { return g.LIGHTRATE == 44 && g.LIGHTRATE2 == 2; },
       ""},
      {"POISONRATE: 0 1\n", [](const CGame& g) { return g.POISONRATE == 0; },
       "ERROR (ReadConfigFile/POISONRATE): Invalid duration rate 0"},
      {"POISONRATE: 2\n", [](const CGame& g) { return g.POISONRATE == 0 && g.POISONRATE2 == 1; },
       "ERROR (ReadConfigFile/POISONRATE): Invalid damage rate 0"},
      {"POISONRATE: 4 3\n", [](const CGame& g) { return g.POISONRATE == 4 && g.POISONRATE2 == 3; },
       ""},
      {"SBFIELD: 3 HP\n", [](const CGame& g) { return g.sbField4 == 0 && g.sbField5 == 0; },
       "ERROR (ReadConfigFile/SBFIELD): Invalid pos 3"},
      {"SBFIELD: 4 TORCHES\nSBFIELD: 5 7\n",
       [](const CGame& g) { return g.sbField4 == 6 && g.sbField5 == 7; }, ""},
      {"WIN: KILL 12\n", [](const CGame& g) { return g.winKind == 1 && g.winID == 12; }, ""},
      {"WIN: KILL 12\nWIN: FLAG\n", [](const CGame& g) { return g.winKind == 2 && g.winID == 12; },
       ""},
      {"WIN: KILL 12\nWIN: ESCAPE 3\n",
       [](const CGame& g) { return g.winKind == 1 && g.winID == 12; }, ""},
      {"WIN: FLAG 70000\n", [](const CGame& g) { return g.winID == uint16_t(70000); }, ""},
      {"CRLF: 1\r\nPARTY: 4\r\n", [](const CGame& g) { return g.PARTY == 4; }, ""},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.text);
    testsupport::PrintCapture lines;
    CGame fresh;
    dir_.Write("DATA1/scenario1.dat", c.text);
    EXPECT_EQ(ReadConfigFile(fresh), 1);
    EXPECT_TRUE(c.holds(fresh));
    EXPECT_EQ(lines.Text(), c.message);
  }
}

TEST_F(ScenarioConfigTest, ASecondTextReplacesTheFirst) {
  // Under ASan: the first copies are freed.
  EXPECT_EQ(Read("STRREADY: one\nSTRREADY: two\nSTRWEAR: a\nSTRWEAR: \"b\"\n"), 1);
  EXPECT_STREQ(game.STRREADY.get(), "two");
  EXPECT_STREQ(game.STRWEAR.get(), "b");
}

TEST_F(ScenarioConfigTest, LongLinesAreCutNotOverrun) {
  const std::string longText(2000, 'x');
  EXPECT_EQ(Read("STRREADY: " + longText + "\n" + longText + ": 1\nPARTY: 5\n"), 1);
  EXPECT_EQ(std::string(game.STRREADY.get()), std::string(511, 'x'));
  EXPECT_EQ(game.PARTY, 5);
}

}  // namespace
