// Item security with forced rolls: what is left on a map, or in a container there, is kept or
// taken by the map's security and the container's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "MapObjectsGame.h"
#include "data/items/IContainer.h"
#include "data/maps/MapGameData.h"
#include "framework/Debug.h"
#include "framework/Random.h"

namespace {

using namespace worldtest;

// Forces the random rolls that decide whether flagged items survive a return to their map, and
// checks the decision, the removal and the flags. CheckItemSecurity answers 1 for keep and 2 for
// take; a kept item loses its flag, and removal is left to the walks over the map's list and a
// container's contents. The map walk acts just when securityCheckPending is set and clears it
// afterwards. A roll below the threshold keeps the item: the map's security, 25 if unset, plus the
// container's, 20 if unset.
class ItemSecurityTest : public ::testing::Test, public MapObjectsGame {
 protected:
  ItemSecurityTest() { game.curMapData = std::make_unique<CMapGameData>(); }

  // The flag is what makes an item subject to the check; unflagged items take no roll, which
  // matters when a test counts rolls.
  CItemObj* Flagged(int slot, uint16_t def, int x, int y) {
    CItemObj* item = Put(game.items, slot, def, x, y);
    item->itemFlags = kItemObjSecCheck;
    return item;
  }
  // A chest whose contents are the flagged items of the definitions.
  CItemObj* Chest(int slot, int x, int y, const std::vector<uint16_t>& defs) {
    CItemObj* chest = Flagged(slot, kChest, x, y);
    chest->contents.reset(new CIContainer);
    // Init creates the list that the entries are added to; a container without it counts as broken
    // in the last test.
    EXPECT_EQ(chest->contents->Init(), 1);
    uint16_t id = 0;
    for (uint16_t def : defs) {
      auto* entry = new CItemObj;
      // Ids run from 1 in list order, so that Contents can tell which entries are left even where
      // two share a definition.
      entry->id = ++id;
      entry->defId = def;
      entry->count = 1;
      entry->itemFlags = kItemObjSecCheck;
      chest->contents->contents->AddPos(entry, chest->contents->contents->GetTail());
    }
    return chest;
  }
  std::vector<uint16_t> Contents(const CItemObj& chest) const {
    std::vector<uint16_t> ids;
    for (CVPLinkedListNode* node = chest.contents->contents->GetHead(); node; node = node->next)
      ids.push_back(static_cast<CItemObj*>(node->data)->id);
    return ids;
  }
};

TEST_F(ItemSecurityTest, TheRollAgainstTheThreshold) {
  // Rolls run from 1 to 100, so 0 is free to mark rows decided without one.
  constexpr int kNoRoll = 0;
  // Differs from 0, which stands for a container whose security is unset and still adds 20.
  constexpr int kNoContainer = -1;
  const struct {
    const char* what;
    uint8_t map;
    int container;  // its definition's security
    int roll;
    int result;
    std::vector<std::string> lines;
  } cases[] = {
      {"unset map, under 25", 0, kNoContainer, 24, 1, {}},
      {"unset map, 25", 0, kNoContainer, 25, 2, {}},
      {"a roll of 1 keeps", 1, kNoContainer, 1, 1, {}},
      {"a map of 50 and a container of 0: 70", 50, 0, 69, 1, {}},
      {"...", 50, 0, 70, 2, {}},
      {"a map of 50 and a container of 30: 80", 50, 30, 79, 1, {}},
      {"...", 50, 30, 80, 2, {}},
      {"a SAFE container", 50, kSecuritySafe, kNoRoll, 1, {}},
      {"an UNSAFE container", 50, kSecurityUnsafe, kNoRoll, 2, {}},
      {"a SAFE map", kSecuritySafe, kSecurityUnsafe, kNoRoll, 1, {}},
      {"an UNSAFE map", kSecurityUnsafe, kSecuritySafe, kNoRoll, 2, {}},
      {"a map of 150 counts as 100",
       150,
       kNoContainer,
       99,
       1,
       {"WARNING (CheckItemSecurity): Invalid map target value 150, using 100"}},
      {"a roll of 100 takes it before the warning", 150, kNoContainer, 100, 2, {}},
      {"a container of 150 adds 100",
       0,
       150,
       99,
       1,
       {"WARNING (CheckItemSecurity): Invalid container modifier 150, using 100"}},
  };
  // The rows show the order of the decision. SAFE or UNSAFE on the map wins over the container and
  // needs no roll. A roll of 1 keeps the item even at a threshold of 1, and a roll of 100 takes it
  // before the map's value of 150 is looked at, hence no warning there.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " roll " << c.roll);
    testsupport::PrintCapture lines;
    game.curMapData->SECURITY = c.map;
    // In rows without a container the -1 is stored as 255, which has no effect because no chest is
    // passed.
    game.itemDefs->Get(kChest)->security = uint8_t(c.container);
    CItemObj* chest = c.container == kNoContainer ? nullptr : Put(game.items, 1, kChest, 0, 0);
    CItemObj* torch = Flagged(2, kTorch, 0, 0);
    // The list is not applied in this test, so the definition that holds the container's security
    // is attached by hand.
    if (chest) chest->def = game.itemDefs->Get(kChest);
    // Without a roll the generator is left as it was: its next roll is still this one.
    ASSERT_TRUE(NextRollIs(c.roll ? c.roll : 42));
    EXPECT_EQ(game.CheckItemSecurity(torch, chest), c.result);
    if (!c.roll) {
      EXPECT_EQ(RandomInt(1, 100), 42);
    }
    EXPECT_EQ(lines.Lines(), c.lines);
    // Kept, it takes no further roll.
    EXPECT_EQ(torch->itemFlags, c.result == 1 ? 0 : kItemObjSecCheck);
  }
}

TEST_F(ItemSecurityTest, TheMapsItemsLoseWhatTheirRollsTake) {
  CItemObj* torch = Flagged(1, kTorch, 2, 2);
  Flagged(2, kCoins, 3, 2);
  CItemObj* unflagged = Put(game.items, 3, kCoins, 4, 2);
  // Puts the listed items on the map, so that the removal can be seen in the cell's top node and
  // overlay too.
  game.ApplyItemList();
  ASSERT_EQ(Top(3, 2), (Node{kObjectItem, 2}));
  // The torch rolls under 25, the coins at least 25; the third takes no roll.
  ASSERT_TRUE(
      SeedSoThat(2, [](const std::vector<int>& rolls) { return rolls[0] < 25 && rolls[1] >= 25; }));
  // Debug lines are printed just while this is on. The switch outlasts the call, so it is turned
  // back right after the walk.
  ASSERT_EQ(ToggleDBG(), 1);
  game.securityCheckPending = 1;
  EXPECT_EQ(game.ItemListCheckSecurity(), 1);
  ToggleDBG();
  EXPECT_TRUE(cap.HasLine("DBG: Security check indicated removing item 2 (Gold coin)"));
  EXPECT_EQ(game.securityCheckPending, 0);
  EXPECT_EQ(game.items->Get(1), torch);
  EXPECT_EQ(torch->itemFlags, 0);
  EXPECT_EQ(game.items->Get(2), nullptr);  // freed (ASan)
  EXPECT_EQ(Top(3, 2), (Node{0, 0}));
  EXPECT_EQ(Overlay(3, 2), 0);
  EXPECT_EQ(game.items->Get(3), unflagged);
  EXPECT_EQ(Top(4, 2), (Node{kObjectItem, 3}));
}

// The flag is read from the map being left, at the moment the check would be made pending. The map
// arrived at is UNSAFE and would take the torch without a roll, so the torch still lying there
// shows that the walk did nothing.
TEST_F(ItemSecurityTest, LeavingAMapWithNOEXITMAPISCSkipsTheCheck) {
  CItemObj* torch = Flagged(1, kTorch, 2, 2);
  game.curMapData->flags = kMapNoExitMapISC;
  game.SetSecurityCheckPending();
  EXPECT_EQ(game.securityCheckPending, 0);
  game.curMapData->flags = 0;  // the map arrived at
  game.curMapData->SECURITY = kSecurityUnsafe;
  ASSERT_TRUE(NextRollIs(42));
  EXPECT_EQ(game.ItemListCheckSecurity(), 1);
  EXPECT_EQ(RandomInt(1, 100), 42);
  EXPECT_EQ(game.items->Get(1), torch);
  // The skipped check leaves the flag set, so the torch is still due. The second half of the test
  // loses it once the check is pending.
  EXPECT_EQ(torch->itemFlags, kItemObjSecCheck);

  game.SetSecurityCheckPending();
  EXPECT_EQ(game.securityCheckPending, 1);
  EXPECT_EQ(game.ItemListCheckSecurity(), 1);
  EXPECT_EQ(game.items->Get(1), nullptr);
}

// Removing the middle entry must not cut the walk short: the third entry's cleared flag shows that
// it was reached after the coin had gone.
TEST_F(ItemSecurityTest, AContainerWalksOnPastAnEntryItLoses) {
  // Three flagged entries; with the map and container unset the threshold is 45.
  CItemObj* chest = Chest(1, 5, 5, {kTorch, kCoins, kTorch});
  game.ApplyItemList();
  // An unset map gives 25 and an unset container adds 20, hence 45. Rolls of 100 for the coin and
  // 1 for the last torch are ruled out because they decide whatever the threshold is.
  ASSERT_TRUE(SeedSoThat(3, [](const std::vector<int>& rolls) {
    return rolls[0] < 45 && rolls[1] >= 45 && rolls[1] < 100 && rolls[2] < 45 && rolls[2] > 1;
  }));
  ASSERT_EQ(ToggleDBG(), 1);
  game.securityCheckPending = 1;
  EXPECT_EQ(game.ItemListCheckSecurity(), 1);
  ToggleDBG();
  // The 1 is the coin's place in the list counted from 0; its id is 2, the one absent from the
  // contents below.
  EXPECT_TRUE(cap.HasLine("DBG: Security check indicated removing container item 1 (Gold coin)"));
  EXPECT_EQ(Contents(*chest), (std::vector<uint16_t>{1, 3}));
  for (CVPLinkedListNode* node = chest->contents->contents->GetHead(); node; node = node->next)
    EXPECT_EQ(static_cast<CItemObj*>(node->data)->itemFlags, 0);
  // The chest itself always stays.
  EXPECT_EQ(chest->itemFlags, 0);
  EXPECT_EQ(game.items->Get(1), chest);
  EXPECT_EQ(Top(5, 5), (Node{kObjectItem, 1}));
}

TEST_F(ItemSecurityTest, AContainerItemWithoutItsContents) {
  CItemObj* empty = Flagged(1, kChest, 1, 1);
  // A chest with no contents object has nothing to check, so it passes and its own flag is
  // cleared.
  EXPECT_EQ(game.CheckContainerSecurity(empty), 1);
  EXPECT_EQ(empty->itemFlags, 0);
  CItemObj* broken = Flagged(2, kChest, 1, 1);
  // Init is left out on purpose, so the container has no list to walk. The check fails with 0,
  // prints nothing and keeps the chest's flag.
  broken->contents.reset(new CIContainer);
  EXPECT_EQ(game.CheckContainerSecurity(broken), 0);
  EXPECT_EQ(broken->itemFlags, kItemObjSecCheck);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
