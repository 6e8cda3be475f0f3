// The cargo commands: goods loaded into a chosen vehicle, a cargo entry chosen and sold, and a
// sale that trusts only what the hold still holds and pays before it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemCommandsGame.h"
#include "data/items/IContainer.h"
#include "world/items/Containers.h"

namespace {

using namespace cmdtest;
using namespace worldtest;

constexpr const char* kRunFailed = "ERROR (RunScript): Could not run script";
// Load and capacity are shown in thousands of weight: a capacity of 40000 reads 40, and ten arrows
// of 1000 read 10.
constexpr const char* kBoatLine = "1: Boat 0/40 (2E 0N)";
// The first vehicle, then the first entry.
constexpr const char* kFirstEntry = "text 1\nkey ENTER\ntext 1\nkey ENTER\n";
// Also the answer to a selection that no longer fits the hold, not only to one never made.
constexpr const char* kNotRun = "SCRIPT ERROR (SellSelectedCargo): SelectCargo has not been run";
// Arrows at 100 each: 100 / 0.94 is 106 for the party.
constexpr const char* kSale =
    "1 SelectCargo 0 5\n2 BREAK\n5 SellSelectedCargo 100 10\n6 BREAK\n10 Message \"refused\"\n";

class CargoCommandsTest : public ItemCommandsGame {
 protected:
  // With a weight of 1000 one unit of goods takes one unit of room, so loads add up directly: 5
  // arrows and 2 rope read 7/40.
  CargoCommandsTest() {
    Def(kArrows).weight = 1000;
    Def(kRope).weight = 1000;
    game.vehicleDefs->Get(kBoat)->cargoCapacity = 40000;
  }
  // The boat's hold of 40 weight units: arrows at the head, then rope.
  void Load(int32_t arrows, int32_t rope) {
    // Goods given last go to the head of the hold, so rope has to go in first for arrows to be
    // entry 1, the one kFirstEntry picks. A failed ASSERT leaves only this helper, not the test.
    ASSERT_EQ(GiveCargo(game, boat, kRope, rope), 1);
    ASSERT_EQ(GiveCargo(game, boat, kArrows, arrows), 1);
  }
  int32_t Cargo(uint16_t id) { return GetCargoItemCount(boat, id); }
};

TEST_F(CargoCommandsTest, GiveCargoLoadsTheChosenVehicle) {
  EXPECT_EQ(Run("1 GiveCargo 12 10 50\n2 BREAK\n50 Message \"jumped\"\n", 1, "text 1\nkey ENTER\n"),
            (Lines{kBoatLine, "Which? 1"}));
  EXPECT_EQ(Cargo(kArrows), 10);
  // 31 on top of 10 would make 41 of 40: nothing is loaded, not even the 30 that would fit, and
  // the script jumps.
  EXPECT_EQ(Run("1 GiveCargo 12 31 50\n2 BREAK\n50 Message \"jumped\"\n", 1, "text 1\nkey ENTER\n"),
            (Lines{"1: Boat 10/40 (2E 0N)", "Which? 1", "There is not enough room", "jumped"}));
  EXPECT_EQ(Cargo(kArrows), 10);
  game.scriptAmount = 3;
  // Each -QMULT multiplies by the script amount: 2 * 3 * 3 = 18.
  Run("1 GiveCargo 9 2 50 -QMULT -QMULT\n", 1, "text 1\nkey ENTER\n");
  EXPECT_EQ(Cargo(kRope), 18);
  // A product past 32 bits asks for all the room there is, not a wrapped little.
  game.scriptAmount = 1431655766;
  // 3 * 1431655766 is 4294967298, which cut to 32 bits is 2 and would fit in the 12 units still
  // free.
  EXPECT_EQ(
      Run("1 GiveCargo 9 3 50 -QMULT\n2 BREAK\n50 Message \"jumped\"\n", 1, "text 1\nkey ENTER\n")
          .back(),
      "jumped");
  EXPECT_EQ(Cargo(kRope), 18);
  game.scriptAmount = -1;
  // A negative amount is an error that stops the script, unlike a lack of room, which jumps to the
  // tag.
  EXPECT_EQ(Run("1 GiveCargo 9 2 50 -QMULT\n", 0, "text 1\nkey ENTER\n"),
            (Lines{"1: Boat 28/40 (2E 0N)", "Which? 1", "ERROR (GiveCargo): Failed",
                   "SCRIPT ERROR: Line 0", kRunFailed}));
  EXPECT_EQ(Run("1 GiveCargo 9 2 50 -QDIV\n", 0),
            (Lines{"SCRIPT ERROR (GiveCargo): Invalid option: -QDIV", "SCRIPT ERROR: Line 0",
                   kRunFailed}));
  game.vehicles->Set(1, nullptr);
  delete boat;
  boat = nullptr;
  EXPECT_EQ(Run("1 GiveCargo 12 10 50\n2 BREAK\n50 Message \"jumped\"\n"),
            (Lines{"You have no vehicles here!", "jumped"}));
}

TEST_F(CargoCommandsTest, SelectCargoJumpsByTheChosenItem) {
  Load(5, 2);
  // Item and tag come in pairs, and item 0 matches what the pair before it did not: arrows (12) go
  // to tag 10, rope to 20. No choice, or a number past the list, falls through to tag 2.
  const char* script =
      "1 SelectCargo 12 10 0 20\n2 Message \"none\"\n3 BREAK\n10 Message \"arrows\"\n11 "
      "BREAK\n20 Message \"other\"\n";
  const struct {
    const char* entry;
    const char* said;
  } cases[] = {{"1", "arrows"}, {"2", "other"}, {"0", "none"}, {"3", "none"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    game.scriptObject.Clear();
    game.scriptNumber = game.scriptAmount = 0;
    const Lines lines =
        Run(script, 1, std::string("text 1\nkey ENTER\ntext ") + c.entry + "\nkey ENTER\n");
    EXPECT_EQ(lines, (Lines{"1: Boat 7/40 (2E 0N)", "Which? 1", "0: None", "1: 5 Arrows",
                            "2: 2 Rope", std::string("Which? ") + c.entry, c.said}));
    const bool chosen = std::string(c.said) != "none";
    EXPECT_EQ(game.scriptObject.Vehicle(), chosen ? boat : nullptr);
    EXPECT_EQ(game.scriptNumber, chosen ? std::stoi(c.entry) : 0);
    EXPECT_EQ(game.scriptAmount, chosen ? (c.entry[0] == '1' ? 5 : 2) : 0);
  }
}

TEST_F(CargoCommandsTest, SellingOneUnitAsksNoQuantity) {
  Load(1, 2);
  Hold(kCrown, 10);
  const Lines lines = Run(kSale, 1, std::string(kFirstEntry) + "key Y\n");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "One of those is worth 106, so for 1 that is 106.  Sell? YES");
  EXPECT_EQ(Money(), 116);
  EXPECT_EQ(Cargo(kArrows), 0);
  int position = 0;
  // The sold-out entry itself is gone, not left in the hold with a count of 0.
  EXPECT_EQ(boat->cargo->FindItem(&position, kArrows), nullptr);
  EXPECT_EQ(Run("1 SellSelectedCargo 100 10\n", 0),
            (Lines{kNotRun, "SCRIPT ERROR: Line 0", kRunFailed}));
}

TEST_F(CargoCommandsTest, SellingSomeUnitsKeepsTheRest) {
  Load(5, 2);
  Hold(kCrown, 0);
  const Lines lines = Run(kSale, 1, std::string(kFirstEntry) + "text 2\nkey ENTER\nkey Y\n");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "How many (you have 5)? 2");
  EXPECT_EQ(lines.back(), "One of those is worth 106, so for 2 that is 212.  Sell? YES");
  EXPECT_EQ(Money(), 212);
  EXPECT_EQ(Cargo(kArrows), 3);
  EXPECT_EQ(boat->cargo->weight, 5000);  // the hold keeps its weight
  // The selected amount stays 5 though only 3 are left, so a later sale has to count the hold
  // again.
  EXPECT_EQ(game.scriptAmount, 5);
}

TEST_F(CargoCommandsTest, RefusedSalesJumpAndKeepTheGoods) {
  const struct {
    const char* keys;
    const char* last;
  } cases[] = {
      {"text 6\nkey ENTER\n", "refused"},
      {"text 0\nkey ENTER\n", "refused"},
      {"text 2\nkey ENTER\nkey N\n", "refused"},
  };
  // Loaded once for the whole table: each refusal has to leave the 5 arrows and the empty purse
  // for the next case.
  Load(5, 2);
  Hold(kCrown, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Lines lines = Run(kSale, 1, std::string(kFirstEntry) + c.keys);
    EXPECT_EQ(lines.back(), c.last);
    EXPECT_EQ(Cargo(kArrows), 5);
    EXPECT_EQ(Money(), 0);
  }
  EXPECT_TRUE(
      Run(kSale, 1, std::string(kFirstEntry) + "text 6\nkey ENTER\n") ==
      (Lines{"1: Boat 7/40 (2E 0N)", "Which? 1", "0: None", "1: 5 Arrows", "2: 2 Rope", "Which? 1",
             "How many (you have 5)? 6", "You don't have that many!", "refused"}));
}

TEST_F(CargoCommandsTest, AStaleSelectionSellsOnlyWhatIsThere) {
  Load(5, 2);
  Hold(kCrown, 0);
  // The selected amount raised after the choice: still only the five held.
  const char* raised =
      "1 SelectCargo 0 5\n2 BREAK\n5 TakeItemEx 7 -Q 1000 -QSETSA\n6 SellSelectedCargo 100 10\n7 "
      "BREAK\n10 Message \"refused\"\n";
  const Lines lines = Run(raised, 1, std::string(kFirstEntry) + "text 5\nkey ENTER\nkey Y\n");
  EXPECT_EQ(lines[lines.size() - 2], "How many (you have 5)? 5");
  // The price is rounded for one unit and then multiplied: 5 * 106 = 530, where 500 / 0.94 is
  // nearly 532.
  EXPECT_EQ(Money(), 530);
  EXPECT_EQ(Cargo(kArrows), 0);

  // The entry taken out between the choice and the sale.
  Run("1 SelectCargo 0 5\n2 BREAK\n5 BREAK\n", 1, kFirstEntry);
  // With the arrows sold, entry 1 is now the rope. The check makes sure a selection was made, so
  // the refusal below comes from the entry's removal.
  ASSERT_EQ(game.scriptNumber, 1);
  delete boat->cargo->Remove(0, 0);
  EXPECT_EQ(Run("1 SellSelectedCargo 100 10\n", 0),
            (Lines{kNotRun, "SCRIPT ERROR: Line 0", kRunFailed}));
  // Another vehicle's or an iterator's slot is no selection.
  game.scriptObject.SetInventoryItem(Hold(kWand, 1));
  game.scriptNumber = 1;
  EXPECT_EQ(Run("1 SellSelectedCargo 100 10\n", 0),
            (Lines{kNotRun, "SCRIPT ERROR: Line 0", kRunFailed}));
}

TEST_F(CargoCommandsTest, TheTotalOfASaleNeverWraps) {
  Load(2, 2);
  Hold(kCrown, 0);
  const char* script =
      "1 SelectCargo 0 5\n2 BREAK\n5 SellSelectedCargo 2147483647 10 -EXACT\n6 BREAK\n10 "
      "Message \"refused\"\n";
  // -EXACT keeps the price as given. Twice 2147483647 is 4294967294, past the signed 32-bit range,
  // so the total is held at the highest value instead of wrapping to -2.
  const Lines lines = Run(script, 1, std::string(kFirstEntry) + "text 2\nkey ENTER\nkey N\n");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "One of those is worth 2147483647, so for 2 that is 2147483647.  Sell? NO");
  EXPECT_EQ(Cargo(kArrows), 2);
}

TEST_F(CargoCommandsTest, AFailedPaymentKeepsTheGoods) {
  Load(1, 2);  // no stack of crowns to pay into
  const Lines lines = Run(kSale, 1, std::string(kFirstEntry) + "key Y\n");
  // The payment is tried before the goods are taken. Its failure neither fails the run nor jumps
  // to tag 10, as the result of 1 and this last line show.
  EXPECT_EQ(lines.back(), "SCRIPT ERROR (SellSelectedCargo): Could not give payment");
  EXPECT_EQ(Cargo(kArrows), 1);
}

TEST_F(CargoCommandsTest, TheQuestionFillsInOnlyItsNumbers) {
  Load(1, 2);
  Hold(kCrown, 0);
  // SelectCargo jumps over tag 4, so the Def never runs; $4 reads its text all the same.
  const char* script =
      "1 SelectCargo 0 5\n2 BREAK\n4 Def \"%s: %d each, %d for %d%%. \"\n5 SellSelectedCargo 100 "
      "10 -EXACT -MPROMPT $4\n";
  // The three %d take the unit price, the count and the total, and %% gives one percent sign. The
  // %s stays as text, since the question has only numbers to fill in.
  EXPECT_EQ(Run(script, 1, std::string(kFirstEntry) + "key Y\n").back(),
            "%s: 100 each, 1 for 100%. YES");
  EXPECT_EQ(Money(), 100);
}

}  // namespace
