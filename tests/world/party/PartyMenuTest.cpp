// The party menu on a party of four: the active character set, the party listed, made to wait,
// split and gathered, its options, and the trade between members.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ItemFixture.h"
#include "PartyGame.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/VPList.h"
#include "world/game/ShellServices.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

using Lines = std::vector<std::string>;
using testsupport::Hold;

// The party is the hero in slot 1, then Tamsin, Orm and Bryn. Tests queue the key presses first
// and then run the menu, which takes its answers from that queue.
class PartyMenuTest : public ::testing::Test, public PartyGame {
 protected:
  PartyMenuTest() {
    game.pcX = game.pcY = kStart;
    // Both settings permit what single tests then forbid: splitting is refused when attackClosest
    // is 0, and removing a member when the map's SAVE is 0.
    game.attackClosest = 1;
    game.curMapData->SAVE = 1;
  }
  // The lines the menu printed on the keys, from a clear display, and its result.
  Lines Menu(const std::string& keys, int result = 1) {
    Keys(keys);
    GetTextDisplay()->Clear();
    // The refusals in these tests return 1 as well, so the result alone does not tell them from
    // success; the printed lines do.
    EXPECT_EQ(game.PartyMenu(), result);
    return cap.Lines();
  }
  // If fewer than n lines were printed, all of them are returned. The comparison then fails with
  // the real output instead of stepping back past the beginning.
  static Lines Tail(const Lines& lines, size_t n) {
    return Lines(lines.end() - long(std::min(n, lines.size())), lines.end());
  }
  // Split with each member on its own cell along the row east of the hero, the hero acting.
  void SplitAlongTheRow() {
    // A nonzero splitSlot is what makes the party split, and it names the slot that acts. Slot 1
    // stands at kStart and slot 4 at kStart + 3.
    game.splitSlot = game.preSplitSlot = 1;
    for (int slot = 1; slot <= 4; ++slot) Place(slot, kStart + slot - 1, kStart);
  }
};

// A digit picks the slot at once, while 0 lists the party and asks for a number. The key C counts
// as 12, which is beyond the four members.
TEST_F(PartyMenuTest, SetMakesTheMemberOfTheSlotActive) {
  const struct {
    const char* keys;
    Lines tail;
    int active;
  } cases[] = {
      {"key 2\n", {"PARTY -- SET 2 -- Tamsin", "CMD:"}, 2},
      {"key 0\ntext 0\nkey ENTER\n", {"Which? 0", "INVALID", "CMD:"}, 1},
      {"key 0\ntext 3\nkey ENTER\n", {"4: Bryn", "Which? 3", "Orm", "CMD:"}, 3},
      {"key C\n", {"PARTY -- SET 12 -- INVALID", "CMD:"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each row starts with the hero again; otherwise the INVALID rows, which expect slot 1, would
    // find the member set by the row before.
    MakeMemberActive(game, &Slot(1));
    const Lines lines = Menu(c.keys);
    EXPECT_EQ(Tail(lines, c.tail.size()), c.tail);
    // The pointers must be equal: the active character is the member's own record and not a copy
    // of it.
    EXPECT_EQ(game.activeChar.get(), &Slot(c.active));
    EXPECT_NE(Slot(c.active).gameFlags, nullptr);
  }
}

TEST_F(PartyMenuTest, SetIsRefusedWhileSplitOrAboard) {
  SplitAlongTheRow();
  EXPECT_EQ(Menu("key 2\n"), (Lines{"PARTY -- SET", "Not when party is split", "CMD:"}));
  // The split is ended by hand so that only the vehicle can cause the second refusal. That one
  // comes earlier in the menu, before SET is printed.
  game.splitSlot = 0;
  pc().vehicle = std::make_unique<CVehicleObj>();
  EXPECT_EQ(Menu("key 2\n"), (Lines{"PARTY --", "Not when party is in a vehicle", "CMD:"}));
  // Both calls asked for slot 2, so a hero who is still active shows that neither had an effect.
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
}

TEST_F(PartyMenuTest, WithoutAPartyTheMenuSaysSo) {
  FreeGameParty(game);
  EXPECT_EQ(Menu("key L\n"), (Lines{"PARTY -- NO PARTY!", "CMD:"}));
  // An unknown key gets its own answer even without a party, so not every key ends in NO PARTY.
  EXPECT_EQ(Menu("key Q\n"), (Lines{"PARTY -- WHAT?", "CMD:"}));
}

TEST_F(PartyMenuTest, PassWhileSplitPassesEveryMemberToTheEndOfTheCycle) {
  SplitAlongTheRow();
  MakeMemberActive(game, &Slot(2));
  // Set together with the active character, so that the cycle continues from slot 2. One key then
  // passes for Tamsin, Orm and Bryn, and stops when the turn wraps round to the hero.
  game.splitSlot = 2;
  EXPECT_EQ(Menu("key SPACE\n"), (Lines{"PARTY -- PASS", "TURN: Orm", "CMD: PASS", "TURN: Bryn",
                                        "CMD: PASS", "TURN: Hero", "CMD:"}));
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
}

// The statistics screens of the shell, telling whose they showed.
std::string g_shown;
// Notes the name during the call, because the menu makes the hero active again before it returns
// and the choice could not be seen afterwards.
int ShowScreen(CGame& game) {
  g_shown = MemberName(game.activeChar.get());
  return 1;
}
constexpr ShellServices kScreens = {nullptr, nullptr, nullptr, nullptr, ShowScreen, ShowScreen};

TEST_F(PartyMenuTest, StatsShowTheChosenMemberForAWhile) {
  SetShellServices(&kScreens);
  EXPECT_EQ(Tail(Menu("key Z\ntext 3\nkey ENTER\n"), 2), (Lines{"Which? 3", "CMD:"}));
  EXPECT_EQ(g_shown, "Orm");
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
  // The services are set without naming a game, so they would stay in place for later tests. The
  // checks above are EXPECT, which lets the test reach this line even when one fails.
  SetShellServices(nullptr);
}

TEST_F(PartyMenuTest, ListShowsTheActiveMemberTheSplitAndEveryMember) {
  SplitAlongTheRow();
  // Poison adds a line of its own right below the member's line in the list.
  Figure(3).poisoned = kPoison;
  EXPECT_EQ(Menu("key L\n"), (Lines{"PARTY -- LIST", "Active: Hero", "Party: (split)",
                                    "1: Hero  HP 10/10", "2: Tamsin  HP 10/10", "3: Orm  HP 10/10",
                                    "POISONED", "4: Bryn  HP 10/10", "CMD:"}));
}

TEST_F(PartyMenuTest, WaitMarksTheActiveMemberUnlessNoneOtherIsLeft) {
  SplitAlongTheRow();
  // Everyone else waits: the hero may still wait, and the cycle clears the bits at the wrap.
  SetPartyWaitFlags(game.party, &pc(), 2);
  Lines lines = Menu("key W\nkey C\n");
  EXPECT_EQ(lines[4], "Which? C");
  // The hero's own wait leaves nobody to act, so the cycle wraps and clears the bit of every
  // member, not only the hero's.
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Slot(slot).pcFlags & kPCWaiting, 0) << slot;
  // With the active member waiting too nobody is left to act.
  MakeMemberActive(game, &Slot(1));
  game.splitSlot = 1;
  // With no member excepted, the active one is marked too. Another wait is then refused, and the
  // answer U takes the bits off all four.
  SetPartyWaitFlags(game.party, nullptr, 2);
  EXPECT_EQ(Tail(Menu("key W\nkey C\n"), 2), (Lines{"The last character may not wait", "CMD:"}));
  EXPECT_EQ(Tail(Menu("key W\nkey U\n"), 2), (Lines{"Which? U", "CMD:"}));
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Slot(slot).pcFlags & kPCWaiting, 0) << slot;
}

// The rule 1 forbids splitting outright, and 0 forbids it here as no danger is near. The rule 2
// allows it, so the last two rows fail only because of attackClosest and the vehicle.
TEST_F(PartyMenuTest, TheSplitIsRefusedWhereTheMapDoesNotAllowIt) {
  const struct {
    const char* what;
    uint8_t rule, closest;
    bool aboard;
    const char* line;
  } cases[] = {
      {"PARTYSPLIT NEVER", 1, 1, false, "PARTY -- SPLIT -- NOT HERE!"},
      {"unset without danger near", 0, 1, false, "PARTY -- SPLIT -- NOT HERE!"},
      {"creatures not attacking the closest", 2, 0, false, "PARTY -- SPLIT -- NOT HERE!"},
      {"aboard a vehicle", 2, 1, true, "PARTY -- SPLIT -- NOT IN VEHICLE!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.curMapData->PARTYSPLIT = c.rule;
    game.attackClosest = c.closest;
    // The rows share one game, so a row without a vehicle has to clear the pointer explicitly.
    pc().vehicle = c.aboard ? std::make_unique<CVehicleObj>() : nullptr;
    // The refusal comes before a direction is asked for, so no direction appears in the lines
    // although UP was queued.
    EXPECT_EQ(Menu("key S\nkey UP\n"), (Lines{c.line, "CMD:"}));
    EXPECT_EQ(game.splitSlot, 0);
  }
}

TEST_F(PartyMenuTest, SplitAndGatherAgain) {
  game.curMapData->PARTYSPLIT = 2;
  EXPECT_EQ(Menu("key S\nkey UP\n"), (Lines{"PARTY -- SPLIT -- NORTH", "CMD:"}));
  EXPECT_EQ(game.splitSlot, 1);
  // The members line up across the direction chosen: facing north, Tamsin stands one cell to the
  // west of the hero.
  EXPECT_EQ(Figure(2).x, kStart - 1);
  // Where the party is always split it stays so.
  game.curMapData->PARTYSPLIT = 3;
  EXPECT_EQ(Menu("key S\n"), (Lines{"PARTY -- UNSPLIT", "NOT HERE!", "CMD:"}));
  game.curMapData->PARTYSPLIT = 2;
  // Tamsin west of the hero, Orm east; Bryn three cells east leaves a gap, on Orm's cell none.
  Place(4, kStart + 3, kStart);
  // Orm is at kStart + 1 and Bryn at kStart + 3, so the empty cell at kStart + 2 breaks the chain.
  // Sharing Orm's cell closes it.
  EXPECT_EQ(Tail(Menu("key S\n"), 2),
            (Lines{"You must gather your party before you can unsplit", "CMD:"}));
  Place(4, kStart + 1, kStart);
  const Lines lines = Menu("key S\n");
  EXPECT_EQ(lines.front(), "PARTY -- UNSPLIT");
  EXPECT_EQ(game.splitSlot, 0);
  EXPECT_EQ(game.activeChar.get(), &Slot(1));
}

// Each row meets a different refusal. Bryn could be removed by his number but is active, and the
// poisoned Orm is refused although his hit points are full.
TEST_F(PartyMenuTest, RemoveIsRefusedForWhoCannotStayBehind) {
  const std::string hint =
      "You may delete it from the party (although it will be lost if you do so)";
  const std::string dying =
      "This character is dead or going to die without help and therefore cannot be removed from "
      "the party";
  const struct {
    const char* what;
    int active, slot;
    Lines tail;
  } cases[] = {
      {"a main character", 1, 2, {"You may not remove a main character", hint, "CMD:"}},
      {"the active character", 4, 4, {"You may not remove the active character", "CMD:"}},
      {"poisoned at full hit points", 1, 3, {dying, hint, "CMD:"}},
      {"an empty slot", 1, 5, {"Could not get character 5", "CMD:"}},
  };
  // Orm and Bryn joined later, Orm as a rat.
  for (int slot = 3; slot <= 4; ++slot) Slot(slot).charID = uint16_t(slot);
  Figure(3).defId = kRat;
  Figure(3).poisoned = kPoison;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMemberActive(game, &Slot(c.active));
    const Lines lines = Menu("key O\nkey R\ntext " + std::to_string(c.slot) + "\nkey ENTER\n");
    EXPECT_EQ(Tail(lines, c.tail.size()), c.tail);
  }
  // An unsaved map is refused before the slot is asked for, since a member left there could not be
  // kept.
  game.curMapData->SAVE = 0;
  EXPECT_EQ(Tail(Menu("key O\nkey R\n"), 3),
            (Lines{"Which? R", "Not here (this map is not saved)", "CMD:"}));
  // Counted after all the refusals: none of them may have taken a member out.
  EXPECT_EQ(CountPartyMembers(game.party, 1), 4);
}

TEST_F(PartyMenuTest, ARemovedMemberStaysOnTheMapOwningItsRecord) {
  // The number lets the record be recognised later, when it hangs on the creature's definition
  // instead of in the party.
  Slot(2).charID = 7;
  Figure(2).defId = kRat;
  const Lines lines = Menu("key O\nkey R\ntext 2\nkey ENTER\nkey Y\n");
  EXPECT_EQ(Tail(lines, 3),
            (Lines{"Are you sure you wish to remove Tamsin from the party? YES", "Done", "CMD:"}));
  EXPECT_EQ(GetPartyMember(game.party, 2), nullptr);
  const CCreatureObj* creature = nullptr;
  // Slots count from 1 but GetAt from 0, hence the slot - 1. The creature is found by its column,
  // as it is left where the member stood.
  for (int slot = 1; slot <= game.creatures->GetSize(); ++slot)
    if (const CCreatureObj* placed = game.creatures->GetAt(slot - 1); placed && placed->x == kStart)
      creature = placed;
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(creature->y, kStart);
  EXPECT_EQ(creature->defId, kRat);
  EXPECT_EQ(creature->stateFlags & (kStatePrivateDef | kStateSaveSPC | kStateMet),
            kStatePrivateDef | kStateSaveSPC | kStateMet);
  // The creature needs a definition of its own. With the shared rat definition, every rat on the
  // map would carry this character's record.
  ASSERT_NE(creature->def, game.creatureDefs->Get(kRat));
  EXPECT_EQ(creature->def->pcRecord->charID, 7);
  EXPECT_NE(creature->def->defFlags & kDefOwnsPCRecord, 0);
  // This bit matters later: without it SaveCreaturePCData writes no file for former members.
  EXPECT_NE(game.partyFlags & kPartyFormerMembers, 0);
  // The game goes with the creature, its definition and the record each freed once.
}

TEST_F(PartyMenuTest, DisbandLeavesTheLastMember) {
  EXPECT_EQ(Tail(Menu("key O\nkey D\n"), 2),
            (Lines{"You must first remove or delete all but one character", "CMD:"}));
  for (int slot = 2; slot <= 4; ++slot) {
    // Each record is freed by hand and its slot cleared at once, so the party list never keeps a
    // pointer to a freed member.
    delete &Slot(slot);
    game.party->Set(slot, nullptr);
  }
  // Remembered before disbanding, to show that the same record outlives the party that listed it.
  CPCRecord* hero = &pc();
  EXPECT_EQ(Tail(Menu("key O\nkey D\nkey Y\n"), 3), (Lines{"Disband party? YES", "Done", "CMD:"}));
  EXPECT_EQ(game.party, nullptr);
  EXPECT_EQ(game.activeChar.get(), hero);
  // CleanUpPartyFiles goes by this bit when it deletes the files of a party that no longer exists.
  EXPECT_NE(game.partyFlags & kPartyDisbanded, 0);
}

TEST_F(PartyMenuTest, TheActiveMemberOfASplitPartyMayBeKilledInsteadOfDeleted) {
  SplitAlongTheRow();
  Keys("key O\nkey X\ntext 1\nkey ENTER\nkey SPACE\nkey Y\n");
  // Run directly and judged by counting lines, because the cycle goes on after the kill and may
  // print more behind the message.
  EXPECT_EQ(game.PartyMenu(), 1);
  EXPECT_EQ(Count("You may not delete the active character"), 1);
  EXPECT_EQ(Figure(1).hp, 0);
  // The turn passed on to the next member.
  EXPECT_EQ(game.activeChar.get(), &Slot(2));
}

TEST_F(PartyMenuTest, DeleteDestroysAMemberThatJoinedLater) {
  // The numbers mark Orm and Bryn as later members, who may be deleted freely. The hero and Tamsin
  // remain as main characters.
  Slot(3).charID = 3;
  Slot(4).charID = 4;
  Keys("key O\nkey X\ntext 3\nkey ENTER\nkey SPACE\nkey Y\n");
  EXPECT_EQ(game.PartyMenu(), 1);
  EXPECT_EQ(GetPartyMember(game.party, 3), nullptr);
  EXPECT_EQ(Count("Done"), 1);
  // Of the two main characters, the hero and Tamsin, one may go, not the last.
  EXPECT_EQ(Tail(Menu("key O\nkey X\ntext 2\nkey ENTER\nkey SPACE\nkey Y\n"), 2).front(), "Done");
  // Bryn is still in the party at this point but does not count as a main character, so the hero
  // is the last one and the deletion is refused.
  EXPECT_EQ(Tail(Menu("key O\nkey X\ntext 1\nkey ENTER\n"), 2),
            (Lines{"You may not delete the last main character", "CMD:"}));
}

TEST_F(PartyMenuTest, TheViewOptionToggles) {
  EXPECT_EQ(Tail(Menu("key O\nkey V\n"), 3),
            (Lines{"Which? V", "Skip view change of disabled characters: 1", "CMD:"}));
  EXPECT_EQ(Tail(Menu("key O\nkey V\n"), 2),
            (Lines{"Skip view change of disabled characters: 0", "CMD:"}));
}

TEST_F(PartyMenuTest, ReorderMovesAMemberTheOthersShifting) {
  // Bryn goes from 4 to 2, which pushes Tamsin from 2 to 3 and Orm from 3 to 4. The hero, ahead of
  // the target slot, keeps his place.
  const Lines lines = Menu("key O\nkey O\ntext 4\nkey ENTER\ntext 2\nkey ENTER\n");
  EXPECT_EQ(Tail(lines, 5), (Lines{"1: Hero", "2: Bryn", "3: Tamsin", "4: Orm", "CMD:"}));
  EXPECT_EQ(Tail(Menu("key O\nkey O\ntext 4\nkey ENTER\ntext 5\nkey ENTER\n"), 2),
            (Lines{"NONE!", "CMD:"}));
}

class PartyTradeTest : public PartyMenuTest {
 protected:
  // The stack moved from slot 2, asked for by its number, and how many.
  Lines Trade(const std::string& answers) { return Menu("key T\ntext 2\nkey ENTER\n" + answers); }
};

TEST_F(PartyTradeTest, WhatDoesNotFitStaysWithTheOtherMember) {
  // The hero holds 5 of at most 8, so there is room for 3 of the 5 asked for. Tamsin keeps 5 - 3 =
  // 2.
  game.itemDefs->Get(kBread)->maxCount = 8;
  Hold(*pc().inventory, kBread, 5);
  CItemObj* theirs = Hold(*Slot(2).inventory, kBread, 5);
  const Lines lines = Trade("text 1\nkey ENTER\ntext 5\nkey ENTER\n");
  EXPECT_EQ(Tail(lines, 2), (Lines{"You are only able to take 3", "CMD:"}));
  EXPECT_EQ(pc().inventory->GetItemCount(kBread), 8);
  EXPECT_EQ(theirs->count, 2);
}

// Each side's carried weight changes with the units it gave or took.
TEST_F(PartyTradeTest, TheWeightGoesWithTheUnits) {
  game.weightOn = 1;
  game.itemDefs->Get(kBread)->weight = 500;
  Hold(*Slot(2).inventory, kBread, 4);
  // High limits for both, so that only the accounting of the weight is tested and no limit
  // interferes.
  for (int slot : {1, 2}) Slot(slot).maxWeight = 10000;
  // Set to match her stack, 4 * 500 = 2000. Giving 3 units moves 1500 to the hero and leaves 500.
  Slot(2).weight = 2000;
  const Lines lines = Trade("text 1\nkey ENTER\ntext 3\nkey ENTER\n");
  EXPECT_EQ(pc().weight, 1500u);
  EXPECT_EQ(Slot(2).weight, 500u);
  for (const std::string& line : lines) EXPECT_EQ(line.find("ERROR"), std::string::npos);
}

TEST_F(PartyTradeTest, AnEquippedStackStaysWithALivingMember) {
  Hold(*Slot(2).inventory, kTorch, 1);
  Slot(2).weapon = kTorch;
  EXPECT_EQ(Tail(Trade("text 1\nkey ENTER\n"), 2),
            (Lines{"In use!  You may not take this item.", "CMD:"}));
  EXPECT_EQ(pc().inventory->GetItemCount(kTorch), 0);
  // The same request succeeds once the owner is dead: being in use protects a stack only while its
  // holder lives.
  Figure(2).hp = 0;
  Trade("text 1\nkey ENTER\n");
  EXPECT_EQ(pc().inventory->GetItemCount(kTorch), 1);
}

TEST_F(PartyTradeTest, AVehicleMovesWithItsItem) {
  CItemObj* theirs = Hold(*Slot(2).inventory, kBoatItem, 1);
  theirs->vehicle = std::make_unique<CVehicleObj>();
  // Kept as a plain pointer before the trade, to show that the same vehicle object changes hands
  // and no new one is made.
  const CVehicleObj* boat = theirs->vehicle.get();
  Trade("text 1\nkey ENTER\n");
  const CItemObj* mine = pc().inventory->GetItemObj(kBoatItem);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->count, 1);
  EXPECT_EQ(mine->vehicle.get(), boat);
  EXPECT_EQ(theirs->vehicle, nullptr);
  // The emptied stack is still there to be read, with a count of 0 and no vehicle.
  EXPECT_EQ(theirs->count, 0);
}

TEST_F(PartyTradeTest, NobodyToTakeFrom) {
  EXPECT_EQ(Tail(Menu("key T\ntext 1\nkey ENTER\n"), 2),
            (Lines{"You cannot trade to yourself!", "CMD:"}));
  EXPECT_EQ(Tail(Menu("key T\ntext 6\nkey ENTER\n"), 2), (Lines{"NONE!", "CMD:"}));
  // Split, the member must stand next to the active one.
  SplitAlongTheRow();
  // A split party is asked for a direction instead of a slot. All four stand along one row, so
  // nobody is to the north.
  EXPECT_EQ(Menu("key T\nkey UP\n"), (Lines{"PARTY -- TRADE FROM -- NORTH -- NONE!", "CMD:"}));
}

}  // namespace
}  // namespace worldtest
