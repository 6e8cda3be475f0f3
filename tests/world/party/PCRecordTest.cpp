// The active character's attributes and what derives from them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/rules/ClassDef.h"
#include "world/Game.h"

namespace {

// The totals of the figure's definition: AC, AB, DDB, REF, FORT, WILL.
struct Totals {
  // The zero defaults let a table row write {} for no change, or {-2, 0, 0} for a change among the
  // first three totals only. The fields are int so that sums of them fit in braces without
  // narrowing.
  int ac = 0, ab = 0, ddb = 0, ref = 0, fort = 0, will = 0;
  bool operator==(const Totals&) const = default;
};

// GoogleTest finds this operator through the argument's type and prints the six numbers when a
// comparison fails, instead of the raw bytes.
std::ostream& operator<<(std::ostream& out, const Totals& t) {
  return out << "{" << t.ac << " " << t.ab << " " << t.ddb << " " << t.ref << " " << t.fort << " "
             << t.will << "}";
}

// The braces fill Totals by position, so the order here must follow the order of its fields.
Totals Read(const CCreatureDef& d) {
  return {d.ac, d.ab, d.damageBonus, d.refSave, d.fortSave, d.willSave};
}

// Writes all six totals, so passing {} sets them to zero rather than leaving them alone.
void SetTotals(CCreatureDef& d, const Totals& t) {
  d.ac = int16_t(t.ac);
  d.ab = int16_t(t.ab);
  d.damageBonus = int16_t(t.ddb);
  d.refSave = int16_t(t.ref);
  d.fortSave = int16_t(t.fort);
  d.willSave = int16_t(t.will);
}

// The active character with every attribute 10 and its parts and totals set.
struct Hero {
  // The checks in this constructor are EXPECT, because ASSERT returns from its function and cannot
  // be used in a constructor.
  Hero() {
    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(pc().Init(), 1);
    game.CCWEIGHTMULT = 2;
    game.PCATTRIBMOD = 1;
    for (int16_t& a : pc().attrib) a = 10;
    // The tests read 5, 4 and 3 back as the AC, AB and DDB parts. The numbers differ so that a
    // change landing on the wrong part shows.
    const int16_t parts[5] = {5, 4, 1, 6, 3};
    std::copy(parts, parts + 5, pc().bcStats);
    // The totals are larger than the parts, as if other sources had added to them. An adjustment
    // has to move both by the same amount: AC 15 with a part of 5 becomes 13 with a part of 3.
    SetTotals(def(), {15, 6, 4, 2, 3, 4});
    // No recomputed weight can be 7, since the limit is (STR + CON) * 2 * 1000 here. A 7 that is
    // still there proves the field was not written.
    pc().maxWeight = 7;
  }

  // Looks the character up at each call, so it follows a replaced activeChar, but it must not be
  // called once activeChar is reset.
  CPCRecord& pc() { return *game.activeChar; }
  CCreatureDef& def() { return *pc().creature->def; }
  // Aboard a vehicle whose definition gives AC 2.
  void Board() {
    // The vehicle's AC works out as (DEX + INT) / 2 + 2 + 1 in the rows below, the 2 being this
    // value. vehicleAC starts at 0 here, so a result shows that it was computed.
    boat.ac = 2;
    pc().vehicle = std::make_unique<CVehicleObj>();
    pc().vehicle->Bind(1, &boat);
    pc().vehicleAC = 0;
  }

  // Members are destroyed in reverse order: the game goes first, while the vehicle definition
  // bound to its character still exists and the capture is still in place.
  testsupport::PrintCapture cap;
  CVehicleDef boat;
  CGame game;
};

// Each row changes one attribute of a new hero and lists what must follow. The multipliers are
// applied before truncation, so DEX 9 to 11 under 1.5 adds trunc 16.5 - trunc 13.5 = 16 - 13 = 3
// to AB.
TEST(PCRecordTest, AdjustAttribChangesWhatDerivesFromTheAttribute) {
  struct Change {
    int type, change;
    int16_t before;
  };
  struct Rules {
    float abMult, ddbMult;
    bool aboard;
  };
  struct Outcome {
    // A result of 0 does not mean that the attribute was put back: in the STR row with an error it
    // still ends at 9, while the parts, the totals and the weight limit keep their values.
    int result;
    int16_t after;
    uint32_t maxWeight;  // 7: unchanged
    // Ashore the value stays -1, as a new hero has it.
    int16_t vehicleAC;
  };
  struct Case {
    const char* what;
    Change given;
    Rules rules;
    Outcome outcome;
    Totals parts;   // changes of bcStats' AC, AB and DDB parts
    Totals totals;  // changes of the definition's totals
    std::vector<std::string> lines;
  } cases[] = {
      {"STR by 1 under 0.5: trunc 5.5 = trunc 5.0",
       {kAttribSTR, 1, 10},
       {1, 0.5f, false},
       {1, 11, 42000, -1},
       {},
       {},
       {}},
      {"STR by 2 under 0.5",
       {kAttribSTR, 2, 10},
       {1, 0.5f, false},
       {1, 12, 44000, -1},
       {0, 0, 1},
       {0, 0, 1},
       {}},
      {"a fall of STR that raises DDB",
       {kAttribSTR, -1, 10},
       {1, -0.5f, false},
       {0, 9, 7, -1},
       {},
       {},
       {"ERROR (AdjustAttrib STR): Invalid DDB decrease 1"}},
      {"CON 3 by -5 stops at 1",
       {kAttribCON, -5, 3},
       {1, 1, false},
       {1, 1, 22000, -1},
       {-2, 0, 0},
       {-2, 0, 0, 0, -2, 0},
       {}},
      {"DEX 9 by 2 under 1.5",
       {kAttribDEX, 2, 9},
       {1.5f, 1, false},
       {1, 11, 7, -1},
       {0, 3, 0},
       {0, 3, 0, 2, 0, 0},
       {}},
      {"DEX aboard",
       {kAttribDEX, 2, 9},
       {1.5f, 1, true},
       {1, 11, 7, (10 + 11) / 2 + 2 + 1},
       {0, 3, 0},
       {0, 3, 0, 2, 0, 0},
       {}},
      {"a rise of DEX that lowers AB",
       {kAttribDEX, 1, 10},
       {-1, 1, false},
       {0, 11, 7, -1},
       {},
       {},
       {"ERROR (AdjustAttrib DEX): Invalid AB increase -1"}},
      {"INT aboard",
       {kAttribINT, 2, 10},
       {1, 1, true},
       {1, 12, 7, (12 + 10) / 2 + 2 + 1},
       {},
       {},
       {}},
      {"INT ashore", {kAttribINT, 2, 10}, {1, 1, false}, {1, 12, 7, -1}, {}, {}, {}},
      {"WIS", {kAttribWIS, 2, 10}, {1, 1, false}, {1, 12, 7, -1}, {}, {0, 0, 0, 0, 0, 2}, {}},
      {"CHA", {kAttribCHA, -3, 10}, {1, 1, false}, {1, 7, 7, -1}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Hero fresh;
    CGame& g = fresh.game;
    CPCRecord& pc = fresh.pc();
    g.CCABMULT = c.rules.abMult;
    g.CCDDBMULT = c.rules.ddbMult;
    if (c.rules.aboard) fresh.Board();
    // Written directly, so the parts and totals do not follow this step. Only the change made by
    // AdjustAttrib shows in the differences.
    pc.attrib[c.given.type] = c.given.before;
    // Has to be read before the call, as the table holds differences and not final totals.
    const Totals before = Read(fresh.def());
    EXPECT_EQ(g.AdjustAttrib(c.given.type, c.given.change), c.outcome.result);
    EXPECT_EQ(pc.attrib[c.given.type], c.outcome.after);
    // In the CON row 3 - 5 is held at 1, so the effective change is -2 and not -5: the AC part
    // goes from 5 to 3 and FORT from 3 to 1.
    EXPECT_EQ(pc.bcStats[kStatAC], 5 + c.parts.ac);
    EXPECT_EQ(pc.bcStats[kStatAB], 4 + c.parts.ab);
    EXPECT_EQ(pc.bcStats[kStatDDB], 3 + c.parts.ddb);
    const Totals t = c.totals;
    EXPECT_EQ(Read(fresh.def()),
              (Totals{before.ac + t.ac, before.ab + t.ab, before.ddb + t.ddb, before.ref + t.ref,
                      before.fort + t.fort, before.will + t.will}));
    EXPECT_EQ(pc.maxWeight, c.outcome.maxWeight);
    EXPECT_EQ(pc.vehicleAC, c.outcome.vehicleAC);
    // Compares the whole output, so a row with an empty list also demands that nothing was
    // printed.
    EXPECT_EQ(fresh.cap.Lines(), c.lines);
  }
}

TEST(PCRecordTest, AdjustAttribRefusesAnUnknownType) {
  Hero hero;
  CGame& game = hero.game;
  testsupport::PrintCapture& cap = hero.cap;
  // There are six attributes, numbered from 0, so 6 and -1 are the nearest values outside the
  // range.
  EXPECT_EQ(game.AdjustAttrib(6, 1), 0);
  EXPECT_EQ(game.AdjustAttrib(-1, 1), 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{"ERROR (AdjustAttrib): Invalid type 6",
                                                   "ERROR (AdjustAttrib): Invalid type -1"}));
  // Without an active character the call must return 0 instead of reaching for one. The printed
  // lines were compared before this point, so this check covers the result only.
  game.activeChar.reset();
  EXPECT_EQ(game.AdjustAttrib(kAttribSTR, 1), 0);
}

// A level 7 Warden-like class and a race, as classes.dat gives them.
struct Warden : Hero {
  // The Hero constructor has already run, so this one replaces its parts, attributes and totals.
  // With the totals at zero, whatever ResetAttribVals adds is visible as it is.
  Warden() {
    // Going by the sums expected below, the second, third and last numbers belong to AC, AB and
    // DDB: 1, 2 and 1 from the class, and 1, 1 and 2 from the race.
    type.baseStats = {0, 1, 2, 0, 0, 1};
    type.levelStats = {0, 1, 1, 0, 0, 1};
    // A level bonus comes once per interval, rounded down: at level 7 an interval of 3 gives 2 and
    // one of 2 gives 3. An interval of 0 counts every level and gives 7.
    type.acInterval = 3;
    type.abInterval = 2;
    type.ddbInterval = 0;
    const uint16_t base[3] = {1, 3, 0}, perLevel[3] = {1, 1, 1};
    const uint8_t intervals[3] = {3, 2, 4};
    std::copy(base, base + 3, type.baseSaves);
    std::copy(perLevel, perLevel + 3, type.levelSaves);
    std::copy(intervals, intervals + 3, type.saveIntervals);
    auto* race = new CClassDef;
    race->baseStats = {0, 1, 1, 0, 0, 2};
    game.races = std::make_unique<CClassList>();
    EXPECT_EQ(game.races->Init(2, 0), 1);
    EXPECT_EQ(game.races->Add(2, race), 1);

    CPCRecord& p = pc();
    // The class is a member of this struct, so the record only borrows it and must not free it.
    p.classDef = &type;
    p.raceID = 2;
    p.level = 7;
    // In the order STR, DEX, CON, INT, WIS, CHA. All six differ, so a formula that takes the wrong
    // one gives another sum.
    const int16_t attrib[6] = {12, 14, 13, 10, 11, 9};
    std::copy(attrib, attrib + 6, p.attrib);
    const int16_t parts[5] = {0, 0, 1, 6, 0};
    std::copy(parts, parts + 5, p.bcStats);
    SetTotals(def(), {});
    game.CCABMULT = 1.0f;
    game.CCDDBMULT = 0.25f;
    game.CCSAVEMOD = 1;
  }

  // Everything ResetAttribVals may write.
  std::vector<int> State() {
    // Flattened to one list so that two runs can be compared in a single check.
    const CPCRecord& p = pc();
    const Totals t = Read(def());
    return {p.bcStats[0], p.bcStats[1], p.bcStats[2], p.bcStats[3], p.bcStats[4], t.ac,
            t.ab,         t.ddb,        t.ref,        t.fort,       t.will,       int(p.maxWeight),
            p.vehicleAC};
  }

  CClassDef type;
};

class ResetAttribValsTest : public ::testing::Test {
 protected:
  // Must stay ahead of the two references below, which are bound to its members in order of
  // declaration.
  Warden hero;
  CGame& game = hero.game;
  testsupport::PrintCapture& cap = hero.cap;
  CPCRecord& pc() { return hero.pc(); }
  CCreatureDef& def() { return hero.def(); }
};

TEST_F(ResetAttribValsTest, PartsMoveTheTotalsAndSavesAreSetOutright) {
  def().ac = 5;  // an armour bonus from an item
  // Saves are replaced, not moved, so nothing of the 99 may remain: REF becomes 1 + 1 + 14 + 2 =
  // 18. The AC of 5 is kept and grows by the part, 17, to 22.
  def().refSave = 99;
  hero.Board();
  ASSERT_EQ(game.ResetAttribVals(), 1);
  const int ac = 1 + 1 + 13 + 7 / 3;   // race, class, CON, every 3 levels
  const int ab = 14 + 1 + 2 + 7 / 2;   // DEX x 1.0, race, class, every 2
  const int ddb = 12 / 4 + 2 + 1 + 7;  // STR x 0.25, race, class, every level
  const Totals saves = {0,
                        0,
                        0,
                        1 + 1 + 14 + 7 / 3,  // REF: base, CCSAVEMOD, DEX
                        3 + 13 + 1 + 7 / 2,
                        0 + 11 + 1 + 7 / 4};
  EXPECT_EQ(pc().bcStats[kStatAC], ac);
  EXPECT_EQ(pc().bcStats[kStatAB], ab);
  EXPECT_EQ(pc().bcStats[kStatDDB], ddb);
  EXPECT_EQ(pc().bcStats[kStatDiceCount], 1);
  EXPECT_EQ(Read(def()), (Totals{5 + ac, ab, ddb, saves.ref, saves.fort, saves.will}));
  EXPECT_EQ(pc().maxWeight, 2u * (12 + 13) * 1000);
  EXPECT_EQ(pc().vehicleAC, (10 + 14) / 2 + 2 + 1);

  // The second run finds the parts already in place, so their difference is 0. Adding the full
  // parts again would take AC from 22 to 39.
  const std::vector<int> once = hero.State();
  ASSERT_EQ(game.ResetAttribVals(), 1);
  EXPECT_EQ(hero.State(), once);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(ResetAttribValsTest, EachRefusalChangesNothing) {
  struct Case {
    const char* line;
    void (*spoil)(Warden&);
  } cases[] = {
      {"ERROR (ResetAttribVals): Could not get PC class object",
       [](Warden& t) { t.pc().classDef = nullptr; }},
      {"ERROR (ResetAttribVals): Could not get race object 5",
       [](Warden& t) { t.pc().raceID = 5; }},
      {"ERROR (ResetAttribVals): Could not get race object 2",
       [](Warden& t) { t.game.races.reset(); }},
      {"ERROR (ResetAttribVals): Could not get PC creature definition object",
       [](Warden& t) {
         // Freed by hand first, as clearing the pointer alone would lose the definition.
         delete t.pc().creature->def;
         t.pc().creature->def = nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Warden fresh;
    c.spoil(fresh);
    const CPCRecord& p = fresh.pc();
    // Taken after the spoiling, so the comparison covers only what the refused call did.
    const std::vector<int16_t> parts(p.bcStats, p.bcStats + 5);
    const uint32_t weight = p.maxWeight;
    EXPECT_EQ(fresh.game.ResetAttribVals(), 0);
    EXPECT_EQ(std::vector<int16_t>(p.bcStats, p.bcStats + 5), parts);
    EXPECT_EQ(p.maxWeight, weight);
    // The row that removes the definition has no totals left to read.
    if (p.creature->def) {
      EXPECT_EQ(Read(*p.creature->def), Totals{});
    }
    EXPECT_EQ(fresh.cap.Lines(), std::vector<std::string>{c.line});
  }

  CPCRecord* pc = game.activeChar.get();
  CCreatureObj* figure = pc->creature;
  // Only lent out: the figure is put back before the record is reset, so that the record still
  // holds it when it is destroyed.
  pc->creature = nullptr;
  EXPECT_EQ(game.ResetAttribVals(), 0);
  pc->creature = figure;
  game.activeChar.reset();
  EXPECT_EQ(game.ResetAttribVals(), 0);
  EXPECT_EQ(cap.Lines(),
            (std::vector<std::string>{"ERROR (ResetAttribVals): Could not get PC creature object",
                                      "ERROR (ResetAttribVals): Could not get PC object"}));
}

TEST(PCRecordTest, ARollsBonusSpendsMoraleAndModifiers) {
  Hero hero;
  CGame& game = hero.game;
  const auto pc = [&hero]() -> CPCRecord& { return hero.pc(); };
  pc().moraleTotal = 20;
  ASSERT_EQ(CheckCreatePointCMList(&pc().pointMods), 1);
  // The ALL modifier starts with 3 points, of which the AB roll spends 1, leaving the 2 checked
  // below.
  CPointCounterModList::AddOrReplace(pc().pointMods.get(), kModALL, 1, 3, 1);
  CPointCounterModList::AddOrReplace(pc().pointMods.get(), kModAC, 2, 1, 1);
  // AC: no morale, no ALL modifier; only the AC one.
  EXPECT_EQ(game.UsePCModBonus(kModAC, nullptr), 1);
  EXPECT_EQ(pc().moraleTotal, 20);
  // AB: 2 of morale and 1 of the ALL modifier.
  EXPECT_EQ(game.UsePCModBonus(kModAB, nullptr), 3);
  EXPECT_EQ(pc().moraleTotal, 18);
  EXPECT_EQ(pc().pointMods->first->PTS, 2);

  // Another character than the active one.
  CPCRecord other;
  other.moraleTotal = 50;
  // This record has no modifiers, so the bonus is morale alone. A tenth is spent: 5 of 50 here, 2
  // of 20 above. The null argument of the earlier calls meant the active character.
  EXPECT_EQ(game.UsePCModBonus(kModWILL, &other), 5);
  EXPECT_EQ(other.moraleTotal, 45);
  EXPECT_EQ(hero.cap.Text(), "");
}

}  // namespace
