// The magic and time commands on the demo's village: simple spell items in a copy of the demo
// without complex spells, the demo's own complex spells cast by a hedgewitch, NEGATE, REST and
// YELL; what each prints, what it costs and whether the world took its turn.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "TestSupport.h"
#include "data/maps/MapGameData.h"
#include "display/MDisplay.h"
#include "display/Tile.h"
#include "display/TileSet.h"
#include "framework/TextDisplay.h"
#include "shell/commands/MagicCommands.h"
#include "shell/commands/MoveCommands.h"

namespace {

using Lines = std::vector<std::string>;

// Items 13 to 18 of tests/fixtures/spells/items.dat.
// Numbered well above the demo's own items, which grow with the demo.
constexpr uint16_t kGlowstone = 41, kRisingWord = 42, kThornbolt = 43, kDeathwhisper = 44,
                   kUnmaking = 45, kHourglass = 46;
// A creature the demo already defines; only the item numbers above come from the fixture file.
constexpr uint16_t kMarshRat = 1;

// Base of the two spell fixtures and used directly by the REST and YELL tests. The expectations
// read TurnsTaken as the turns since it was last asked, so a test that skips a reading carries
// those turns into the next one.
class MagicTest : public CommandGameTest {
 protected:
  // What the main display shows of the command, its questions answered by the key script.
  Lines Run(int (*command)(CGame&), const std::string& keys = "", int result = 1) {
    // Clearing first keeps earlier commands out of the result, so index 0 is the first line this
    // command prints.
    ui->mainText->Clear();
    if (!keys.empty()) Keys(keys);
    // A non-fatal check, because the function returns a value and the caller still wants the
    // printed lines when the result is wrong.
    EXPECT_EQ(command(game()), result);
    return MainLines(*ui);
  }
  CPCRecord& Hero() { return *game().activeChar; }
  int32_t Held(uint16_t id) { return Hero().inventory->GetItemCount(id); }
};

// The demo without complex spells, its items joined by spell items and an hourglass; the
// village without a border on its north side.
class SimpleSpellsTest : public MagicTest {
 protected:
  // The edits have to be on disk before the game loads its definitions, since the tests look the
  // new items up in the loaded tables.
  void EditScenario() override {
    // With this file gone CastSSpell casts the readied item; with it, as in ComplexSpellsTest, the
    // same command lists the known spells.
    std::filesystem::remove(dir.File("DATA1/cspells.dat"));
    std::string defs = testsupport::ReadFile(dir.File("DATA1/objdefs.dat"));
    const std::string items =
        testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/spells/items.dat");
    const size_t list = defs.find("ILIST: ");
    ASSERT_NE(list, std::string::npos);
    // Length of the header line without its line break. The number starts 7 characters in, after
    // "ILIST: ", so a line "ILIST: 40" has a count of 9 and leaves 2 digits to read.
    const size_t count = defs.find('\n', list) - list;
    // If the demo's items ever reach 41 this stops the setup, as the fixture's numbers would then
    // collide with them.
    ASSERT_LT(std::stoi(defs.substr(list + 7, count - 7)), int(kGlowstone));
    // The header has to cover the highest number in use, not the number of definitions; the
    // numbers between the demo's last item and 41 stay empty.
    defs.replace(list, count, "ILIST: " + std::to_string(kHourglass));
    // One past the line break, so the items go in directly before the END line that closes the
    // list.
    const size_t end = defs.find("\nEND", list) + 1;
    defs.insert(end, items);
    dir.Write("DATA1/objdefs.dat", defs);
    std::string mapset = testsupport::ReadFile(dir.File("DATA1/MAPSET.dat"));
    const std::string sides = "B: N S W ;";
    ASSERT_NE(mapset.find(sides), std::string::npos);
    mapset.replace(mapset.find(sides), sides.size(), "B: S W ;");
    dir.Write("DATA1/MAPSET.dat", mapset);
  }
  // Tops up the inventory and readies the spell directly, without the MAGIC command and the turn
  // it takes. A count of 0 readies only. The assertion leaves just this helper, so the calling
  // test goes on after a failure.
  void Ready(uint16_t id, int32_t count) {
    if (count) {
      ASSERT_EQ(game().GiveInvItem(id, count), 1);
    }
    Hero().readySpell = id;
  }
  // A marsh rat east of the hero with 20 hit points.
  CCreatureObj* RatEast() {
    CCreatureObj* rat = game().CreateApplyCreature(kMarshRat, game().pcX + 1, game().pcY, 0);
    EXPECT_NE(rat, nullptr);
    if (!rat) return nullptr;
    // The maximum belongs to the definition and the current points to the creature. Both are set
    // so that the printed percentage is known: 10 damage leaves 10 of 20, or 50%.
    rat->def->maxHP = 20;
    rat->hp = 20;
    return rat;
  }
};

// The cases share one game and run in order, so what one leaves behind reaches the next. The bolt
// that misses must come before the one whose setup puts a rat on the same cell.
TEST_F(SimpleSpellsTest, EachSpellTypeSaysWhatItDidAndUsesAUnit) {
  struct Case {
    const char* what;
    uint16_t spell;  // 0: none readied
    std::function<void()> setUp;
    std::string keys;
    Lines printed;
    int32_t heldAfter;
    int turns;
  };
  const Case cases[] = {
      {"nothing readied", 0, nullptr, "", {"CAST-None", "CMD:"}, 0, 0},
      {"a light too weak for the darkness",
       kGlowstone,
       [this] {
         game().curMapData->DARK = 2;
         game().SetDarkness(1);
       },
       "",
       {"CAST-Glowstone", "NO EFFECT!"},
       1,
       1},
      {"a way up the map has not",
       kRisingWord,
       nullptr,
       "",
       {"CAST-Rising word", "NO EFFECT!"},
       1,
       1},
      {"a bolt into thin air",
       kThornbolt,
       nullptr,
       "key RIGHT\n",
       {"CAST-Thornbolt-EAST--MISS"},
       1,
       1},
      {"a bolt that halves the rat",
       kThornbolt,
       [this] { RatEast(); },
       "key RIGHT\n",
       {"CAST-Thornbolt-EAST--HIT!!! (HP:50%)"},
       1,
       1},
      {"a cancelled target",
       kThornbolt,
       nullptr,
       "key SPACE\n",
       {"CAST-Thornbolt-NOT HERE!", "CMD:"},
       2,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Brings the stock back to 2 before each cast. The first Thornbolt case gets 2 and ends with
    // 1, the second gets 1 more and ends with 1 again, and the cancelled one is topped up to 2 and
    // keeps both.
    if (c.spell) Ready(c.spell, 2 - Held(c.spell));
    if (c.setUp) c.setUp();
    Lines printed = Run(CastSSpell, c.keys);
    // Cases without a turn are compared whole, including the closing prompt. For the others the
    // size is checked before the cut, because resize would fill a short result up with empty
    // lines.
    if (c.turns) {
      // What the world's turn printed after the spell is not the spell's.
      ASSERT_GE(printed.size(), c.printed.size());
      printed.resize(c.printed.size());
    }
    EXPECT_EQ(printed, c.printed);
    // The first case readies nothing, so there is no item to count.
    if (c.spell) {
      EXPECT_EQ(Held(c.spell), c.heldAfter);
    }
    EXPECT_EQ(TurnsTaken(), c.turns);
  }
  // The darkness is still at the level the Glowstone case asked for: neither that spell nor the
  // later ones changed it.
  EXPECT_EQ(game().dark, 1);
}

// At this verbosity the percentage moves from the HIT line to a line of its own beside the damage.
// The rat survives with 10 of its 20 points, so its pointer can still be read after the cast.
TEST_F(SimpleSpellsTest, ABoltAtGreaterVerbosityTellsTheDamage) {
  game().VERBOSITY = 3;
  Ready(kThornbolt, 1);
  CCreatureObj* rat = RatEast();
  const Lines printed = Run(CastSSpell, "key RIGHT\n");
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], "CAST-Thornbolt-EAST--HIT!!!");
  EXPECT_EQ(printed[1], "Damage: 10  HP:50%");
  EXPECT_EQ(rat->hp, 10);
}

// Damage beyond what 16 bits hold kills instead of wrapping round to high hit points.
TEST_F(SimpleSpellsTest, AHugeBoltKillsRatherThanHealing) {
  // Held in 16 signed bits, 40000 would read as -25536, and taking that from 20 hit points would
  // leave the rat with 25556.
  game().itemDefs->Get(kThornbolt)->spell->diceBonus = 40000;
  Ready(kThornbolt, 1);
  RatEast();
  // Read before the cast, as the creature should be gone afterwards; it serves only to name the
  // slot if the check fails.
  const uint16_t slot = game().GetCreatureAt(game().pcX + 1, game().pcY, false)->id;
  Run(CastSSpell, "key RIGHT\n");
  EXPECT_EQ(game().GetCreatureAt(game().pcX + 1, game().pcY, false), nullptr) << slot;
  // Experience shows that the rat died through the ordinary kill and did not merely vanish from
  // the map.
  EXPECT_GT(Hero().xp, 0);
}

TEST_F(SimpleSpellsTest, AKillSpellRunsTheKillAndItsRewards) {
  Ready(kDeathwhisper, 1);
  RatEast();
  const Lines printed = Run(CastSSpell, "key RIGHT\n");
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], "CAST-Deathwhisper-EAST--HIT!!!");
  EXPECT_EQ(printed[1], "Marsh rat KILLED!");
  EXPECT_EQ(game().GetCreatureAt(game().pcX + 1, game().pcY, false), nullptr);
  EXPECT_EQ(Hero().xp, 15);
  EXPECT_EQ(Held(kDeathwhisper), 0);
  EXPECT_EQ(TurnsTaken(), 1);
}

// For this spell tileOrScript holds the terrain it works on and replaceTile the tile it puts
// there. Both casts use up a unit, so the 2 given are gone at the end although only the second
// changed the map.
TEST_F(SimpleSpellsTest, UnmakingReplacesTheTileOfItsTerrainOnly) {
  const int x = game().pcX + 1, y = game().pcY;
  const uint16_t path = game().GetMapCellTile(x, y);
  // A reference into the loaded definition, so changes made between the casts apply to the next
  // one.
  CItemSpell& spell = *game().itemDefs->Get(kUnmaking)->spell;
  // One more than the terrain of the target cell, so the first cast cannot match it.
  spell.tileOrScript = uint16_t(game().GetTileTerrain(path) + 1);
  Ready(kUnmaking, 2);
  EXPECT_EQ(Run(CastSSpell, "key RIGHT\n")[1], "NO EFFECT!");
  EXPECT_EQ(game().GetMapCellTile(x, y), path);

  spell.tileOrScript = game().GetTileTerrain(path);
  // Picks a tile that differs from the present one, 2 if the path is tile 1 and otherwise 1; with
  // the same tile the check below would pass without any replacement.
  spell.replaceTile = uint16_t(path == 1 ? 2 : 1);
  Run(CastSSpell, "key RIGHT\n");
  EXPECT_EQ(game().GetMapCellTile(x, y), spell.replaceTile);
  EXPECT_EQ(Held(kUnmaking), 0);
  // The view shows the new tile.
  int column = 0, row = 0;
  // The result 1 confirms that the cell lies within the view, without which column and row would
  // name no tile to compare.
  ASSERT_EQ(game().ohDisplay->MapToView(&column, &row, x, y), 1);
  ASSERT_EQ(game().RedrawAll(), 1);
  EXPECT_EQ(game().ohDisplay->GetViewTile(column, row),
            game().ohTileSet->GetByID(spell.replaceTile));
}

// The north side has no border: the cell beyond the edge is no cell of the map, and the spell
// neither reads nor writes there.
TEST_F(SimpleSpellsTest, UnmakingBeyondASideWithoutBorderHasNoEffect) {
  // Puts the hero on the top row, so that a target to the north lies in row -1.
  game().pcX = 6;
  game().pcY = 0;
  Ready(kUnmaking, 1);
  const Lines printed = Run(CastSSpell, "key UP\n");
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], "CAST-Unmaking-NORTH");
  EXPECT_EQ(printed[1], "NO EFFECT!");
  // A cast without effect still costs its unit, at the edge as elsewhere.
  EXPECT_EQ(Held(kUnmaking), 0);
}

// The number typed is the place among the spell definitions, not the item's own number: 2 readies
// item 42. Readying takes a turn even for a spell the hero does not own, while the refused cast
// takes none.
TEST_F(SimpleSpellsTest, MagicReadiesASpellNotOwnedAndCastSaysSo) {
  // The second SPELL definition in id order.
  EXPECT_EQ(Run(MagicCommand, "text 2\nkey ENTER\n").front(), "MAGIC SPELL READY #: 2");
  EXPECT_EQ(Hero().readySpell, kRisingWord);
  EXPECT_EQ(TurnsTaken(), 1);
  EXPECT_EQ(Run(CastSSpell), (Lines{"CAST-Rising word", "NO SPELL!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
  // No spell definition answers to 9. That clears the readied spell instead of keeping the old
  // one, and still costs a turn.
  Run(MagicCommand, "text 9\nkey ENTER\n");
  EXPECT_EQ(Hero().readySpell, 0);
  EXPECT_EQ(TurnsTaken(), 1);
}

// One hourglass covers two turns: the command's own and the one left in extraTurns. The first pass
// spends that one, so only the second pass counts as a turn.
TEST_F(SimpleSpellsTest, NegateGivesFreeTurnsInWhichTheWorldStandsStill) {
  EXPECT_EQ(Run(NegateTimeCommand), (Lines{"NEGATE TIME", "NONE OWNED!", "CMD:"}));
  ASSERT_EQ(game().GiveInvItem(kHourglass, 1), 1);
  EXPECT_EQ(Run(NegateTimeCommand).front(), "NEGATE TIME");
  EXPECT_EQ(MainLines(*ui)[1], "The sand stops running.");
  EXPECT_EQ(Held(kHourglass), 0);
  // The turn of the command and the next pass: no meal is counted.
  EXPECT_EQ(TurnsTaken(), 0);
  EXPECT_EQ(game().extraTurns, 1);
  Run(PassTurn);
  EXPECT_EQ(TurnsTaken(), 0);
  Run(PassTurn);
  EXPECT_EQ(TurnsTaken(), 1);
}

// ---- complex spells: the demo's Hearthglow (4 SP) and Reedbind (9 SP)

class ComplexSpellsTest : public MagicTest {
 protected:
  // The base setup comes first because it provides the game and the hero changed here. Class
  // number and class definition are separate fields and are set together. The 12 points pay for
  // either spell but not for both: after Hearthglow 8 are left and Reedbind needs 9.
  void SetUp() override {
    MagicTest::SetUp();
    // The hero becomes a hedgewitch who knows both spells.
    CPCRecord& pc = Hero();
    pc.classID = 2;
    pc.classDef = game().classes->GetByID(2);
    pc.spells = std::make_unique<CWListEx>();
    pc.spells->Append(1);
    pc.spells->Append(2);
    pc.sp = pc.spMax = 12;
  }
  // Replaces the script file of one spell. Each line passed in must end with a line break, or END
  // would run into it. A script already cached is not affected by the new file.
  void WriteSpellScript(int refId, const std::string& lines) {
    dir.Write("DATA1/script-spell-" + std::to_string(refId) + ".dat",
              "SCRIPT: 4\n" + lines + "END\n");
  }
};

TEST_F(ComplexSpellsTest, ASpellChosenByNumberRunsItsScriptAndCostsItsPoints) {
  const Lines printed = Run(CastSSpell, "text 1\nkey ENTER\n");
  const Lines shown = {
      "CAST:",    "1: Hearthglow (4 SP)", "2: Reedbind (9 SP)",
      "WHICH? 1", "Hearthglow",           "A warm glow, like a hearth fire, spreads through you."};
  ASSERT_GE(printed.size(), shown.size());
  // Only the beginning is compared, since the world's turn may print more after the spell.
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + long(shown.size())), shown);
  EXPECT_EQ(Hero().sp, 8);
  EXPECT_EQ(TurnsTaken(), 1);
}

TEST_F(ComplexSpellsTest, TheSameSpellTwiceLoadsItsScriptOnce) {
  WriteSpellScript(1, "10 Message \"Warmth.\"\n");
  Run(CastSSpell, "text 1\nkey ENTER\n");
  // Gone from the folder, still cached.
  std::filesystem::remove(dir.File("DATA1/script-spell-1.dat"));
  // 8 points left afford Hearthglow alone.
  const Lines printed = Run(CastSSpell, "text 1\nkey ENTER\n");
  // With 8 points the menu has one entry, which puts the message at index 4; with 12 points, as at
  // the end of this test, it has two and the message moves to 5.
  EXPECT_EQ(printed[4], "Warmth.");
  EXPECT_EQ(Hero().sp, 4);

  // A spell whose script is missing leaves the cached one in place.
  std::filesystem::remove(dir.File("DATA1/script-spell-2.dat"));
  // Restores enough points for Reedbind to be listed and chosen by its number.
  Hero().sp = 12;
  const Lines failed = Run(CastSSpell, "text 2\nkey ENTER\n");
  EXPECT_EQ(
      Lines(failed.begin() + 4, failed.end()),
      (Lines{"Reedbind", "ERROR (CastCSpell): Could not load script DATA1\\script-spell-2.dat",
             "Error (CastCSpell): Could not complete spell", "CMD:"}));
  EXPECT_EQ(Hero().sp, 12);
  EXPECT_EQ(game().complexSpells->cachedScriptId, 1);
  EXPECT_EQ(Run(CastSSpell, "text 1\nkey ENTER\n")[5], "Warmth.");
}

// Both endings leave points and turns alone; they differ in that ABORT ends quietly while ERROR
// adds a message.
TEST_F(ComplexSpellsTest, AnAbortedOrFailedScriptCostsNothing) {
  struct Case {
    const char* script;
    Lines tail;
  } cases[] = {
      {"10 BREAK ABORT\n", {"Hearthglow", "CMD:"}},
      {"10 BREAK ERROR\n", {"Hearthglow", "Error (CastCSpell): Could not complete spell", "CMD:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    WriteSpellScript(1, c.script);
    // Both cases write the script of spell 1, so a cached copy would answer for the second one.
    // Script and number are cleared together to keep the cache consistent.
    game().complexSpells->cachedScript.reset();
    game().complexSpells->cachedScriptId = 0;
    const Lines printed = Run(CastSSpell, "text 1\nkey ENTER\n");
    EXPECT_EQ(Lines(printed.begin() + 4, printed.end()), c.tail);
    EXPECT_EQ(Hero().sp, 12);
    EXPECT_EQ(TurnsTaken(), 0);
  }
}

// The typed text matches the start of a name without regard to case. A full stop at its end asks
// for the whole name, so "Hearthglow." matches and "Hearth." does not. Spells the hero cannot pay
// for are left out, which is why "Reed" finds nothing with 5 points.
TEST_F(ComplexSpellsTest, NamesPickTheFirstAffordableMatch) {
  WriteSpellScript(1, "10 Message \"one\"\n");
  WriteSpellScript(2, "10 Message \"two\"\n");
  struct Case {
    const char* typed;
    int sp;
    const char* chosen;  // null: none
  } cases[] = {
      {"reed", 12, "Reedbind"}, {"h", 12, "Hearthglow"}, {"Hearthglow.", 12, "Hearthglow"},
      {"Hearth.", 12, nullptr}, {"Reed", 5, nullptr},    {"7", 12, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set anew for each case, because a successful cast has spent some points.
    Hero().sp = int16_t(c.sp);
    const Lines printed = Run(CastSSpell, std::string("text ") + c.typed + "\nkey ENTER\n");
    const size_t answer = c.sp >= 9 ? 3 : 2;
    ASSERT_GT(printed.size(), answer + 1);
    EXPECT_EQ(printed[answer + 1], c.chosen ? c.chosen : "NONE!");
  }
}

// In casting mode 1 a number names a known spell by its id, listed or not; its cost is checked
// then.
TEST_F(ComplexSpellsTest, TooFewPointsAreRefused) {
  Hero().sp = 4;
  game().castingMode = 1;
  EXPECT_EQ(Run(CastSSpell, "text 2\nkey ENTER\n"),
            (Lines{"CAST:", "1: Hearthglow (4 SP)", "(displayed by ID)", "WHICH? 2", "Reedbind",
                   "NOT ENOUGH SP! (requires 9, have 4)", "CMD:"}));
  EXPECT_EQ(Hero().sp, 4);
  EXPECT_EQ(TurnsTaken(), 0);
  // By list position only what is listed.
  game().castingMode = 0;
  // With 4 points the list has a single entry, so position 2 does not exist and the answer is
  // refused before any cost is checked.
  EXPECT_EQ(Run(CastSSpell, "text 2\nkey ENTER\n")[3], "NONE!");
}

// Here the list itself is absent, not just empty. The command ends before asking anything, so no
// keys are needed.
TEST_F(ComplexSpellsTest, ACharacterWithoutSpellsKnowsNone) {
  Hero().spells.reset();
  EXPECT_EQ(Run(CastSSpell), (Lines{"CAST:", "You do not know any spells!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
}

TEST_F(ComplexSpellsTest, TheCastingModeMenuKeepsTheModeForAnotherAnswer) {
  const Lines menu = {"*** Switch Casting Mode ***", "Current=0",
                      "0: Select by standard list position", "1: Select by spell ID",
                      "(none to exit)"};
  Lines printed = Run(SwitchCastingMode, "text 2\nkey ENTER\n");
  Lines expected = menu;
  expected.insert(expected.end(), {"Which? 2", "None", "CMD:"});
  EXPECT_EQ(printed, expected);
  EXPECT_EQ(game().castingMode, 0);
  Run(SwitchCastingMode, "text 1\nkey ENTER\n");
  EXPECT_EQ(game().castingMode, 1);
  // Five menu lines and the answered question come first, so the confirmation is at index 6.
  EXPECT_EQ(MainLines(*ui)[6], "Cast mode=1");
}

TEST_F(ComplexSpellsTest, ReorderingMovesASpellAndShiftsTheOnesBetween) {
  Hero().spells->Append(1);  // a third entry: 1 2 1
  // The changed cost appears at both entries of the spell, as the listing takes it from the
  // definition.
  game().complexSpells->spells.Get(1)->cost = 1;
  // Moves entry 3 to place 1, then leaves with an empty answer. Taking the last 1 out of 1 2 1 and
  // putting it in front pushes the others back one place, giving 1 1 2.
  Run(ReorderKnownSpellList, "text 3\nkey ENTER\ntext 1\nkey ENTER\nkey ENTER\n");
  const uint16_t* ids = Hero().spells->GetItems();
  EXPECT_EQ((std::vector<uint16_t>{ids[0], ids[1], ids[2]}), (std::vector<uint16_t>{1, 1, 2}));
  const Lines printed = MainLines(*ui);
  EXPECT_EQ(Lines(printed.begin(), printed.begin() + 5),
            (Lines{"1: Hearthglow (1 SP)", "2: Reedbind (9 SP)", "3: Hearthglow (1 SP)",
                   "(<RETURN> to exit)", "Move which? 3"}));
  EXPECT_EQ(printed.back(), "CMD:");

  // Room for spells, none known.
  Hero().spells->Attach(std::make_unique<uint16_t[]>(4), 4, 0);
  // An empty list counts as an error and returns 0, unlike the missing list and the missing
  // definitions below, which return 1.
  EXPECT_EQ(Run(ReorderKnownSpellList, "", 0),
            (Lines{"ERROR (ReorderKnownSpellList): Invalid list size 0", "CMD:"}));
  Hero().spells.reset();
  EXPECT_EQ(Run(ReorderKnownSpellList), (Lines{"No list of known spells", "CMD:"}));
  game().complexSpells.reset();
  // The hero's list is still missing as well, so this message also shows that the definitions are
  // checked first.
  EXPECT_EQ(Run(ReorderKnownSpellList), (Lines{"Complex spells are not defined", "CMD:"}));
}

// ---- REST and YELL

TEST_F(MagicTest, RestOnlyOnAZoomCombatMap) {
  EXPECT_EQ(Run(Rest), (Lines{"REST", "NOT HERE!", "CMD:"}));
  EXPECT_EQ(TurnsTaken(), 0);
  // The flag alone decides whether REST is allowed; the map stays the same.
  game().zoomAttack = 1;
  const Lines printed = Run(Rest);
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[1], "You catch your breath, weapon ready.");
  EXPECT_EQ(TurnsTaken(), 1);
  // The new file takes effect on the next REST although the command has already run once, so its
  // script is not kept from the earlier run.
  dir.Write("DATA1/script-rest.dat", "SCRIPT: 2\n10 BREAK ERROR\nEND\n");
  EXPECT_EQ(Run(Rest), (Lines{"REST", "Error (Rest): Script failed", "CMD:"}));
}

TEST_F(MagicTest, YellRunsTheYellScriptOrGoesUnheard) {
  const Lines printed = Run(YellCommand);
  ASSERT_GE(printed.size(), 2u);
  EXPECT_EQ(printed[0], "YELL WHAT?");
  EXPECT_EQ(printed[1], "Your shout rings off the village walls; nobody answers.");
  EXPECT_EQ(TurnsTaken(), 1);
  // Without a script YELL still succeeds: it shows the typed word and the turn passes, as it does
  // with one.
  std::filesystem::remove(dir.File("DATA1/script-yell.dat"));
  const Lines unheard = Run(YellCommand, "text HELLO\nkey ENTER\n");
  EXPECT_EQ(Lines(unheard.begin(), unheard.begin() + 2), (Lines{"YELL WHAT?", "HELLO"}));
  EXPECT_EQ(TurnsTaken(), 1);
}

}  // namespace
