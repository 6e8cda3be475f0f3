// The container menu played with typed keys: what each choice prints and what it moves between
// the container and the hero's hands.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "HandItemsGame.h"
#include "PrintCapture.h"
#include "data/items/IContainer.h"
#include "world/items/Containers.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// The menu under default options, in printing order. Play compares it as a block with the first
// eight lines of output, so a line added here needs the two 8s in Play changed as well. There is
// no "D: Destroy item" among them: that line shows up only when the options allow destroying.
const Lines kMenu = {"L: List content",  "P: Put in content", "T: Take from content",
                     "C: Combine items", "S: Split items",    "R: Reorder item",
                     "M: Display menu",  "(<RETURN> to exit)"};

// Takes its first list by value, so extending it leaves shared constants such as kMenu untouched.
// Nested calls build one expected transcript out of prompts, a list and the answers.
Lines With(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// Each test fills the chest directly through Stack, plays typed keys through the menu, then checks
// both the printed transcript and the entries left in the chest. Entries are counted from 0 here
// while the menu numbers them from 1, its 0 being "None": the entry typed as 1 is At(0).
class ContainerMenuTest : public ::testing::Test, public HandItemsGame {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
  // used in a constructor.
  ContainerMenuTest() { EXPECT_EQ(chest.Init(), 1); }
  // A stack after the last, its top unit with those charges (0: full).
  CItemObj* Stack(uint16_t id, int32_t count, int16_t charges = 0) {
    // release() ends the smart pointer's ownership before the raw pointer is linked into the
    // chest. Tests keep the returned pointer to tell by address whether an entry is the same stack
    // or a new one.
    CItemObj* stack = game.CreateItem(id).release();
    stack->count = count;
    // With 0 the charges stay as CreateItem set them, so a stack whose top unit has no charges
    // left cannot be asked for here.
    if (charges) stack->charges = charges;
    chest.contents->AddPos(stack, chest.contents->GetTail());
    return stack;
  }
  CItemObj* At(int position) { return chest.contents->GetAt(position); }
  int Entries() {
    // Relies on GetAt giving null for the first position past the end; that null is what stops the
    // count.
    int entries = 0;
    while (At(entries)) ++entries;
    return entries;
  }
  // The menu played with the keys, the menu's first lines left out.
  Lines Play(const std::string& keys, const CUseContainerOpts* options = nullptr) {
    // Must exist before UseContainer runs, or the menu's output would not be in the lines
    // returned.
    testsupport::PrintCapture printed;
    // The added ENTER answers the option prompt that follows the last choice and so leaves the
    // menu. The keys a test passes should therefore end with its choice completed.
    Keys(keys + "key ENTER\n");
    EXPECT_EQ(game.UseContainer(&chest, capacity, 0, options), 1);
    Lines lines = printed.Lines();
    // The size is tested first so that begin() + 8 stays within the list. If the menu differs from
    // kMenu nothing is cut, and the caller's comparison then shows the whole unexpected output.
    if (lines.size() >= kMenu.size() && Lines(lines.begin(), lines.begin() + 8) == kMenu)
      lines.erase(lines.begin(), lines.begin() + 8);
    return lines;
  }

  CIContainer chest;
  // Handed to UseContainer by Play. It stays 0 except in the test of the weight line, which needs
  // a figure to show.
  int32_t capacity = 0;
};

// Ten wands of 1000 against a maximum of 6000: six fit and four stay. The six taken are full
// units, and the unit with 2 charges remains on top of what is left in the chest.
TEST_F(ContainerMenuTest, TakingWhatDoesNotAllFitLeavesThePartlyUsedUnitBehind) {
  Def(kWand).weight = 1000;
  game.weightOn = 1;
  pc().maxWeight = 6000;
  Stack(kWand, 10, 2);
  EXPECT_EQ(Play("key T\ntext 1\nkey ENTER\n"),
            (Lines{"Option? Take", "0: None", "1: 10 Wand", "Which? 1",
                   "Could not get 4 Wand (too heavy)", "Option (M for menu)?"}));
  const CItemObj* held = pc().inventory->GetItemObj(kWand);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->count, 6);
  EXPECT_EQ(held->charges, kWandCharges);
  ASSERT_EQ(Entries(), 1);
  EXPECT_EQ(At(0)->count, 4);
  EXPECT_EQ(At(0)->charges, 2);
  // All of it: the stack goes, its top unit with it.
  pc().maxWeight = 20000;
  // Five lines are the option, the two list lines, the choice and the next prompt. A sixth would
  // be the "too heavy" message, so the size alone shows that the remaining four were all taken.
  EXPECT_EQ(Play("key T\ntext 1\nkey ENTER\n").size(), 5u);
  EXPECT_EQ(held->count, 10);
  // The hand's top unit was full after the first taking; the partly used unit came with the last
  // four and now sits on top of the ten.
  EXPECT_EQ(held->charges, 2);
  EXPECT_EQ(Entries(), 0);
}

TEST_F(ContainerMenuTest, StacksOfOneItemCombineTheirCharges) {
  // With 10 charges to a unit, the first case merges top units of 3 and 4: together 7, which fits
  // in one unit. The stacks of 2 and 1 thus become 3 - 1 = 2 units, the top one with 7.
  Def(kWand).maxCharges = 10;
  const Lines list = {"0: None", "1: 2 Wand", "2: 1 Wand", "3: 4 Rope", "4: 1 Canoe"};
  // Without a destination the keys stop after the source, since a vehicle or "None" as source is
  // answered at once and the menu goes back to its option prompt.
  const auto combine = [&](const char* from, const char* to) {
    return std::string("key C\ntext ") + from + "\nkey ENTER\n" +
           (to ? std::string("text ") + to + "\nkey ENTER\n" : "");
  };
  const struct {
    const char* what;
    std::string keys;
    Lines lines;    // after the source's list
    int32_t wands;  // in the first stack after
    int16_t charges;
    int entries;
  } cases[] = {
      {"top units of 3 and 4 make one unit fewer with 7", combine("2", "1"),
       With({"Which? 2", "Destination:"}, With(list, {"Which? 1", "Option (M for menu)?"})), 2, 7,
       3},
      {"a stack with itself", combine("1", "1"),
       With({"Which? 1", "Destination:"},
            With(list, {"Which? 1", "You must choose different items of the same type",
                        "Option (M for menu)?"})),
       2, 3, 4},
      {"two items", combine("3", "1"),
       With({"Which? 3", "Destination:"},
            With(list, {"Which? 1", "You may not combine these items; they must be the same type",
                        "Option (M for menu)?"})),
       2, 3, 4},
      {"a vehicle",
       combine("4", nullptr),
       {"Which? 4", "You may not combine vehicles", "Option (M for menu)?"},
       2,
       3,
       4},
      {"no source", combine("0", nullptr), {"Which? 0", "Option (M for menu)?"}, 2, 3, 4},
  };
  for (const auto& c : cases) {
    // The cases share one chest, and the first changes its stacks. Starting again from an empty
    // chest gives each case the same four entries, in the order of the list above.
    ASSERT_EQ(chest.Init(), 1);
    Stack(kWand, 2, 3);
    Stack(kWand, 1, 4);
    Stack(kRope, 4);
    Stack(kCanoe, 1);
    EXPECT_EQ(Play(c.keys), With(With({"Option? Combine", "Source:"}, list), c.lines)) << c.what;
    // The refused cases expect the 2 wands with 3 charges they began with, so a refusal must leave
    // the stacks as they were.
    EXPECT_EQ(At(0)->count, c.wands) << c.what;
    EXPECT_EQ(At(0)->charges, c.charges) << c.what;
    EXPECT_EQ(Entries(), c.entries) << c.what;
  }
}

// INT32_MAX - 2 and 3 add up to one more than an int32_t can hold. The sum has to be refused
// before it is stored, and both stacks keep their counts.
TEST_F(ContainerMenuTest, ACombinedCountPastTheLargestIsRefused) {
  ASSERT_EQ(chest.Init(), 1);
  Stack(kRope, INT32_MAX - 2);
  Stack(kRope, 3);
  const Lines lines = Play("key C\ntext 2\nkey ENTER\ntext 1\nkey ENTER\n");
  // Guards the index below: with fewer than two lines the unsigned size() - 2 would wrap round.
  // The last line is the next option prompt, so the error is the one before it.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "ERROR (CombineContainerItem): Count too large");
  EXPECT_EQ(At(0)->count, INT32_MAX - 2);
  EXPECT_EQ(At(1)->count, 3);
}

TEST_F(ContainerMenuTest, ASplitStackIsMadeWithFullCharges) {
  // The pointer is kept to find out which of the two stacks is the old one after the split.
  CItemObj* wands = Stack(kWand, 5, 2);
  Stack(kRope, 1);
  const Lines list = {"0: None", "1: 5 Wand", "2: 1 Rope"};
  // At least one unit must stay in the source, so 5 of 5 is refused and 4 is the most that can be
  // split off.
  EXPECT_EQ(
      Play("key S\ntext 1\nkey ENTER\ntext 5\nkey ENTER\n"),
      With(With({"Option? Split"}, list),
           {"Which? 1", "How many of 5? 5", "You may only split up to 4", "Option (M for menu)?"}));
  // A single unit is refused right after the choice, before a quantity is asked for, so no number
  // is typed.
  EXPECT_EQ(Play("key S\ntext 2\nkey ENTER\n"),
            With(With({"Option? Split"}, list),
                 {"Which? 2", "You may only split an item with a quantity of 2 or more",
                  "Option (M for menu)?"}));
  EXPECT_EQ(Entries(), 2);
  // Splitting 2 from 5 puts the new stack before its source: position 0 holds the 2 with full
  // charges, position 1 the old object with 3 and its partly used top unit.
  EXPECT_EQ(Play("key S\ntext 1\nkey ENTER\ntext 2\nkey ENTER\n"),
            With(With({"Option? Split"}, list),
                 {"Which? 1", "How many of 5? 2", "Option (M for menu)?"}));
  ASSERT_EQ(Entries(), 3);
  EXPECT_EQ(At(0)->count, 2);
  EXPECT_EQ(At(0)->charges, kWandCharges);
  EXPECT_EQ(At(1), wands);
  EXPECT_EQ(wands->count, 3);
  EXPECT_EQ(wands->charges, 2);
}

TEST_F(ContainerMenuTest, AnEntryMovesToThePlaceAsked) {
  // Counts of 1 to 4 make the otherwise equal ropes distinguishable in the printed list.
  CItemObj* stacks[4] = {Stack(kRope, 1), Stack(kRope, 2), Stack(kRope, 3), Stack(kRope, 4)};
  const Lines list = {"Option? Reorder", "0: None",   "1: 1 Rope",
                      "2: 2 Rope",       "3: 3 Rope", "4: 4 Rope"};
  // Place 5 is past the four entries: the menu answers "None" and moves nothing, so the third
  // stack is still at position 2.
  EXPECT_EQ(Play("key R\ntext 3\nkey ENTER\ntext 5\nkey ENTER\n"),
            With(list, {"Move which? 3", "To where? 5", "None", "Option (M for menu)?"}));
  EXPECT_EQ(At(2), stacks[2]);
  EXPECT_EQ(Play("key R\ntext 3\nkey ENTER\ntext 1\nkey ENTER\n"),
            With(list, {"Move which? 3", "To where? 1", "Option (M for menu)?"}));
  // Moving the third entry to place 1 pushes the first two down by one: ropes of 3, 1, 2, 4.
  const CItemObj* order[4] = {stacks[2], stacks[0], stacks[1], stacks[3]};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i), order[i]) << i;
  // Nine lines are the six of the list, the two answers and the prompt, with no "None" among them.
  // Place 4 is the end of the list, so the moved stack becomes the last.
  EXPECT_EQ(Play("key R\ntext 1\nkey ENTER\ntext 4\nkey ENTER\n").size(), 9u);
  EXPECT_EQ(At(3), stacks[2]);
}

TEST_F(ContainerMenuTest, WhatTheMenuForbidsLeavesItLikeAnyOtherKey) {
  Stack(kRope, 2);
  CUseContainerOpts closed;
  closed.takeAllowed = 0;
  // Play is not used here: it would add an ENTER, and it recognises only the default menu.
  testsupport::PrintCapture printed;
  // No ENTER follows, because the forbidden key itself ends the menu; the output stops at the bare
  // "Option?".
  Keys("key T\n");
  EXPECT_EQ(game.UseContainer(&chest, 0, 0, &closed), 1);
  EXPECT_EQ(printed.Lines(),
            (Lines{"L: List content", "P: Put in content", "C: Combine items", "S: Split items",
                   "R: Reorder item", "M: Display menu", "(<RETURN> to exit)", "Option?"}));
  EXPECT_EQ(Entries(), 1);
  // Destroying, when allowed, asks first.
  CUseContainerOpts open;
  open.destroyAllowed = 1;
  // Two rounds on the same entry: N leaves the stack, so the second "text 1" still has something
  // to choose, and Y destroys it. The last ENTER leaves the menu.
  Keys("key D\ntext 1\nkey ENTER\nkey N\nkey D\ntext 1\nkey ENTER\nkey Y\nkey ENTER\n");
  EXPECT_EQ(game.UseContainer(&chest, 0, 0, &open), 1);
  EXPECT_TRUE(printed.HasLine("D: Destroy item"));
  EXPECT_TRUE(printed.HasLine("Are you sure? NO"));
  EXPECT_TRUE(printed.HasLine("Are you sure? YES"));
  EXPECT_EQ(Entries(), 0);
}

TEST_F(ContainerMenuTest, ACargoHoldLetsItsStacksBeTakenAndDestroyed) {
  // A boat of its own, not the hero's: GiveCargo and the menu work on whichever vehicle they are
  // handed.
  CVehicleObj boat;
  ASSERT_EQ(boat.Bind(1, game.vehicleDefs->Get(kBoat)), 1);
  ASSERT_EQ(GiveCargo(game, &boat, kRope, 2), 1);
  testsupport::PrintCapture printed;
  Keys("key D\ntext 1\nkey ENTER\nkey Y\nkey ENTER\n");
  EXPECT_EQ(game.UseVehicleContainer(&boat), 1);
  const Lines lines = printed.Lines();
  ASSERT_GE(lines.size(), 9u);
  // Nine lines instead of the usual eight: the hold's menu offers destroying without the test
  // passing any options.
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9),
            (Lines{"L: List content", "P: Put in content", "T: Take from content",
                   "C: Combine items", "S: Split items", "R: Reorder item", "D: Destroy item",
                   "M: Display menu", "(<RETURN> to exit)"}));
  EXPECT_EQ(GetCargoItemCount(&boat, kRope), 0);
  EXPECT_EQ(boat.cargo->weight, 0);
}

TEST_F(ContainerMenuTest, TheListShowsTheWeightAgainstTheCapacity) {
  Def(kRope).weight = 1500;
  capacity = 20000;
  Stack(kRope, 2);
  Stack(kWand, 3);
  // Stack links entries straight into the list and adds nothing to the chest's weight, so it has
  // to be counted before the menu prints it.
  chest.RecalcWeight();
  // Two ropes of 1500 make 3000, printed in thousands as 3 of 20. M prints the whole menu again,
  // and after a full menu the prompt is the short "Option?" without the hint.
  EXPECT_EQ(Play("key L\nkey M\n"), With({"Option? List", "1: 2 Rope", "2: 3 Wand", "Weight: 3/20",
                                          "Option (M for menu)? Menu"},
                                         With(kMenu, {"Option?"})));
}

}  // namespace
