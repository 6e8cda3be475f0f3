// Whom a creature attacks: the target at a cell by the attack-target rules, and the ring search
// for the nearest one.
#include <gtest/gtest.h>

#include "CombatGame.h"
#include "display/Tile.h"
#include "world/Game.h"

namespace {

using namespace worldtest;

// Checks whom a creature picks as its target: GetEnemyAt judges a single cell, FindEnemy looks
// outward ring by ring up to findEnemyDist, and IsCounterToward tells whether a counter stands in
// between. Creatures are placed through Rat, which overwrites the AI state and the attack targets,
// so each case depends on the values it passes rather than on the rat's definition. The looping
// tests use the same slots for each row and so must remove their creatures before the next one.
class CreatureTargetsTest : public ::testing::Test, public CombatGame {
 protected:
  CCreatureObj* Rat(int slot, int x, int y, uint8_t state, uint8_t targets) {
    CCreatureObj* rat = Creature(slot, kRat, x, y);
    rat->aiState = state;
    rat->attackTargets = targets;
    return rat;
  }
};

TEST_F(CreatureTargetsTest, TheTargetAtACell) {
  // Rows that pass this flag alone have attack targets that are set but name nobody, so a find
  // there comes from the target group or from what the other creature does.
  constexpr uint8_t kSet = kAttackTargetsSet;
  // While the other creature is STATIC, the attacker's own targets or its target group must pick
  // it out. Once the other is in ATTACK, it also counts when its targets cover the attacker: an
  // ally is found by way of the other's kAttacksPCs. In the last row both attack only the party,
  // so neither concerns the other.
  const struct {
    const char* name;
    uint8_t targets;
    uint8_t flags;
    uint8_t targetGroup;
    uint8_t otherState;
    uint8_t otherTargets;
    uint8_t otherFlags;
    uint8_t otherGroup;
    bool found;
  } cases[] = {
      {"ATTACKSALL against a creature", kSet | kAttacksAll, 0, 0, aistate::STATIC, 0, 0, 0, true},
      {"ATTACKSALL against ATTACKSALL", kSet | kAttacksAll, 0, 0, aistate::STATIC,
       kSet | kAttacksAll, 0, 0, false},
      {"ATTACKSDEFENDERS against a DEFENDER", kSet | kAttacksDefenders, 0, 0, aistate::STATIC, 0,
       kCreatureDefender, 0, true},
      {"ATTACKSPCS against an ally", kSet | kAttacksPCs, 0, 0, aistate::STATIC,
       kSet | kAttacksPCEnemies, 0, 0, true},
      {"TARGETGROUP", kSet, 0, 7, aistate::STATIC, 0, 0, 7, true},
      {"a peaceful creature", kSet | kAttacksPCs, 0, 0, aistate::STATIC, kSet | kAttacksPCs, 0, 0,
       false},
      {"a hostile ATTACKSALL", kSet, 0, 0, aistate::ATTACK, kSet | kAttacksAll, 0, 0, true},
      {"a defender against ATTACKSDEFENDERS", kSet, kCreatureDefender, 0, aistate::ATTACK,
       kSet | kAttacksDefenders, 0, 0, true},
      {"an ally against ATTACKSPCS", kSet | kAttacksPCEnemies, 0, 0, aistate::ATTACK,
       kSet | kAttacksPCs, 0, 0, true},
      {"a hostile creature of no concern", kSet | kAttacksPCs, 0, 0, aistate::ATTACK,
       kSet | kAttacksPCs, 0, 0, false},
  };
  for (const auto& c : cases) {
    CCreatureObj* attacker = Rat(1, 2, 2, aistate::ATTACK, c.targets);
    attacker->creatureFlags = c.flags;
    attacker->targetGroup = c.targetGroup;
    CCreatureObj* other = Rat(2, 3, 2, c.otherState, c.otherTargets);
    other->creatureFlags = c.otherFlags;
    other->groupId = c.otherGroup;
    // The 9 is neither answer, so the check for 0 proves that GetEnemyAt writes the flag itself,
    // also when it returns null.
    uint8_t isCharacter = 9;
    EXPECT_EQ(game.GetEnemyAt(attacker, 3, 2, &isCharacter), c.found ? other : nullptr) << c.name;
    EXPECT_EQ(isCharacter, 0) << c.name;
    game.RemoveCreature(other);
    game.RemoveCreature(attacker);
  }
}

TEST_F(CreatureTargetsTest, TheCharacterIsATargetOfThoseWhoAttackIt) {
  CCreatureObj* rat = Rat(1, kStart + 1, kStart, aistate::ATTACK, kAttacksPCs);
  uint8_t isCharacter = 0;
  EXPECT_EQ(game.GetEnemyAt(rat, kStart, kStart, &isCharacter), &hero());
  EXPECT_EQ(isCharacter, 1);
  // The cell and the hero stay the same; only the targets change, so the null comes from the
  // target rules and not from the distance.
  rat->attackTargets = kAttacksPCEnemies;
  EXPECT_EQ(game.GetEnemyAt(rat, kStart, kStart, &isCharacter), nullptr);
}

TEST_F(CreatureTargetsTest, TheRingSearchTriesTheStraightCellsFirst) {
  game.findEnemyDist = 2;
  // Both the corner at offset -2,-2 and the straight cell at offset 0,2 lie on ring 2. The
  // straight one wins although it has the higher slot, and the creature at 5,5 then beats both
  // because ring 1 comes first, even for a diagonal cell.
  CCreatureObj* hunter = Rat(1, 4, 4, aistate::ATTACK, kAttacksAll);
  CCreatureObj* corner = Rat(2, 2, 2, aistate::STATIC, 0);
  uint8_t isCharacter = 0;
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), corner);
  CCreatureObj* straight = Rat(3, 4, 6, aistate::STATIC, 0);
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), straight);
  CCreatureObj* near = Rat(4, 5, 5, aistate::STATIC, 0);
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), near);
  // A smaller AGRO: of a HOSTILE creature bounds the search.
  hunter->aiState = aistate::HOSTILE;
  // With the near creature gone, ring 1 is empty while two targets still stand on ring 2. The null
  // therefore shows that the distance of 1 overrides the wider findEnemyDist of 2.
  hunter->aiDist = 1;
  game.RemoveCreature(near);
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), nullptr);
  game.findEnemyDist = 0;
  // Back in ATTACK the creature's own distance no longer explains a null: a findEnemyDist of 0
  // means that no ring is searched.
  hunter->aiState = aistate::ATTACK;
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), nullptr);
}

// Past the straight cells each side of the ring is walked whole, clockwise from the north-west
// corner, before the next: a side's cell comes before the corner that starts the next side.
TEST_F(CreatureTargetsTest, TheRingSearchWalksOneSideAfterAnother) {
  game.findEnemyDist = 2;
  // Around 4,4 ring 2 spans 2 to 6 on both axes. No row uses a straight cell such as 4,2, since
  // those are tried ahead of the walk. In the last row 2,3 is the final cell of the clockwise
  // walk, next to the corner where it began.
  const struct {
    const char* what;
    int firstX, firstY, laterX, laterY;
  } cases[] = {
      {"the north side before the north-east corner", 5, 2, 6, 2},
      {"the east side before the south-east corner", 6, 5, 6, 6},
      {"the south side before the south-west corner", 3, 6, 2, 6},
      {"the north-west corner before the west side", 2, 2, 2, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CCreatureObj* hunter = Rat(1, 4, 4, aistate::ATTACK, kAttacksAll);
    // The later cell gets the lower slot, so a search by slot order would return the wrong
    // creature.
    CCreatureObj* later = Rat(2, c.laterX, c.laterY, aistate::STATIC, 0);
    CCreatureObj* first = Rat(3, c.firstX, c.firstY, aistate::STATIC, 0);
    uint8_t isCharacter = 0;
    EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), first);
    game.RemoveCreature(first);
    game.RemoveCreature(later);
    game.RemoveCreature(hunter);
  }
}

// The last ring is searched whole, near the map's corner too, and nothing past it.
TEST_F(CreatureTargetsTest, TheSearchEndsWithTheLastRing) {
  game.findEnemyDist = 3;
  // From 1,1 a distance of 3 reaches up to 4 on each axis. The corner 4,4 is still inside, while
  // 4,5 and 5,1 are four cells away on one axis. Much of the outer ring falls off the map here,
  // which must not end the search early.
  const struct {
    int x, y;
    bool found;
  } cases[] = {{4, 4, true}, {1, 4, true}, {0, 0, true}, {4, 5, false}, {5, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CCreatureObj* hunter = Rat(1, 1, 1, aistate::ATTACK, kAttacksAll);
    CCreatureObj* other = Rat(2, c.x, c.y, aistate::STATIC, 0);
    uint8_t isCharacter = 0;
    EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), c.found ? other : nullptr);
    game.RemoveCreature(other);
    game.RemoveCreature(hunter);
  }
  // The hero is at offset -3,3, a corner of ring 3, so lowering the distance to 2 is enough to
  // lose the target.
  CCreatureObj* hunter = Rat(1, kStart + 3, kStart - 3, aistate::ATTACK, kAttacksPCs);
  uint8_t isCharacter = 0;
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), &hero());
  EXPECT_EQ(isCharacter, 1);
  game.findEnemyDist = 2;
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), nullptr);
}

TEST_F(CreatureTargetsTest, ARingWiderThanAWrappingMapStaysOnIt) {
  auto* wrap = new CMapBorder;
  wrap->linkType = kBorderWrap;
  map->SetAllBorders(wrap);
  game.findEnemyDist = 100;
  // No defender is on the map, so nothing stops the search early and it has to run through all the
  // rings, coming back over cells it has already seen.
  CCreatureObj* hunter = Rat(1, 1, 1, aistate::ATTACK, kAttacksDefenders);
  uint8_t isCharacter = 0;
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), nullptr);
  // Across the west edge the search finds the creature at the far east.
  hunter->attackTargets = kAttacksAll;
  // Two steps west of x 1 is -1, which wraps to kMapSize - 1.
  CCreatureObj* east = Rat(2, kMapSize - 1, 1, aistate::STATIC, 0);
  EXPECT_EQ(game.FindEnemy(hunter, &isCharacter), east);
}

TEST_F(CreatureTargetsTest, ACounterTowardTheTarget) {
  AddGroundTile(7, kTerrainBlocked, "Counter");
  tiles.GetByID(7)->value = kCounter;
  const uint16_t tile = 7;
  // The counter is at 4,4, halfway between 3,3 and 5,5. The halfway cells of the other two pairs
  // are 6,4 and 4,5, which hold no counter.
  map->grid->SetCell(&tile, 4, 4);
  EXPECT_EQ(game.IsCounterToward(3, 3, 5, 5), 1);
  EXPECT_EQ(game.IsCounterToward(7, 3, 5, 5), 0);
  EXPECT_EQ(game.IsCounterToward(3, 5, 5, 5), 0);
}

}  // namespace
