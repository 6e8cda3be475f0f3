// InventorySelect: the menu of the records its line carries, filtered by the active character's
// inventory, the sale, the jumps and the record handed to RunTemplateCommands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "ItemFixture.h"
#include "TurnCommandsGame.h"
#include "data/characters/PCRecord.h"
#include "framework/TextDisplay.h"

namespace {

using namespace worldtest;
using cmdtest::Lines;

constexpr uint16_t kLantern = 7, kSword = 9;
// The count equals the lantern's item number only by chance. In the script lines a 7 is the item,
// never how many are held.
constexpr int32_t kLanterns = 7;

Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

// The hero starts with 7 lanterns, 2 swords and no coins, and the sword is his weapon. A sale
// moves items out of this inventory and coins into it, so tests that run several scripts must
// either count on the running totals or set the counts again.
class InventorySelectCommandsTest : public ::testing::Test, public cmdtest::TurnCommandsGame {
 protected:
  InventorySelectCommandsTest() {
    // The table has to reach the highest item number before the definitions are put in.
    EXPECT_EQ(game.itemDefs->Resize(kSword), 1);
    for (const auto& [id, name] : {std::pair{kLantern, "Lantern"}, std::pair{kSword, "Sword"}}) {
      auto* def = new CItemDef;
      def->id = id;
      def->name.Replace(name);
      game.itemDefs->Set(id, def);
    }
    game.itemDefs->Get(kCoins)->kind = kItemTypeCurrency;
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    testsupport::Hold(*pc().inventory, kCoins, 0);
    testsupport::Hold(*pc().inventory, kLantern, kLanterns);
    testsupport::Hold(*pc().inventory, kSword, 2);
    // The equipped weapon is what makes selling the last sword a refusal.
    pc().weapon = kSword;
    // A price factor of 0.9: 40 sells for 44 and buys for 36.
    pc().attrib[3] = pc().attrib[5] = 20;
  }
  int32_t Held(uint16_t id) { return pc().inventory->GetItemCount(id); }
  // The line with the lines it jumps to.
  static std::string Script(const std::string& line) {
    return "1 " + line +
           "\n2 Message \"next\"\n3 BREAK\n20 Message \"at 20\"\n21 BREAK\n90 Message \"at 90\"\n";
  }
};

// The values after the prompt are cut into records of three, one for each named field: item 5 at
// 100 with tag 10, then item 7 at 40 with tag 20. The hero holds no item 5, so the lantern becomes
// choice 1. An empty menu or an unusable answer leads to 90.
const std::string kSell =
    "InventorySelect -FIELDS ID PRICE TAG -ITAG 90 -MENU \"$ITEM for $PRICE\" \"Which? \" 5 100 "
    "10 7 40 20 -SELL -GOTOTAG";

// The rows share one inventory and their order matters: 7 lanterns become 6, then 3, while the
// coins grow from 44 to 176. The remaining rows must leave both alone, as a wrong choice, no
// answer and a quantity of 0 all sell nothing.
TEST_F(InventorySelectCommandsTest, TheMenuSellsTheChosenRecordAndJumps) {
  const struct {
    const char* what;
    std::vector<std::string> answers;
    Lines lines;
    int32_t lanterns, coins;
  } cases[] = {
      {"one sold",
       {"1", "1"},
       {"1: Lantern for 44", "Which? 1", "How many (you have 7)? 1", "at 20"},
       kLanterns - 1,
       44},
      {"three sold",
       {"1", "3"},
       {"1: Lantern for 44", "Which? 1", "How many (you have 6)? 3", "at 20"},
       kLanterns - 4,
       4 * 44},
      {"no such line", {"2"}, {"1: Lantern for 44", "Which? 2", "at 90"}, kLanterns - 4, 4 * 44},
      {"no answer", {""}, {"1: Lantern for 44", "Which?", "at 90"}, kLanterns - 4, 4 * 44},
      {"none to sell asked",
       {"1", "0"},
       {"1: Lantern for 44", "Which? 1", "How many (you have 3)? 0", "at 90"},
       kLanterns - 4,
       4 * 44},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Exec(Script(kSell), 1, c.answers), c.lines);
    EXPECT_EQ(Held(kLantern), c.lanterns);
    EXPECT_EQ(Held(kCoins), c.coins);
  }
  // The entry stays in the inventory with a count of 0, which shows that the filter goes by the
  // count and not by mere presence.
  pc().inventory->GetItemObj(kLantern)->count = 0;
  EXPECT_EQ(Exec(Script(kSell)), (Lines{"(none)", "at 90"}));
}

// With a QUANTITY field the question is about batches: 7 lanterns make 2 batches of 3, and selling
// both takes 6. Asking for 3 batches sells nothing and the script goes on.
TEST_F(InventorySelectCommandsTest, QuantitiesBatchesAndTheEquippedWeapon) {
  const struct {
    const char* what;
    std::string line;
    std::vector<std::string> answers;
    // The result expected of the run: 0 where the refusal stops the script, 1 where it reaches its
    // end.
    int result;
    Lines lines;
    int32_t lanterns, swords;
  } cases[] = {
      {"three a batch",
       "InventorySelect -FIELDS ID PRICE QUANTITY -MENU \"$QUANTITY $ITEM: $PRICE\" \"? \" 7 40 3 "
       "-SELL",
       {"1", "2"},
       1,
       {"1: 3 Lantern: 44", "? 1", "How many (you have 2)? 2", "next"},
       kLanterns - 6,
       2},
      {"more than held",
       "InventorySelect -FIELDS ID PRICE QUANTITY -MENU \"$ITEM\" \"? \" 7 40 3 -SELL",
       {"1", "3"},
       1,
       {"1: Lantern", "? 1", "How many (you have 2)? 3", "next"},
       kLanterns,
       2},
      // The last units of the weapon in hand: the script stops with no error line.
      {"in use",
       "InventorySelect -FIELDS ID PRICE -MENU \"$ITEM\" \"? \" 9 40 -SELL",
       {"1", "2"},
       0,
       {"1: Sword", "? 1", "How many (you have 2)? 2", "In use!  You may not sell this item."},
       kLanterns,
       2},
      {"one of two swords",
       "InventorySelect -FIELDS ID PRICE -MENU \"$ITEM\" \"? \" 9 40 -SELL",
       {"1", "1"},
       1,
       {"1: Sword", "? 1", "How many (you have 2)? 1", "next"},
       kLanterns,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counts are put back before each row, so these rows do not depend on their order. Coins are
    // not, which is why they are not checked here.
    pc().inventory->GetItemObj(kLantern)->count = kLanterns;
    pc().inventory->GetItemObj(kSword)->count = 2;
    EXPECT_EQ(Exec(Script(c.line), c.result, c.answers), c.lines);
    EXPECT_EQ(Held(kLantern), c.lanterns);
    EXPECT_EQ(Held(kSword), c.swords);
  }
}

TEST_F(InventorySelectCommandsTest, TheMenuLines) {
  const std::string longName(1400, 'n');
  game.itemDefs->Get(kLantern)->name.Replace(longName.c_str());
  game.itemDefs->Get(kSword)->name.Replace(longName.c_str());
  // With the names filled in, the line is 1400 + 1 + 2000 + 1 + 1400 = 4802 characters, before its
  // number.
  const std::string longFormat = "$ITEM " + std::string(2000, 'f') + " $ITEM";
  // $PRICE needs a PRICE field and is dropped without one, but $QUANTITY falls back to 1. A price
  // of 0 is raised to 1. Percent signs must come out as written. With no -FIELDS each value is a
  // record of its own and nothing is filtered out.
  const struct {
    const char* what;
    std::string line;
    Lines lines;
  } cases[] = {
      {"unknown words and fields not named drop",
       "InventorySelect -FIELDS ID X -MENU \"a$FOO b $PRICE-c $QUANTITY\" \"? \" 7 1",
       {"1: a b -c 1", "?"}},
      {"buying prices",
       "InventorySelect -FIELDS ID PRICE -BUYPRICE -MENU \"$PRICE\" \"? \" 7 40",
       {"1: 36", "?"}},
      {"at least 1", "InventorySelect -FIELDS ID PRICE -MENU \"$PRICE\" \"? \" 7 0", {"1: 1", "?"}},
      {"no format",
       "InventorySelect -FIELDS ID -MENU \"%s%n%d 100%\" \"%s? \" 7",
       {"1: %s%n%d 100%", "%s?"}},
      {"without fields every record is listed",
       "InventorySelect -MENU \"$ITEM x $PRICE\" \"? \" 7 8",
       {"1:  x", "2:  x", "?"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Lines expected = c.lines;
    // An empty answer without -ITAG jumps nowhere, so each of these scripts goes on to "next".
    expected.push_back("next");
    EXPECT_EQ(Exec(Script(c.line), 1, {""}), expected);
  }
  // Lines far past the old 2048-byte buffer print whole, in the display's rows.
  const Lines lines =
      Exec(Script("InventorySelect -FIELDS ID -MENU \"" + longFormat + "\" \"? \" 7 9"), 1, {""});
  // The iterator steps back two rows from the end below, so there must be that many and at least
  // one row of menu before them.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"?", "next"}));
  std::string shown;
  // The display breaks long lines into rows. Joining them without a separator shows that no
  // character was lost or added at a break.
  for (auto row = lines.begin(); row != lines.end() - 2; ++row) shown += *row;
  const std::string line = longName + " " + std::string(2000, 'f') + " " + longName;
  EXPECT_EQ(shown, "1: " + line + "2: " + line);
}

// Some refusals come while the line is read and print no menu; those about a field or a tag come
// only after the choice. Options such as -SELL act on a chosen record, so they fail when no -MENU
// stands before them. "b1" is the prompt "b" followed by the typed answer.
TEST_F(InventorySelectCommandsTest, Refusals) {
  const struct {
    std::string line;
    std::vector<std::string> answers;
    Lines lines;
  } cases[] = {
      {"InventorySelect", {}, Error("SCRIPT ERROR (InventorySelect): Argument underrun")},
      {"InventorySelect -FIELDS -MENU",
       {},
       Error("SCRIPT ERROR (InventorySelect -FIELDS): Argument underrun")},
      {"InventorySelect -ITAG",
       {},
       Error("SCRIPT ERROR (InventorySelect -ITAG): Argument underrun")},
      {"InventorySelect -MENU a b",
       {},
       Error("SCRIPT ERROR (InventorySelect -MENU): Argument underrun")},
      {"InventorySelect -FIELDS ID PRICE -MENU a b 7 40 9 -SELL",
       {},
       Error("SCRIPT ERROR (InventorySelect -MENU): Missing fields")},
      {"InventorySelect -SELL",
       {},
       Error("SCRIPT ERROR (InventorySelect -SELL): Result arg not set")},
      {"InventorySelect -SETARGCOMMAND",
       {},
       Error("SCRIPT ERROR (InventorySelect -SETARGCOMMAND): Result arg not set")},
      {"InventorySelect -GOTOTAG",
       {},
       Error("SCRIPT ERROR (InventorySelect -GOTOTAG): Result arg not set")},
      {"InventorySelect -WHAT", {}, Error("SCRIPT ERROR (InventorySelect): Invalid option: -WHAT")},
      // The fault: a field "-FIELDS" never named was read from another record or past the line.
      {"InventorySelect -MENU a b 7 -SELL",
       {"1"},
       {"1: a", "b1", "SCRIPT ERROR (InventorySelect -SELL): ID field not set",
        "SCRIPT ERROR: Line 0"}},
      {"InventorySelect -FIELDS ID -MENU a b 7 -SELL",
       {"1"},
       {"1: a", "b1", "SCRIPT ERROR (InventorySelect -SELL): Price field not set",
        "SCRIPT ERROR: Line 0"}},
      {"InventorySelect -FIELDS ID PRICE -MENU a b 7 40 -GOTOTAG",
       {"1"},
       {"1: a", "b1", "SCRIPT ERROR (InventorySelect -GOTOTAG): Tag field not set",
        "SCRIPT ERROR: Line 0"}},
      {"InventorySelect -FIELDS TAG -MENU a b 55 -GOTOTAG",
       {"1"},
       {"1: a", "b1", "SCRIPT ERROR (InventorySelect -GOTOTAG): Invalid tag 55",
        "SCRIPT ERROR: Line 0"}},
      {"InventorySelect -ITAG 55 -FIELDS ID -MENU a b 5",
       {},
       {"(none)", "SCRIPT ERROR (InventorySelect): Invalid tag 55", "SCRIPT ERROR: Line 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Exec(Script(c.line), 0, c.answers), c.lines);
  }
}

TEST_F(InventorySelectCommandsTest, APaymentTooLargeIsCapped) {
  // At 2000000000 apiece, 30000 lanterns come to far more than 32 bits can hold. The sale still
  // takes all of them, and the coins stop at 2147483647.
  testsupport::Hold(*pc().inventory, kLantern, 30000);
  pc().attrib[3] = pc().attrib[5] = 0;
  EXPECT_EQ(Exec(Script("InventorySelect -FIELDS ID PRICE -MENU a b 7 2000000000 -SELL"), 1,
                 {"1", "30000"})
                .back(),
            "next");
  EXPECT_EQ(Held(kLantern), 0);
  EXPECT_EQ(Held(kCoins), 2147483647);
}

// The fault: the line stayed in the script target object after its script was freed, and a
// later script's RunTemplateCommands read it.
TEST_F(InventorySelectCommandsTest, TheChosenRecordLastsAsLongAsItsRun) {
  // Bread is not held, so the sword is choice 2 and its record is "9 sword", whose second value
  // becomes $ARG2.
  const std::string chooser =
      "1 InventorySelect -FIELDS ID NAME -MENU \"$ITEM\" \"? \" 5 bread 7 lantern 9 sword "
      "-SETARGCOMMAND\n"
      "2 RunTemplateCommands -GETARGCOMMAND -COMMAND 30\n3 BREAK\n30 Message \"$ARG2\"\n";
  EXPECT_EQ(Exec(chooser, 1, {"2"}), (Lines{"1: Lantern", "2: Sword", "? 2", "sword"}));
  EXPECT_TRUE(game.scriptObject.IsEmpty());
  // A second script on the same game must find nothing to fetch, though the first one chose a
  // record.
  EXPECT_EQ(Exec("1 RunTemplateCommands -GETARGCOMMAND -COMMAND 30\n30 Message \"$ARG2\"\n", 0),
            Error("SCRIPT ERROR (RunTemplateCommands -GETARGCOMMAND): Script target object not "
                  "set"));
}

// The lanterns are the torches the side bar counts: every script that gives, takes or sells them
// rewrites the field at once, as a sale does the gold.
TEST_F(InventorySelectCommandsTest, TheSideBarFollowsTorchesGivenTakenAndSold) {
  // The kind, not the item number, makes the lantern count as a torch.
  game.itemDefs->Get(kLantern)->kind = kItemTypeLight;
  TextDisplay side;
  consoletest::OpenConsole(side, 12, 6, 6, 0, 400);
  ASSERT_EQ(side.AllocAttributes(), 1);
  // The game now points at a local display, which has to be taken away again before this test
  // returns.
  game.sideText = &side;
  game.sbField4 = sbfield::TORCHES;
  // Drawn once before the loop. From here on the fields can change only if the scripts themselves
  // rewrite them.
  game.DisplaySideBar();
  // The rows build on each other: 7 + 2 is 9, less 3 is 6, less the one sold is 5. Only the sale
  // brings gold, 44 for a price of 40.
  const struct {
    std::string line;
    std::vector<std::string> answers;
    const char* torches;
    const char* gold;
  } cases[] = {
      {"GiveItem 7 2", {}, "TRCH=0009", "GOLD=0000"},
      {"TakeItem 7 3", {}, "TRCH=0006", "GOLD=0000"},
      {"InventorySelect -FIELDS ID PRICE -MENU \"$ITEM\" \"? \" 7 40 -SELL",
       {"1", "1"},
       "TRCH=0005",
       "GOLD=0044"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Exec(Script(c.line), 1, c.answers);
    EXPECT_EQ(consoletest::Trimmed(side, 4), c.torches);
    EXPECT_EQ(consoletest::Trimmed(side, 3), c.gold);
  }
  // The fixture and its game outlive the local display, so the pointer must not be left behind.
  game.sideText = nullptr;
}

}  // namespace
