// The third game of docs/authoring.md on the walkthrough's scenario (WalkthroughScenario.h),
// played headless: the ladder down to a dark cellar drawn in first person, a torch that lights
// it for its charges, the beetle its encounter table puts there and the treasure it leaves; a
// companion who joins in a conversation and fights as the active character, and the win with
// the End Menu; a pedlar across a counter who sells and buys back; a hero made at the title
// screen whose class starts it with a spell. Then the traps the guide warns of, each played on
// a copy of the scenario with the one change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "WalkthroughScenario.h"

namespace {

using e2e::Lines;
using e2e::Shot;
using e2e::Tail;
using walkthrough::Shows;
using walkthrough::Trap;
using walkthrough::WalkthroughPlayTest;
using walkthrough::WalkthroughTrapTest;
using Shots = std::vector<Shot>;

// The first-person view, counted by the colours of VFSET.dat's frames. Its 256 x 128 pixels
// stand in the middle of the map area, 11 x 9 cells of 32 pixels at the window's corner.
struct View {
  int leftFace = 0, rightFace = 0, beetle = 0, ladder = 0, other = 0;
  // Nothing but the border frame's floor and ceiling.
  bool Dark() const { return leftFace + rightFace + beetle + ladder + other == 0; }
  bool WallsOnBothSides() const { return leftFace > 1000 && rightFace > 1000; }
};

constexpr int kViewX = (11 * 32 - 256) / 2, kViewY = (9 * 32 - 128) / 2;
constexpr uint32_t kFloor = 0x463C32, kCeiling = 0x1E1E28;

View SeenAhead(const Shot& shot) {
  constexpr int kX = kViewX, kY = kViewY;
  constexpr uint32_t kSideFace = 0x786450, kBeetle = 0x28A028, kLadder = 0x966432;
  View view;
  for (int y = kY; y < kY + 128; ++y)
    for (int x = kX; x < kX + 256; ++x) {
      const uint32_t p = shot.picture.At(x, y);
      if (p == kSideFace)
        ++(x < kX + 128 ? view.leftFace : view.rightFace);
      else if (p == kBeetle)
        ++view.beetle;
      else if (p == kLadder)
        ++view.ladder;
      else if (p != kFloor && p != kCeiling)
        ++view.other;
    }
  return view;
}

TEST_F(WalkthroughPlayTest, ALadderDownToADarkCellarATorchAndABeetleWithItsTreasure) {
  Shots played;
  ASSERT_EQ(Run("walkthrough-cellar.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  const Shot& got = e2e::After(played, "key G");
  EXPECT_TRUE(Shows(got.main, "CMD: GET 1 Torch")) << testing::PrintToString(got.main);
  // The side bar's line 4, on a side bar of six rows.
  EXPECT_TRUE(Shows(got.side, "TRCH=0001")) << testing::PrintToString(got.side);

  const Shot& down = e2e::After(played, "key D");
  EXPECT_EQ(Tail(down.main, 4), (Lines{"CMD: DESCEND-Ladder", "You climb down into the cellar.",
                                       "IT'S DARK!", "CMD:"}));
  EXPECT_TRUE(SeenAhead(down).Dark());
  // The frames' y counts from the view's bottom row: the box of y 0 to 63 is the floor.
  EXPECT_EQ(down.picture.At(kViewX, kViewY + 127), kFloor);
  EXPECT_EQ(down.picture.At(kViewX, kViewY), kCeiling);

  // Lit: the corridor's walls on both sides, the ladder at the party's feet, and the beetle the
  // table's FILL put in the cellar, far ahead.
  const Shot& lit = e2e::After(played, "key I");
  EXPECT_EQ(Tail(lit.main, 2), (Lines{"CMD: IGNITE A Torch", "CMD:"}));
  EXPECT_TRUE(Shows(lit.side, "TRCH=0000")) << testing::PrintToString(lit.side);
  const View first = SeenAhead(lit);
  EXPECT_TRUE(first.WallsOnBothSides()) << first.leftFace << " " << first.rightFace;
  EXPECT_GT(first.beetle, 0);
  EXPECT_GT(first.ladder, 0);

  EXPECT_EQ(Tail(e2e::After(played, "key UP 3").main, 4),
            (Lines{"CMD: ADVANCE", "CMD: ADVANCE", "CMD: ADVANCE--BLOCKED!", "CMD:"}));
  const Shot& killed = e2e::After(played, "key A");
  EXPECT_EQ(Tail(killed.main, 4), (Lines{"CMD: ATTACK--HIT!!! (0% Beetle)", "Beetle KILLED!",
                                         "You gain: Gold coin: 5", "CMD:"}));
  EXPECT_TRUE(Shows(killed.side, "GOLD=0010")) << testing::PrintToString(killed.side);

  // CHARGES: 8 are eight turns, the ignite's among them; a step that is blocked takes none.
  const Shot& seventh = e2e::After(played, "key SPACE 3");
  EXPECT_EQ(Tail(seventh.main, 4), (Lines{"CMD: PASS", "CMD: PASS", "CMD: PASS", "CMD:"}));
  // The table tries every third turn and brings a beetle again while it has fewer than one.
  EXPECT_TRUE(SeenAhead(seventh).WallsOnBothSides());
  EXPECT_GT(SeenAhead(seventh).beetle, 0);
  const Shot& eighth = e2e::After(played, "key SPACE");
  EXPECT_EQ(Tail(eighth.main, 3), (Lines{"CMD: PASS", "IT'S DARK!", "CMD:"}));
  EXPECT_TRUE(SeenAhead(eighth).Dark());

  EXPECT_EQ(Tail(e2e::After(played, "key K").main, 3),
            (Lines{"CMD: KLIMB-Ladder", "You climb back up into the yard.", "CMD:"}));
}

TEST_F(WalkthroughPlayTest, ACompanionJoinsAndFightsAsTheActiveCharacterAndTheWinEndsTheGame) {
  Shots played;
  ASSERT_EQ(Run("walkthrough-party.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  EXPECT_EQ(Tail(e2e::After(played, "key 1", 1).main, 2),
            (Lines{"CMD: PARTY -- NO PARTY!", "CMD:"}));
  EXPECT_EQ(Tail(e2e::After(played, "key ENTER").main, 3),
            (Lines{"> JOIN", "Bram will walk with you.", "CMD:"}));
  EXPECT_EQ(Tail(e2e::After(played, "key L").main, 6),
            (Lines{"CMD: PARTY -- LIST", "Active: Ash", "Party: (unsplit)",
                   "1: Ash  HP 6/10  SP 6/6", "2: Bram  HP 10/10", "CMD:"}));
  // The side bar shows the active character: Bram is unhurt, and carries his own purse.
  const Shot& set = e2e::After(played, "key 2");
  EXPECT_EQ(Tail(set.main, 2), (Lines{"CMD: PARTY -- SET 2 -- Bram", "CMD:"}));
  EXPECT_TRUE(Shows(set.side, "H.P.=0010")) << testing::PrintToString(set.side);
  EXPECT_TRUE(Shows(set.side, "GOLD=0003")) << testing::PrintToString(set.side);

  // The rat's experience is shared by the two; its kill script sets the flag on the game's
  // flags, which pass to the active character.
  const Shot& rat = e2e::After(played, "key DOWN");
  EXPECT_TRUE(Shows(rat.main, "Rat KILLED!")) << testing::PrintToString(rat.main);
  EXPECT_TRUE(Shows(rat.side, "EXP.=0005")) << testing::PrintToString(rat.side);
  EXPECT_EQ(Tail(e2e::After(played, "key LEFT").main, 4),
            (Lines{"CMD: ATTACK--WEST--HIT!!! (0% Fox)", "Fox KILLED!", "You have won!",
                   "[Press any key to continue]"}));
  EXPECT_EQ(Tail(e2e::After(played, "key SPACE").main, 7),
            (Lines{"*** End Menu ***", "Q: Quit game", "M: Quit to main menu",
                   "R: Restart game (from current save)", "L: Load game", "S: Save game", ">"}));
}

TEST_F(WalkthroughPlayTest, APedlarAcrossACounterSellsTwoWaresAndBuysOneBack) {
  Shots played;
  ASSERT_EQ(Run("walkthrough-shop.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  // Prices lowered by the hero's INT and CHA of 12: 3 stays 3, 20 becomes 19.
  const Shot& bought = e2e::After(played, "key ENTER");
  EXPECT_EQ(Tail(bought.main, 9),
            (Lines{"CMD: TALK -- NORTH -- Pedlar", "Wares from far away!", "Buy or sell? BUY",
                   "The pedlar's wares:", "1: 1 Torch for 3", "2: 1 Rope for 19", "? 1",
                   "A fine choice.", "CMD:"}));
  EXPECT_TRUE(Shows(bought.side, "GOLD=0002")) << testing::PrintToString(bought.side);
  EXPECT_TRUE(Shows(bought.side, "TRCH=0001")) << testing::PrintToString(bought.side);
  // Half of the price, raised by INT and CHA: 3 gives 2, 20 gives 11.
  const Shot& sold = e2e::After(played, "key ENTER", 1);
  EXPECT_EQ(Tail(sold.main, 7),
            (Lines{"Buy or sell? SELL", "The pedlar buys:", "1: 1 Torch for 2", "2: 1 Rope for 11",
                   "? 1", "You sell 1 Torch for 2", "CMD:"}));
  EXPECT_TRUE(Shows(sold.side, "GOLD=0004")) << testing::PrintToString(sold.side);
  EXPECT_TRUE(Shows(sold.side, "TRCH=0000")) << testing::PrintToString(sold.side);
  EXPECT_EQ(Tail(e2e::After(played, "key ENTER", 2).main, 3),
            (Lines{"? 2", "You don't have any!", "CMD:"}));
}

TEST_F(WalkthroughPlayTest, AHeroMadeAtTheTitleScreenStartsWithItsClassSpellAndCastsIt) {
  Shots played;
  ASSERT_EQ(Run("walkthrough-hero.txt", &played), 1);
  e2e::ExpectNoErrorRows(played);
  EXPECT_EQ(Tail(e2e::After(played, "key ENTER", 0).main, 5),
            (Lines{"Name? Ivy", "Classes:", "1-Wanderer", "2-Mystic", "Class?"}));
  EXPECT_EQ(Tail(e2e::After(played, "key ENTER", 3).main, 3),
            (Lines{"Attributes:", "Points remaining: 36", "STR?"}));
  // The class's and race's hit points, 0 and 8; the spell points of pc.dat.
  const Shot& made = e2e::After(played, "key C");
  EXPECT_TRUE(Shows(made.side, "H.P.=0008")) << testing::PrintToString(made.side);
  EXPECT_EQ(Tail(made.main, 3), (Lines{"CMD: CAST:", "1: Spark (1 SP)", "WHICH?"}));
  EXPECT_EQ(Tail(e2e::After(played, "key ENTER", 10).main, 4),
            (Lines{"WHICH? Spark", "Spark", "Sparks dance on your fingertips.", "CMD:"}));

  // The new game's save: pc.dat's place, flags and pack; the attributes as typed, the class's
  // spell, and AC 1 + STA, attack 5 + AGI, the race's 1d4 and STR as the damage bonus.
  const std::string saved = testsupport::ReadFile(Saved("pc.dat"));
  for (const char* line :
       {"\nPOS: 1 2 3 1", "\nTYPE: 2 1 1", "\nATTRIB: 8 4 6 5 6 7", "\nBCSTATS: 7 9 1 4 8",
        "\nHP: 8 8", "\nSP: 6 6", "\nSPELLS: 1 2", "\nFLAGS: 8", "; 1 1 5; 3 3 1\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
}

// ---- the traps

// Whether a row of the text begins with the words: a long message runs on over several rows.
bool ShowsStart(const Lines& rows, const std::string& words) {
  for (const std::string& row : rows)
    if (row.rfind(words, 0) == 0) return true;
  return false;
}

// Without both vector sets a first-person map cannot be entered: the party stays in the yard.
void StaysOverhead(const Shots& played) {
  const Shot& down = e2e::After(played, "key D");
  EXPECT_TRUE(Shows(down.main, "ERROR: FP map display undefined"))
      << testing::PrintToString(down.main);
  EXPECT_TRUE(Shows(down.main, "back on map 1")) << testing::PrintToString(down.main);
}

// VConfig.dat is optional: the view keeps its own size, depth and border.
void DrawnWithTheDefaults(const Shots& played) {
  EXPECT_TRUE(SeenAhead(e2e::After(played, "key I")).WallsOnBothSides());
}

// A tile id of the map that the vector tiles lack is no floor: no step is possible, and the
// encounter table finds no cell for its beetle.
void NoStepTaken(const Shots& played) {
  EXPECT_EQ(SeenAhead(e2e::After(played, "key I")).beetle, 0);
  EXPECT_EQ(Tail(e2e::After(played, "key UP 3").main, 4),
            (Lines{"CMD: ADVANCE--BLOCKED!", "CMD: ADVANCE--BLOCKED!", "CMD: ADVANCE--BLOCKED!",
                   "CMD:"}));
}

// A creature without a first-person tile is neither drawn nor in the way there.
void BeetleUnseenAndNoObstacle(const Shots& played) {
  EXPECT_EQ(SeenAhead(e2e::After(played, "key I")).beetle, 0);
  EXPECT_EQ(Tail(e2e::After(played, "key UP 3").main, 4),
            (Lines{"CMD: ADVANCE", "CMD: ADVANCE", "CMD: ADVANCE", "CMD:"}));
}

// Without FILL the cellar is empty at first; the table's first try, on the third turn there,
// brings the beetle.
void BeetleComesLater(const Shots& played) {
  EXPECT_EQ(SeenAhead(e2e::After(played, "key I")).beetle, 0);
  EXPECT_GT(SeenAhead(e2e::After(played, "key UP 3")).beetle, 0);
  EXPECT_TRUE(Shows(e2e::After(played, "key A").main, "Beetle KILLED!"));
}

// A table without its ENCTABLE: line does not load: no beetle comes.
void NoTable(const Shots& played) {
  EXPECT_TRUE(ShowsStart(e2e::After(played, "key D").main, "WARNING: Could not create random"));
  EXPECT_EQ(Tail(e2e::After(played, "key UP 3").main, 4),
            (Lines{"CMD: ADVANCE", "CMD: ADVANCE", "CMD: ADVANCE", "CMD:"}));
}

// With a treasureex.dat beside it, the beetle's table 1 is looked for there.
void TreasureFromTheOtherFile(const Shots& played) {
  const Shot& killed = e2e::After(played, "key A");
  EXPECT_TRUE(Shows(killed.main, "Beetle KILLED!"));
  EXPECT_FALSE(Shows(killed.main, "You gain: Gold coin: 5")) << testing::PrintToString(killed.main);
}

// A light without charges is used up for no light at all.
void NoLight(const Shots& played) {
  const Shot& lit = e2e::After(played, "key I");
  EXPECT_EQ(Tail(lit.main, 3), (Lines{"CMD: IGNITE A Torch", "IT'S DARK!", "CMD:"}));
  EXPECT_TRUE(Shows(lit.side, "TRCH=0000")) << testing::PrintToString(lit.side);
  EXPECT_TRUE(SeenAhead(lit).Dark());
}

// A map darker than the light's power: the torch is kept.
void NoEffect(const Shots& played) {
  const Shot& lit = e2e::After(played, "key I");
  EXPECT_EQ(Tail(lit.main, 2), (Lines{"CMD: NO EFFECT!", "CMD:"}));
  EXPECT_TRUE(Shows(lit.side, "TRCH=0001")) << testing::PrintToString(lit.side);
}

// A companion's file without an INV: line.
void NoPack(const Shots& played) {
  EXPECT_TRUE(ShowsStart(e2e::After(played, "key ENTER").main, "WARNING (Create PC): Failed to"));
}

// Without the tile's COUNTER effect T finds nobody across it.
void NoAnswer(const Shots& played) {
  EXPECT_EQ(Tail(e2e::After(played, "key UP").main, 3),
            (Lines{"CMD: TALK -- NORTH", "FUNNY, NO RESPONSE!", "CMD:"}));
}

// USEPRICEMOD: 0: the store's own prices, neither lowered nor raised by INT and CHA.
void PlainPrices(const Shots& played) {
  EXPECT_TRUE(Shows(e2e::After(played, "key ENTER").main, "2: 1 Rope for 20"));
  EXPECT_TRUE(Shows(e2e::After(played, "key ENTER", 1).main, "2: 1 Rope for 10"));
}

// The template's own spells stand in for the class's start spells.
void TemplateSpells(const Shots& played) {
  EXPECT_EQ(Tail(e2e::After(played, "key C").main, 3),
            (Lines{"CMD: CAST:", "1: Glow (2 SP)", "WHICH?"}));
}

// Neither class nor race gives hit points: the hero dies as the game begins.
void DeadAtOnce(const Shots& played) {
  EXPECT_TRUE(Shows(e2e::After(played, "key C").main, "Ivy is dead!"));
}

const Trap kTraps[] = {
    {"WithoutVTSET", "walkthrough-cellar.txt", "VTSET.dat", nullptr, nullptr, StaysOverhead},
    {"WithoutVFSET", "walkthrough-cellar.txt", "VFSET.dat", nullptr, nullptr, StaysOverhead},
    {"WithoutVConfig", "walkthrough-cellar.txt", "VConfig.dat", nullptr, nullptr,
     DrawnWithTheDefaults},
    {"WithoutAFloorTile", "walkthrough-cellar.txt", "VTSET.dat",
     "T: 14 1 1 UNBLOCKED LAND 0 \"Floor\"\n", "", NoStepTaken},
    {"BeetleWithoutVTile", "walkthrough-cellar.txt", "objdefs.dat", "  VTILE: 31\n", "",
     BeetleUnseenAndNoObstacle},
    {"TableWithoutFill", "walkthrough-cellar.txt", "enctab1.dat", "FILL\n", "", BeetleComesLater},
    {"TableWithoutItsFirstLine", "walkthrough-cellar.txt", "enctab1.dat", "ENCTABLE: 1 3 100 1\n",
     "", NoTable},
    {"TreasureExBeside", "walkthrough-cellar.txt", "treasureex.dat", "", "LIST: 1\n",
     TreasureFromTheOtherFile},
    {"TorchWithoutCharges", "walkthrough-cellar.txt", "objdefs.dat", "  CHARGES: 8\n", "", NoLight},
    {"DarkerThanTheTorch", "walkthrough-cellar.txt", "map4.dat", "DARK: 1\n", "DARK: 2\n",
     NoEffect},
    {"CompanionWithoutInventory", "walkthrough-party.txt", "companion.dat", "INV: 1; 1 1 3\n", "",
     NoPack},
    {"CounterWithoutEffect", "walkthrough-shop.txt", "effects.dat", nullptr, nullptr, NoAnswer},
    {"StoreWithoutPriceModifier", "walkthrough-shop.txt", "stores.dat", "SELL: 50\n",
     "SELL: 50\nUSEPRICEMOD: 0\n", PlainPrices},
    {"TemplateWithSpells", "walkthrough-hero.txt", "pc.dat", "FLAGS: 8\n",
     "FLAGS: 8\nSPELLS: 1 1\n", TemplateSpells},
    {"ClassWithoutHitPoints", "walkthrough-hero.txt", "classes.dat", "BCSTATS: 8 1 5 0 0 0\n", "",
     DeadAtOnce},
};

TEST_P(WalkthroughTrapTest, PlaysAsTheGuideSays) {
  walkthrough::Change(GetParam());
  Shots played;
  ASSERT_EQ(Run(GetParam().script, &played), 1);
  GetParam().check(played);
}

INSTANTIATE_TEST_SUITE_P(Walkthrough, WalkthroughTrapTest, testing::ValuesIn(kTraps),
                         walkthrough::TrapName);

}  // namespace
