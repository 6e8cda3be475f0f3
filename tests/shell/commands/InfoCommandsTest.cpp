// The character information commands on the demo's village: the statistics screens on the
// full-screen display and back to the map, the statistics list, the object-state view's modes
// and the inventory order options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "platform/KeyCodes.h"
#include "shell/commands/InfoCommands.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t kTorch = 1, kBuckler = 11;
constexpr int kShield = 8;

// The fixture reads two text displays: Run returns what a command left on the main one, Screen
// what Stats drew on the full-screen one. Row, Column and Right build the expected lines from the
// width of that display, so no column number is written into a test.
class InfoCommandsTest : public CommandGameTest {
 protected:
  // The display is emptied first, so the lines returned belong to this command alone. Keys are
  // queued before the call because the command reads its answers while it runs; result is the
  // return value expected of it.
  Lines Run(int (*command)(CGame&), const std::string& keys = "", int result = 1) {
    ui->mainText->Clear();
    if (!keys.empty()) Keys(keys);
    EXPECT_EQ(command(game()), result);
    return MainLines(*ui);
  }
  // The style goes in through game().STATS, which Stats reads for itself. The queued space lets
  // the command come to its end, and the full-screen text is read after that.
  Lines Screen(uint8_t style) {
    game().STATS = style;
    Run(Stats, "key SPACE\n");
    return FullLines(*ui);
  }
  CPCRecord& Hero() { return *game().activeChar; }
  // A row of the full-screen display with the texts at their columns.
  std::string Row(std::initializer_list<std::pair<int, std::string>> texts) const {
    // Blanks fill the row up to a column beyond its end, since replace throws when its position
    // lies past the string. Replacing at the end appends: "SP: 3/7" is 7 long, is padded to the
    // next column and then gets the second text there.
    std::string row;
    for (const auto& [column, text] : texts) {
      if (row.size() < size_t(column)) row.resize(size_t(column), ' ');
      row.replace(size_t(column), text.size(), text);
    }
    return row;
  }
  // The column of a block aligned by its template: right (1.0) or centred (0.5).
  int Column(double fraction, const std::string& templateText) const {
    // The template stands for the widest text of the block, so shorter numbers do not shift it.
    // With 40 columns and the 11 characters of " STAMINA-xx" 29 are free: right gives column 29,
    // centred 14, the half being cut off.
    return int(double(ui->fullText->GetColumns() - int(templateText.size())) * fraction);
  }
  int Right(const std::string& text) const { return Column(1.0, text); }
};

TEST_F(InfoCommandsTest, TheClassicScreenAndBackToTheMap) {
  // Without a torch the counter must read 0 and the ITEMS line must leave the torch out, while the
  // coins and rations stay.
  Hero().inventory->GetItemObj(kTorch)->count = 0;
  // A marker on the main display: finding it again after the command proves that the map screen's
  // text survived the full-screen one.
  PrintLine("what the main display showed");
  ui->mainText->Redraw();
  game().STATS = 0;
  Keys("key SPACE\n");
  EXPECT_EQ(Stats(game()), 1);
  // The blocks at the right share one template, so "   KEYS-0" carries three leading blanks to
  // bring its hyphen under that of TORCHES.
  const Lines expected = {
      "Wren",
      "A level 1 Male Human Warden",
      "",
      Row({{0, "WEAPON: Hands"}, {Right("TORCHES-xxxxx"), "TORCHES-0"}}),
      Row({{0, "ARMOUR: Skin"}, {Right("TORCHES-xxxxx"), "   KEYS-0"}}),
      Row({{0, " SPELL: None"}, {Right("TORCHES-xxxxx"), "  TOOLS-0"}}),
      "",
      Row({{0, "STRENGTH-12"},
           {Column(0.5, " STAMINA-xx"), " STAMINA-13"},
           {Right("WISDOM-xx"), "WISDOM-11"}}),
      Row({{0, " AGILITY-14"},
           {Column(0.5, " STAMINA-xx"), "CHARISMA-9"},
           {Right("WISDOM-xx"), "INTEL.-10"}}),
      "",
      "WEAPONS:",
      "",
      "ARMOUR:",
      "",
      "SPELLS:",
      "",
      "ITEMS: Gold coin-12 Rations-10",
  };
  EXPECT_EQ(FullLines(*ui), expected);
  // The map screen is back as it was, with no prompt of its own.
  EXPECT_EQ(GetTextDisplay(), ui->mainText.get());
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
  EXPECT_EQ(MainLines(*ui).back(), "CMD: what the main display showed");
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(InfoCommandsTest, TheExtendedScreenShowsWhatTheCharacterHas) {
  // With weightOn at 0 the screen has no WEIGHT text, which gives the shortest form to compare the
  // fuller one with.
  game().weightOn = 0;
  const Lines plain = Screen(1);
  const Lines head = {
      "Wren",
      Row({{0, "Male Human Warden"}, {Right("LVL: 1  EXP: 0"), "LVL: 1  EXP: 0"}}),
      "HP: 12/12  CONDITION: GOOD",
      "AC: 14  ATTACK: 15 (1d8+5)",
      "",
      Row({{0, "WEAPON: Hands"}, {Right("TORCHES: xxxxx"), "   GOLD: 12"}}),
      Row({{0, "ARMOUR: Skin"}, {Right("TORCHES: xxxxx"), "   FOOD: 10"}}),
      Row({{Right("TORCHES: xxxxx"), "TORCHES: 1"}}),
      Row({{0, "STRENGTH: 12"},
           {Column(0.5, "AGILITY: xx"), "AGILITY: 14"},
           {Right(" STAMINA: xx"), " STAMINA: 13"}}),
      Row({{0, "  INTEL.: 10"},
           {Column(0.5, "AGILITY: xx"), " WISDOM: 11"},
           {Right(" STAMINA: xx"), "CHARISMA: 9"}}),
      "",
      "WEAPONS:",
      "",
      "ARMOUR:",
      "",
      "ITEMS: Torch-1 Gold coin-12 Rations-10",
  };
  EXPECT_EQ(plain, head);

  // Spell points, a shield and encumbrance add their lines.
  Hero().sp = 3;
  Hero().spMax = 7;
  game().weightOn = 1;
  ASSERT_EQ(game().GiveInvItem(kBuckler, 1), 1);
  // Owning the buckler is not enough: it has to be readied as a shield for the SHIELD line and for
  // the armour class to go from 14 to 15.
  ASSERT_EQ(game().DoReady(game().itemDefs->Get(kBuckler), kShield), 1);
  const Lines full = Screen(1);
  // The rows are read by index below, up to 8, so a short screen must stop the test here.
  ASSERT_GE(full.size(), 10u);
  EXPECT_EQ(full[3], "AC: 15  ATTACK: 15 (1d8+5)");
  EXPECT_EQ(full[4], Row({{0, "SP: 3/7"}, {Right("WEIGHT: 5/50"), "WEIGHT: 5/50"}}));
  // The line of spell points and weight pushes the rest down by one, so the torches move from row
  // 7 to row 8, where the shield now shares their line.
  EXPECT_EQ(full[8], Row({{0, "SHIELD: Buckler"}, {Right("TORCHES: xxxxx"), "TORCHES: 1"}}));
  EXPECT_NE(std::find(full.begin(), full.end(), "SHIELDS: Buckler-1"), full.end());
}

TEST_F(InfoCommandsTest, AnotherStyleIsAnErrorTheShellReports) {
  // The styles 0 and 1 have screens; 2 is the first number past them.
  game().STATS = 2;
  ui->mainText->Clear();
  // The command is started by its key instead of being called, because the second error line comes
  // from the shell around it.
  Key('Z');
  const Lines printed = MainLines(*ui);
  EXPECT_EQ(printed, (Lines{"ERROR (Stats): Invalid type 2",
                            "ERROR (GAME UI): Error in game routine", "CMD:"}));
}

TEST_F(InfoCommandsTest, TheListWithoutVehicleOrLight) {
  // No light points, no vehicle and no spell points: the lines for these are absent from the list
  // compared here.
  game().lightPoints = 0;
  EXPECT_EQ(Run(StatsList),
            (Lines{"Stats:", "", "Name: Wren", "Class: Warden", "Race: Human", "Gender: Male",
                   "Condition: GOOD", "HP: 12/12", "LVL and XP: 1 0",
                   "Attributes: 12 14 13 10 11 9", "AC: 14  Attack: 15 (1d8+5)", "Saves: 15 16 11",
                   "Morale: 0", "Weight: 3.12/50", "Weapon: Hands", "Armor: Skin", "", "CMD:"}));
  game().lightPoints = 20;
  // A maximum above 0 is enough for the SP line, even with no points left: it reads 0/5.
  Hero().spMax = 5;
  const Lines more = Run(StatsList);
  EXPECT_NE(std::find(more.begin(), more.end(), "SP: 0/5"), more.end());
  // Counted from the end, the prompt is last and a blank line comes before it, so the light is
  // third from the end.
  EXPECT_EQ(more[more.size() - 3], "Light: 20");
}

// Aboard the boat the list and the extended screen name it, its hull and what its hold carries
// for ammunition.
TEST_F(InfoCommandsTest, AVehicleAddsItsLines) {
  Hero().vehicle = game().CreateVehicle(1);
  ASSERT_NE(Hero().vehicle, nullptr);
  Hero().vehicleAC = 2;
  const Lines list = Run(StatsList);
  const auto vehicle = std::find(list.begin(), list.end(), "Vehicle: Boat");
  ASSERT_NE(vehicle, list.end());
  // Two more lines must follow the one found, or the range taken below would run past the end.
  ASSERT_LT(vehicle + 2, list.end());
  EXPECT_EQ(Lines(vehicle + 1, vehicle + 3), (Lines{"VHP: 10/10  VAC: 2", "VAMMO: None (0)"}));

  const Lines screen = Screen(1);
  const auto line = std::find(screen.begin(), screen.end(), "VEHICLE: Boat  HP: 10/10  AC: 2");
  ASSERT_NE(line, screen.end());
  ASSERT_LT(line + 2, screen.end());
  EXPECT_EQ(Lines(line + 1, line + 3), (Lines{"AMMO: None (0)", ""}));
}

// ---- object states: the village's creatures are not looked at, only the modes

TEST_F(InfoCommandsTest, TheMenuOffersFourModesAndTakesThreeMore) {
  // The menu names the modes of M, A, H and D. The digits 0, 1 and 2 are accepted as well, though
  // no line offers them.
  const Lines menu = {"SHOW OBJECT STATE", "M: Not met creatures", "A: Non-attacking creatures",
                      "H: HP of wounded creatures", "D: Disabled creatures"};
  // Picks a mode by its key and returns the line after the five of the menu, which echoes the
  // choice. The space behind the key answers what the command waits for once a mode is chosen.
  auto select = [&](const std::string& key) {
    ui->mainText->Clear();
    Keys("key " + key + "\nkey SPACE\n");
    EXPECT_EQ(ShowObjectStateCommand(game(), 1, 0), 1);
    const Lines printed = MainLines(*ui);
    EXPECT_EQ(Lines(printed.begin(), printed.begin() + 5), menu);
    return printed[5];
  };
  EXPECT_EQ(select("1"), "> DELAYED");
  EXPECT_EQ(game().objectStateMode, 6);
  // Enter repeats it.
  ui->mainText->Clear();
  Keys("key SPACE\n");
  // Sent as a key to the shell, so that the command runs again with the mode kept in
  // objectStateMode and shows no menu.
  Key(vk::Return);
  EXPECT_EQ(MainLines(*ui), (Lines{"SHOW OBJECT STATE - DELAYED", "CMD:"}));
  EXPECT_EQ(select("H"), "> HP");
  EXPECT_EQ(select("0"), "> CREATURES");
  EXPECT_EQ(select("2"), "> ALLIES");
  EXPECT_EQ(select("X"), "> NONE!");
  // Looked at after the refused X: the mode is still a valid one, and the refusal has not reset
  // it.
  EXPECT_EQ(game().objectStateMode, 7);
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(InfoCommandsTest, AStoredModeOutOfRangeCountsAsNotMet) {
  // The mode 9 is not a known one. The command falls back to 2 (NOT MET) and also stores that, so
  // the bad number does not stay in the game.
  game().objectStateMode = 9;
  Keys("key SPACE\n");
  ui->mainText->Clear();
  EXPECT_EQ(ShowObjectStateCommand(game(), 0, 0), 1);
  EXPECT_EQ(MainLines(*ui), (Lines{"SHOW OBJECT STATE - NOT MET", "CMD:"}));
  EXPECT_EQ(game().objectStateMode, 2);
  Keys("key SPACE\n");
  // With 2 as its second argument the command takes the mode from the third, asks nothing and
  // keeps it.
  ShowObjectStateCommand(game(), 2, 5);
  EXPECT_EQ(game().objectStateMode, 5);
}

// ---- inventory options

TEST_F(InfoCommandsTest, RestoringTheDefaultOrderNeedsACustomOne) {
  const Lines menu = {"*** Inventory Options ***", "R: Reorder", "D: Restore default order",
                      "S: Set to definition order"};
  Lines expected = menu;
  expected.insert(expected.end(),
                  {"Which? Restore default order", "No custom order defined", "CMD:"});
  // One key is enough here: with no custom order there is nothing to confirm, and the command ends
  // at once.
  EXPECT_EQ(Run(InventoryOptions, "key D\n"), expected);

  // The definition order becomes the custom one, which the default order then replaces.
  Run(InventoryOptions, "key S\nkey Y\n");
  ASSERT_NE(game().userInvOrder, nullptr);
  // The lowest bit of loadFlags goes with the custom order: set once the order exists, cleared
  // when the default one is restored.
  EXPECT_EQ(game().loadFlags & 1, 1);
  const Lines asked = Run(InventoryOptions, "key D\nkey Y\n");
  EXPECT_EQ(asked[4], "(Custom order currently defined)");
  EXPECT_EQ(asked.back(), "CMD:");
  EXPECT_EQ(game().loadFlags & 1, 0);
}

}  // namespace
