// Character creation's frame: the template, the menu and the interfaces it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CreationFixture.h"
#include "PrintCapture.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "shell/creation/CreateCharacter.h"
#include "world/GameUIControl.h"
#include "world/game/ShellServices.h"

namespace {

// Drives CreateCharacter from its menu to the record it hands out, with scripted keys in place of
// a player. Create runs a script through the fixture and leaves the record in made; result 1 comes
// with a record, 2 means cancelled and 0 refused, both with made still null. Other tests load the
// character template with and without its file, and reach the same functions through the shell's
// services. SetUp fixes a display and a UI mode, which the tests expect to find again after
// creation has used the full-screen text.
class CreateCharacterTest : public CreationTest {
 protected:
  // The base set-up comes first because it makes the ui used here. The main display and OVERHEAD
  // are the known state that later checks compare with after creation returns.
  void SetUp() override {
    CreationTest::SetUp();
    SwitchTextDisplay(ui->mainText.get());
    ui->uiControl->uiMode = uimode::OVERHEAD;
  }
  // Returns CreateCharacter's own result. made is not cleared here, so a test that calls this
  // several times has to reset it between calls.
  int Create(const std::string& script) {
    return Run(script, [&] { return CreateCharacter(*game, &made); });
  }
  // The rows that hold text, leading blanks removed.
  static std::vector<std::string> Texts(const Rows& rows) {
    std::vector<std::string> texts;
    // Empty rows and rows of blanks are dropped, so an index into the result counts rows of text,
    // not screen rows.
    for (const std::string& row : rows)
      if (size_t first = row.find_first_not_of(' '); first != std::string::npos)
        texts.push_back(row.substr(first));
    return texts;
  }

  // Owns the finished record. It stays null when creation is refused or cancelled.
  std::unique_ptr<CPCRecord> made;
};

// Differs from the built-in defaults where the tests look: move class 1000 against 5, and the name
// Wren against none. That shows which source a record came from.
constexpr const char* kTemplate =
    "!GENERAL\nBDEF: 3 1000\nDEF: 3 1000\nPOS: 1 6 7 1\n!CHARACTER\nNAME: Wren\nLVLXP: 1 0\n";

TEST_F(CreateCharacterTest, RefusesWithoutASlotOrEnoughPoints) {
  struct Case {
    // False passes a null pointer as the place for the record. That case has 30 valid points, so
    // the missing slot alone causes the refusal.
    bool slot;
    int16_t points;
    const char* line;
  } cases[] = {
      {false, 30, "ERROR (CreateCharacter): Missing param(s)"},
      {true, 5, "ERROR (CreateCharacter): Invalid point total defined: 5"},
      {true, -2, "ERROR (CreateCharacter): Invalid point total defined: -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testsupport::PrintCapture cap;
    game->CCPOINTS = c.points;
    EXPECT_EQ(CreateCharacter(*game, c.slot ? &made : nullptr), 0);
    // The whole output is compared, not just its end. As a missing template file prints a warning,
    // this also shows that the refusal comes before the template is loaded.
    EXPECT_EQ(cap.Text(), c.line);
    EXPECT_EQ(made, nullptr);
  }
}

TEST_F(CreateCharacterTest, TheTemplateFallsBackToTheDefaults) {
  {
    testsupport::PrintCapture cap;
    // The template file is not written yet, so this load has to fall back. It still returns a
    // usable record, and the warning is the last line printed.
    std::unique_ptr<CPCRecord> defaults = LoadPCTemplate(*game);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(cap.Lines().back(),
              "WARNING (LoadPCTemplate): Could not load PC template file; using internal defaults");
    EXPECT_EQ(defaults->baseMoveClass, 5);  // LAND
    EXPECT_EQ(defaults->vehicleAC, -1);
    EXPECT_EQ(defaults->creature->def->name.Get(), nullptr);
  }
  // Written between the two loads, so that the second finds a file where the first found none.
  dir.Write("DATA1/pc.dat", kTemplate);
  testsupport::PrintCapture cap;
  std::unique_ptr<CPCRecord> loaded = LoadPCTemplate(*game);
  ASSERT_NE(loaded, nullptr);
  // A load that finds its file prints nothing; the second capture starts after the first has ended
  // and sees this load alone.
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(loaded->baseMoveClass, 1000);
  EXPECT_STREQ(loaded->creature->def->name.Get(), "Wren");
}

TEST_F(CreateCharacterTest, TheInstructionPagesComeBackToTheMenu) {
  // Five keys give five screens: menu, enhanced page, menu, traditional page, menu. Space leaves a
  // page, and X, which is no entry of the menu, cancels with 2.
  ASSERT_EQ(Create("key 1\nkey SPACE\nkey 2\nkey SPACE\nkey X\n"), 2);
  EXPECT_EQ(made, nullptr);
  ASSERT_EQ(seen.size(), 5u);
  const std::vector<std::string> menu = {"Character Creation",
                                         "E: Enhanced interface",
                                         "T: Traditional interface",
                                         "P: Prompt interface",
                                         "1: Quick instructions, enhanced",
                                         "2: Quick instructions, traditional",
                                         "(Any other key to cancel)",
                                         "CHOICE:"};
  for (size_t i : {0u, 2u, 4u}) EXPECT_EQ(Texts(seen[i]), menu) << i;
  // An 11-row block a quarter down.
  const int top = (ui->fullText->GetRows() - 11) / 4;
  // The title is the block's first row; a screen of 25 rows would put it on row (25 - 11) / 4 = 3,
  // counted from 0.
  EXPECT_EQ(Texts({seen[0][size_t(top)]}), std::vector<std::string>{"Character Creation"});
  // The entries start in one column, the widest centred.
  const Rows& rows = seen[0];
  const auto entries = std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
    return row.find("E: ") != std::string::npos;
  });
  // Eight rows are read from here on: six entries, an empty row and the CHOICE row.
  ASSERT_LE(entries + 8, rows.end());
  // 34 is the length of "2: Quick instructions, traditional", the widest entry. On 80 columns the
  // entries would start at (80 - 34) / 2 = 23.
  const size_t column = size_t(ui->fullText->GetColumns() - 34) / 2;
  for (auto row = entries; row != entries + 6; ++row)
    EXPECT_EQ(row->find_first_not_of(' '), column);
  EXPECT_EQ(entries[6], "");
  EXPECT_EQ(entries[7].find("CHOICE:"), column);

  // The pages differ at this row: Escape cancels the enhanced form but erases the line in the
  // traditional one.
  EXPECT_EQ(Texts(seen[1]).at(5), "ESCAPE: Cancel");  // the enhanced page
  const std::vector<std::string> traditional = {
      "PLAYER GENERATION QUICK INSTRUCTIONS",
      "(Use the manual to reference during & for details)",
      "ATTRIBUTE POINTS: 30  MIN: 3  MAX: 18",
      "COMMANDS:",
      "BACKSPACE: Delete previous character",
      "ESCAPE: Erase line",
      "RETURN: Complete entry or if no entry then cancel",
      "CTRL UP/DOWN: Scroll screen by line",
      "PAGE UP/DOWN: Scroll screen by page",
      "NOTES:",
      "- Any attribute mistakes will restart all",
      "- Any mistakes elsewhere will restart the line",
      "[Press any key to continue]"};
  EXPECT_EQ(Texts(seen[3]), traditional);
  EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
}

TEST_F(CreateCharacterTest, EachInterfaceHandsOutAFinishedCharacter) {
  dir.Write("DATA1/pc.dat", kTemplate);
  // STR, AGI, STA, CHA, WIS and INT in the order they are asked. 8 + 7 + 6 + 3 + 3 + 3 spends
  // exactly the 30 points, and no value is below the minimum of 3.
  const std::string attributes =
      "text 8\nkey ENTER\ntext 7\nkey ENTER\ntext 6\nkey ENTER\n"
      "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n";
  // Each interface answered in full with the name; what follows a cancel is left unread.
  const auto prompt = [&](const std::string& name) {
    // The prompts ask for the name first, then class 2, race 3 and gender 2 by number, and the
    // attributes last.
    return "key P\ntext " + name +
           "\nkey ENTER\ntext 2\nkey ENTER\ntext 3\nkey ENTER\ntext 2\nkey ENTER\n" + attributes;
  };
  // The form takes the attributes first, the gender as a letter, then race before class, and asks
  // for Y at the end.
  const auto traditional = [&](const std::string& name) {
    return "key T\n" + attributes + "key F\ntext 3\nkey ENTER\ntext 2\nkey ENTER\ntext " + name +
           "\nkey ENTER\nkey Y\n";
  };
  // The enhanced form refuses Y while a field is empty; Return then cancels.
  const auto enhanced = [&](const std::string& name) {
    // Space leaves the instruction page. With a proper name Y already accepts the form, and the
    // last Return is not needed.
    return "key E\nkey SPACE\n" + attributes + "key F\ntext 3\nkey ENTER\ntext 2\nkey ENTER\ntext " +
           name + "\nkey ENTER\nkey Y\nkey ENTER\n";
  };
  struct Case {
    const char* what;
    std::string script;
    int result;
  } cases[] = {
      {"the prompt interface", prompt("Ayla"), 1},
      {"the traditional form", traditional("Ayla"), 1},
      {"the enhanced form", enhanced("Ayla"), 1},
      // A name of blanks is no name, whichever way it is entered.
      {"the prompt interface given blanks", prompt("   "), 2},
      {"the traditional form given blanks", traditional("   "), 2},
      {"the enhanced form given blanks", enhanced("   "), 2},
      {"a form cancelled", "key T\nkey ENTER\n", 2},
      {"a key of no interface", "key Q\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The accepted cases come first, so without this a cancelled case would still find the Ayla of
    // an earlier one and fail its null check.
    made.reset();
    ASSERT_EQ(Create(c.script), c.result);
    // Checked before the cancelled cases are left, so that those ways out have to restore the
    // display and the mode as well.
    EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
    EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
    if (c.result != 1) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    ASSERT_NE(made, nullptr);
    const CCreatureDef& def = *made->creature->def;
    EXPECT_STREQ(def.name.Get(), "Ayla");
    EXPECT_EQ(made->classID, 2);
    EXPECT_EQ(made->raceID, 3);
    // F on the forms and 2 at the prompt both come out as gender 2.
    EXPECT_EQ(made->genderID, 2);
    // The choices and what they give: the gender's tile and attributes as entered, the
    // classes and races of this scenario adding nothing.
    EXPECT_EQ(made->baseTile, 6);
    EXPECT_EQ(def.tile, 6);
    // The first three attributes were entered as 8, 7 and 6, so a mix-up among STR, DEX and CON
    // would show here.
    EXPECT_EQ(made->attrib[kAttribSTR], 8);
    EXPECT_EQ(made->bcStats[kStatAC], 6);  // CON
    EXPECT_EQ(def.refSave, 7);             // DEX
    EXPECT_EQ(made->baseMoveClass, 1000);  // from the template
  }
}

TEST_F(CreateCharacterTest, TheGameReachesCreationThroughTheShellsServices) {
  const ShellServices* services = GetShellServices();
  ASSERT_NE(services, nullptr);
  Keys("key X\n");
  {
    testsupport::PrintCapture quiet;  // the template's warning
    // Called as the game would, without the fixture's Run, so the keys are queued beforehand. X
    // cancels and made stays empty.
    EXPECT_EQ(services->createCharacter(*game, &made), 2);
  }
  EXPECT_NE(services->loadPCTemplate(*game), nullptr);
  // The services go away with the UI. This has to stay last, after the calls made through them.
  ui.reset();
  EXPECT_EQ(GetShellServices(), nullptr);
}

}  // namespace
