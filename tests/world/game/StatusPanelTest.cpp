// The status panel on the side bar's console: its lines as the ring holds them and the colour
// marks of values below their maximum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "ItemFixture.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

using consoletest::Trimmed;
using testsupport::Hold;
using testsupport::kItemTypeTool;

// Draws the side bar's status panel into a text console and reads the result back from the
// console's ring, as trimmed text and as attribute numbers. The fixture puts a character with
// known values into a game and points the game at a console of six lines. A test picks the
// optional fields in sbField4 and sbField5, lays the panel out with DisplaySideBar, and then
// changes single fields with the update and clear calls. Which optional fields are on show is
// settled by that layout, so it has to come before the updates. Two further tests use a game
// loaded from the demo scenario and the character's flags.
constexpr uint16_t kCoin = 1, kBread = 2, kTorch = 3, kRope = 4;

// A character of 7 of 10 hit points, 2 spell points of 20, 1234 experience, 50 coins, 150 bread
// and 3 torches, on a side bar of 12 columns and 6 rows.
class StatusPanelTest : public consoletest::ConsoleTest {
 protected:
  // The order matters: the item definitions must be in place before MakeInventory takes their
  // address, and Init must have run before the creature and its definition are written to.
  void SetUp() override {
    ConsoleTest::SetUp();
    consoletest::OpenConsole(side, 12, 6, 6, 0, 400);
    // Swapped reads ring attributes, so they are allocated before anything is drawn.
    ASSERT_EQ(side.AllocAttributes(), 1);
    game.sideText = &side;
    game.itemDefs = testsupport::MakeItemDefs(4, {{kCoin, "Gold coin", kItemTypeCurrency},
                                                  {kBread, "Bread", kItemTypeFood},
                                                  {kTorch, "Torch", kItemTypeLight},
                                                  {kRope, "Rope", kItemTypeTool}});
    game.activeChar = std::make_unique<CPCRecord>();
    ASSERT_EQ(pc().Init(), 1);
    pc().inventory = testsupport::MakeInventory(game.itemDefs.get());
    // The maximum belongs to the creature's definition and the current value to the creature
    // itself, so 7 against 10 makes the first line start out swapped.
    pc().creature->def->maxHP = 10;
    pc().creature->hp = 7;
    pc().sp = 2;
    pc().spMax = 20;
    pc().xp = 1234;
    Hold(*pc().inventory, kCoin, 50);
    Hold(*pc().inventory, kBread, 150);
    Hold(*pc().inventory, kTorch, 3);
    // Taken before any drawing, as the plain colours that TheWholePanel compares with afterwards.
    text = side.GetTextColor();
  }

  // Needs an active character: after activeChar is reset, as in OtherCodesAndNoCharacter, it must
  // not be called.
  CPCRecord& pc() { return *game.activeChar; }
  std::string Line(int line) const { return Trimmed(side, line); }
  // Whether the value of a line is drawn in swapped colours, its marks paired.
  bool Swapped(int line) const {
    // The label fills columns 0 to 4 and a four-digit value columns 5 to 8, so the two marks sit
    // on the first digit and on the cell just behind the last. A mark on one side alone fails the
    // check here, though the method still returns its answer.
    EXPECT_EQ(side.GetRingAttribute(line, 5), side.GetRingAttribute(line, 9)) << line;
    return side.GetRingAttribute(line, 5) == 1;
  }
  // Aboard a ship whose definition has hit points of its own.
  void Board(int16_t maxHP, int16_t hp) {
    // Both vehicles of a test share the one definition, so a second call changes the maximum and
    // replaces the vehicle as well.
    ship.maxHP = maxHP;
    pc().vehicle = std::make_unique<CVehicleObj>();
    pc().vehicle->Bind(1, &ship);
    pc().vehicle->hp = hp;
  }

  TextDisplay side;
  TextColor text;
  CVehicleDef ship;
  // Declared last and therefore destroyed first, while the console and the ship definition whose
  // addresses it was given still exist.
  CGame game;
};

TEST_F(StatusPanelTest, TheWholePanel) {
  game.sbField4 = sbfield::SP;
  game.sbField5 = sbfield::TORCHES;
  EXPECT_EQ(game.DisplaySideBar(), 1);
  EXPECT_EQ(Line(0), "H.P.=0007");
  EXPECT_EQ(Line(1), "FOOD=0150");
  EXPECT_EQ(Line(2), "EXP.=1234");
  EXPECT_EQ(Line(3), "GOLD=0050");
  EXPECT_EQ(Line(4), "S.P.=0002");
  EXPECT_EQ(Line(5), "TRCH=0003");
  EXPECT_TRUE(Swapped(0));   // 7 of 10
  EXPECT_FALSE(Swapped(1));  // 150 is not below 100
  EXPECT_TRUE(Swapped(4));
  EXPECT_EQ(game.sbFlags & kSBShowsSP, kSBShowsSP);
  // Every swap was undone: what comes next is drawn in the plain colours.
  EXPECT_EQ(side.GetTextColor().red, text.red);
  EXPECT_EQ(side.GetTextColor().blue, text.blue);
  EXPECT_TRUE(consoletest::RowShows(side, 0, 400, 2, "EXP.=1234"));
}

TEST_F(StatusPanelTest, NumbersFillFiveColumnsAfterTheLabel) {
  // Values are padded to four digits and a minus sign comes on top of them. Up to 99999 the number
  // is written out; from 100000 it is cut to whole thousands with a K, so 123456 gives 0123K. The
  // largest value needs 5 + 8 = 13 columns, one more than the row has, and loses its K.
  const struct {
    int32_t value;
    const char* shown;
  } cases[] = {
      {42, "0042"},  {99999, "99999"}, {100000, "0100K"},       {123456, "0123K"},
      {-5, "-0005"}, {7, "0007"},      {2147483647, "2147483K"}};  // cut off at the end of the row
  game.DisplaySideBar();
  // The order puts shorter texts after longer ones: 0007 follows -0005, so a fifth column left
  // over from before would show up in the comparison.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(game.UpdateSBField(sbfield::XP, c.value), 1);
    // Nothing of an earlier value stays in the field.
    EXPECT_EQ(Line(2), (std::string("EXP.=") + c.shown).substr(0, 12));
  }
}

TEST_F(StatusPanelTest, ValuesBelowTheirMaximumAreSwapped) {
  game.DisplaySideBar();
  ASSERT_TRUE(Swapped(0));
  // The number drawn is the one passed in; the creature's own hp is still 7. At 10 of 10 the value
  // is no longer below its maximum.
  game.UpdateSBField(sbfield::HP, 10);
  EXPECT_EQ(Line(0), "H.P.=0010");
  EXPECT_FALSE(Swapped(0));  // the earlier marks are reset
  // Food is measured against 100: 150 was plain in TheWholePanel, and 99 is the first value below
  // the limit.
  game.UpdateSBField(sbfield::FOOD, 99);
  EXPECT_TRUE(Swapped(1));
  game.UpdateSBField(sbfield::GOLD, 3);
  EXPECT_FALSE(Swapped(3));  // gold has no maximum
  // The game-over sequence writes 0 on the four fixed lines.
  for (int line = 0; line < 4; ++line) game.SetSBLineValue(line, 0);
  EXPECT_EQ(Line(0), "H.P.=0000");
  EXPECT_EQ(Line(1), "FOOD=0000");
  EXPECT_EQ(Line(2), "EXP.=0000");
  EXPECT_EQ(Line(3), "GOLD=0000");
  // Zero is below the 10 hit points and below the food limit of 100, while experience has no
  // maximum to fall short of.
  EXPECT_TRUE(Swapped(0));
  EXPECT_TRUE(Swapped(1));
  EXPECT_FALSE(Swapped(2));
}

TEST_F(StatusPanelTest, TheOptionalFields) {
  // It is the maximum that decides: sp is still 2, yet the line stays empty.
  pc().spMax = 0;
  game.sbField4 = sbfield::SP;
  game.sbField5 = sbfield::TORCHES;
  game.DisplaySideBar();
  EXPECT_EQ(Line(4), "");  // no spell points
  EXPECT_EQ(game.sbFlags & kSBShowsSP, 0);
  // The layout left the spell points off the panel, so a later value for them draws nothing, even
  // one above zero.
  game.UpdateSBField(sbfield::SP, 5);
  EXPECT_EQ(Line(4), "");
  EXPECT_EQ(Line(5), "TRCH=0003");
  game.UpdateSBField(sbfield::TORCHES, 2);
  EXPECT_EQ(Line(5), "TRCH=0002");

  game.sbField4 = sbfield::WIND;
  game.windDir = 2;
  game.DisplaySideBar();
  EXPECT_EQ(Line(4), "");  // the scenario has no wind
  game.WIND = 1;
  game.DisplaySideBar();
  // The ring is read untrimmed here because the blank after the word is part of the check: label
  // and word together fill ten columns.
  EXPECT_EQ(side.GetRingLine(4).substr(0, 10), "WIND=EAST ");
  game.windDir = 4;
  // DisplaySBField redraws one field on the line given as its second argument, without laying out
  // the rest of the panel.
  game.DisplaySBField(sbfield::WIND, 4);
  EXPECT_EQ(side.GetRingLine(4).substr(0, 10), "WIND=WEST ");
  game.windDir = 6;  // no text
  game.DisplaySBField(sbfield::WIND, 4);
  // A direction without a text writes nothing, so the word drawn before it stays.
  EXPECT_EQ(side.GetRingLine(4).substr(0, 10), "WIND=WEST ");
  // A code that names no optional field leaves its line alone.
  game.DisplaySBField(sbfield::GOLD, 4);
  EXPECT_EQ(side.GetRingLine(4).substr(0, 10), "WIND=WEST ");
}

TEST_F(StatusPanelTest, AnOptionalFieldShowsOnlyOnASideBarThatHasItsRow) {
  // The four fixed lines must read the same in each case, whatever happens to the optional fields.
  const std::vector<std::string> fixed = {"H.P.=0007", "FOOD=0150", "EXP.=1234", "GOLD=0050"};
  const struct {
    int rows;
    uint8_t field4, field5;
    std::string line4, line5;  // after the torches and the spell points changed
  } cases[] = {
      {4, sbfield::TORCHES, sbfield::SP, "", ""},
      {4, sbfield::SP, sbfield::TORCHES, "", ""},
      {6, sbfield::TORCHES, sbfield::SP, "TRCH=0002", "S.P.=0005"},
      {6, sbfield::SP, sbfield::TORCHES, "S.P.=0005", "TRCH=0002"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.rows << " rows, fields " << int(c.field4) << " " << int(c.field5));
    TextDisplay bar;
    consoletest::OpenConsole(bar, 12, c.rows, c.rows, 0, 400);
    ASSERT_EQ(bar.AllocAttributes(), 1);
    // Switched over after the assertions, so a failed set-up leaves the game pointing at the
    // fixture's console and not at a local one that is about to go.
    game.sideText = &bar;
    // Keeps the spell point flag of one case from reaching the next.
    game.sbFlags = 0;
    game.sbField4 = c.field4;
    game.sbField5 = c.field5;
    game.DisplaySideBar();
    // With four rows there is no line for these two values. Writing them anyway could spoil a
    // fixed line, which the loop below would notice.
    game.UpdateSBField(sbfield::TORCHES, 2);
    game.UpdateSBField(sbfield::SP, 5);
    for (int line = 0; line < 4; ++line) EXPECT_EQ(Trimmed(bar, line), fixed[line]);
    if (c.rows > 4) {
      EXPECT_EQ(Trimmed(bar, 4), c.line4);
      EXPECT_EQ(Trimmed(bar, 5), c.line5);
    }
    // Blanking a field that has no row leaves GOLD too.
    game.ClearSBField(sbfield::TORCHES);
    EXPECT_EQ(Trimmed(bar, 3), fixed[3]);
    // The local console ends with this pass of the loop, so the game must let go of its address
    // first.
    game.sideText = &side;
  }
}

TEST_F(StatusPanelTest, ClearingAnOptionalField) {
  game.sbField4 = sbfield::SP;
  game.sbField5 = sbfield::TORCHES;
  game.DisplaySideBar();
  // Starts from a swapped value, so that the check after the clearing shows the marks going away
  // with the text.
  ASSERT_TRUE(Swapped(4));
  // The result tells whether the code names an optional field: 0 for the vehicle's hit points,
  // which belong to a fixed line, but 1 for the wind below, even though it is not on the panel.
  EXPECT_EQ(game.ClearSBField(sbfield::VHP), 0);
  EXPECT_EQ(Line(4), "S.P.=0002");
  EXPECT_EQ(Line(5), "TRCH=0003");
  EXPECT_EQ(game.ClearSBField(sbfield::WIND), 1);  // on no line
  EXPECT_EQ(game.ClearSBField(sbfield::SP), 1);
  EXPECT_EQ(Line(4), "");
  EXPECT_FALSE(Swapped(4));
  // With the flag gone, the update that follows has no line to write to.
  EXPECT_EQ(game.sbFlags & kSBShowsSP, 0);
  game.UpdateSBField(sbfield::SP, 9);  // no longer shown
  EXPECT_EQ(Line(4), "");
  EXPECT_EQ(game.ClearSBField(sbfield::TORCHES), 1);
  EXPECT_EQ(Line(5), "");
}

TEST_F(StatusPanelTest, AboardAVehicleTheFirstLineShowsIt) {
  // 30 of 40 is below the vehicle's maximum; the character's 7 of 10 plays no part while this
  // vehicle is boarded.
  Board(40, 30);
  game.DisplaySideBar();
  EXPECT_EQ(Line(0), "H.P.=0030");
  EXPECT_TRUE(Swapped(0));
  game.UpdateSBField(sbfield::HP, 5);  // the character's own: not shown aboard
  EXPECT_EQ(Line(0), "H.P.=0030");
  game.UpdateSBField(sbfield::VHP, 40);
  EXPECT_EQ(Line(0), "H.P.=0040");
  EXPECT_FALSE(Swapped(0));
  game.UpdateSBField(sbfield::VHP, 30);
  EXPECT_EQ(Line(0), "H.P.=0030");
  EXPECT_TRUE(Swapped(0));

  // A vehicle without hit points of its own leaves the line to the character.
  Board(0, 0);
  game.DisplaySideBar();
  EXPECT_EQ(Line(0), "H.P.=0007");
  // The roles are now reversed: the vehicle's value is ignored and the character's is drawn.
  game.UpdateSBField(sbfield::VHP, 30);
  EXPECT_EQ(Line(0), "H.P.=0007");
  game.UpdateSBField(sbfield::HP, 6);
  EXPECT_EQ(Line(0), "H.P.=0006");
}

TEST_F(StatusPanelTest, ItemCountsRewriteTheirFields) {
  game.sbField5 = sbfield::TORCHES;
  game.DisplaySideBar();
  CGInventory& inventory = *pc().inventory;
  // Writing the counts directly does not touch the panel; a field changes when its item is handed
  // to UpdateSBItemField.
  inventory.GetItemObj(kCoin)->count = 75;
  inventory.GetItemObj(kBread)->count = 20;
  inventory.GetItemObj(kTorch)->count = 9;
  CItemObj* rope = Hold(inventory, kRope, 4);
  // A tool has no field. The call still succeeds, and the combined lines below show that it did
  // not pick up the three changed counts either.
  EXPECT_EQ(game.UpdateSBItemField(rope), 1);
  EXPECT_EQ(Line(0) + Line(1) + Line(2) + Line(3) + Line(5),
            "H.P.=0007FOOD=0150EXP.=1234GOLD=0050TRCH=0003");
  // The item's type picks the field: currency goes to GOLD, food to FOOD and light to TRCH.
  game.UpdateSBItemField(inventory.GetItemObj(kCoin));
  EXPECT_EQ(Line(3), "GOLD=0075");
  game.UpdateSBItemField(inventory.GetItemObj(kBread));
  EXPECT_EQ(Line(1), "FOOD=0020");
  EXPECT_TRUE(Swapped(1));
  game.UpdateSBItemField(inventory.GetItemObj(kTorch));
  EXPECT_EQ(Line(5), "TRCH=0009");
  EXPECT_EQ(game.UpdateSBItemField(nullptr), 1);
}

TEST_F(StatusPanelTest, OtherCodesAndNoCharacter) {
  game.DisplaySideBar();
  game.UpdateSBField(9, 55);  // on the first line without a maximum
  EXPECT_EQ(Line(0), "H.P.=0055");

  // Emptied first, so that anything drawn without a character would be visible.
  side.Clear();
  game.activeChar.reset();
  // Having no character is not an error: the calls report 1 and leave the lines blank.
  EXPECT_EQ(game.DisplaySideBar(), 1);
  EXPECT_EQ(game.UpdateSBField(sbfield::XP, 5), 1);
  EXPECT_EQ(game.ClearSBField(sbfield::SP), 1);
  for (int line = 0; line < 6; ++line) EXPECT_EQ(Line(line), "") << line;
}

TEST_F(StatusPanelTest, RefreshingThePlayScreen) {
  CGameUIControl control;
  game.uiControl = &control;
  // The panel is refreshed even with this at 0.
  game.displaysOn = 0;
  EXPECT_EQ(game.RefreshPlayScreen(), 1);
  EXPECT_EQ(control.uiMode, uimode::OVERHEAD);
  EXPECT_EQ(Line(0), "H.P.=0007");
}

using DemoPanelTest = consoletest::ConsoleTest;

TEST_F(DemoPanelTest, TheDemoCountsTorchesOnTheFifthLineAndRationsAsFood) {
  // Created before the game, so the scenario directory stays current until the game has been
  // destroyed.
  testsupport::ChangeDir in{ORVEL_SCENARIO_DIR};
  testsupport::PrintCapture cap;
  TextDisplay side;
  consoletest::OpenConsole(side, 12, 6, 6, 0, 400);
  CGame game;
  ASSERT_EQ(game.Init(nullptr, nullptr, 1), 1);
  EXPECT_EQ(game.sbField4, sbfield::TORCHES);
  game.sideText = &side;
  game.activeChar = std::make_unique<CPCRecord>();
  CPCRecord& pc = *game.activeChar;
  ASSERT_EQ(pc.Init(), 1);
  pc.inventory = testsupport::MakeInventory(game.itemDefs.get());
  // The gifts below weigh 8620 together, well under this limit.
  pc.maxWeight = 50000;
  // These ids belong to the demo scenario; the fixture's constants give the same numbers to other
  // items.
  constexpr uint16_t kDemoTorch = 1, kDemoCoin = 2, kDemoRations = 5;
  EXPECT_EQ(game.GiveInvItem(kDemoTorch, 2), 1);
  EXPECT_EQ(game.GiveInvItem(kDemoRations, 30), 1);
  EXPECT_EQ(game.GiveInvItem(kDemoCoin, 12), 1);
  // Two torches of 100 charges each, counted together on the one stack.
  EXPECT_EQ(pc.inventory->GetItemObj(kDemoTorch)->charges, 200);
  // 1000 + 7500 + 120 = 8620, so GiveInvItem adds the weight of the whole count and not of a
  // single piece.
  EXPECT_EQ(pc.weight, 2u * 500 + 30 * 250 + 12 * 10);
  game.DisplaySideBar();
  EXPECT_EQ(Trimmed(side, 1), "FOOD=0030");
  EXPECT_EQ(Trimmed(side, 3), "GOLD=0012");
  EXPECT_EQ(Trimmed(side, 4), "TRCH=0002");
  EXPECT_EQ(cap.Text(), "");
}

TEST(PCFlagTest, FlagsOfTheActiveCharacter) {
  CGame game;
  // A value no flag holds, so a failed lookup that wrote to it could be told apart.
  uint8_t value = 7;
  EXPECT_EQ(game.GetPCFlag(1, &value), 0);  // no character
  game.activeChar = std::make_unique<CPCRecord>();
  EXPECT_EQ(game.GetPCFlag(1, &value), 0);  // no flags
  game.activeChar->gameFlags = std::make_unique<CBList>();
  ASSERT_EQ(game.activeChar->gameFlags->Init(4), 1);
  game.activeChar->gameFlags->Set(4, 9);
  EXPECT_EQ(game.GetPCFlag(4, &value), 1);
  EXPECT_EQ(value, 9);
  // Init(4) gives positions 1 to 4. Both 0 and 5 fall outside, and the value read before must
  // survive the two failures.
  EXPECT_EQ(game.GetPCFlag(0, &value), 0);
  EXPECT_EQ(game.GetPCFlag(5, &value), 0);
  EXPECT_EQ(value, 9);
}

}  // namespace
