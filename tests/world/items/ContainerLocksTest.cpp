// What a container item asks before it opens, with forced rolls: its key, its trap found and
// disarmed or gone off, its script's result; and which containers mark what is put in them for
// the map's item security.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ForcedRolls.h"
#include "HandItemsGame.h"
#include "PrintCapture.h"
#include "data/items/IContainer.h"
#include "script/CommandNames.h"
#include "script/ScriptEngine.h"
#include "world/items/Containers.h"

namespace {

using namespace worldtest;
using Lines = std::vector<std::string>;

// A needle trap of save target 62 that strikes for 4; the key is the rope, named for the inn.
constexpr uint16_t kNeedles = kRockEffect + 1;
// The hero's skill, level and attributes add 12 to a roll, so a 50 gives 62 and just reaches this
// target, while a target of 63 is missed.
constexpr uint8_t kTarget = 62;
constexpr int kNeedleDamage = 4;
// Also part of the file name script40.dat, which one of the tests writes.
constexpr uint16_t kScript = 40;

class LockGame : public HandItemsGame {
 public:
  LockGame() {
    // Makes room for the new id before the trap is stored under it.
    EXPECT_EQ(game.effects->Resize(kNeedles), 1);
    auto* trap = new CGEffect;
    trap->type = kEffectPOWER;
    trap->power = std::make_unique<CPowerDef>();
    trap->power->effectId = kNeedles;
    trap->power->powerType = powerkind::DAMAGE;
    trap->power->name.Replace("Needle trap");
    trap->power->saveTarget = kTarget;
    trap->power->diceBonus = kNeedleDamage;
    game.effects->Set(kNeedles, trap);
    Def(kRope).name.Replace("Inn key");
    // Points to the fixture's own class record, so a case can still change the trap skill after
    // construction.
    pc().classDef = &thief;
    pc().level = 3;
    pc().attrib[kAttribINT] = 14;
    pc().attrib[kAttribDEX] = 15;
    chest = game.CreateApplyItem(kChest, kStart + 1, kStart);
    EXPECT_NE(chest, nullptr);
  }
  CGEffect& Trap() { return *game.effects->Get(kNeedles); }

  CClassDef thief;
  CItemObj* chest = nullptr;
};

TEST(ContainerLocksTest, TheKeyTheTrapAndTheRoll) {
  using Setup = std::function<void(LockGame&)>;
  // The needle trap sits on the definition as well, so a lock that is bypassed leads on to the
  // trap, while the right key opens the chest without meeting it.
  const Setup locked = [](LockGame& t) {
    t.chest->refType = kItemRefKey;
    t.chest->refId2 = kRope;
    t.Def(kChest).effect = kNeedles;
  };
  const Setup trapped = [](LockGame& t) {
    t.chest->refType = kItemRefTrap;
    t.chest->refId2 = kNeedles;
    t.thief.trapSkill = 2;
  };
  // The inner lambda outlives this call, so it keeps both setups by copy.
  const auto with = [](Setup first, Setup then) {
    return [=](LockGame& t) {
      first(t);
      then(t);
    };
  };
  const Lines disarmed = {"Needle trap found and disarmed!"};
  const struct {
    const char* what;
    Setup setup;
    // A final 1 is the save against the trap, which fails. A roll to disarm comes before it when
    // the hero has the skill, and a hero without it first needs a roll to notice the trap when
    // TRAPUNSKILLED is not 0.
    std::vector<int> rolls;  // forced, in the order drawn
    std::string keys;
    // 2 lets the container open and 1 keeps it shut. A trap that goes off still gives 2, unless
    // the hero is left without hit points or the trap carries the flag that keeps it shut.
    int result;
    Lines lines;  // the first ones printed
    int16_t hp;   // after
  } cases[] = {
      {"the key carried opens at once",
       with(locked, [](auto& t) { t.Hold(kRope, 1); }),
       {},
       "",
       2,
       {"Locked!  Unlocked with Inn key"},
       kHeroHP},
      {"no key, the lock not bypassed",
       locked,
       {},
       "key N\n",
       1,
       {"Locked!  No key will fit.", "Bypass lock? NO"},
       kHeroHP},
      {"no key, the lock bypassed: the trap disarmed by the roll",
       with(locked, [](auto& t) { t.thief.trapSkill = 2; }),
       {50},
       "key Y\n",
       2,
       {"Locked!  No key will fit.", "Bypass lock? YES", "Needle trap found and disarmed!"},
       kHeroHP},
      {"no trap skill and TRAPUNSKILLED 0: it goes off",
       with(trapped, [](auto& t) { t.thief.trapSkill = 0; }),
       {1},
       "",
       2,
       {},
       kHeroHP - kNeedleDamage},
      {"no trap skill, noticed by TRAPUNSKILLED",
       with(trapped,
            [](auto& t) {
              t.thief.trapSkill = 0;
              // The first roll of 30 is just within this chance, so the trap is noticed. The
              // second, 100, disarms it whatever the target.
              t.game.TRAPUNSKILLED = 30;
            }),
       {30, 100},
       "",
       2,
       {"Needle trap found and disarmed! (critical success)"},
       kHeroHP},
      {"roll 100 against target 200",
       with(trapped, [](auto& t) { t.Trap().power->saveTarget = 200; }),
       {100},
       "",
       2,
       {"Needle trap found and disarmed! (critical success)"},
       kHeroHP},
      {"roll 1 with every bonus",
       with(trapped, [](auto& t) { t.thief.trapSkill = 50; }),
       {1, 1},
       "",
       2,
       {},
       kHeroHP - kNeedleDamage},
      {"roll 50 makes 62",
       trapped,
       {50},
       "",
       2,
       disarmed,
       kHeroHP},
      {"roll 50 makes 62, short of 63",
       with(trapped, [](auto& t) { t.Trap().power->saveTarget = 63; }),
       {50, 1},
       "",
       2,
       {},
       kHeroHP - kNeedleDamage},
      {"the roll told at VERBOSITY 3",
       with(trapped, [](auto& t) { t.game.VERBOSITY = 3; }),
       {50},
       "",
       2,
       {"Find/disarm trap roll: 50  Modified: 62", "Needle trap found and disarmed!"},
       kHeroHP},
      {"a trap that leaves no hit points",
       with(trapped,
            [](auto& t) {
              t.thief.trapSkill = 0;
              // As many hit points as the needles take, so the hero ends at exactly 0.
              t.hero().hp = kNeedleDamage;
            }),
       {1},
       "",
       1,
       {},
       0},
      {"a trap that keeps the container shut after a failed save",
       with(trapped,
            [](auto& t) {
              t.thief.trapSkill = 0;
              // The hero survives with the usual loss, so the flag alone makes the result 1.
              t.Trap().flags = kEffectTrapMulti;
            }),
       {1},
       "",
       1,
       {},
       kHeroHP - kNeedleDamage},
      {"the definition's effect as trap",
       [](auto& t) { t.Def(kChest).effect = kNeedles; },
       {1},
       "",
       2,
       {},
       kHeroHP - kNeedleDamage},
      {"neither lock nor trap", [](auto&) {}, {}, "", 2, {}, kHeroHP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LockGame t;
    c.setup(t);
    if (!c.rolls.empty()) {
      // Comes after the setup and right before the call, so that no roll drawn while building the
      // game uses up a forced one.
      ASSERT_TRUE(SeedSoThat(int(c.rolls.size()),
                             [&](const std::vector<int>& rolls) { return rolls == c.rolls; }));
    }
    testsupport::PrintCapture printed;
    t.Keys(c.keys + "key ENTER\nkey ENTER\n");
    EXPECT_EQ(t.game.PreprocessGetContainer(t.chest), c.result);
    const Lines lines = printed.Lines();
    // Must be fatal, because the next line forms a range that would run past the end if fewer
    // lines were printed.
    ASSERT_GE(lines.size(), c.lines.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(c.lines.size())), c.lines);
    EXPECT_EQ(t.hero().hp, c.hp);
  }
}

TEST(ContainerLocksTest, TheScriptsResultDecidesWhetherTheContainerGoesOn) {
  // Static, so that the command handler can read them without a capture; each case sets them anew.
  static uint8_t state = sstate::NORM;
  static CItemObj* removed = nullptr;
  static CGame* current = nullptr;
  const struct {
    const char* what;
    uint8_t state;
    bool remove;  // the script takes its container away
    int result;
  } cases[] = {
      {"ERROR", sstate::ERROR, false, 5},     {"ABORT", sstate::ABORT, false, 5},
      {"INC", sstate::INC, false, 2},         {"RESTART", sstate::RESTART, false, 4},
      {"END", sstate::END, false, 6},         {"NORM goes on", sstate::NORM, false, 2},
      {"TRM goes on", sstate::TRM, false, 2}, {"the container taken", sstate::NORM, true, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LockGame t;
    // The script does nothing but call the replaced command, which sets the state the case asks
    // for.
    t.dir.Write("DATA1/script40.dat", "SCRIPT: 1\n10 CheckTriggers\n");
    t.chest->refType = kItemRefScript;
    t.chest->refId2 = kScript;
    // Has to reach the script as scriptParam and be back at 0 once the script is over.
    t.chest->param = 7;
    state = c.state;
    current = &t.game;
    removed = c.remove ? t.chest : nullptr;
    t.game.commands.Set(scmd::kCheckTriggers,
                        [](CScriptHost& host, CScriptEngine& engine, CScriptLine&) {
                          EXPECT_EQ(static_cast<CGame&>(host).scriptParam, 7);
                          engine.SetState(state);
                          // The chest disappears while the call that ran its script is still at
                          // work, so that call has to notice this and leave the item alone.
                          if (removed)
                            return current->RemoveMapObject(kObjectItem, removed->id, true);
                          return 1;
                        });
    {
      // The braces end this capture before the one for the menu begins.
      testsupport::PrintCapture printed;
      t.Keys("key ENTER\n");
      // A container taken away is tried one level up, where UseItemContainer has to end with 1 and
      // must not open a menu for an item that is gone.
      const int result = c.remove ? t.game.UseItemContainer(t.chest, nullptr)
                                  : t.game.PreprocessGetContainer(t.chest);
      EXPECT_EQ(result, c.remove ? 1 : c.result);
      EXPECT_EQ(t.game.scriptParam, 0);
      EXPECT_EQ(printed.HasLine("L: List content"), false);
    }
    // The chest no longer exists here, so it cannot be used a second time.
    if (c.remove) continue;
    // Only a script that failed keeps the container shut; one that asked again or ended the
    // turn lets its menu open.
    testsupport::PrintCapture menu;
    t.Keys("key ENTER\n");
    EXPECT_EQ(t.game.UseItemContainer(t.chest, nullptr), 1);
    EXPECT_EQ(menu.HasLine("L: List content"), c.result != 5);
  }
}

TEST(ContainerLocksTest, OnlyAContainerOnAMapThatIsNotSafeMarksWhatIsPutIn) {
  const struct {
    const char* what;
    // One safe mark, on the map or on the definition, is enough to leave the items unmarked. A map
    // with nothing set does not count as safe.
    uint8_t map, def;
    bool marked;
  } cases[] = {
      {"a safe map", kSecuritySafe, 0, false},
      {"a safe container", 0, kSecuritySafe, false},
      {"an unset map", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LockGame t;
    t.game.curMapData->SECURITY = c.map;
    t.Def(kChest).security = c.def;
    t.Hold(kRope, 1);
    t.Keys("key P\ntext 1\nkey ENTER\nkey ENTER\n");
    EXPECT_EQ(t.game.UseItemContainer(t.chest, nullptr), 1);
    ASSERT_NE(t.chest->contents, nullptr);
    // The rope is the first thing put in, so its stack is at index 0.
    const CItemObj* stack = t.chest->contents->contents->GetAt(0);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->defId, kRope);
    // The mark goes on the container and on the stack inside it, or on neither.
    EXPECT_EQ((t.chest->itemFlags & kItemObjSecCheck) != 0, c.marked);
    EXPECT_EQ((stack->itemFlags & kItemObjSecCheck) != 0, c.marked);
  }
}

}  // namespace
