// The active character's attacks: the creature a blow or a spell may strike, what attacking it
// stirs up, and the attack on a cell.
#include "data/characters/PCRecord.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Directions.h"
#include "world/Game.h"
#include "world/combat/Combat.h"

namespace {

// Also played when no blow is struck at all: a character with paralysed arms gets it in place of
// missSound.
constexpr uint16_t kInvalidSound = 1;
// The sounds of the character's shots.
constexpr int16_t kRangedMissSound = 10, kRangedHitSound = 11;

const char* NameOf(const CCreatureObj& creature) {
  const char* name = creature.GetName();
  // The name goes to %s, which needs a real string, so a null one becomes empty.
  return name ? name : "";
}

// Before the character strikes: 1 when it may, else the refusal, the prompt and 0.
int CheckCanStrike(CGame& game, CPCRecord& pc) {
  // Tested ahead of the ammunition, so a character who cannot move its arms loses no shot.
  if (pc.creature->armsParalysed) {
    PrintLine(" -- NOTHING!");
    if (game.VERBOSITY >= 2) PrintLine("Can't attack (arms paralyzed)");
    game.PlaySound(kInvalidSound, 0);
    game.PromptCommand();
    return 0;
  }
  // A zoom battle asks for no ammunition at this point, nor does a character whose first ammoReq
  // entry is 0.
  if (game.zoomAttack || !pc.ammoReq[0]) return 1;
  CItemObj* ammo = pc.inventory ? pc.inventory->GetItemObj(pc.ammo) : nullptr;
  const char* refusal = nullptr;
  if (pc.ammoReq[1] != pc.ammoReq[0])
    refusal = "Ammo not readied!";
  else if (!ammo || ammo->count < 1)
    refusal = "Out of ammo!";
  if (refusal) {
    PrintLine(" -- NOTHING!");
    PrintLine("%s", refusal);
    game.PromptCommand();
    return 0;
  }
  // The ammunition is taken before AttackAt looks for a target, so a shot at an empty cell uses it
  // up too.
  game.DecInvItem(ammo);
  return 1;
}

}  // namespace

// Null means nothing there can be fought: no creature, one without a definition, one whose
// definition carries kMoveEffect, or an NPC flagged kTalkNoCombat. Callers treat all four as a
// miss.
CCreatureObj* CGame::GetAttackTarget(int x, int y) {
  CCreatureObj* creature = GetCreatureAt(x, y, true);
  if (!creature || !creature->def || (creature->def->moveFlags & kMoveEffect)) return nullptr;
  if (creature->npc && (creature->npc->talkFlags & kTalkNoCombat)) return nullptr;
  return creature;
}

// The first matching case wins, so attacking a friendly creature costs 100 reputation with its
// group whatever aiFlags holds. ProvokeCreature comes last in every case, after the tests have
// read the target's state.
void CGame::AngerTarget(CCreatureObj* target) {
  if (IsFriendly(*target)) {
    AngerGroup(target->groupId, 0);
    ChangeReputation(target->groupId, -100);
  } else if (aiFlags & kAIAttackersDefended) {
    AngerGroup(target->groupId, 0);
  } else if (target->aiState == aistate::HOSTILE) {
    AngerGroup(target->groupId, 1);
  }
  ProvokeCreature(target);
}

// Finds and angers the target but strikes no blow; that is left to the caller. A nonzero quiet
// drops only the miss message and sound, and the result is still null.
CCreatureObj* CGame::AcquireTarget(int x, int y, int quiet) {
  CCreatureObj* target = GetAttackTarget(x, y);
  if (target) {
    AngerTarget(target);
  } else if (!quiet) {
    PrintLine("--MISS");
    PlaySound(uint16_t(missSound), 0);
  }
  return target;
}

int CGame::AttackDirection() {
  int dx = 0, dy = 0;
  uint8_t cancelled = 0;
  if (!GetDirectionInput(dx, dy, cancelled, 0)) return 0;
  if (cancelled) return PromptCommand();
  return AttackAt(pcX + dx, pcY + dy, 0);
}

int CGame::RangedAttack(const char* label) {
  if (!label) label = "ATTACK";
  PrintNewLine();
  const CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  if (!figure || !figure->def) return 0;
  int32_t x = 0, y = 0;
  uint8_t cancelled = 0;
  if (!GetRangedTarget(&x, &y, &cancelled, figure->def->range)) return 0;
  if (cancelled) {
    PrintLine(VERBOSITY >= 4 ? "%s -- NONE!" : "%s--NONE!", label);
    return PromptCommand();
  }
  PrintNoNewLine("%s", label);
  // AttackAt plays missSound when the cell holds no target, so the shot's sounds must be set
  // before the call.
  missSound = kRangedMissSound;
  hitSound = kRangedHitSound;
  return AttackAt(x, y, 1);
}

// Returns 0 without a usable active character or when the zoom battle cannot start, 1 when the
// strike is refused or the battle has started, 2 when nothing is there to hit, else what
// CheckKillOrRetreat gives.
int CGame::AttackAt(int x, int y, int ranged) {
  CPCRecord* pc = activeChar.get();
  if (!pc || !pc->creature || !pc->creature->def) return 0;
  if (!CheckCanStrike(*this, *pc)) return 1;
  const uint16_t missile = pc->creature->def->rangeFX;
  CCreatureObj* target = GetAttackTarget(x, y);
  if (!target) {
    if (ranged) ShowMissilePath(pcX, pcY, x, y, missile);
    if (VERBOSITY >= 4)
      PrintLine(" -- NOTHING!");
    else if (VERBOSITY >= 1)
      PrintLine("--MISS");
    PlaySound(uint16_t(missSound), 0);
    return 2;
  }
  // Comes before the zoom branch, so the group is stirred up whichever way the fight is carried
  // out.
  AngerTarget(target);
  if (zoomAttack) {
    if (VERBOSITY == 1)
      PrintNewLine();
    else if (VERBOSITY >= 4)
      PrintLine(" -- %s", NameOf(*target));
    else if (VERBOSITY >= 2)
      PrintLine("--%s", NameOf(*target));
    if (!StartZoomBattle(x, y, target, 1)) return 0;
    arrivalCheck = 0;
    CheckRunTurnScript(*this);
    ResumeTurn();
    return 1;
  }
  // Leaves the line open so that text printed next continues it.
  if (VERBOSITY >= 4)
    PrintNoNewLine(" -- ");
  else if (VERBOSITY >= 1)
    PrintNoNewLine("--");
  if (ranged) ShowMissilePath(pcX, pcY, x, y, missile);
  DoAttack(*this, pc->creature, target);
  return CheckKillOrRetreat(target, nullptr);
}
