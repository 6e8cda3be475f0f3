/*
 * Console cheats that change the active character, its inventory and its flags, or the light,
 * mostly by writing the fields directly instead of going through the rules of play. Values are
 * spread over three objects: ab, ac and saves sit in the creature definition, hit points in the
 * creature, and sp, weight and experience are handled through the character record. A command
 * returns 0 when something it needs is missing or a step fails; a prompt left without a value
 * counts as handled and returns 1.
 */
#include "shell/cheat/CheatCharacter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/characters/PCRecord.h"
#include "data/rules/ClassDef.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/ScenarioPaths.h"
#include "script/RunScript.h"
#include "shell/cheat/CheatConsole.h"
#include "shell/creation/CreationTraditional.h"
#include "world/Game.h"
#include "world/combat/Experience.h"
#include "world/party/CharacterCreation.h"

namespace {

// The character's own creature definition, which holds its name and saving throws.
CCreatureDef* FigureDef(const CGame& game) {
  // A result that is not null also proves that activeChar and its creature exist, so callers
  // dereference both without a further check.
  const CPCRecord* pc = game.activeChar.get();
  return pc && pc->creature ? pc->creature->def : nullptr;
}

constexpr int kInvincibleSave = 1000;
constexpr int16_t kInvincibleValue = 10000;
constexpr int32_t kAllItemsUnits = 10000;

// The vehicle aboard when its hit points stand in for the character's.
CVehicleObj* VehicleWithHP(const CPCRecord& pc) {
  // A vehicle whose definition has a maxHP of 0 has no hit points of its own, so the character's
  // are used.
  CVehicleObj* vehicle = pc.vehicle.get();
  return vehicle && vehicle->def && vehicle->def->maxHP > 0 ? vehicle : nullptr;
}

// The creature is used unchecked here; CheatSetStat has already made sure of it through FigureDef.
void SetHitPoints(CGame& game, CPCRecord& pc, int value) {
  if (CVehicleObj* vehicle = VehicleWithHP(pc)) {
    vehicle->hp = int16_t(value);
    game.UpdateSBField(sbfield::VHP, vehicle->hp);
    return;
  }
  pc.creature->hp = int16_t(value);
  game.UpdateSBField(sbfield::HP, pc.creature->hp);
}

// Experience added, then the class asked levels - 1 more times for a level, so that no more
// than that many are gained in all.
int AddLevels(CGame& game, CPCRecord& pc, int xp) {
  PrintNoNewLine("Levels? ");
  int16_t levels = 0;
  if (!GetShort(&levels) || levels < 1) return 1;
  // An xp of 0 or less skips this step, but the level checks below still run: with levels 3 there
  // are two of them. The number of levels is asked first, so a refused prompt leaves the
  // experience untouched.
  if (xp > 0 && !ApplyXP(game, &pc, xp)) return 0;
  for (int check = 1; check < levels; ++check) {
    if (!pc.classDef || !pc.classDef->CheckLevelUp(&pc, game.party != nullptr)) {
      PrintLine("Error (CheatSetStat): Could not check level up");
      return 0;
    }
  }
  return 1;
}

}  // namespace

int CheatNameChange(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  PrintNoNewLine("Name? ");
  char* text = nullptr;
  if (!GetStringDefault(&text, nullptr)) return 1;
  PrintLine(def->name.Replace(text) ? "Done" : "Set failed");
  return 1;
}

int CheatRecalcWeight(CGame& game) {
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 0;
  PrintLine("Current weight: %d", int(pc->weight));
  // The inventory's total replaces the stored weight outright, so a weight set by hand with
  // CheatSetStat is lost; without an inventory it becomes 0.
  pc->weight = uint32_t(pc->inventory ? pc->inventory->GetWeight() : 0);
  PrintLine("New weight: %d", int(pc->weight));
  return 1;
}

int CheatInvinciblePCSaves(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  def->refSave = def->fortSave = def->willSave = kInvincibleSave;
  return 1;
}

int CheatClearMorale(CGame& game) { return game.morale.Clear(game.activeChar.get()); }

int CheatCreateCharacter(CGame& game) {
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return 0;
  const int result = TraditionalCreateChar(game, pc);
  // Only a result of 1 goes on to the secondary stats and the redraw. 0 is passed on as a failure,
  // and any other result ends the command as handled.
  if (result != 1) return result ? 1 : 0;
  if (!CreateCharSetSecStats(game, pc)) return 0;
  game.DisplaySideBar();
  return game.RedrawAll();
}

int CheatInvincible(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  CPCRecord& pc = *game.activeChar;
  PrintLine("Invinsible mode set");
  def->ac = def->ab = def->damageBonus = kInvincibleValue;
  pc.creature->hp = kInvincibleValue;
  const uint8_t weightOn = game.weightOn;
  game.weightOn = 0;
  const std::string path = GetScenarioDir(game.scenarioID) + "\\script-chtinv.dat";
  ScriptPtr script(LoadScriptFile(path.c_str(), game.scenarioID));
  // The script decides which items are given; without one, every gettable item is handed out
  // instead.
  if (!script) {
    PrintLine("Invinsible: No script");
    return CheatGiveAllItems(game);
  }
  if (!RunScript(game, script.get())) return 0;
  script.reset();
  game.DisplaySideBar();
  game.weightOn = weightOn;
  // What the script gave is carried, however much it weighs.
  if (weightOn && pc.inventory) {
    pc.weight = uint32_t(pc.inventory->GetWeight());
    // The limit rises by the whole load, so the room left equals the former limit: a load of 500
    // with a limit of 200 makes it 700. Each further run raises it again.
    pc.maxWeight += pc.weight;
  }
  return 1;
}

int CheatGiveAllItems(CGame& game) {
  if (!game.itemDefs) return 0;
  int result = 1;
  // Item ids start at 1, so the last one equals GetSize().
  for (int id = 1; id <= game.itemDefs->GetSize(); ++id) {
    const CItemDef* def = game.itemDefs->Get(id);
    if (!def || !(def->itemFlags & kItemGettable)) continue;
    CItemObj* entry = game.GetInvItemObj(uint16_t(id));
    if (!entry || !game.ApplyIncInvItem(entry, 0, 0, nullptr)) {
      // One failed item does not stop the rest; it only turns the final result into 0.
      result = 0;
      continue;
    }
    // Added to what is already there, so 3 becomes 10003 and a second run adds the same again.
    // CheatSetInventory overwrites the count instead.
    entry->count += kAllItemsUnits;
  }
  return result;
}

int CheatImprovePC(CGame& game) {
  PrintNoNewLine("Suffix? ");
  const int key = AskCheatKey();
  if (!key) {
    PrintLine("Cancelled");
    return 1;
  }
  // The key becomes part of the file name: 'A' runs script-chtipcA.dat.
  const std::string name = std::string("script-chtipc") + char(key) + ".dat";
  RunScriptByFileName(game, name.c_str(), 0);
  return 1;
}

int CheatSetStat(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  CPCRecord& pc = *game.activeChar;
  for (const char* line :
       {"B: AB", "C: AC", "H: HP", "S: SP", "L: XP (additional) and levels (additional)",
        "X: XP (additional)", "W: Weight (in milliunits)"})
    PrintLine("%s", line);
  PrintNoNewLine("? ");
  // Zero has to be refused before the search below, since strchr would find it as the terminating
  // null of the key list.
  const int key = AskCheatKey();
  // strchr would take a key code above 255 for its low byte.
  if (key <= 0 || key > 255 || !std::strchr("BCHSLXW", key)) return 1;
  PrintNoNewLine("Value? ");
  int value = 0;
  if (!GetInt(&value)) return 1;
  switch (key) {
    case 'B':
      def->ab = int16_t(value);
      return 1;
    case 'C':
      def->ac = int16_t(value);
      return 1;
    case 'H':
      SetHitPoints(game, pc, value);
      return 1;
    case 'S':
      pc.sp = int16_t(value);
      return game.UpdateSBField(sbfield::SP, pc.sp);
    case 'W':
      pc.weight = uint32_t(value);
      return 1;
    case 'X':
      return ApplyXP(game, &pc, value);
    // The key was checked against the list above, so nothing but L can arrive here.
    default:  // L
      return AddLevels(game, pc, value);
  }
}

int CheatSetFlag(CGame& game) {
  CBList* flags = game.activeChar ? game.activeChar->gameFlags.get() : nullptr;
  if (!flags) return 0;
  PrintNoNewLine("Flag? ");
  char* text = nullptr;
  if (!GetStringDefault(&text, nullptr)) return 1;
  int position = 0;
  unsigned short bit = 0;
  // One number names a whole byte, two name a byte and a bit in it: "12" sets all of byte 12, "12
  // 3" only its third bit.
  const int read = std::sscanf(text, "%d %hu", &position, &bit);
  PrintNoNewLine("Value? ");
  uint8_t value = 0;
  if (!GetByte(&value)) return 1;
  if (read < 2) return flags->Set(position, value);
  // Bits count from 1 to 8, and a single bit takes only 0 or 1.
  if (bit < 1 || bit > 8 || value > 1) return 0;
  uint8_t flag = 0;
  if (!flags->Get(position, &flag)) return 0;
  // Bit 3 gives mask 4. A byte of 1 becomes 5 when the bit is set, and the other seven bits keep
  // their values, which is why the byte is read first.
  const auto mask = uint8_t(1u << (bit - 1));
  return flags->Set(position, value ? uint8_t(flag | mask) : uint8_t(flag & ~mask));
}

int CheatSetLight(CGame& game) {
  // The command is a toggle: points still left are dropped without a question, and only a dark
  // state asks for a new number.
  if (game.lightPoints > 0) {
    PrintLine("LIGHT OFF");
    game.lightPoints = 0;
    game.UpdateLight();
    return 1;
  }
  PrintLine("LIGHT ON");
  PrintNoNewLine("Points? ");
  int16_t points = 0;
  if (!GetShort(&points)) return 1;
  if (points <= 0) {
    PrintLine("Invalid value %d", points);
    return 1;
  }
  game.lightPoints = points;
  game.SetDarkness(0);
  game.redrawPending = 1;
  return 1;
}

int CheatSetInventory(CGame& game) {
  PrintNoNewLine("Index? ");
  uint16_t id = 0;
  if (!GetUShort(&id)) return 1;
  PrintNoNewLine("Quantity? ");
  int quantity = 0;
  if (!GetInt(&quantity)) return 1;
  CItemObj* entry = game.GetInvItemObj(id);
  if (!entry || !game.ApplyIncInvItem(entry, 0, 0, nullptr)) return 0;
  // The quantity replaces the count: 3 held and 5 entered leaves 5. The side bar entry is updated
  // afterwards so that it shows the new number.
  entry->count = quantity;
  return game.UpdateSBItemField(entry);
}

int CheatResurrect(CGame& game) {
  CCreatureDef* def = FigureDef(game);
  if (!def) return 0;
  PrintLine("ARISE CHICKEN, ARISE! :)");
  // Hit points return to the definition's maximum, which also lowers a higher value such as the
  // one CheatInvincible sets.
  game.activeChar->creature->hp = def->maxHP;
  game.inPlay = 1;
  game.showParty = 1;
  return game.DisplaySideBar();
}
