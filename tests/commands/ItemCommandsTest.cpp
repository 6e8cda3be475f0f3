// The item, money and stored value commands: goods given and taken (never for a quantity below
// 1, never wrapped), payments with credit and partial payment, prices, item checks and stored
// values held at the 32-bit limits.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "ItemCommandsGame.h"
#include "data/characters/PCRecord.h"
#include "data/treasure/Treasure.h"
#include "framework/TextDisplay.h"
#include "world/game/ScriptObject.h"

namespace {

using namespace cmdtest;
using namespace worldtest;

// The answer to an offer: the number typed, then ENTER to close it.
constexpr const char* kTyped3 = "text 3\nkey ENTER\n";
// The last line a failed run prints, after the command's own error and the line number.
constexpr const char* kRunFailed = "ERROR (RunScript): Could not run script";

class ItemCommandsTest : public ItemCommandsGame {
 protected:
  // The charges are set after the wands are held, so that a case can start from a partly used
  // wand; a full one has 5.
  CItemObj* Wand(int32_t count, int16_t charges) {
    CItemObj* wand = Hold(kWand, count);
    wand->charges = charges;
    return wand;
  }
};

// Each row compares count, charges and jump. With -TOTAL the quantity is a level to fill up to: 3
// held become 5, while 6 stay 6. -QMULT multiplies the quantity by scriptAmount (1 x 12 gives 12)
// and -QSA uses scriptAmount itself. A taking that goes through leaves the charges at 5, a refused
// one leaves them at 2. An offer of 3 where 5 are wanted takes the 3 and still jumps. MODPRICE
// scales the quantity by the price factor of 0.94, so 94 wands cover 100.
TEST_F(ItemCommandsTest, GivingAndTakingChangesOnlyWhatIsThere) {
  const struct {
    const char* command;
    int32_t held;
    int16_t charges;
    int32_t amount;
    const char* keys;
    int32_t heldAfter;
    int16_t chargesAfter;
    bool jumps;
  } cases[] = {
      {"GiveItem 7 5 -TOTAL", 3, 5, 0, "", 5, 5, false},
      {"GiveItem 7 5 -TOTAL", 6, 5, 0, "", 6, 5, false},
      {"GiveItem 7 1 -QMULT", 0, 5, 12, "", 12, 5, false},
      {"GiveItem 7 -QSA", 0, 5, 4, "", 4, 5, false},
      {"GiveItem 7 -QQ", 0, 5, 0, "", 0, 5, false},
      {"GiveItem 7 -3", 2, 5, 0, "", 2, 5, false},
      {"GiveItem 7 1 -QMULT", 2, 5, -4, "", 2, 5, false},
      {"TakeItem 7 2", 4, 2, 0, "", 2, 5, false},
      {"TakeItem 7 5 10 OFFER", 5, 2, 0, kTyped3, 2, 5, true},
      {"TakeItem 7 5 10 OFFER", 5, 2, 0, "text -100\nkey ENTER\n", 5, 2, true},
      {"TakeItem 7 5 10 OFFER", 5, 2, 0, "text 0\nkey ENTER\n", 5, 2, true},
      {"TakeItem 7 5", 4, 2, 0, "", 4, 2, false},
      {"TakeItem 7 5 10", 4, 2, 0, "", 4, 2, true},
      {"TakeItem 7 0", 4, 2, 0, "", 4, 2, false},
      {"TakeItem 7 -5", 4, 2, 0, "", 4, 2, false},
      {"TakeItem 7 -5 10", 4, 2, 0, "", 4, 2, true},
      {"TakeItem 7 1 10 -QMULT", 4, 2, -3, "", 4, 2, true},
      // 3 x 1431655766 wraps to 2 in 32 bits.
      {"TakeItem 7 3 10 -QMULT", 4, 2, 1431655766, "", 4, 2, true},
      {"TakeItem 7 100 10 MODPRICE", 94, 2, 0, "", 0, 5, false},
      {"TakeItemEx 7 -Q 3 -TAG 10", 4, 2, 0, "", 1, 5, false},
      {"TakeItemEx 7 -QMAX", 4, 2, 0, "", 0, 5, false},
      {"TakeItemEx 7 -QSA -TAG 10", 4, 2, -2, "", 4, 2, true},
      {"TakeItemEx 7 -Q 0 -TAG 10", 4, 2, 0, "", 4, 2, false},
      {"TakeItemEx 7 -Q 3 -QMULTSA -TAG 10", 4, 2, 1431655766, "", 4, 2, true},
      {"TakeItemEx 7 -Q 5 -TAG 10", 4, 2, 0, "", 4, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " with " << c.held << ", " << c.keys);
    CItemObj* wand = Wand(c.held, c.charges);
    // Set for each row, since -QMULT, -QSA and -QMULTSA take their number from here and a value
    // left by the row before would change the quantity.
    game.scriptAmount = c.amount;
    EXPECT_EQ(Jumps(c.command, c.keys), c.jumps);
    // Read through the pointer and not by id, so the wand object must still exist when its count
    // has dropped to 0.
    EXPECT_EQ(wand->count, c.heldAfter);
    EXPECT_EQ(wand->charges, c.chargesAfter);
  }
}

// A stack limit of 4 splits the 10 given: 4 are held and 6 lie on the party's cell, and the
// message counts the held ones alone.
TEST_F(ItemCommandsTest, WhatDoesNotFitGoesToTheGround) {
  Def(kWand).maxCount = 4;
  const Lines lines = Run("1 GiveItem 7 10 -SHOW\n");
  EXPECT_EQ(Held(kWand), 4);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "You gain: Wand: 4");
  const CItemObj* ground = Ground(game.pcX, game.pcY);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->defId, kWand);
  EXPECT_EQ(ground->count, 6);
}

// A bad quantity is reported but the run still returns 1; a bad option ends it with 0 and two
// further error lines.
TEST_F(ItemCommandsTest, MisspeltArgumentsOfGiveItemGiveNothing) {
  EXPECT_EQ(Run("1 GiveItem 7 -QQ\n"), (Lines{"SCRIPT ERROR (GiveItem): Invalid quantity -QQ"}));
  EXPECT_EQ(Held(kWand), 0);
  EXPECT_EQ(Run("1 GiveItem 7 1 -SHWO\n", 0),
            (Lines{"SCRIPT ERROR (GiveItem): Invalid option: -SHWO", "SCRIPT ERROR: Line 0",
                   kRunFailed}));
  EXPECT_EQ(Held(kWand), 0);
}

// The id comes from the refId of the slot's item, here the rope's, so the 2 given are wands and
// not ropes.
TEST_F(ItemCommandsTest, GiveItemRefidTakesTheItemOfTheSlot) {
  Def(kRope).refId = kWand;
  game.scriptObject.SetInventoryItem(Hold(kRope, 1));
  Run("1 GiveItem -REFID 2\n");
  EXPECT_EQ(Held(kWand), 2);
}

// TARGET stands for the item in scriptObject, which may be carried or lie on the map. From the
// carried stack -QMAX takes all 3; from the one on the ground -Q 2 takes 2 of 3.
TEST_F(ItemCommandsTest, TakeItemExTargetTakesFromTheItemWhoseScriptRuns) {
  game.scriptObject.SetInventoryItem(Wand(3, 1));
  EXPECT_EQ(Run("1 TakeItemEx TARGET -QMAX -SHOW\n"), (Lines{"You lose: Wand: 3"}));
  EXPECT_EQ(Held(kWand), 0);

  // A ground item was never carried: the character's weight stays.
  game.weightOn = 1;
  Def(kWand).weight = 1000;
  // Two wands of 1000 would bring this down to 3000 if the ground item were treated as carried.
  pc().weight = 5000;
  CItemObj* lying = game.CreateApplyItem(kWand, kStart + 1, kStart);
  ASSERT_NE(lying, nullptr);
  lying->count = 3;
  game.scriptObject.SetMapItem(lying);
  Run("1 TakeItemEx TARGET -Q 2\n");
  EXPECT_EQ(lying->count, 1);
  EXPECT_EQ(pc().weight, 5000u);
}

// With 100 due and 50 paid before, 50 of the 60 crowns go and the credit ends at 0. A partial
// payment moves the crowns into the credit but still jumps. The credit has room for 32767 - 32000
// = 767 of the 1000 offered, so 233 stay. Without -EXACT the factor of 0.94 makes 100 cost 94,
// leaving 106 of 200; -PMP 50 halves the discount to 3, leaving 103. -BASIC prints nothing and
// offers no partial payment.
TEST_F(ItemCommandsTest, PayUsesTheCreditFirstAndAsksForPartialPayment) {
  const struct {
    const char* command;
    int32_t money;
    int16_t credit;
    const char* keys;
    Lines expected;
    int32_t moneyAfter;
    int16_t creditAfter;
  } cases[] = {
      {"Pay 100 10 -EXACT", 60, 50, "", {"You have already paid 50 of 100."}, 10, 0},
      {"Pay 100 10 -EXACT",
       20,
       0,
       "key Y\n",
       {"You don't have that much (costs 100, you have 20).", "Pay 20 now? YES", "jumped"},
       0,
       20},
      {"Pay 100 10 -EXACT",
       20,
       0,
       "key N\n",
       {"You don't have that much (costs 100, you have 20).", "Pay 20 now? NO", "jumped"},
       20,
       0},
      {"Pay 100 10 -BASIC -CHECKONLY", 200, 0, "", {}, 200, 0},
      {"Pay 100 10 -BASIC", 20, 0, "", {"jumped"}, 20, 0},
      // The paid amount holds at most 32767: the rest stays with the party.
      {"Pay 40000 10 -EXACT -MCREDIT NONE -MLOW NONE",
       1000,
       32000,
       "key Y\n",
       {"Pay 1000 now? YES", "jumped"},
       233,
       32767},
      // Script texts fill in only the numbers they are handed.
      {"Pay 100 10 -EXACT -MLOW \"%s%n %d\" -MPARTIAL NONE",
       20,
       0,
       "",
       {"%s%n 100", "jumped"},
       20,
       0},
      {"Pay 100 10 -EXACT -MPARTIAL \"%d%% of it? \"",
       20,
       0,
       "key Y\n",
       {"You don't have that much (costs 100, you have 20).", "20% of it? YES", "jumped"},
       0,
       20},
      // A cost below nothing is nothing.
      {"Pay -50 10 -BASIC", 20, 5, "", {}, 20, 5},
      {"Pay 10 10 -BASIC -QMULT -EXACT", 20, 5, "", {}, 20, 5},
      {"Pay 100", 200, 0, "", {}, 106, 0},
      {"Pay 100 10 -PMP 50", 200, 0, "", {}, 103, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Hold(kCrown, c.money);
    Merchant(c.credit);
    // The -QMULT row reads this: 10 x -3 = -30 is a cost below nothing, so neither crowns nor
    // credit change.
    game.scriptAmount = -3;
    EXPECT_EQ(Run(std::string("1 ") + c.command + "\n2 BREAK\n10 Message \"jumped\"\n", 1, c.keys),
              c.expected);
    EXPECT_EQ(Money(), c.moneyAfter);
    EXPECT_EQ(game.scriptCreature->credit, c.creditAfter);
  }
}

// A wrapped cost of 2 could be met and would leave 98 crowns, so the jump and the untouched 100
// together show that the full product was compared.
TEST_F(ItemCommandsTest, APaymentTimesTheSelectedAmountNeverWraps) {
  // 3 x 1431655766 wraps to 2 in 32 bits.
  Hold(kCrown, 100);
  Merchant(0);
  game.scriptAmount = 1431655766;
  EXPECT_EQ(Run("1 Pay 3 10 -EXACT -QMULT -BASIC\n2 BREAK\n10 Message \"jumped\"\n"),
            (Lines{"jumped"}));
  EXPECT_EQ(Money(), 100);
}

TEST_F(ItemCommandsTest, PayTakesItsTextFromADefVariable) {
  Hold(kCrown, 20);
  Merchant(0);
  // $1 stands for the text kept by Def, and its %d is still filled in with the 20 crowns at hand.
  // -MLOW NONE drops the line about the shortage, so the question is the first thing printed.
  EXPECT_EQ(Run("1 Def \"Only %d? \"\n2 Pay 100 10 -EXACT -MLOW NONE -MPARTIAL $1\n3 BREAK\n10 "
                "Message \"jumped\"\n",
                1, "key N\n"),
            (Lines{"Only 20? NO", "jumped"}));
}

// Prices are rounded to whole crowns: 4 x 0.94 = 3.76 prints as 4. -SELL moves the price the other
// way, from 10 to 11. 3 x 1000000000 does not fit a signed 32-bit number and is held at
// 2147483647. The last row shows that an option acts from where it stands: the first price is 97
// under -PMP 50, the second 100 after -EXACT.
TEST_F(ItemCommandsTest, PMessagePrintsFactoredPrices) {
  const struct {
    const char* parts;
    int32_t amount;
    Lines expected;
  } cases[] = {
      {"-PRICE 100 -NL", 0, {"94"}},
      {"-SELL -PRICE 10 -NL", 0, {"11"}},
      {"\"Fresh reeds fetch \" -PRICE 4 \" a bundle.\" -NL", 0, {"Fresh reeds fetch 4 a bundle."}},
      {"-EXACT -QMULT -PRICE 3 -NL", 5, {"15"}},
      {"-EXACT -QMULT -PRICE 3 -NL", 1000000000, {"2147483647"}},
      {"-PMP 50 -PRICE 100 \" \" -EXACT -PRICE 100", 0, {"97 100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parts);
    game.scriptAmount = c.amount;
    EXPECT_EQ(Run(std::string("1 PMessage ") + c.parts + "\n"), c.expected);
  }
  // A cost of 0, a missing cost and an unknown option each end the run with 0, and no price is
  // printed.
  EXPECT_EQ(Run("1 PMessage -PRICE 0\n", 0),
            (Lines{"SCRIPT ERROR (PMessage -PRICE): Invalid cost 0", "SCRIPT ERROR: Line 0",
                   kRunFailed}));
  EXPECT_EQ(Run("1 PMessage -PRICE\n", 0),
            (Lines{"SCRIPT ERROR (PMessage -PRICE): Argument underrun", "SCRIPT ERROR: Line 0",
                   kRunFailed}));
  EXPECT_EQ(Run("1 PMessage -COST 3\n", 0), (Lines{"SCRIPT ERROR (PMessage): Invalid option: -COST",
                                                   "SCRIPT ERROR: Line 0", kRunFailed}));
}

// Item id 0 asks for the item in the script's slot: the wand counts 3 there, while a boat counts
// as 0 items, so 0 == 0 jumps. Item 8 is not held and counts as 0 as well. -CHARGES compares the
// charges in place of the count.
TEST_F(ItemCommandsTest, ChecksOfCountsChargesAndTheSlotsItem) {
  enum Slot { kNone, kTheWand, kBoatInSlot };
  const struct {
    const char* command;
    int32_t held;
    int16_t charges;
    Slot slot;
    bool jumps;
  } cases[] = {
      {"CheckItem 7 3 10", 3, 5, kNone, true},
      {"CheckItem 7 3 10", 2, 5, kNone, false},
      {"CCheckItem -CHARGES 7 == 0 10", 3, 0, kNone, true},
      {"CCheckItem -CHARGES 7 == 0 10", 3, 2, kNone, false},
      {"CCheckItem -QUANTITY 7 < 3 10", 2, 5, kNone, true},
      {"CCheckItem 7 3 10", 3, 5, kNone, true},
      {"CCheckItem 7 != 3 10", 3, 5, kNone, false},
      {"CCheckItem 0 3 10", 3, 5, kTheWand, true},
      {"CCheckItem 0 3 10", 3, 5, kBoatInSlot, false},
      {"CCheckItem 0 == 0 10", 3, 5, kBoatInSlot, true},
      {"CCheckItem 8 <= 0 10", 3, 5, kNone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    CItemObj* wand = Wand(c.held, c.charges);
    // The slot is emptied first, so that a kNone row does not see the wand or the boat of an
    // earlier row.
    game.scriptObject.Clear();
    if (c.slot == kTheWand) game.scriptObject.SetInventoryItem(wand);
    if (c.slot == kBoatInSlot) game.scriptObject.SetVehicle(boat);
    EXPECT_EQ(Jumps(c.command), c.jumps);
  }
  // A stored value takes four bytes from its position, which counts from 1: in 8 flag bytes
  // position 5 is the last that fits, and 6 would need byte 9. The operators =< and => are
  // refused, not read as <= and >=.
  const struct {
    const char* command;
    const char* error;
  } errors[] = {
      {"CCheckItem 7 =< 3 10", "SCRIPT ERROR (CCheckItem): Unknown condition: =<"},
      {"CCheckItem X 3 10", "SCRIPT ERROR (CCheckItem): Invalid argument X"},
      {"CCheckItem -CHARGES 7 3", "SCRIPT ERROR (CCheckItem): Argument underrun"},
      {"CheckStoredValue 1 => 3 10", "SCRIPT ERROR (CheckStoredValue): Unknown condition: =>"},
      {"CheckStoredValue 6 >= 3 10", "SCRIPT ERROR (CheckStoredValue): Could not get flag"},
      {"AdjustStoredValue 0 1", "SCRIPT ERROR (AdjustStoredValue): Could not get flag"},
      {"AdjustStoredValue 6 1", "SCRIPT ERROR (AdjustStoredValue): Could not get flag"},
  };
  for (const auto& e : errors) {
    EXPECT_EQ(Run(std::string("1 ") + e.command + "\n", 0),
              (Lines{e.error, "SCRIPT ERROR: Line 0", kRunFailed}));
  }
}

// An offer must lie between 1 and the number held: 0 and 101 of 100 jump and store nothing, while
// 100 is taken whole and added to the value at position 5. The checks then try both sides of the
// limit: >= 100 jumps, > 100 does not.
TEST_F(ItemCommandsTest, OfferedUnitsGatherInAStoredValue) {
  Wand(100, 5);
  EXPECT_TRUE(Jumps("AccumOfferItem 7 5 10", "text 0\nkey ENTER\n"));
  EXPECT_TRUE(Jumps("AccumOfferItem 7 5 10", "text 101\nkey ENTER\n"));
  EXPECT_FALSE(Jumps("CheckStoredValue 5 >= 100 10"));
  EXPECT_FALSE(Jumps("AccumOfferItem 7 5 10", "text 100\nkey ENTER\n"));
  EXPECT_EQ(Held(kWand), 0);
  EXPECT_EQ(Stored(5), 100);
  EXPECT_TRUE(Jumps("CheckStoredValue 5 >= 100 10"));
  EXPECT_FALSE(Jumps("CheckStoredValue 5 > 100 10"));
  // A position off the list keeps the goods.
  Wand(3, 5);
  // Position 7 would need bytes 7 to 10 of the 8. The typed 3 is printed before the error, so the
  // position is refused after the question was answered, yet before the wands are taken.
  EXPECT_EQ(Run("1 AccumOfferItem 7 7 10\n", 0, kTyped3),
            (Lines{"3", "SCRIPT ERROR (AccumOfferItem): Could not get flag", "SCRIPT ERROR: Line 0",
                   kRunFailed}));
  EXPECT_EQ(Held(kWand), 3);
  // One below the limit, so that adding the 3 offered would overflow; the sum holds at INT_MAX.
  Store(1, INT_MAX - 1);
  EXPECT_FALSE(Jumps("AccumOfferItem 7 1 10", kTyped3));
  EXPECT_EQ(Stored(1), INT_MAX);
}

// Sums stop at the ends of the signed 32-bit range instead of turning over to the other sign:
// INT_MAX + 1 stays INT_MAX. In between they add as usual, 5 - 7 = -2.
TEST_F(ItemCommandsTest, StoredValuesHoldAtTheLimits) {
  const struct {
    int32_t before;
    const char* amount;
    int32_t after;
  } cases[] = {
      {5, "3", 8},
      {5, "-7", -2},
      {INT_MAX, "1", INT_MAX},
      {INT_MIN, "-1", INT_MIN},
  };
  for (const auto& c : cases) {
    Store(5, c.before);
    Run(std::string("1 AdjustStoredValue 5 ") + c.amount + "\n");
    EXPECT_EQ(Stored(5), c.after) << c.before << " " << c.amount;
  }
}

TEST_F(ItemCommandsTest, TreasureGivesTheTableAndRewritesTheSideBar) {
  // The last number of each E line is the count given: 25 crowns and 2 wands.
  dir.Write("DATA1/treasure.dat", "LIST: 1\nTABLE: 1 2\nE: 100 0 10 0 0 25\nE: 100 0 7 0 0 2\n");
  ASSERT_EQ(LoadTreasureDefs(&game.treasure, "DATA1/treasure.dat"), 1);
  TextDisplay side;
  consoletest::OpenConsole(side, 12, 6, 6, 0, 400);
  ASSERT_EQ(side.AllocAttributes(), 1);
  // Set after the last ASSERT, since an early return from here on would leave the game pointing at
  // a display that is gone.
  game.sideText = &side;
  Hold(kCrown, 10);
  EXPECT_EQ(Run("1 Treasure 1\n"), (Lines{"You gain: Crown: 25", "You gain: Wand: 2"}));
  EXPECT_EQ(Money(), 35);
  EXPECT_EQ(Held(kWand), 2);
  // The whole panel, not the gold line alone.
  EXPECT_EQ(consoletest::Trimmed(side, 0), "H.P.=0010");
  EXPECT_EQ(consoletest::Trimmed(side, 3), "GOLD=0035");
  // The display ends with this test body while the game lives on in the fixture, so the pointer is
  // cleared first.
  game.sideText = nullptr;
}

}  // namespace
