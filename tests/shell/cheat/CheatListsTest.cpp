// The console's lists of the village's objects and triggers, the game's counters, and its
// commands on the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheatGame.h"
#include "data/characters/PCRecord.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/rules/CSpells.h"

namespace {

using Lines = std::vector<std::string>;

using CheatListsTest = CheatGameTest;

// The lines between "List:" and the total, and the total.
struct Listed {
  Lines lines;
  std::string total;
};
// Splits a printed list into its parts: the command's name, "List:", the entries, the total and
// the prompt. Any other shape gives an empty result, which then fails the caller's comparisons.
Listed Listing(const Lines& printed) {
  Listed listed;
  if (printed.size() < 4 || printed[1] != "List:") return listed;
  // Four lines are the least that fit, a list without entries; both iterators then meet and no
  // lines are taken.
  listed.lines.assign(printed.begin() + 2, printed.end() - 2);
  listed.total = printed[printed.size() - 2];
  return listed;
}

TEST_F(CheatListsTest, TheObjectListsGiveEachFilledSlot) {
  CCreatureObj* ally = RatEast();
  // These flags decide whether the list calls a creature an ally or an enemy. Both rats are of the
  // same kind, so the word can come from nowhere else.
  ally->attackTargets = kAttackTargetsSet | kAttacksPCEnemies;
  CCreatureObj* enemy = game().CreateApplyCreature(1, 5, 8, 0);
  ASSERT_NE(enemy, nullptr);
  enemy->attackTargets = kAttackTargetsSet | kAttacksPCs;
  // A creature switched off is listed as off the map, with its coordinates inside the brackets.
  enemy->stateOff = 1;
  // The ids are given out when the creatures are created, so the expected lines are built from
  // them.
  const std::string a = std::to_string(ally->id), e = std::to_string(enemy->id);
  const struct {
    const char* keys;
    Lines some;
    int total;
  } cases[] = {
      {"key L\nkey C\n",
       {"1 at 12 4: Mara", "2 at 22 6: Guard", a + " at 7 7: Marsh rat (ally)",
        e + " (offmap 5 8): Marsh rat (enemy)"},
       game().creatures->CountUsed()},
      {"key L\nkey I\n", {"5 at 8 7: Gold coin (12)"}, game().items->CountUsed()},
      {"key L\nkey L\n", {"1 at 10 8: Signpost", "2 at 15 1: Mine entrance"}, 2},
      {"key L\nkey V\n", {"1 at 3 4: Boat"}, game().vehicles->CountUsed()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Listed listed = Listing(Console(c.keys));
    // A few known lines are looked up by their text; the count below covers the rest of the list.
    for (const std::string& line : c.some) EXPECT_TRUE(Has(listed.lines, line)) << line;
    EXPECT_EQ(int(listed.lines.size()), c.total);
    EXPECT_EQ(listed.total, "Total: " + std::to_string(c.total));
  }
}

TEST_F(CheatListsTest, TriggersMissingFromTheListAreMarkedAndNotCounted) {
  const Listed before = Listing(Console("key L\nkey T\n"));
  EXPECT_TRUE(Has(before.lines, "1 at 22 7 (ONCE)"));
  EXPECT_TRUE(Has(before.lines, "3 at zone 10 1 14 4"));
  // Puts trigger 99 on cell 1 1 without adding an entry of that number to the trigger list.
  ASSERT_EQ(game().qmap->SetTriggerID(99, 1, 1, -1, -1), 1);
  // A zone from 1 2 to 3 4 whose trigger id is 0, which the list reports as a missing id.
  auto* zone = new CTriggerZone{1, 2, 3, 4, 0};
  ASSERT_EQ(game().zoneTriggers->AddGrow(nullptr, zone, 1), 1);
  const Listed after = Listing(Console("key L\nkey T\n"));
  EXPECT_EQ(after.lines.front(), "99 at 1 1  !ERROR: Missing from list");
  EXPECT_EQ(after.lines.back(), "0 at zone 1 2 3 4  !ERROR: Missing ID");
  EXPECT_EQ(after.lines.size(), before.lines.size() + 2);
  // The two faulty entries add two lines but leave the total as it was, so here the total is
  // smaller than the number of lines shown.
  EXPECT_EQ(after.total, before.total);
}

TEST_F(CheatListsTest, WithoutATriggerListThereIsNone) {
  // Dropping the whole list is a different case from an empty one: the command prints "None" in
  // place of the heading and total.
  game().triggers.reset();
  EXPECT_EQ(Console("key L\nkey T\n"), (Lines{"> LIST TRIGGERS", "None", "CMD:"}));
}

TEST_F(CheatListsTest, TheVariablesShowTheRunningTimers) {
  const Lines plain = Console("key V\nkey A\n");
  const auto starts = [](const Lines& lines, const std::string& head) {
    int found = 0;
    // rfind with position 0 matches at the start of a line alone, so a "Poison: timer=" line does
    // not count as a "timer=" line. Each match adds 1.
    for (const std::string& line : lines) found += line.rfind(head, 0) == 0;
    return found;
  };
  EXPECT_EQ(starts(plain, "timer="), 0);
  EXPECT_EQ(starts(plain, "Poison:"), 0);
  EXPECT_TRUE(Has(plain, "Exit: None"));
  EXPECT_TRUE(Has(plain, "ETable: 0  EGroup: 0"));
  hero().poisoned = 1;
  hero().poisonTimer = 4;
  game().lightTimer = 3;
  game().lightRate = 5;
  game().PushExitPoint(2, 3, 7);
  const Lines marked = Console("key V\nkey A\n");
  // The head stops after the rate, which leaves the values behind it open.
  EXPECT_EQ(starts(marked, "timer=3, rate=5, "), 1);
  EXPECT_EQ(starts(marked, "Poison: timer=4, "), 1);
  EXPECT_TRUE(Has(marked, "Exit: 2 3 7"));
}

TEST_F(CheatListsTest, TheExtraTurnsAreTheFreeTurnsOfNegatedTime) {
  game().extraTurns = 4;
  // Given a number of its own, so that a line showing this counter in place of extraTurns would
  // read 2 and fail.
  game().fastTurns = 2;
  game().delayTurns = 3;
  EXPECT_TRUE(Has(Console("key V\nkey A\n"), "Extra turns: 4  Delay turns: 3"));
}

TEST_F(CheatListsTest, TheHerosNameChangesOnlyForAnAnswer) {
  // Copied into a string, since the rename changes the text that Get() points to.
  const std::string name = hero().def->name.Get();
  // An empty answer ends the command without "Done" and without an error.
  EXPECT_EQ(Console("key N\nkey ENTER\n"), (Lines{"> NAME CHANGE", "Name?", "CMD:"}));
  EXPECT_EQ(hero().def->name.Get(), name);
  EXPECT_EQ(Console("key N\ntext Bram\nkey ENTER\n"),
            (Lines{"> NAME CHANGE", "Name? Bram", "Done", "CMD:"}));
  EXPECT_STREQ(hero().def->name.Get(), "Bram");
}

TEST_F(CheatListsTest, TheWeightIsCountedAgain) {
  CPCRecord& pc = *game().activeChar;
  const uint32_t counted = uint32_t(pc.inventory->GetWeight());
  // Makes the stored weight wrong by 777, so that the old and the new figure in the output differ.
  pc.weight = counted + 777;
  EXPECT_EQ(Console("key R\nkey N\n"),
            (Lines{"> RECALCULATE ENCUMBRANCE", "Current weight: " + std::to_string(counted + 777),
                   "New weight: " + std::to_string(counted), "CMD:"}));
  EXPECT_EQ(pc.weight, counted);
}

TEST_F(CheatListsTest, SavesMoraleAndTheSpellCacheAreSetAside) {
  Console("key I\nkey S\n");
  EXPECT_EQ(hero().def->refSave, 1000);
  EXPECT_EQ(hero().def->fortSave, 1000);
  EXPECT_EQ(hero().def->willSave, 1000);
  game().activeChar->moraleTotal = 9;
  EXPECT_EQ(Console("key M\nkey O\n"), (Lines{"> MORALE, CLEAR", "CMD:"}));
  EXPECT_EQ(game().activeChar->moraleTotal, 0);
  ASSERT_NE(game().complexSpells, nullptr);
  game().complexSpells->cachedScriptId = 7;
  Console("key E\nkey C\n");
  // The id and the script go together: an id left behind would name a script that is no longer
  // held.
  EXPECT_EQ(game().complexSpells->cachedScriptId, 0);
  EXPECT_EQ(game().complexSpells->cachedScript, nullptr);
}

// The form prints on the full screen; the console's ending goes to the main display, after the
// prompt already there.
TEST_F(CheatListsTest, TheCreationFormRemakesTheHero) {
  const auto ended = [this] {
    const Lines main = MainLines(*ui);
    for (const std::string& line : main) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    // The prompt is compared with the end of the line because another prompt may stand before it.
    // The length is tested first, as size() - 4 would wrap round on a shorter line.
    return !main.empty() && main.back().size() >= 4 &&
           main.back().compare(main.back().size() - 4, 4, "CMD:") == 0;
  };
  // Read again after the form has run, so the test relies on the hero being remade in the same
  // record.
  CPCRecord& pc = *game().activeChar;
  const std::string name = hero().def->name.Get();
  // Escape erases the empty line; Return cancels.
  Console("key 6\nkey ESC\nkey ENTER\n");
  // Cancelling at the first question must leave the hero untouched.
  EXPECT_EQ(hero().def->name.Get(), name);
  EXPECT_TRUE(ended());
  // 24 of the demo's points, gender F, race 2, class 2.
  Console(
      "key 6\ntext 6\nkey ENTER\ntext 5\nkey ENTER\ntext 4\nkey ENTER\n"
      "text 3\nkey ENTER\ntext 3\nkey ENTER\ntext 3\nkey ENTER\n"
      "key F\ntext 2\nkey ENTER\ntext 2\nkey ENTER\ntext Ayla\nkey ENTER\nkey Y\n");
  EXPECT_TRUE(ended());
  EXPECT_STREQ(hero().def->name.Get(), "Ayla");
  // The race and class are read from the hero's record, the name from the creature definition, so
  // the form has to fill in both.
  EXPECT_EQ(pc.raceID, 2);
  EXPECT_EQ(pc.classID, 2);
  // The derived values follow the choices.
  EXPECT_GT(pc.maxWeight, 0u);
  EXPECT_GT(hero().def->maxHP, 0);
}

}  // namespace
