// What stands between a container item and its opening: the script it names, the lock that
// wants its key, and the trap that the character may find and disarm or that goes off.
#include "data/items/Inventory.h"
#include "data/rules/Effects.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Random.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/game/NameTables.h"
#include "world/items/Containers.h"

namespace {

constexpr int kNotOpened = 1, kOpened = 2, kAskAgain = 4, kStaysShut = 5, kTurnEnds = 6;
// The modifier type of the character's roll.
constexpr int kModifierAny = 0;
// What the trap's power did to a character who failed the save.
constexpr int kPowerFailedSave = 3;
constexpr int kGoOn = -1;

// The result of the container's script, or kGoOn when it lets the container go on to its
// lock and trap.
int RunContainerScript(CGame& game, CItemObj* item) {
  const uint16_t script = item->refId2;
  const MapItemWatch watch(game, item);
  game.scriptParam = item->param;
  const int ran = RunScriptByID(game, script, stype::NONE);
  game.scriptParam = 0;
  if (!ran) {
    PrintLine("ERROR (PreprocessGetContainer): Item script failed (%d)", script);
    return 0;
  }
  // A script that took its container away leaves nothing to open.
  if (watch.Gone()) return kTurnEnds;
  switch (game.scriptResult) {
    case sstate::ERROR:
    case sstate::ABORT:
      return kStaysShut;
    case sstate::INC:
      return kOpened;
    case sstate::RESTART:
      return kAskAgain;
    case sstate::END:
      return kTurnEnds;
    default:
      return kGoOn;
  }
}

const char* TextOf(const CStringObject& text) { return text.Get() ? text.Get() : ""; }

// 1 when the active character finds and disarms the trap, 0 when it goes off, -1 on an error.
int Disarm(CGame& game, uint16_t trapId, const CGEffect& trap) {
  const CPCRecord* pc = game.activeChar.get();
  const int skill = pc && pc->classDef ? pc->classDef->trapSkill : 0;
  // Without the skill a trap is noticed only by chance, if at all.
  if (!skill && !(game.TRAPUNSKILLED && RandomInt(1, 100) <= game.TRAPUNSKILLED)) return 0;
  const CPowerDef* power = trap.power.get();
  if (!power) {
    PrintLine("ERROR (PreprocessGetContainer): Power for trap %d undefined", trapId);
    return -1;
  }
  const int roll = RandomInt(1, 100);
  if (roll == 100) {
    DBGMessage("Find/disarm trap critical success (roll=%d)", roll);
    PrintLine("%s found and disarmed! (critical success)", TextOf(power->name));
    return 1;
  }
  if (roll == 1) {
    DBGMessage("Find/disarm trap critical failure (roll=%d)", roll);
    return 0;
  }
  DBGMessage("Find/disarm trap unmodified roll=%d", roll);
  const int level = pc ? pc->level : 0;
  const int total = roll + game.UsePCModBonus(kModifierAny, nullptr) + skill * (level + 1) +
                    (pc ? pc->attrib[kAttribINT] / 10 + pc->attrib[kAttribDEX] / 5 : 0);
  DBGMessage("Find/disarm trap roll=%d (%d)", total, power->saveTarget);
  if (game.VERBOSITY >= 3) PrintLine("Find/disarm trap roll: %d  Modified: %d", roll, total);
  if (total < power->saveTarget) return 0;
  PrintLine("%s found and disarmed!", TextOf(power->name));
  return 1;
}

// The trap's effect on the party: kNotOpened when it leaves the character down or keeps the
// container shut, kOpened after it, 0 on an error.
int SetOff(CGame& game, uint16_t trapId, CGEffect& trap) {
  CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr;
  const int hp = figure ? figure->hp : 0;
  const int16_t zoomBefore = game.zoomProvoked;
  const int outcome = game.DoEffectRecord(&trap, nullptr);
  if (!outcome) {
    PrintLine("ERROR (PreprocessGetContainer): Effect %d failed", trapId);
    return 0;
  }
  if (figure && figure->hp != hp) game.UpdateSBField(sbfield::HP, figure->hp);
  if (figure && figure->hp <= 0) return kNotOpened;
  if (trap.flags & kEffectTrapMulti) {
    if (outcome == kPowerFailedSave) return kNotOpened;
  } else if (!zoomBefore && game.zoomProvoked) {
    return kNotOpened;
  }
  PressAnyKey();
  return kOpened;
}

}  // namespace

int CGame::PreprocessGetContainer(CItemObj* item) {
  if (!item) return 0;
  if (item->refType == kItemRefScript) {
    const int scripted = RunContainerScript(*this, item);
    if (scripted != kGoOn) return scripted;
  }
  int result = kOpened;
  if (item->refType == kItemRefKey && item->refId2) {
    PrintNoNewLine("Locked!  ");
    const CGInventory* inventory = activeChar ? activeChar->inventory.get() : nullptr;
    const CItemObj* key = inventory ? inventory->GetItemObj(item->refId2) : nullptr;
    if (key && key->count >= 1) {
      PrintLine("Unlocked with %s", GetItemDefName(item->refId2));
      PressAnyKey();
      return kOpened;
    }
    PrintLine("No key will fit.");
    result = kNotOpened;
  }
  const uint16_t trapId = item->refType == kItemRefTrap ? item->refId2
                          : item->def                   ? item->def->effect
                                                        : 0;
  if (!trapId) return result;
  if (result == kNotOpened) {
    PrintNoNewLine("Bypass lock? ");
    if (!GetYesNo()) return kNotOpened;
  }
  CGEffect* trap = AtPosition(effects.get(), trapId);
  if (!trap) {
    PrintLine("ERROR (PreprocessGetContainer): Trap %d undefined", trapId);
    return 0;
  }
  const int disarmed = Disarm(*this, trapId, *trap);
  if (disarmed < 0) return 0;
  if (disarmed) {
    PlaySound(bsound::BLIP, 0);
    PressAnyKey();
    return kOpened;
  }
  return SetOff(*this, trapId, *trap);
}
