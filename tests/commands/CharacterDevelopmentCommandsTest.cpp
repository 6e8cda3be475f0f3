// The character development commands run as script lines: a Hedgewitch (spells 3 and 5) and a
// Warden (none), five complex spells costing 3, 4, 6, 9 and 200, and the morale categories.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ScriptRun.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "data/characters/PCResistances.h"
#include "data/characters/PointCounters.h"
#include "data/rules/CSpells.h"
#include "data/rules/ClassDef.h"
#include "framework/TypedArrays.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;

// The two lines printed when a command stops the script with an error. Callers pair it with an
// expected run result of 0.
Lines Failed(const std::string& error) { return {error, "SCRIPT ERROR: Line 0"}; }

// An empty result means the tested line did not jump and the script ended at its BREAK line.
const Lines kAt20{"at 20"}, kNone{};

// A copy of the four compared fields of a list entry, so that a whole list can be checked against
// a table with one EXPECT_EQ.
struct Mod {
  uint8_t type;
  uint16_t group;
  int16_t points;
  uint8_t useMax;
  bool operator==(const Mod&) const = default;
};

// Used by gtest when a comparison fails. The uint8_t fields are cast to int because a stream would
// print them as characters.
std::ostream& operator<<(std::ostream& out, const Mod& m) {
  return out << "{" << int(m.type) << " " << m.group << " " << m.points << " " << int(m.useMax)
             << "}";
}

class CharacterDevelopmentTest : public ::testing::Test {
 protected:
  CharacterDevelopmentTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.scenarioID = 1;
    witch.id = 2;
    // spellCount has to match the size of this array, which carries no length of its own.
    witch.spells = std::make_unique<uint16_t[]>(2);
    witch.spells[0] = 3;
    witch.spells[1] = 5;
    witch.spellCount = 2;
    warden.id = 1;

    game.activeChar = std::make_unique<CPCRecord>();
    EXPECT_EQ(pc().Init(), 1);
    pc().classDef = &witch;
    pc().classID = 2;
    // Ten points pay for spell 3 (cost 6) but not for spell 5 (cost 200), so the Hedgewitch can
    // meet both outcomes with spells her class allows.
    pc().sp = pc().spMax = 10;
    pc().moraleCategories = std::make_unique<CCountedArray>();
    // Three categories, numbered 0 to 2, each held as an int16_t. The morale test reads them
    // through DataAs with the same type.
    EXPECT_NE(pc().moraleCategories->Init(3, sizeof(int16_t)), nullptr);

    game.complexSpells = std::make_unique<CCSpellList>();
    EXPECT_EQ(game.complexSpells->spells.Init(5), 1);
    const uint8_t costs[] = {3, 4, 6, 9, 200};
    for (int id = 1; id <= 5; ++id) {
      auto* spell = new CCSpell;
      // Spell ids start at 1 and the array at 0, so spell 3 takes costs[2], which is 6.
      spell->cost = costs[id - 1];
      EXPECT_EQ(game.complexSpells->spells.Set(id, spell), 1);
    }
  }

  CPCRecord& pc() const { return *game.activeChar; }

  // A character without a list gives the same empty vector as one whose list has no entries, so
  // the tables can't tell these two apart.
  std::vector<Mod> Mods() const {
    std::vector<Mod> mods;
    if (pc().pointMods)
      for (const CPointCounterMod* m = pc().pointMods->first; m; m = m->next)
        mods.push_back({m->MT, m->GR, m->PTS, m->UM});
    return mods;
  }
  // Starts from no list at all and creates one with the first modifier, so an empty table entry
  // leaves pointMods null.
  void GiveMods(const std::vector<Mod>& mods) {
    pc().pointMods.reset();
    for (const Mod& m : mods)
      EXPECT_EQ(CPointCounterModList::AddOrReplace(
                    pc().pointMods.get() ? pc().pointMods.get() : Created(), m.type, m.group,
                    m.points, m.useMax),
                1);
  }
  // Called only while pointMods is null. It returns the raw pointer because the unique_ptr in the
  // character keeps the ownership.
  CPointCounterModList* Created() {
    EXPECT_EQ(CheckCreatePointCMList(&pc().pointMods), 1);
    return pc().pointMods.get();
  }
  // Keeps the order of the list, so the expected ids must be written in the order in which they
  // were taught.
  std::vector<uint16_t> Known() const {
    std::vector<uint16_t> ids;
    if (pc().spells)
      for (int i = 0; i < pc().spells->GetCount(); ++i) ids.push_back(pc().spells->GetItems()[i]);
    return ids;
  }

  // The line run as a script with a line tagged 20 after it; what the run printed.
  Lines Line(const std::string& line, int expect = 1) {
    // The line has tag 1. Without a jump it runs into BREAK at 9 and prints nothing of its own; a
    // jump to 20 passes over the BREAK and prints "at 20".
    return cmdtest::RunScript5(
        game, dir, "SCRIPT: 40\n1 " + line + "\n9 BREAK\n20 Message \"at 20\"\nEND\n", expect);
  }

  // Members are destroyed in reverse order. The game goes first, while the classes its character
  // points to still exist, and the directory goes last, after cd.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  CClassDef witch, warden;
  CGame game;
};

// With -CAMAX 10 the 8 points of another group leave 2 of the 5 asked for; -10 points count by
// their size and leave none. Within one group a higher use max wins even with fewer points and
// another type, and at an equal use max fewer points are refused. -TAGNE jumps when nothing was
// given or removed. -PTS 3 removes only the first entry with 1 to 3 points, here the one with 2,
// while -NOMAX -1 removes both negative ones.
TEST_F(CharacterDevelopmentTest, PointCounterModifiersAreGivenWithinTheirLimitsAndRemoved) {
  const struct {
    const char* what;
    const char* line;
    std::function<void()> set;
    std::vector<Mod> before, after;
    Lines lines;
  } cases[] = {
      {"the defaults", "GivePointCM", [] {}, {}, {{kModALL, 0, 1, 1}}, kNone},
      {"under the maximum",
       "GivePointCM -GR 1 -CAMAX 10 -PTS 5 -TAGNE 20",
       [] {},
       {{kModAB, 2, 8, 1}},
       {{kModAB, 2, 8, 1}, {kModALL, 1, 2, 1}},
       kNone},
      {"at the maximum",
       "GivePointCM -GR 1 -CAMAX 10 -PTS 5 -TAGNE 20",
       [] {},
       {{kModAB, 2, -10, 1}},
       {{kModAB, 2, -10, 1}},
       kAt20},
      {"a lower use max kept",
       "GivePointCM -GR 1 -UM 1 -PTS 9 -TAGNE 20",
       [] {},
       {{kModAC, 1, 2, 2}},
       {{kModAC, 1, 2, 2}},
       kAt20},
      {"fewer points kept",
       "GivePointCM -GR 1 -UM 2 -PTS 1 -TAGNE 20",
       [] {},
       {{kModAC, 1, 2, 2}},
       {{kModAC, 1, 2, 2}},
       kAt20},
      {"a higher use max replaces",
       "GivePointCM -GR 1 -UM 3 -PTS 1 -TYPE FORT -TAGNE 20",
       [] {},
       {{kModAC, 1, 2, 2}},
       {{kModFORT, 1, 1, 3}},
       kNone},
      {"the class count",
       "GivePointCM -CAMOD -UM 2 -PTS 1",
       [&] {
         witch.casterDurMods[0] = 3, witch.casterDurMods[1] = 2;
         pc().level = 5;
       },
       {},
       {{kModALL, 0, 15, 2}},
       kNone},
      {"the class maximum",
       "GivePointCM -CAMAX PC -PTS 50",
       [&] {
         witch.pcmMax[0] = 4, witch.pcmMax[1] = 2;
         pc().level = 3;
       },
       {},
       {{kModALL, 0, 10, 1}},
       kNone},
      {"a count that leaves 16 bits",
       "GivePointCM -CAMOD -UM 255",
       [&] {
         witch.casterDurMods[0] = 255, witch.casterDurMods[1] = 1;
         pc().level = 200;
       },
       {},
       {{kModALL, 0, 32767, 255}},
       kNone},
      {"the first of 1 to 3 removed",
       "RemovePointCM -PTS 3",
       [] {},
       {{kModAC, 1, 5, 1}, {kModAC, 2, 2, 1}, {kModAC, 3, 1, 1}},
       {{kModAC, 1, 5, 1}, {kModAC, 3, 1, 1}},
       kNone},
      {"every negative removed",
       "RemovePointCM -NOMAX -1",
       [] {},
       {{kModAC, 1, -5, 1}, {kModAC, 2, 2, 1}, {kModAC, 3, -1, 1}},
       {{kModAC, 2, 2, 1}},
       kNone},
      {"none removed",
       "RemovePointCM -PTS 0 -TAGNE 20",
       [] {},
       {{kModAC, 1, 1, 1}},
       {{kModAC, 1, 1, 1}},
       kAt20},
      {"no list", "RemovePointCM -PTS 3 -TAGNE 20", [&] { pc().pointMods.reset(); }, {}, {}, kAt20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The old list is dropped for each case, so modifiers given by one line can't count towards
    // the maximum of the next.
    GiveMods(c.before);
    // Class values and levels set here stay for later cases. Each case that depends on them writes
    // its own first.
    c.set();
    EXPECT_EQ(Line(c.line), c.lines);
    EXPECT_EQ(Mods(), c.after);
  }
  // Each of these options needs a value, so one that ends the line must fail and name itself in
  // the message.
  for (const char* option : {"-GR", "-PTS", "-UM", "-TYPE", "-TAGNE", "-CAMAX"})
    EXPECT_EQ(Line(std::string("GivePointCM ") + option, 0),
              Failed(std::string("SCRIPT ERROR (GivePointCM ") + option + "): Argument underrun"));
  for (const char* option : {"-PTS", "-NOMAX", "-TAGNE"})
    EXPECT_EQ(
        Line(std::string("RemovePointCM ") + option, 0),
        Failed(std::string("SCRIPT ERROR (RemovePointCM ") + option + "): Argument underrun"));
  EXPECT_EQ(Line("GivePointCM -X", 0), Failed("SCRIPT ERROR (GivePointCM): Invalid option: -X"));
}

// The options work from left to right, and a failed check ends the line. The flag gets 1 for
// given, 2 for not allowed, 3 for already known and 4 for too costly, but only if -RESULTFLAG was
// read before the failure; otherwise the 9 stays. In "3 4 5", spell 3 is taught, 4 is not in the
// class, and 5 is never tried. -GIVE alone teaches spell 4 in spite of the class, while -VERIFY
// with -GIVE teaches nothing and still jumps.
TEST_F(CharacterDevelopmentTest, ComplexSpellsAreTaughtAfterTheirChecksInTheOrderWritten) {
  const struct {
    const char* what;
    const char* line;
    CClassDef* classDef;
    std::vector<uint16_t> known, after;
    Lines lines;
    uint8_t sflag;  // from 9
  } cases[] = {
      {"not allowed",
       "GiveCSpells -TAG 20 -RESULTFLAG -ID 5 -VERIFY -GIVE",
       &warden,
       {},
       {},
       kNone,
       2},
      {"not allowed, negated",
       "GiveCSpells -TAG !20 -RESULTFLAG -ID 5 -VERIFY -GIVE",
       &warden,
       {},
       {},
       kAt20,
       2},
      {"tag after the check",
       "GiveCSpells -ID 5 -VERIFY -GIVE -TAG 20 -RESULTFLAG",
       &warden,
       {},
       {},
       kNone,
       9},
      {"given", "GiveCSpells -TAG 20 -RESULTFLAG -ID 3 -VERIFY -GIVE", &witch, {}, {3}, kAt20, 1},
      {"known", "GiveCSpells -TAG 20 -RESULTFLAG -ID 3 -VERIFY -GIVE", &witch, {3}, {3}, kNone, 3},
      {"too costly", "GiveCSpells -RESULTFLAG -ID 5 -VERIFY -GIVE", &witch, {}, {}, kNone, 4},
      {"several, stopped at 4", "GiveCSpellsEx 3 4 5 -RESULTFLAG", &witch, {}, {3}, kNone, 9},
      {"several, code 2", "GiveCSpellsEx -RESULTFLAG 3 4 5", &witch, {}, {3}, kNone, 2},
      {"neither test nor gift", "GiveCSpellsEx -VERIFY -GIVE 3 -TAG 20", &witch, {}, {}, kAt20, 9},
      {"given without a test", "GiveCSpellsEx -GIVE 4 -RESULTFLAG", &witch, {}, {4}, kNone, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    pc().classDef = c.classDef;
    pc().spells.reset();
    for (uint16_t id : c.known) {
      // Created only when the case has a known spell, so the other cases also show that teaching
      // works for a character with no list yet.
      if (!pc().spells) pc().spells = std::make_unique<CWListEx>();
      ASSERT_EQ(pc().spells->Append(id), 1);
    }
    // 9 is none of the result codes, so finding it afterwards means the flag was not written.
    game.SFLAG = 9;
    EXPECT_EQ(Line(c.line), c.lines);
    EXPECT_EQ(Known(), c.after);
    EXPECT_EQ(game.SFLAG, c.sflag);
  }
  pc().classDef = &witch;
  const struct {
    const char* line;
    const char* error;
  } errors[] = {
      {"GiveCSpells -VERIFY -ID 3", "SCRIPT ERROR (GiveCSpells -VERIFY): ID undefined"},
      {"GiveCSpells -GIVE", "SCRIPT ERROR (GiveCSpells -GIVE): ID undefined"},
      {"GiveCSpells -ID", "SCRIPT ERROR (GiveCSpells -ID): Argument underrun"},
      {"GiveCSpells -TAG", "SCRIPT ERROR (GiveCSpells -TAG): Argument underrun"},
      {"GiveCSpells -X", "SCRIPT ERROR (GiveCSpells): Invalid option: -X"},
      {"GiveCSpellsEx -X", "SCRIPT ERROR (GiveCSpellsEx): Invalid option: -X"},
      {"GiveCSpellsEx 0", "SCRIPT ERROR (GiveCSpellsEx): ID undefined"},
      {"GiveCSpellsEx -TAG", "SCRIPT ERROR (GiveCSpellsEx -TAG): Argument underrun"},
  };
  // The id must be given before the option that uses it: "-VERIFY -ID 3" fails although the id
  // follows. An id of 0 counts as undefined too.
  for (const auto& c : errors) EXPECT_EQ(Line(c.line, 0), Failed(c.error)) << c.line;
}

// Spell 3 costs 6, so it passes with 6 points and not with 5. With -MULT 2 the cost is 12, which
// equals 12 and is above the maximum of 10. Two -MULT 255 multiply together, 200 * 255 * 255 =
// 13005000, far above 32000. For spell 9 the message names position 8, since the list counts from
// 0, and the script still ends normally.
TEST_F(CharacterDevelopmentTest, CheckSPCostComparesTheMultipliedCost) {
  const struct {
    const char* line;
    int16_t sp;
    Lines lines;
  } cases[] = {
      {"CheckSPCost 3 <= SP 20", 6, kAt20},
      {"CheckSPCost 3 <= SP 20", 5, kNone},
      {"CheckSPCost 3 == 12 20 -MULT 2", 0, kAt20},
      {"CheckSPCost 3 > SPM 20 -MULT 2", 0, kAt20},
      {"CheckSPCost 5 <= SP 20 -MULT 255 -MULT 255", 32000, kNone},  // no wrap to negative
      // A spell the list lacks: nothing else is read.
      {"CheckSPCost 9 =< SP 20 -X", 100, {"ERROR (CVPList::Get): Position out of range: 8"}},
  };
  for (const auto& c : cases) {
    // Only the current points change; the maximum stays at 10, which the SPM case relies on.
    pc().sp = c.sp;
    EXPECT_EQ(Line(c.line), c.lines) << c.line;
  }
  const struct {
    const char* line;
    const char* error;
  } errors[] = {
      {"CheckSPCost 3 <= SP", "SCRIPT ERROR (CheckSPCost): Argument underrun"},
      {"CheckSPCost 3 =< SP 20", "SCRIPT ERROR (CheckSPCost): Unknown condition: =<"},
      {"CheckSPCost 3 <= SP 20 -X", "SCRIPT ERROR (CheckSPCost): Invalid option: -X"},
      {"CheckSPCost 3 <= SP 20 -MULT", "SCRIPT ERROR (CheckSPCost -MULT): Argument underrun"},
      {"CheckSPCost 3 <= 50 77", "SCRIPT ERROR (CheckSPCost): Invalid tag 77"},
  };
  // The tag is looked up once the condition holds: 6 <= 50 is true, so the unknown tag 77 is
  // reported.
  for (const auto& c : errors) EXPECT_EQ(Line(c.line, 0), Failed(c.error)) << c.line;
}

// The steps build on each other: the list left by one command is the starting point of the next
// unless it is reset in between.
TEST_F(CharacterDevelopmentTest, ResistancesAreGivenInPoolsAndTakenBack) {
  EXPECT_EQ(Line("GivePCRes -POOL 4 -DEF 3 50 1 -DEF 5 60 1"), kNone);
  CPCResList* list = pc().resists.get();
  ASSERT_NE(list, nullptr);
  CPCResEntry* pool = nullptr;
  int pools = 0, defs = 0;
  for (CPCResEntry* e = list->first; e; e = e->next) {
    // Only the last pool found is kept, so the count of 1 below is what makes the later checks on
    // it meaningful.
    if (e->kind == kPCResPointPool) pool = e, ++pools;
    if (e->kind == kPCResPointDef) ++defs;
  }
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pools, 1);
  EXPECT_EQ(defs, 2);
  EXPECT_EQ(pool->PT(), 4);
  // The pool counts the definitions that share it, two here, while its 4 points are held once and
  // not for each definition.
  EXPECT_EQ(pool->UC(), 2);
  // Both resistances must point to the very same pool entry, so an equal copy would fail.
  for (uint16_t rid : {3, 5}) EXPECT_EQ(CPCResList::Find(list, rid)->pool, pool);

  // Other pools hold 2 points (10 counted): the maximum leaves nothing for this one.
  pc().resists.reset();
  ASSERT_EQ(CheckCreatePCResList(&pc().resists), 1);
  ASSERT_NE(CPCResList::AddPointPool(pc().resists.get(), 2), nullptr);
  EXPECT_EQ(Line("GivePCRes -CAMAX 10 -POOL 4 -DEF 3 50 1 -DEF 5 60 1 -TAGNE 20"), kAt20);
  EXPECT_EQ(CPCResList::Find(pc().resists.get(), 3), nullptr);
  // The pool of 2 added above is still the only entry, so the refused command left no empty pool
  // of its own behind.
  EXPECT_EQ(pc().resists->first->next, nullptr);

  // The same resistance twice in one line and one group: the second replaces the first.
  EXPECT_EQ(Line("GivePCRes -TRID 1 -POOL 4 -DEF 3 50 1 -DEF 3 50 1"), kNone);
  // The lookup must still find resistance 3 after the replacement, so removing the first
  // definition must not take the second with it.
  EXPECT_NE(CPCResList::Find(pc().resists.get(), 3), nullptr);

  // The charm's entries stay when the point entries go.
  ASSERT_NE(CPCResList::AddItemRes(pc().resists.get(), 7, 40, 9, 1, 0), nullptr);
  EXPECT_EQ(Line("PCRes -REMOVEDEFS -TAGNE 20"), kNone);
  // The item entry is now first with nothing after it, which shows that the pools went together
  // with their definitions.
  EXPECT_EQ(pc().resists->first->kind, kPCResItem);
  EXPECT_EQ(pc().resists->first->next, nullptr);
  // With no point entries left there is nothing to remove, and -TAGNE jumps.
  EXPECT_EQ(Line("PCRes -REMOVEDEFS -TAGNE 20"), kAt20);

  const struct {
    const char* line;
    const char* error;
  } errors[] = {
      {"GivePCRes -DEF 3 0 1", "ERROR (GivePCRes -DEF): Chance 0 out of range"},
      {"GivePCRes -DEF 3 101 1", "ERROR (GivePCRes -DEF): Chance 101 out of range"},
      {"GivePCRes -DEF 0 50 1", "ERROR (GivePCRes -DEF): RID 0 invalid"},
      {"GivePCRes -DEF 3 50 0", "ERROR (GivePCRes -DEF): Points 0 invalid"},
      {"GivePCRes -POOL 0", "ERROR (GivePCRes -POOL): Points 0 invalid"},
      {"GivePCRes -DEF 3 50", "SCRIPT ERROR (GivePCRes -DEF): Argument underrun"},
      {"GivePCRes -POOL", "SCRIPT ERROR (GivePCRes -POOL): Argument underrun"},
      {"GivePCRes -TRID", "SCRIPT ERROR (GivePCRes -TRID): Argument underrun"},
      {"GivePCRes", "SCRIPT ERROR (GivePCRes): Argument underrun"},
      {"GivePCRes -X", "SCRIPT ERROR (GivePCRes): Invalid option: -X"},
      {"PCRes", "SCRIPT ERROR (PCRes): Argument underrun"},
      {"PCRes -TAGNE", "SCRIPT ERROR (PCRes -TAGNE): Argument underrun"},
  };
  // The chance runs from 1 to 100, so 0 and 101 are the nearest values refused. A zero resistance
  // id or zero points also stop the script.
  for (const auto& c : errors) EXPECT_EQ(Line(c.line, 0), Failed(c.error)) << c.line;
}

TEST_F(CharacterDevelopmentTest, MoraleIsGivenUpToTheCategoryMaximum) {
  // The category is set directly, so the total has to be set by hand to agree with it.
  pc().moraleCategories->DataAs<int16_t>()[1] = 10;
  pc().moraleTotal = 10;
  // 5 points are asked for, but category 1 holds 10 and the maximum is 12, so 2 are given.
  // Category and total both rise by that amount, and the message names the points really gained.
  EXPECT_EQ(Line("GivePCMB 1 5 12"), Lines{"You have gained 2 points of morale (category 1)"});
  EXPECT_EQ(pc().moraleCategories->DataAs<int16_t>()[1], 12);
  EXPECT_EQ(pc().moraleTotal, 12);
  EXPECT_EQ(Line("GivePCMB 1 5", 0), Failed("SCRIPT ERROR (GivePCMB): Argument underrun"));
  // The category is checked against the three set up in the fixture, so 4 is refused and the
  // script stops.
  EXPECT_EQ(Line("GivePCMB 4 5 0", 0),
            (Lines{"ERROR (CPCMorale::Add): Category out of range (selection 4, range 0-2)",
                   "SCRIPT ERROR: Line 0"}));
}

}  // namespace
