// Uses of an inventory stack: the charges of its top unit, or its units when the item has no
// charges, and the items that spend none.
#include <gtest/gtest.h>

#include "ItemFixture.h"
#include "TurnGame.h"

namespace {

using namespace worldtest;

class ItemChargesTest : public ::testing::Test, public TurnGame {};

TEST_F(ItemChargesTest, ChargesAreSpentFromTheTopUnitAndAUsedUpUnitGoes) {
  CItemObj* torch = testsupport::Hold(*pc().inventory, kTorch, 2, 5);
  EXPECT_EQ(game.HasCharges(torch, 5), 1);
  EXPECT_EQ(game.HasCharges(torch, 6), 0);
  EXPECT_EQ(game.UseCharges(torch, 6), 0);
  EXPECT_EQ(game.UseCharges(torch, 3), 1);
  EXPECT_EQ(torch->charges, 2);
  EXPECT_EQ(game.UseCharges(torch, 2), 1);
  EXPECT_EQ(torch->count, 1);
  EXPECT_EQ(torch->charges, kTorchCharges);
}

TEST_F(ItemChargesTest, WithoutChargesTheUnitsAreTheUses) {
  CItemObj* coins = testsupport::Hold(*pc().inventory, kCoins, 3);
  EXPECT_EQ(game.HasCharges(coins, 3), 1);
  EXPECT_EQ(game.HasCharges(coins, 4), 0);
  EXPECT_EQ(game.UseCharges(coins, 4), 0);
  EXPECT_EQ(game.UseCharges(coins, 2), 1);
  EXPECT_EQ(coins->count, 1);
  coins->def->useCharges = 0;
  EXPECT_EQ(game.UseCharges(coins, 1), 0);
  EXPECT_EQ(coins->count, 1);
}

}  // namespace
