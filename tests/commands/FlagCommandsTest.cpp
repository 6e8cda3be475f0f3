// The flag commands run as script lines in a game whose active character holds 20 flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ScriptRun.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "framework/TypedArrays.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;

// Flags are numbered from 1, so with 20 of them the numbers 0 and 21 are the nearest invalid ones
// on either side.
constexpr int kFlag = 3, kFlags = 20;

Lines Failed(const std::string& error) { return {error, "SCRIPT ERROR: Line 3"}; }

class FlagCommandsTest : public ::testing::Test {
 protected:
  // Commands have to be registered before a script can use them, and the character needs a flag
  // list of its own, which starts with every flag at 0.
  FlagCommandsTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->gameFlags = std::make_unique<CBList>();
    EXPECT_EQ(game.activeChar->gameFlags->Init(kFlags), 1);
  }

  // Get returns a status and hands the value back through its pointer, so the status is checked
  // here too. A flag that cannot be read fails the test and gives 0.
  uint8_t FlagAt(int n) {
    uint8_t value = 0;
    EXPECT_EQ(game.activeChar->gameFlags->Get(n, &value), 1);
    return value;
  }
  void SetFlagAt(int n, uint8_t value) { EXPECT_EQ(game.activeChar->gameFlags->Set(n, value), 1); }

  // The line between lines tagged 5 before and after it, and lines tagged 10 and 20; each
  // prints where the script went on, "no jump" when the line did not jump.
  Lines Run(const std::string& line, int expect = 1) {
    // The script first jumps over the early tag 5 to the line under test, which puts one tag 5
    // behind it and another ahead. That lets P5 and N5 land on different messages. Each landing
    // place ends in BREAK or END, so one message is printed per run.
    return cmdtest::RunScript5(game, dir,
                               "SCRIPT: 20\n0 GOTO 1\n5 Message \"back at 5\"\n0 BREAK\n1 " + line +
                                   "\n0 Message \"no jump\"\n0 BREAK\n5 Message \"on at 5\"\n"
                                   "0 BREAK\n10 Message \"at 10\"\n0 BREAK\n"
                                   "20 Message \"at 20\"\nEND\n",
                               expect);
  }

  // Members are destroyed in reverse order, so the game goes first and the temporary folder last,
  // after the working directory's guard.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  CGame game;
};

TEST_F(FlagCommandsTest, LinesChangeTheFlag) {
  // Values are bytes: 300 becomes 300 - 256 = 44, and bit 258 becomes bit 2. SetFlag's signed form
  // stops at the ends, 250 + 10 giving 255, while Flag -SET wraps, giving 260 - 256 = 4. With
  // -BRANGE 3 4 on 255, the value 2 is shifted to 8 and replaces those two bits: 255 - 12 + 8 =
  // 251. In the -SETBIT case, the range 5 to 8 of 0xF0 gives a working value of 0x0F, and that
  // replaces the whole flag.
  const struct {
    const char* line;
    uint8_t before, after;
  } cases[] = {
      {"SetFlag 3", 0, 1},
      {"SetFlag 3 +10", 250, 255},
      {"SetFlag 3 -10", 3, 0},
      {"SetFlag 3 300", 0, 44},
      {"SetFlag 3 0", 9, 0},
      {"Flag 3 -SET +10", 250, 4},
      {"Flag 3 -SET -1", 0, 255},
      {"SetBFlag 3 8", 0, 128},
      {"SetBFlag 3 1 0", 255, 254},
      {"SetBFlag 3 2 !", 5, 7},
      {"SetBFlag 3 2 !\n0 SetBFlag 3 2 !", 5, 5},
      {"SetBFlag 3 258", 0, 2},
      {"Flag 3 -BRANGE 3 4 -SET 2", 255, 251},
      {"Flag 3 -BRANGE 2 3 -SET +1", 0b110, 0},  // the range wraps inside its bits
      {"Flag 3 -SETBIT 1 0", 255, 254},
      {"Flag 3 -BRANGE 5 8 -SETBIT 1 1", 0xF0, 0x0F},  // the working value, no range
      {"Flag 3 -SET 7 -SET +1", 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    SetFlagAt(kFlag, c.before);
    // "no jump" comes from the line after the one under test, so it shows that setting a flag lets
    // the script run on.
    EXPECT_EQ(Run(c.line), Lines{"no jump"});
    EXPECT_EQ(FlagAt(kFlag), c.after);
  }
}

TEST_F(FlagCommandsTest, SFlagIsTheScriptsOwnByte) {
  // In the last case 4 + 1 = 5 is stored first and then displayed twice. -DISPLAY ends no line, so
  // both digits run into the next message: "55no jump".
  const struct {
    const char* line;
    uint8_t before, after;
    Lines printed;
  } cases[] = {
      {"SetSFlag 258", 0, 2, {"no jump"}},
      {"Flag SFLAG -SET 7", 1, 7, {"no jump"}},
      {"Flag SFLAG -SET +1 -DISPLAY -DISPLAY", 4, 5, {"55no jump"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    game.SFLAG = c.before;
    EXPECT_EQ(Run(c.line), c.printed);
    EXPECT_EQ(game.SFLAG, c.after);
    // SFLAG is kept apart from the character's flags, so none of the numbered ones may change.
    for (int n = 1; n <= kFlags; ++n) EXPECT_EQ(FlagAt(n), 0) << n;
  }
}

TEST_F(FlagCommandsTest, ConditionsJumpToTheirTag) {
  // A plain range includes both ends. With >= the upper end counts, so 2-9 needs at least 9; with
  // <= the lower one does, so it needs at most 2. A reversed range is not turned round: 7-3 takes
  // 7 but not 6. For Flag, a -NOT before any check turns the initial false into true, and a later
  // failed check does not undo it. Of two tags that both apply, the last wins. -BRANGE 5 6 reads
  // 0x30 as 3.
  const struct {
    const char* line;
    uint8_t flag;
    const char* landed;
  } cases[] = {
      {"CheckFlag 3 300 10", 44, "at 10"},
      {"CheckFlag 3 5 10", 4, "no jump"},
      {"CCheckFlag 3 3-7 10", 3, "at 10"},
      {"CCheckFlag 3 3-7 10", 7, "at 10"},
      {"CCheckFlag 3 3-7 10", 8, "no jump"},
      {"CCheckFlag 3 3-7 10", 2, "no jump"},
      {"CCheckFlag 3 != 5 10", 5, "no jump"},
      {"CCheckFlag 3 != 5 10", 4, "at 10"},
      {"CCheckFlag 3 != 5 10", 6, "at 10"},
      {"CCheckFlag 3 >= 2-9 10", 9, "at 10"},
      {"CCheckFlag 3 >= 2-9 10", 8, "no jump"},
      {"CCheckFlag 3 <= 2-9 10", 2, "at 10"},
      {"CCheckFlag 3 <= 2-9 10", 3, "no jump"},
      {"CCheckFlag 3 > 4 10", 5, "at 10"},
      {"CCheckFlag 3 < 4 10", 4, "no jump"},
      {"CCheckFlag 3 7-3 10", 7, "at 10"},
      {"CCheckFlag 3 7-3 10", 6, "no jump"},
      {"CheckFlagSwitch 3 1 10 2 20", 2, "at 20"},
      {"CheckFlagSwitch 3 1 10 2 20", 3, "no jump"},
      {"CheckFlagSwitch 3 257 10 1 20", 1, "at 10"},  // the first low byte that matches
      {"CheckBFlag 3 2 1 10", 2, "at 10"},
      {"CheckBFlag 3 2 0 10", 2, "no jump"},
      {"CheckBFlag 3 2 0 10", 0, "at 10"},
      {"CheckBFlag 3 1 2 10", 1, "no jump"},
      {"CheckBFlag 3 1 2 10", 0, "no jump"},
      {"Flag 3 -CHECK == 5 -NOT -TAG 10", 4, "at 10"},
      {"Flag 3 -CHECK == 5 -NOT -TAG 10", 5, "no jump"},
      {"Flag 3 -NOT -CHECK == 5 -TAG 10", 5, "at 10"},
      {"Flag 3 -NOT -CHECK == 5 -TAG 10", 4, "at 10"},
      {"Flag 3 -CHECK == 5 -CHECK == 6 -TAG 10", 5, "at 10"},  // once true, true
      {"Flag 3 -CHECKBIT 3 1 -TAG 10", 4, "at 10"},
      {"Flag 3 -CHECKBIT 3 1 -TAG 10", 3, "no jump"},
      {"Flag 3 -CHECK == 1 -TAG 10 -TAG 20", 1, "at 20"},
      {"Flag 3 -TAG 10 -CHECK == 1 -TAG 20", 2, "no jump"},
      {"Flag 3 -BRANGE 5 6 -CHECK == 3 -TAG 10", 0x30, "at 10"},
      {"Flag 3 -CHECK == 1 -TAG N5", 1, "on at 5"},
      {"Flag 3 -CHECK == 1 -TAG P5", 1, "back at 5"},
      {"Flag 3 -CHECK == 1 -TAG 5", 1, "back at 5"},
      {"CheckFlag 3 1 N5", 1, "on at 5"},
      {"CCheckFlag 3 1 P5", 1, "back at 5"},
  };
  for (const auto& c : cases) {
    // The flag's value is part of the trace because the same line appears with several values.
    SCOPED_TRACE(c.line + std::string(" with ") + std::to_string(c.flag));
    SetFlagAt(kFlag, c.flag);
    EXPECT_EQ(Run(c.line), Lines{c.landed});
  }
  // SFLAG may stand where a flag number does. It is set only twice here, so the last check, >= 3,
  // still reads the 3 from the line before it.
  game.SFLAG = 2;
  EXPECT_EQ(Run("CheckFlagSwitch SFLAG 1 10 2 20"), Lines{"at 20"});
  game.SFLAG = 3;
  EXPECT_EQ(Run("CheckFlagSwitch SFLAG 1 10 2 20"), Lines{"no jump"});
  EXPECT_EQ(Run("CCheckFlag SFLAG >= 3 10"), Lines{"at 10"});
}

TEST_F(FlagCommandsTest, FailuresReportAndChangeNothing) {
  // SetFlag reads the old value only for a signed change, so flag 0 with +1 fails on reading and
  // flag 21 without a sign fails on setting. The %s%n cases expect the script's text to be printed
  // letter for letter, not taken as a format. In CheckFlagSwitch 3 1 10 0, the second value has no
  // tag, which counts as an underrun.
  const struct {
    const char* line;
    Lines printed;
  } cases[] = {
      {"SetFlag 0 +1", Failed("SCRIPT ERROR (SetFlag): Could not get value of flag 0")},
      {"SetFlag 21", Failed("SCRIPT ERROR (SetFlag): Could not set new value for flag 21")},
      {"CheckFlag 21 0 10", Failed("SCRIPT ERROR (CheckFlag): Could not get value of flag 21")},
      {"CCheckFlag 0 0 10", Failed("SCRIPT ERROR (CCheckFlag): Could not get value")},
      {"CheckFlagSwitch 21 0 10", Failed("SCRIPT ERROR (CheckFlagSwitch): Could not get value")},
      {"SetBFlag 21 1", Failed("SCRIPT ERROR (SetBFlag): Could not get value of flag 21")},
      {"CheckBFlag 0 1 1 10", Failed("SCRIPT ERROR (CheckBFlag): Could not get value of flag 0")},
      {"Flag 21 -SET 1", Failed("SCRIPT ERROR (Flag): Could not get value")},
      {"Flag 0", Failed("SCRIPT ERROR (Flag): Could not get value")},
      {"SetBFlag 3 0", Failed("SCRIPT ERROR (SetBFlag): Bit 0 out of range")},
      {"CheckBFlag 3 9 1 10", Failed("SCRIPT ERROR (CheckBFlag): Bit 9 out of range")},
      {"Flag 3 -CHECKBIT 9 1",
       Failed("SCRIPT ERROR (Flag -CHECKBIT): Invalid bit 9 (must be 1-8)")},
      {"Flag 3 -SETBIT 1 2", Failed("SCRIPT ERROR (Flag -SETBIT): Invalid value 2 (must be 0-1)")},
      {"Flag 3 -BRANGE 5 3",
       Failed("SCRIPT ERROR (Flag -BRANGE): Invalid lower bit 5 (may not be greater than upper "
              "bit 3)")},
      {"Flag 3 -BRANGE 0 3",
       Failed("SCRIPT ERROR (Flag -BRANGE): Invalid lower bit 0 (must be 1-8)")},
      {"Flag 3 -BRANGE 1 9",
       Failed("SCRIPT ERROR (Flag -BRANGE): Invalid upper bit 9 (must be 1-8)")},
      {"CCheckFlag 3 =< 4 10", Failed("SCRIPT ERROR (CCheckFlag): Unknown condition: =<")},
      {"CCheckFlag 3 %s%n 4 10", Failed("SCRIPT ERROR (CCheckFlag): Unknown condition: %s%n")},
      {"Flag 3 -CHECK %s%n 1", Failed("SCRIPT ERROR (Flag -CHECK): Unknown condition: %s%n")},
      {"CheckFlag 3 0 33%s%n", Failed("SCRIPT ERROR (CheckFlag): Invalid tag 33%s%n")},
      {"Flag 3 -NOT -TAG 33", Failed("SCRIPT ERROR (Flag -TAG): Invalid tag 33")},
      {"Flag 3 -SHOUT", Failed("SCRIPT ERROR (Flag): Invalid option: -SHOUT")},
      {"Flag 3 -CHECK ==", Failed("SCRIPT ERROR (Flag -CHECK): Argument underrun")},
      {"Flag 3 -BRANGE 1", Failed("SCRIPT ERROR (Flag -BRANGE): Argument underrun")},
      {"Flag 3 -SET", Failed("SCRIPT ERROR (Flag -SET): Argument underrun")},
      {"Flag 3 -TAG", Failed("SCRIPT ERROR (Flag -TAG): Argument underrun")},
      {"Flag", Failed("SCRIPT ERROR (Flag): Argument underrun")},
      {"SetFlag", Failed("SCRIPT ERROR (SetFlag): Argument underrun")},
      {"SetSFlag", Failed("SCRIPT ERROR (SetSFlag): Argument underrun")},
      {"CheckFlag 3 0", Failed("SCRIPT ERROR (CheckFlag): Argument underrun")},
      {"CCheckFlag 3 0", Failed("SCRIPT ERROR (CCheckFlag): Argument underrun")},
      {"CheckFlagSwitch 3 0", Failed("SCRIPT ERROR (CheckFlagSwitch): Argument underrun")},
      {"CheckFlagSwitch 3 1 10 0", Failed("SCRIPT ERROR (CheckFlagSwitch): Argument underrun")},
      {"SetBFlag 3", Failed("SCRIPT ERROR (SetBFlag): Argument underrun")},
      {"CheckBFlag 3 1 1", Failed("SCRIPT ERROR (CheckBFlag): Argument underrun")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Run(c.line, 0), c.printed);
    // No case sets a flag beforehand, so every one must still be 0. This also catches a failing
    // line that writes to a neighbouring flag.
    for (int n = 1; n <= kFlags; ++n) EXPECT_EQ(FlagAt(n), 0) << n;
  }
}

TEST_F(FlagCommandsTest, ALaterFailingOptionKeepsWhatWasSetBeforeIt) {
  EXPECT_EQ(Run("Flag 3 -SET 9 -SETBIT 9 1", 0),
            Failed("SCRIPT ERROR (Flag -SETBIT): Invalid bit 9 (must be 1-8)"));
  // -SET stores its 9 at once, before the next option is looked at, so the bad bit number stops
  // the line but does not bring back the old 0.
  EXPECT_EQ(FlagAt(kFlag), 9);
}

}  // namespace
