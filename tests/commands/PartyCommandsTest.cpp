// Party and PartyIterator on a party of four (the hero, Tamsin, Orm and Bryn): the selections,
// tests and actions of one Party line, companions added from files and from the creatures that
// stand for former members, and the loop that makes each usable member active in turn.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ItemFixture.h"
#include "PartyGame.h"
#include "TurnCommandsGame.h"
#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "framework/VPList.h"
#include "world/party/Party.h"

namespace {

using cmdtest::Lines;
using namespace worldtest;

Lines Error(const std::string& message, int line = 0) {
  return {message, "SCRIPT ERROR: Line " + std::to_string(line)};
}

// The name Wren is how the tests recognise that a member came from this text.
constexpr const char* kCompanion =
    "!GENERAL\nBDEF: 7 0\nDEF: 7 0\n!CHARACTER\nNAME: Wren\nHP: 12 12\nMORALE: 0 3 0 0 0\n"
    "!INVENTORY\nINV: 6; 6 6 2\n";

// The fixture shared by the tests. Members are compared by address, because the active character
// is the same object as the record in its party slot.
class PartyCommandsTest : public ::testing::Test, public PartyGame {
 protected:
  // The tile is set to a known value so that the tests of -ADDPC can see it unchanged afterwards.
  // The companion is written to DATA1, where the command looks for a plain file name.
  PartyCommandsTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.uiControl = &control;
    game.pcX = game.pcY = kStart;
    game.pcTile = kHero;
    dir.Write("DATA1/companion.dat", kCompanion);
  }
  // Here expect is the result the script must give: 1 when it runs to its end, 0 when a command
  // stops it. The answers are the player's input, used in order.
  Lines Exec(const std::string& body, int expect = 1,
             const std::vector<std::string>& answers = {}) {
    return cmdtest::ExecScript(*this, body, expect, answers);
  }
  // The lines first, then the tags the tests jump to.
  static std::string Script(const std::string& lines) {
    // A line that doesn't jump falls to tag 2 and prints "next". Tag 10 has no BREAK after it, so
    // a jump there prints "at 10" and then "at 20"; the other tags print one line and stop.
    return lines +
           "2 Message \"next\"\n3 BREAK\n10 Message \"at 10\"\n20 Message \"at 20\"\n21 BREAK\n"
           "30 Message \"at 30\"\n31 BREAK\n50 Message \"at 50\"\n51 BREAK\n";
  }
  // Slot 4 empty, its member gone.
  void FreeLastSlot() {
    // The list holds plain pointers, so the slot is set to null by hand after the delete. Not to
    // be used while slot 4 is active, as activeChar would still hold the deleted record.
    delete &Slot(4);
    game.party->Set(4, nullptr);
  }
  CPCRecord* Active() const { return game.activeChar.get(); }
};

// A jump only chooses where the script goes once the line is done; the options after it still run.
// In "-CHECK 10 -CHECKSPLIT STOP -SPLIT BORDER" the jump to 10 is noted first, and the split still
// happens. STOP, and the jump of -CHECKPCDEAD, end the line early: a dead hero's name is never
// printed.
TEST_F(PartyCommandsTest, OptionChainsSelectTestAndJump) {
  const struct {
    const char* what;
    std::function<void(PartyCommandsTest&)> setUp;
    std::string lines;
    std::vector<std::string> answers;
    Lines printed;
  } cases[] = {
      {"a dead active character jumps and ends",
       [](PartyCommandsTest& t) { t.hero().hp = 0; },
       "1 Party -GETACHAR -CHECKPCDEAD 50 -PNAME\n",
       {},
       {"at 50"}},
      {"a living one goes on to its name",
       nullptr,
       "1 Party -GETACHAR -CHECKPCDEAD 50 -PNAME\n",
       {},
       {"Hero:", "next"}},
      {"a party jumps and goes on, not split it splits",
       nullptr,
       "1 Party -CHECK 10 -CHECKSPLIT STOP -SPLIT BORDER\n",
       {},
       {"at 10", "at 20"}},
      {"a split party stops at STOP",
       [](PartyCommandsTest& t) { t.game.splitSlot = t.game.preSplitSlot = 1; },
       "1 Party -CHECK 10 -CHECKSPLIT STOP -SPLIT BORDER\n",
       {},
       {"at 10", "at 20"}},
      {"a member of the class",
       [](PartyCommandsTest& t) { t.Slot(3).classID = 3; },
       "1 Party -GETCLASSPC 3 -CHECKPC 20\n",
       {},
       {"at 20"}},
      {"no member of the class", nullptr, "1 Party -GETCLASSPC 3 -CHECKPC 20\n", {}, {"next"}},
      {"no member of the class, inverted",
       nullptr,
       "1 Party -GETCLASSPC 3 -CHECKPC !20\n",
       {},
       {"at 20"}},
      {"the main character leads the higher levels",
       [](PartyCommandsTest& t) {
         // The three companions get an ID and level 9 while the hero keeps ID 0 and level 1, so
         // choosing by level would pick someone else and the jump to 20 would not be taken.
         for (int slot = 2; slot <= 4; ++slot) {
           t.Slot(slot).charID = uint16_t(slot);
           t.Slot(slot).level = 9;
         }
       },
       "1 Party -GETPPC -CHECKISACHAR 20\n",
       {},
       {"at 20"}},
      {"0 asks for the slot",
       nullptr,
       "1 Party -SELECT -CHECKISACHAR 30 -CHECKPC 20\n",
       {"key 0", "2"},
       {"", "1: Hero", "2: Tamsin", "3: Orm", "4: Bryn", "Which? 2", "at 20"}},
      {"a slot key", nullptr, "1 Party -SELECT -CHECKPC 20\n", {"key 2"}, {"2", "at 20"}},
      {"B is slot 11, none", nullptr, "1 Party -SELECT -CHECKPC 20\n", {"key B"}, {"11", "next"}},
      {"a keyword's key jumps",
       nullptr,
       "0 AddKeyWords X 30\n1 Party -SELECT -CHECKPC 20\n",
       {"key X"},
       {"at 30"}},
      {"a key no keyword names goes on",
       nullptr,
       "0 AddKeyWords X 30\n1 Party -SELECT -CHECKPC 20\n",
       {"key Z"},
       {"next"}},
      {"five carried together, the dead too",
       [](PartyCommandsTest& t) {
         // Two rations with the hero and three with a dead member make the 5 asked for, so the
         // count must span members and include the dead. The next case has 4, one short, and the
         // inverted tag !30 jumps on that.
         testsupport::Hold(*t.Slot(1).inventory, kRations, 2);
         testsupport::Hold(*t.Slot(3).inventory, kRations, 3);
         t.Figure(3).hp = 0;
       },
       "1 Party -CHECKITEM 6 5 30\n",
       {},
       {"at 30"}},
      {"four carried",
       [](PartyCommandsTest& t) { testsupport::Hold(*t.Slot(2).inventory, kRations, 4); },
       "1 Party -CHECKITEM 6 5 !30\n",
       {},
       {"at 30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PartyCommandsTest& t = *this;
    // Most cases need no preparation and leave setUp empty; calling an empty std::function would
    // throw.
    if (c.setUp) c.setUp(t);
    EXPECT_EQ(Exec(Script(c.lines), 1, c.answers), c.printed);
    // Back as the fixture made them.
    game.splitSlot = game.preSplitSlot = 0;
    // The cases share one game, so whatever a case may have changed is undone. Left in place, the
    // 5 rations of one case would make 9 with the 4 of the next, and its test for too few would
    // fail.
    for (int slot = 1; slot <= 4; ++slot) {
      Figure(slot).hp = kHeroHP;
      Place(slot, kStart, kStart);
      Slot(slot).classID = 0;
      Slot(slot).charID = 0;
      Slot(slot).level = 1;
      Slot(slot).inventory = testsupport::MakeInventory(game.itemDefs.get());
    }
    game.pcX = game.pcY = kStart;
    game.SetActiveChar(&Slot(1));
  }
}

TEST_F(PartyCommandsTest, WithoutAPartyListMostOptionsEnd) {
  // The list is set aside, not freed, and must be put back before the test ends. Meanwhile the
  // member is looked up in the saved list, as game.party is null.
  CVPList* party = std::exchange(game.party, nullptr);
  CCreatureObj* creature = Creature(1, kRat, 3, 3);
  // The flag is what -CHECKSAVESPC tests for. With no party -CHECK !10 jumps as well, so "at 20"
  // alone shows that the later jump won: tag 10 would have printed "at 10" first.
  creature->stateFlags |= kStateSaveSPC;
  EXPECT_EQ(Exec(Script("1 Party -GETPPC -SETACHAR\n")), Lines{"next"});
  EXPECT_EQ(Active(), GetPartyMember(party, 1));
  // The second jump replaces the first.
  EXPECT_EQ(Exec(Script("1 Party -CHECK !10 -CHECKSAVESPC 1 20\n")), Lines{"at 20"});
  game.party = party;
}

TEST_F(PartyCommandsTest, TheSplitFollowsTheBorderDirection) {
  game.borderDir = 1;  // east: the members in a column
  EXPECT_EQ(Exec(Script("1 Party -SPLIT BORDER\n")), Lines{"next"});
  EXPECT_NE(game.splitSlot, 0);
  // Members in a column share one x, so each of the three must still have the starting one.
  for (int slot = 2; slot <= 4; ++slot) EXPECT_EQ(Figure(slot).x, kStart) << slot;
  // The party is still split from the line above when this one runs.
  EXPECT_EQ(Exec(Script("1 Party -SPLIT 0\n"), 0),
            Error("SCRIPT ERROR (Party -SPLIT): Could not split party"));
}

// The steps build on each other: slot 4 is freed, filled from the file, found full, then freed
// again for the refusals. -ADDPC also selects the new member, which is why -CHECKPC jumps after
// it, but it must leave the active character and the party's tile alone.
TEST_F(PartyCommandsTest, AddingMembers) {
  FreeLastSlot();
  const uint16_t tile = game.pcTile;
  EXPECT_EQ(Exec(Script("1 Party -ADDPC companion.dat 7 -CHECKPC 20\n")), Lines{"at 20"});
  EXPECT_STREQ(MemberName(&Slot(4)), "Wren");
  EXPECT_EQ(Slot(4).charID, 7);
  EXPECT_EQ(Active(), &Slot(1));
  EXPECT_EQ(game.pcTile, tile);

  // Full now: the record goes, the script's state INC.
  EXPECT_EQ(Exec(Script("1 Party -ADDPC companion.dat 7 -CHECKPC 20\n2 CheckState INC 30\n")),
            (Lines{"PARTY SYSTEM: Failed to add new character.  If you have reached this "
                   "scenario's party maximum (4), you may be able to remove a character and try "
                   "again.",
                   "at 30"}));

  // Each entry is the file and ID given to -ADDPC. An ID of 0 counts as none, and the message
  // repeats the file name as written.
  const struct {
    const char* word;
    Lines printed;
  } refused[] = {
      {"companion.dat 0", Error("SCRIPT ERROR (Party -ADDPC): An ID is required")},
      {"nobody.dat 7", Error("SCRIPT ERROR (Party -ADDPC): Failed to load nobody.dat")},
      {"..\\save\\Default1\\pc.dat 7",
       Error("SCRIPT ERROR (Party -ADDPC): Failed to load ..\\save\\Default1\\pc.dat")},
      {"/etc/hostname 7", Error("SCRIPT ERROR (Party -ADDPC): Failed to load /etc/hostname")},
      {"C:pc.dat 7", Error("SCRIPT ERROR (Party -ADDPC): Failed to load C:pc.dat")},
  };
  // Files that would load, outside the scenario folder.
  dir.Write("save/Default1/pc.dat", kCompanion);
  // A file whose name really contains "C:" lies in the scenario folder, so the refusal has to come
  // from the form of the name and not from a missing file.
  dir.Write("DATA1/C:pc.dat", kCompanion);
  // Wren has filled the slot again. It has to be empty here, or the party would be full, and the
  // loop checks that each refusal leaves it empty.
  delete &Slot(4);
  game.party->Set(4, nullptr);
  for (const auto& c : refused) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Exec(Script(std::string("1 Party -ADDPC ") + c.word + "\n"), 0), c.printed);
    EXPECT_EQ(GetPartyMember(game.party, 4), nullptr);
    EXPECT_EQ(Active(), &Slot(1));
    EXPECT_EQ(game.pcTile, tile);
  }
  // A subfolder is allowed, and a backslash separates folders: folk\wren.dat is found as
  // folk/wren.dat. So the refusals above are not about the backslash itself.
  dir.Write("DATA1/folk/wren.dat", kCompanion);
  EXPECT_EQ(Exec(Script("1 Party -ADDPC folk\\wren.dat 7\n")), Lines{"next"});
  EXPECT_STREQ(MemberName(GetPartyMember(game.party, 4)), "Wren");
}

TEST_F(PartyCommandsTest, APartyIsMadeOnlyWhereTheScenarioAllowsOne) {
  CVPList* party = std::exchange(game.party, nullptr);
  // With PARTY at 0 and no list yet, -ADDPC would have to create the party first and may not.
  game.PARTY = 0;
  EXPECT_EQ(Exec(Script("1 Party -ADDPC companion.dat 7\n"), 0),
            Error("SCRIPT ERROR (Party -ADDPC): Could not create party"));
  game.party = party;
}

TEST_F(PartyCommandsTest, SavedTakesTheRecordTheCreatureHolds) {
  // No target creature: the script stops, no error line.
  EXPECT_EQ(Exec(Script("1 Party -ADDPC SAVED 7\n"), 0), Lines{});

  CCreatureObj* creature = Creature(1, kRat, 3, 3);
  CCreatureDef& def = *creature->def;
  // Pointer and flag belong together: while the flag is set the definition owns the record. A
  // successful -ADDPC SAVED must clear both, or the party and the definition would each hold the
  // same record as their own.
  def.pcRecord = Member("Tamsin the elder");
  def.defFlags |= kDefOwnsPCRecord;
  game.scriptCreature = creature;
  // Full: the record stays with the definition.
  EXPECT_EQ(Exec(Script("1 Party -ADDPC SAVED 7\n")).size(), 2u);
  ASSERT_NE(def.pcRecord, nullptr);
  EXPECT_TRUE(def.defFlags & kDefOwnsPCRecord);

  FreeLastSlot();
  game.splitSlot = game.preSplitSlot = 1;
  game.pcX = 5;
  game.pcY = 6;
  // Remembered beforehand because the command clears the definition's pointer. The comparison
  // below then shows that the record itself moved into the party, not a copy of it.
  CPCRecord* record = def.pcRecord;
  EXPECT_EQ(Exec(Script("1 Party -ADDPC SAVED 7 -CHECKPC 20\n")), Lines{"at 20"});
  EXPECT_EQ(&Slot(4), record);
  EXPECT_EQ(def.pcRecord, nullptr);
  EXPECT_FALSE(def.defFlags & kDefOwnsPCRecord);
  EXPECT_EQ(Slot(4).charID, 7);
  // The new member stands at the split party's position.
  EXPECT_EQ(std::pair(int(Figure(4).x), int(Figure(4).y)), std::pair(5, 6));
}

TEST_F(PartyCommandsTest, PlacingMembers) {
  // A dead member uses up no pair. With slot 2 dead, "1 2 3 4" puts slot 1 at (1, 2) and slot 3 at
  // (3, 4); nothing is left for slot 4, which stays where it was.
  Figure(2).hp = 0;
  EXPECT_EQ(Exec(Script("1 Party -MOVEBYDEF 5\n5 Def 1 2 3 4\n")), Lines{"next"});
  EXPECT_EQ(std::pair(int(Figure(1).x), int(Figure(1).y)), std::pair(1, 2));
  EXPECT_EQ(std::pair(int(Figure(3).x), int(Figure(3).y)), std::pair(3, 4));
  EXPECT_EQ(Figure(4).x, kStart);
  // Positions are read in pairs, so three numbers leave an x without its y and the line is
  // refused.
  EXPECT_EQ(Exec(Script("1 Party -MOVEBYDEF 5\n5 Def 1 2 3\n"), 0),
            Error("SCRIPT ERROR (Party -MOVEBYDEF): Low or uneven number of args: 3"));
  EXPECT_EQ(Exec(Script("1 Party -MOVEBYDEF 5\n"), 0),
            Error("SCRIPT ERROR (Party -MOVEBYDEF): Invalid DEF tag 5"));

  // The first usable member from slot 2 is Orm.
  Place(1, kStart, kStart);
  // The lines above moved both figures, so they are set two cells apart again. After the swap the
  // party's own position must follow the active character to kStart + 2.
  Place(3, kStart + 2, kStart);
  EXPECT_EQ(Exec(Script("1 Party -GETACHAR -SWAPPOS P2\n")), Lines{"next"});
  EXPECT_EQ(Figure(1).x, kStart + 2);
  EXPECT_EQ(Figure(3).x, kStart);
  EXPECT_EQ(game.pcX, kStart + 2);
}

TEST_F(PartyCommandsTest, DeathAndSplitTurns) {
  const std::string death = "1 Party -GETACHAR -SETUPCHARDEATH -CHARDEATHMESSAGE\n";
  EXPECT_EQ(Exec(Script(death)), Lines{"next"});
  // On a living character both death options do nothing, so the same line can be run for the hero
  // before and after he dies.
  EXPECT_EQ(hero().stateOff, 0);
  hero().hp = 0;
  hero().poisoned = kPoison;
  EXPECT_EQ(Exec(Script(death)), (Lines{"Hero is dead!", "next"}));
  EXPECT_EQ(hero().stateOff, 1);
  EXPECT_EQ(hero().poisoned, 0);
  // The split turns below need the hero usable again.
  hero().hp = kHeroHP;
  hero().stateOff = 0;

  EXPECT_EQ(Exec(Script("1 Party -SPLITENDTURNS\n")), Lines{"next"});
  FreeLastSlot();
  // Tamsin in slot 2 is active, and the turns run until the slot from before the split comes
  // round. From 2 they go to 3 (Orm), pass the empty slot 4, and reach 1 (the hero), where
  // splitSlot ends equal to preSplitSlot.
  game.splitSlot = 2;
  game.preSplitSlot = 1;
  game.SetActiveChar(&Slot(2));
  for (int slot = 1; slot <= 3; ++slot) Place(slot, kStart + slot, kStart);
  // The turn prompt stays open on its line.
  EXPECT_EQ(Exec(Script("1 Party -SPLITENDTURNS\n")),
            (Lines{"TURN: Orm", "CMD: (TURN ENDS)", "TURN: Hero", "CMD: (TURN ENDS)", "next"}));
  EXPECT_EQ(game.splitSlot, 1);

  EXPECT_EQ(Exec(Script("1 Party -SETSPLIT ALWAYS\n")), Lines{"next"});
  EXPECT_EQ(game.curMapData->PARTYSPLIT, 3);
}

TEST_F(PartyCommandsTest, TheTargetBecomesActiveOnlyAsAMember) {
  Exec(Script("1 Party -ACHARTOTARGET\n"));
  // Another member is made active first, so the change back to the hero can only come from the
  // target set by the line before.
  game.SetActiveChar(&Slot(2));
  Exec(Script("1 Party -TARGETTOACHAR\n"));
  EXPECT_EQ(Active(), &Slot(1));

  CItemObj item;
  game.scriptObject.SetMapItem(&item);
  Exec(Script("1 Party -TARGETTOACHAR\n"));
  EXPECT_EQ(Active(), &Slot(1));
  std::unique_ptr<CPCRecord> stray(Member("Stray"));
  game.scriptObject.SetCharacter(stray.get());
  Exec(Script("1 Party -TARGETTOACHAR\n"));
  EXPECT_EQ(Active(), &Slot(1));
  // The script object still refers to the local record, which is destroyed when the test returns,
  // so it is cleared first.
  game.scriptObject.Clear();
}

const std::string kLoop =
    "1 PartyIterator -INIT\n2 PartyIterator -ETAG 10 -PNAME\n3 Message \"body\"\n4 GOTO 2\n"
    "10 Message \"end\"\n";
// One more step of a walk begun by an earlier script. It has no -INIT, so it works only while the
// iterator is still the game's script object.
const std::string kStep = "1 PartyIterator -ETAG 10 -PNAME\n2 BREAK\n10 Message \"end\"\n";
// Begins a walk and leaves it at the first member. The iterator outlives the script, which lets a
// test change the party before it runs kStep.
const std::string kFirstStep = "1 PartyIterator -INIT\n2 PartyIterator -ETAG 10 -PNAME\n3 BREAK\n";

// The step that finds the end makes the first character active again and still runs its remaining
// options. That is why "Hero:" is printed a second time, after Orm and before "end".
TEST_F(PartyCommandsTest, TheIteratorVisitsTheUsableMembers) {
  FreeLastSlot();
  Figure(2).hp = 0;
  // The flag list is remembered by address, to show that after the walk the hero has the same list
  // and not a new one.
  CBList* flags = pc().gameFlags.get();
  EXPECT_EQ(Exec(kLoop), (Lines{"Hero:", "body", "Orm:", "body", "Hero:", "end"}));
  EXPECT_EQ(Active(), &Slot(1));
  EXPECT_EQ(Slot(1).gameFlags.get(), flags);
  EXPECT_TRUE(game.scriptObject.IsEmpty());

  // A split party: only the one active at the start.
  Figure(2).hp = kHeroHP;
  game.splitSlot = game.preSplitSlot = 1;
  EXPECT_EQ(Exec("1 PartyIterator -INIT\n2 PartyIterator -ETAG 10 -PNAME -CHECKSPLIT\n"
                 "3 Message \"body\"\n4 GOTO 2\n10 Message \"end\"\n"),
            (Lines{"Hero:", "body", "end"}));
  game.splitSlot = game.preSplitSlot = 0;

  // No party list: once, for the active character, nothing printed of it.
  CVPList* party = std::exchange(game.party, nullptr);
  EXPECT_EQ(Exec(kLoop), (Lines{"body", "end"}));
  game.party = party;

  // Without an end tag the end is an invalid tag, the active character back first.
  EXPECT_EQ(Exec("1 PartyIterator -INIT\n2 PartyIterator -PNAME\n3 GOTO 2\n", 0),
            (Lines{"Hero:", "Tamsin:", "Orm:", "Hero:", "SCRIPT ERROR (PartyIterator): Invalid tag",
                   "SCRIPT ERROR: Line 1"}));
  // The failing end also has to put the first character back and clear the script object, just as
  // a normal end does.
  EXPECT_EQ(Active(), &Slot(1));
  EXPECT_TRUE(game.scriptObject.IsEmpty());
}

TEST_F(PartyCommandsTest, TheIteratorEndsWellWhenItsMembersAreGone) {
  // Everyone dead in the loop: the active character stays.
  EXPECT_EQ(Exec(kFirstStep), Lines{"Hero:"});
  // The next step finds nobody usable, which has to count as the end of the walk and not as an
  // error.
  for (int slot = 1; slot <= 4; ++slot) Figure(slot).hp = 0;
  EXPECT_EQ(Exec(kStep), Lines{"end"});
  EXPECT_EQ(Active(), &Slot(1));
  for (int slot = 1; slot <= 4; ++slot) Figure(slot).hp = kHeroHP;

  // The saved character removed with the party menu in the loop is not made active at the end:
  // Tamsin, who joined later, stays on the map as a creature of her kind.
  game.SetActiveChar(&Slot(2));
  EXPECT_EQ(Exec(kFirstStep), Lines{"Hero:"});
  // Tamsin, active when the walk began, is made a companion with an ID and a creature kind, so
  // that removing her can leave a creature on the map.
  Slot(2).charID = 7;
  Figure(2).defId = kRat;
  game.curMapData->SAVE = 1;
  game.attackClosest = 1;
  Keys("key O\nkey R\ntext 2\nkey ENTER\nkey Y\n");
  // The menu runs between two steps of the walk, and the iterator has to survive it. Slot 2 is
  // then empty, so the next step goes from the hero to Orm.
  ASSERT_EQ(game.PartyMenu(), 1);
  ASSERT_EQ(GetPartyMember(game.party, 2), nullptr);
  EXPECT_TRUE(cap.HasLine("Done"));
  PrintNewLine();  // the menu leaves its prompt open
  EXPECT_EQ(Exec(kStep), (Lines{"Orm:"}));
  EXPECT_EQ(Exec(kStep), (Lines{"Bryn:"}));
  EXPECT_EQ(Exec(kStep), Lines{"end"});
  // The character to go back to has left the party, so the last one visited, Bryn, stays active.
  EXPECT_EQ(Active(), &Slot(4));
}

TEST_F(PartyCommandsTest, TheIteratorGoesWithWhatReplacesIt) {
  const Lines lost = Error("SCRIPT ERROR (PartyIterator): Could not get iterator object");
  // Another kind set in the body.
  EXPECT_EQ(Exec(kFirstStep), Lines{"Hero:"});
  // The command puts its own object in the place of the iterator, so the next step has nothing to
  // continue and stops with an error.
  EXPECT_EQ(
      Exec("1 InventorySelect -FIELDS X -MENU \"$X\" \"Which? \" 1 -SETARGCOMMAND\n", 1, {"1"}),
      (Lines{"1:", "Which? 1"}));
  EXPECT_EQ(Exec(kStep, 0), lost);

  // A loop left by BREAK, then another game's party loaded.
  EXPECT_EQ(Exec(kFirstStep), Lines{"Hero:"});
  // The old party is freed before the new active character is set, and CreateParty then builds the
  // list around that one. The old walk must not go on with members that are gone.
  FreeGameParty(game);
  game.activeChar.reset(Member("Loaded"));
  ASSERT_EQ(game.CreateParty(), 1);
  EXPECT_EQ(Exec(kStep, 0), lost);
}

}  // namespace
