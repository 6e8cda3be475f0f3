// Triggers in play on a small trigger list: when a position or zone trigger fires and what its
// run leaves behind, the object on the party's cell, and the effect terrain under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TurnGame.h"
#include "data/maps/MapGameData.h"
#include "data/zoom/EncTable.h"
#include "framework/Debug.h"
#include "framework/TextDisplay.h"
#include "script/CommandNames.h"
#include "script/RunScript.h"
#include "script/ScriptEngine.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// The command handlers below are plain functions that capture nothing, so they reach the game
// through this pointer. The fixture sets it for the length of one test.
CGame* g_game = nullptr;

// The executor commands that these scripts use, run on the game under test.
int CheckTriggersHere(CScriptHost&, CScriptEngine&, CScriptLine&) {
  // Runs while a script is going on, so the check is nested inside the check that started the
  // script.
  g_game->CheckTriggersAt(g_game->activeChar->creature);
  return 1;
}

int SelectTarget(CScriptHost&, CScriptEngine&, CScriptLine&) {
  // The script itself goes on; the flag takes effect after its run, when the cell's triggers are
  // checked once more.
  g_game->scriptTargetSet = 1;
  return 1;
}

// One trigger on the hero's cell with the flag lines, saying "fired", its script ending with
// the extra lines.
std::string OneTrigger(const std::string& flags, const std::string& extra = "") {
  // The flag lines stand before SCRIPT, as part of the trigger. Of the two END lines the first
  // closes the script and the second the list. The 4 leaves room for the extra lines: callers pass
  // none, one or two besides the message.
  return "LIST: 1\nT: 1\nP: 10 10\n" + flags + "\nSCRIPT: 4\n10 Message \"fired\"\n" + extra +
         "END\nEND\n";
}

// Puts the two handlers into the game's own command table. Each test gets a fresh game, so a test
// may replace a handler without touching the others.
class TriggersTest : public ::testing::Test, public TurnGame {
 protected:
  TriggersTest() {
    g_game = &game;
    game.commands.Set(scmd::kCheckTriggers, CheckTriggersHere);
    game.commands.Set(scmd::kSelectTarget, SelectTarget);
  }
  // Runs before the TurnGame base is torn down, so the pointer does not outlive the game it names.
  ~TriggersTest() override { g_game = nullptr; }

  // The result of the lookup is dereferenced unchecked, so the id must be in the loaded list.
  CTrigger& Trigger(uint16_t id) { return *game.triggers->GetByID(id); }
};

TEST_F(TriggersTest, WhenATriggerFires) {
  const struct {
    const char* what;
    std::string list;
    std::function<void(CGame&)> state;
    int fired;  // of two checks
    // Whether the done flag is set after both checks. A completed run sets it even without ONCE,
    // which then fires again all the same; ONCE is what makes the flag hold the trigger back. With
    // BREAK INC the flag stays clear, so even a ONCE trigger fires twice.
    bool done;
  } cases[] = {
      {"ONCE fires once", OneTrigger("ONCE"), [](CGame&) {}, 1, true},
      {"without ONCE it fires at every check", OneTrigger(""), [](CGame&) {}, 2, true},
      {"a script ending incomplete leaves it not done", OneTrigger("ONCE", "20 BREAK INC\n"),
       [](CGame&) {}, 2, false},
      {"MOVEONLY after a pass", OneTrigger("MOVEONLY"), [](CGame& g) { g.lastMoveKind = 0; }, 0,
       false},
      {"MOVEONLY after a step", OneTrigger("MOVEONLY"), [](CGame& g) { g.lastMoveKind = 2; }, 2,
       true},
      {"NODARK while dark", OneTrigger("NODARK"), [](CGame& g) { g.dark = 1; }, 0, false},
      {"NOINCAP while delayed", OneTrigger("NOINCAP"), [](CGame& g) { g.delayTurns = 1; }, 0,
       false},
      {"NOINCAP while asleep", OneTrigger("NOINCAP"),
       [](CGame& g) { g.activeChar->creature->asleep = kSleep; }, 0, false},
      {"after a load", OneTrigger(""),
       [](CGame& g) {
         g.arrivalCheck = 1;
         g.arrivalKind = arrival::LOADED;
       },
       0, false},
      {"IMMEDIATE after a load", OneTrigger("IMMEDIATE"),
       [](CGame& g) {
         g.arrivalCheck = 1;
         g.arrivalKind = arrival::LOADED;
       },
       2, true},
      {"after a map change", OneTrigger(""),
       [](CGame& g) {
         g.arrivalCheck = 1;
         g.arrivalKind = arrival::MAPCHANGE;
       },
       2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoadTriggers(c.list);
    // One game serves all the cases, so what an earlier case changed is put back before this one
    // sets its own state. A last move of kind 1 is the plain starting point; the MOVEONLY cases
    // replace it with 0 or 2.
    game.lastMoveKind = 1;
    game.dark = game.delayTurns = game.arrivalCheck = game.arrivalKind = 0;
    hero().asleep = 0;
    c.state(game);
    // The captured text grows over all the cases, so the firings of this one are counted as a
    // difference.
    const int before = Count("fired");
    // The check returns 1 whether or not something fired, so the result alone cannot tell the
    // cases apart.
    EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
    EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
    EXPECT_EQ(Count("fired") - before, c.fired);
    EXPECT_EQ((Trigger(1).flags & kTriggerDone) != 0, c.done);
    // A running flag left behind would make later checks take the trigger for one still in
    // progress.
    EXPECT_EQ(Trigger(1).flags & kTriggerRunning, 0);
    ASSERT_NE(Trigger(1).script, nullptr);  // back with its trigger
  }
}

TEST_F(TriggersTest, ItsScriptRunsAsATriggerWithItsSettingsAndTheyArePutBack) {
  // REDRAW: 0 should show up during the run as scriptAutoRedraw 0, and SFLAG: 7 as scriptParam 7.
  LoadTriggers(OneTrigger("REDRAW: 0\nSFLAG: 7", "20 CheckTriggers\n"));
  // Set to the opposite of what the script should see, so that both the change for the run and the
  // return to the old value can be noticed.
  mainText.SetAutoPause(1);
  game.TEXTPAUSE = 1;
  struct Seen {
    int autoPause, autoRedraw, type, param, running;
  };
  // Static, so that the lambda below can fill it without a capture, which its use as a command
  // handler rules out.
  static std::vector<Seen> seen;
  // Takes the place of the fixture's handler: it notes the settings in the middle of the run and
  // starts no further check.
  game.commands.Set(scmd::kCheckTriggers, [](CScriptHost&, CScriptEngine&, CScriptLine&) {
    seen.push_back({g_game->mainText->GetAutoPause(), g_game->scriptAutoRedraw, g_game->scriptType,
                    g_game->scriptParam, g_game->triggers->GetByID(1)->flags & kTriggerRunning});
    return 1;
  });
  // Goes straight to trigger 1 by its id, without looking up the hero's cell.
  EXPECT_EQ(game.CheckPosTriggers(&hero(), 1), 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].autoPause, 0);
  EXPECT_EQ(seen[0].autoRedraw, 0);
  EXPECT_EQ(seen[0].type, stype::TRIGGER);
  EXPECT_EQ(seen[0].param, 7);
  EXPECT_EQ(seen[0].running, kTriggerRunning);
  EXPECT_EQ(mainText.GetAutoPause(), 1);
  // The test did not set this one: 1 is the value the game has outside a script, as NONE and 0 are
  // for the type and the parameter.
  EXPECT_EQ(game.scriptAutoRedraw, 1);
  EXPECT_EQ(game.scriptType, stype::NONE);
  EXPECT_EQ(game.scriptParam, 0);
}

TEST_F(TriggersTest, AScriptThatChecksItsOwnCellAgainDoesNotReenterItsTrigger) {
  LoadTriggers(OneTrigger("", "20 CheckTriggers\n30 Message \"out\"\n"));
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"fired", "out"}));
}

TEST_F(TriggersTest, ZonesFireAfterTheCellsTriggerInZoneListOrder) {
  // The ids are out of order on purpose: the zones are listed as 3, 4, 2 and fire in that order,
  // not by id. Zone 3 is just the hero's cell 10 10, and zone 4 misses it because its bound of 9
  // stops short of 10. The cell's own trigger comes last in the list and still fires first.
  LoadTriggers(
      "LIST: 4\nZLIST: 3\n"
      "T: 3\nZONE: 10 10 10 10\nSCRIPT: 1\n10 Message \"zone three\"\nEND\n"
      "T: 4\nZONE: 0 0 9 20\nSCRIPT: 1\n10 Message \"zone elsewhere\"\nEND\n"
      "T: 2\nZONE: ALL\nSCRIPT: 1\n10 Message \"zone two\"\nEND\n"
      "T: 1\nP: 10 10\nSCRIPT: 1\n10 Message \"cell\"\nEND\n"
      "END\n");
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"cell", "zone three", "zone two"}));
}

TEST_F(TriggersTest, RemoveClearsTheCellAndLowersTheEncounterCount) {
  game.encTable = std::make_unique<CEncTable>();
  game.encTable->Init(1, 0, 5);
  // A count of 2 rather than 1, so that lowering it by one can be told from clearing it.
  game.encTable->SetEncCount(2);
  LoadTriggers(OneTrigger("REMOVE"));
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
  // A trigger id of 0 on a cell means that it has no trigger.
  EXPECT_EQ(game.qmap->GetTriggerID(kStart, kStart), 0);
  EXPECT_EQ(game.encTable->GetEncCount(), 1);
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);  // nothing left on the cell
  EXPECT_EQ(Count("fired"), 1);

  // An incomplete run keeps the cell, as the debug lines say.
  LoadTriggers(OneTrigger("REMOVE", "20 BREAK INC\n"));
  // The switch is a toggle on state outside the fixture, so it is flipped back right after the
  // check; otherwise the later tests would print debug lines too.
  ToggleDBG();
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
  ToggleDBG();
  // The cell still names trigger 1, and the count stays at the 1 left by the first half.
  EXPECT_EQ(game.qmap->GetTriggerID(kStart, kStart), 1);
  EXPECT_EQ(game.encTable->GetEncCount(), 1);
  const Lines lines = cap.Lines();
  // The capture holds the output of both halves, so just the last two lines are compared.
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()),
            (Lines{"DBG (CheckPosTriggers): Script done flag not set due to state INCOMPLETE",
                   "DBG (CheckPosTriggers): Script remove not done due to state INCOMPLETE"}));
}

TEST_F(TriggersTest, AMissingScriptOrTriggerIsReported) {
  // No SCRIPT section, so the trigger exists and its script is null.
  LoadTriggers("LIST: 1\nT: 1\nP: 10 10\nEND\n");
  // A trigger without a script is an error and gives 0. An id that is not in the list, or no list
  // at all, gives 2, as the next two calls show.
  EXPECT_EQ(game.CheckPosTriggers(&hero(), 1), 0);
  EXPECT_EQ(cap.Lines(),
            Lines{"ERROR (CheckPosTriggers): Script does not exist (incorrectly deleted after a "
                  "load?)"});
  EXPECT_EQ(game.CheckPosTriggers(&hero(), 9), 2);
  game.triggers.reset();
  EXPECT_EQ(game.CheckPosTriggers(&hero(), 1), 2);
  // Without a trigger list the check of a cell gives 0, where the call with a trigger id gave 2.
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 0);
}

// The fault: a trigger without ONCE whose script sets a target each time fired again and again,
// one stack frame deeper each time.
TEST_F(TriggersTest, TheChainOfRechecksAfterATargetIsCutAtTheNestingLimit) {
  LoadTriggers(OneTrigger("", "20 SelectTarget\n"));
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
  // The first run plus one for each nested re-check up to the limit. With the 8 that the message
  // names, that makes 9 firings; the next re-check is refused and reported once, and the chain
  // unwinds.
  EXPECT_EQ(Count("fired"), 1 + kMaxScriptDepth);
  EXPECT_EQ(Count("ERROR (CheckPosTriggers): Too many trigger re-checks nested (8)"), 1);
  // The depth counter must come back to zero, or later checks would start with part of the limit
  // used up.
  EXPECT_EQ(game.triggerRechecks, 0);

  // A target set once brings one re-check.
  LoadTriggers(OneTrigger("ONCE", "20 SelectTarget\n"));
  EXPECT_EQ(game.CheckTriggersAt(&hero()), 1);
  // One more than the total so far. The first run marks the ONCE trigger done, so the re-check
  // that follows it finds nothing to fire and the chain ends by itself.
  EXPECT_EQ(Count("fired"), 2 + kMaxScriptDepth);
}

// ---- the object on the party's cell

TEST_F(TriggersTest, AMarkedCreatureOnThePartysCellRunsItsTriggerScript) {
  // The number in the file name is what triggerScript refers to, here 5.
  dir.Write("DATA1/script5.dat", "SCRIPT: 1\n10 Message \"The wisp flickers.\"\n");
  // The script number sits on the definition. It is set before the wisp is created, so that the
  // new creature is marked.
  game.creatureDefs->Get(kWisp)->triggerScript = 5;
  Creature(1, kWisp, kStart, kStart);
  Creature(2, kRat, kStart + 1, kStart);  // unmarked
  game.CheckObjectTriggers(&hero());
  EXPECT_EQ(cap.Lines(), Lines{"The wisp flickers."});

  // The creature on the map is still marked, but its definition no longer names a script. The next
  // check therefore fails and reports it, while the rat's cell after it adds nothing.
  game.creatureDefs->Get(kWisp)->triggerScript = 0;
  game.CheckObjectTriggers(&hero());
  hero().x = kStart + 1;
  game.CheckObjectTriggers(&hero());
  // On arrival by a map change the objects wait.
  hero().x = kStart;
  // The hero stands on the wisp again, so an ordinary check would report the failure a second
  // time. The single error line at the end shows that this check passed the creature over.
  game.arrivalCheck = 1;
  game.arrivalKind = arrival::MAPCHANGE;
  game.CheckObjectTriggers(&hero());
  EXPECT_EQ(cap.Lines(), (Lines{"The wisp flickers.", "ERROR: Creature trigger failure"}));
}

TEST_F(TriggersTest, AMarkedLocationOnThePartysCellIsUsedUnlessThePartyWaitsOrDeclines) {
  // A signpost whose reading shows the use.
  CLocationObj* post = Put(game.locations, 1, kDoor, kStart, kStart);
  ASSERT_EQ(game.PushLocationToMap(post), 0);  // unbound: shown only once bound
  ASSERT_EQ(post->Bind(1, game.locationDefs->Get(kDoor)), 1);
  ASSERT_EQ(game.PushLocationToMap(post), 1);
  // The name appears in the question and the message is what a use prints, so the output tells
  // both steps apart.
  post->name.Replace("Signpost");
  post->message.Replace("North: the old mine.");
  const struct {
    const char* what;
    // VERIFYNM asks just when lastMoveKind is 0: the same flag after a step of kind 1 uses the
    // signpost without a question. Standing there without the flag does not ask either. Delay
    // turns stop the use altogether.
    uint8_t lastMoveKind, verify, delayTurns;
    const char* keys;
    Lines printed;
  } cases[] = {
      {"stepped onto", 1, kLinkVerifyNM, 0, "", {"North: the old mine."}},
      {"stood on", 0, 0, 0, "", {"North: the old mine."}},
      {"stood on with VERIFYNM, yes",
       0,
       kLinkVerifyNM,
       0,
       "key Y\n",
       {"Do you wish to use this location (Signpost)? YES", "North: the old mine."}},
      {"stood on with VERIFYNM, no",
       0,
       kLinkVerifyNM,
       0,
       "key N\n",
       {"Do you wish to use this location (Signpost)? NO"}},
      {"while held back", 1, 0, 2, "", {}},
  };
  // How many captured lines earlier calls have already returned, so that each case is compared
  // with its own output alone.
  size_t seen = 0;
  // What the check printed.
  auto printed = [&] {
    const Lines lines = cap.Lines();
    const Lines fresh(lines.begin() + long(seen), lines.end());
    seen = lines.size();
    return fresh;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game.lastMoveKind = c.lastMoveKind;
    post->linkFlags = c.verify;
    game.delayTurns = c.delayTurns;
    // A case without keys expects no question, so nothing is queued that a later case could pick
    // up.
    if (*c.keys) Keys(c.keys);
    game.CheckObjectTriggers(&hero());
    EXPECT_EQ(printed(), c.printed);
  }
  // A use that fails is reported.
  game.delayTurns = 0;
  // Without a message to show, the use goes on to the link, whose map value is 0 here. The failure
  // is then reported twice, by the use itself and by the check that started it.
  post->message.Replace(nullptr);
  game.CheckObjectTriggers(&hero());
  EXPECT_EQ(printed(), (Lines{"ERROR (Use Location): Illegal link map value 0",
                              "ERROR: Location trigger failure"}));
  game.RemoveCellObject(kStart, kStart, kObjectLocation, 1);
  // With the location gone there is nothing under the party to run, and the result is 0.
  EXPECT_EQ(game.RunLocationTrigger(), 0);
}

// ---- effect terrain

TEST_F(TriggersTest, EffectTerrainActsUnlessALocationCoversIt) {
  // The power belongs to its effect, so this pointer must not be used once the effect is deleted
  // further down.
  CPowerDef* stones = game.GetEffectPower(kWallEffect);
  stones->name.Replace("Sharp stones");
  // No dice are set, so the bonus alone makes the damage: exactly 1, with no roll to force.
  stones->diceBonus = 1;
  hero().y = kStart - 2;  // the wall
  game.CheckBMapTriggers(&hero());
  EXPECT_EQ(cap.Lines(), Lines{"Sharp stones causes 1 damage!"});
  EXPECT_EQ(hero().hp, kHeroHP - 1);
  // An effect that fails is reported.
  delete game.effects->Get(kWallEffect);
  // The slot is cleared right after the delete, so that the table does not keep a pointer to freed
  // memory.
  game.effects->Set(kWallEffect, nullptr);
  game.CheckBMapTriggers(&hero());
  EXPECT_EQ(cap.Lines(),
            (Lines{"Sharp stones causes 1 damage!", "ERROR (DoTerrainEffect): No effect defined",
                   "ERROR (CheckBMapTriggers): Effect 7 failed"}));

  // The effect is still missing from here on, so a check that tried to apply it would add two more
  // error lines. That makes it visible whether the covered cell and the loaded game really skip
  // it.
  game.locationDefs->Get(kDoor)->locationFlags = kLocationNoBaseTile;
  CLocationObj* door = Put(game.locations, 1, kDoor, kStart, kStart - 2);
  ASSERT_EQ(door->Bind(1, game.locationDefs->Get(kDoor)), 1);
  ASSERT_EQ(game.PushLocationToMap(door), 1);
  game.CheckBMapTriggers(&hero());
  // A loaded game: the effect acted before the save.
  game.RemoveCellObject(kStart, kStart - 2, kObjectLocation, 1);
  game.arrivalCheck = 1;
  game.arrivalKind = arrival::LOADED;
  game.CheckBMapTriggers(&hero());
  // Still the three lines from before, so neither of the last two checks reached the effect.
  EXPECT_EQ(cap.Lines().size(), 3u);
}

TEST_F(TriggersTest, LeavingEffectTerrainClearsItsCountersOnce) {
  // The hero stands on plain ground while the game still remembers the wall's effect, which is the
  // state just after stepping off it. Each of the seven fields gets a value other than zero, so
  // that one left uncleared stands out.
  game.terrainEffect = kWallEffect;
  game.terrainPoints = 3;
  game.terrainRatePoints = 4;
  game.terrainTurnRate = 2;
  game.terrainBaseRate = game.terrainRate = 6;
  game.terrainPRate = 5;
  game.CheckBMapTriggers(&hero());
  for (int value : {int(game.terrainEffect), int(game.terrainPoints), int(game.terrainRatePoints),
                    int(game.terrainTurnRate), int(game.terrainBaseRate), int(game.terrainRate),
                    int(game.terrainPRate)})
    EXPECT_EQ(value, 0);

  // Plain terrain afterwards changes nothing.
  game.terrainPoints = game.terrainRatePoints = 9;
  game.CheckBMapTriggers(&hero());
  EXPECT_EQ(game.terrainPoints, 9);
  EXPECT_EQ(game.terrainRatePoints, 9);

  // Without a terrain rate the rate counter stays.
  game.terrainEffect = kWallEffect;
  game.CheckBMapTriggers(&hero());
  EXPECT_EQ(game.terrainPoints, 0);
  EXPECT_EQ(game.terrainRatePoints, 9);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(TriggersTest, ANegativePositionIsReported) {
  game.terrainEffect = kWallEffect;
  hero().x = -1;
  game.CheckBMapTriggers(&hero());
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (CheckBMapTriggers): Invalid position less than 0"});
  // The bad position is caught before the step that leaves an effect, so the remembered effect is
  // untouched.
  EXPECT_EQ(game.terrainEffect, kWallEffect);
}

}  // namespace
