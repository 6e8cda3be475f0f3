/*
 * Casts spells and runs the neighbouring time, rest and yell commands, all on the shared CGame
 * state. CastSSpell takes one of two paths. With complexSpells set it goes from a list and a typed
 * answer to a script and a charge in sp; otherwise it takes the readied item, asks for a square if
 * the type needs one, runs one effect and uses up one unit. On both paths the price is taken only
 * after the effect has run, so a failed one costs nothing. Effects of simple spells report an
 * Outcome, which CastSimpleSpell turns into messages and the command's result.
 */
#include "shell/commands/MagicCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/items/Inventory.h"
#include "data/rules/CSpells.h"
#include "framework/Arithmetic.h"
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "script/RunScript.h"
#include "shell/commands/CommandFrame.h"
#include "world/Dice.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/combat/HitPoints.h"

namespace {

// Spell types of a SPELL item.
namespace spelltype {
// The values must stay contiguous: CastSimpleSpell accepts the range LIGHT to SCRIPT, and
// CastEffect lets its default case stand for SCRIPT. A new type needs both places changed.
enum : uint16_t {
  LIGHT = 1,
  TELEPORT_UP = 2,
  TELEPORT_DOWN = 3,
  TELEPORT_RANDOM = 4,
  EXIT = 5,
  REMOVE_MAPOBJ = 6,
  DAMAGE = 7,
  KILL = 8,
  SCRIPT = 9
};
}

constexpr const char* kSimpleFailed = "Error (CastSSpell): Could not complete spell";
constexpr const char* kComplexFailed = "Error (CastCSpell): Could not complete spell";

// A list of the character's spells must not pause half way; the question after it starts a new
// page count.
void AutoPauseOff(CGame& game) {
  // Each caller pairs this with game.RestoreAutoPause() before it prompts or refuses.
  if (game.mainText) game.mainText->SetAutoPause(0);
}

CGInventory* Inventory(const CGame& game) {
  return game.activeChar ? game.activeChar->inventory.get() : nullptr;
}

// ---- simple spells

// What a spell's effect came to.
enum class Outcome { Done, NoEffect, Failed, Concluded };

// The hit of a DAMAGE or KILL spell, the kill check after it.
Outcome StrikeTarget(CGame& game, const CItemSpell& spell, int x, int y, bool kill) {
  // An empty square counts as Done, not NoEffect: no NO EFFECT! is printed, and the unit is still
  // used up.
  CCreatureObj* target = game.AcquireTarget(x, y, 0);
  if (!target) return Outcome::Done;
  PrintNoNewLine("--HIT!!!");
  game.DoHitFX(target);
  if (kill) {
    PrintNewLine();
    // Only the hit points are set here; what follows from them is left to CheckKillOrRetreat, as
    // for damage.
    target->hp = 0;
  } else {
    const CPCRecord& pc = *game.activeChar;
    int damage = DiceRoll(spell.diceCount, spell.diceSides, spell.diceBonus);
    // Unless the spell is pure, the caster adds to the dice. A roll of 12 with INT 15, WIS 18,
    // PCATTRIBMOD 0 and level 3 gives 12 + 16 + 0 + 3 = 31, the half of 33 being cut to 16; a pure
    // spell would do 12.
    if (!spell.pure)
      damage += (pc.attrib[kAttribINT] + pc.attrib[kAttribWIS]) / 2 + game.PCATTRIBMOD + pc.level;
    LowerHitPoints(target->hp, damage);
    const int percent = GetPercent(target->hp, target->def ? target->def->maxHP : 0);
    // Each branch also ends the line that --HIT!!! left open, at verbosity 2 with the percentage
    // still on it.
    if (game.VERBOSITY == 2) {
      PrintLine(" (HP:%d%%)", percent);
    } else if (game.VERBOSITY >= 3) {
      PrintNewLine();
      PrintLine("Damage: %d  HP:%d%%", damage, percent);
    } else {
      PrintNewLine();
    }
  }
  // A 1 becomes Concluded, after which CastSimpleSpell still takes the unit but leaves out
  // EndCommand. A 0 becomes Failed, which leaves the stack alone.
  switch (game.CheckKillOrRetreat(target, nullptr)) {
    case 0:
      return Outcome::Failed;
    case 1:
      return Outcome::Concluded;
    default:
      return Outcome::Done;
  }
}

// The base tile of the target cell gives way to the spell's tile when its terrain is the
// spell's. A target beyond a side without border record is no cell of the map.
Outcome RemoveMapObject(CGame& game, const CItemSpell& spell, int x, int y) {
  if (x < 0 || y < 0 || x >= game.mapWidth || y >= game.mapHeight || !game.curTiles)
    return Outcome::NoEffect;
  // Rows lie one after another: on a map 10 wide, cell (3, 2) is entry 2 * 10 + 3 = 23. The
  // reference makes the assignment below change the map's own tile.
  uint16_t& tile = game.curTiles[size_t(y) * size_t(game.mapWidth) + size_t(x)];
  // For this spell type tileOrScript is a terrain; for SCRIPT the same field is a script id.
  if (game.GetTileTerrain(tile) != spell.tileOrScript) return Outcome::NoEffect;
  tile = game.displayMode == kDisplayFirstPerson ? spell.replaceVTile : spell.replaceTile;
  game.redrawPending = 1;
  return Outcome::Done;
}

Outcome Light(CGame& game, const CItemSpell& spell) {
  const uint8_t darkness = game.GetMapDarkness();
  // Strength only matters above darkness 1: strength 2 fails against darkness 3, while at darkness
  // 1 any strength will do.
  if (darkness > 1 && spell.strength < darkness) return Outcome::NoEffect;
  // Read before lightPoints is overwritten below, or the step from unlit to lit could no longer be
  // told.
  const bool lit = game.lightPoints > 0;
  // The new light replaces the old one and adds nothing to it: a roll of 40 with 100 points left
  // leaves 40, and the timer starts again.
  game.lightPower = int16_t(spell.strength);
  game.lightPoints = int16_t(DiceRoll(spell.diceCount, spell.diceSides, spell.diceBonus));
  game.lightTimer = 0;
  if (darkness && !lit) {
    game.SetDarkness(0);
    game.redrawPending = 1;
  }
  return Outcome::Done;
}

// Map 0 stands for no destination. A map without an upper or lower neighbour, or an exit point
// whose map is 0, therefore ends as NO EFFECT! and not as an internal failure.
Outcome ChangeMapTo(CGame& game, uint16_t map, int x, int y) {
  if (!map) return Outcome::NoEffect;
  return game.ChangeMap(map, x, y, 0) ? Outcome::Done : Outcome::Failed;
}

// The party stays on its map: ChangeMap gets the current map's own id, with a free cell found for
// the active move class.
Outcome TeleportRandom(CGame& game) {
  int x = 0, y = 0;
  if (!game.curMap || !game.GetRandomFreeCell(&x, &y, game.GetActiveMoveClass()))
    return Outcome::Failed;
  return game.ChangeMap(game.curMap->mapID, x, y, 0) ? Outcome::Done : Outcome::Failed;
}

Outcome ExitToStoredPoint(CGame& game) {
  uint16_t map = 0;
  int16_t x = 0, y = 0;
  game.GetExitPoint(&map, &x, &y);
  const Outcome outcome = ChangeMapTo(game, map, x, y);
  // The stored point is dropped only once the party has arrived, so a failed change of map keeps
  // it for another try.
  if (outcome == Outcome::Done) game.PopExitPoint();
  return outcome;
}

// x and y are the chosen square and count only for REMOVE_MAPOBJ, DAMAGE and KILL. TELEPORT_UP and
// TELEPORT_DOWN use the party's own column and row, which it keeps on the new map.
Outcome CastEffect(CGame& game, const CItemSpell& spell, int x, int y) {
  const CMapGameData* data = game.curMapData.get();
  switch (spell.spellType) {
    case spelltype::LIGHT:
      return Light(game, spell);
    case spelltype::TELEPORT_UP:
      return ChangeMapTo(game, data ? data->upMap : 0, game.pcX, game.pcY);
    case spelltype::TELEPORT_DOWN:
      return ChangeMapTo(game, data ? data->downMap : 0, game.pcX, game.pcY);
    case spelltype::TELEPORT_RANDOM:
      return TeleportRandom(game);
    case spelltype::EXIT:
      return ExitToStoredPoint(game);
    case spelltype::REMOVE_MAPOBJ:
      return RemoveMapObject(game, spell, x, y);
    case spelltype::DAMAGE:
      return StrikeTarget(game, spell, x, y, false);
    case spelltype::KILL:
      return StrikeTarget(game, spell, x, y, true);
    default:  // SCRIPT
      return RunScriptByID(game, spell.tileOrScript, stype::NONE) ? Outcome::Done : Outcome::Failed;
  }
}

int Failed(CGame& game, const char* message) {
  PrintLine("%s", message);
  Reprompt(game);
  return 0;
}

// Whatever can refuse the cast is settled before DoFXAtPC: a readied spell, its definition, a unit
// in the inventory, a known type and, where needed, a square. Leaving at any of these costs no
// unit.
int CastSimpleSpell(CGame& game) {
  CPCRecord& pc = *game.activeChar;
  PrintNoNewLine("CAST-");
  if (!pc.readySpell) return RefuseCommand(game, "None");
  const uint16_t id = pc.readySpell;
  const CItemDef* def = game.itemDefs ? game.itemDefs->Get(id) : nullptr;
  if (!def) {
    PrintNewLine();
    return Failed(game, kSimpleFailed);
  }
  PrintNoNewLine("%s", def->name.Get() ? def->name.Get() : "");
  // Ownership has to be checked here, because MagicCommand readies a spell whether or not the
  // character has it, and the stack may have run out since.
  const CItemObj* held = pc.inventory ? pc.inventory->GetItemObj(id) : nullptr;
  if (!held || held->count < 1) {
    PrintNewLine();
    return RefuseCommand(game, "NO SPELL!");
  }
  const CItemSpell* spell = def->spell.get();
  if (!spell || spell->spellType < spelltype::LIGHT || spell->spellType > spelltype::SCRIPT) {
    PrintNewLine();
    return Failed(game, kSimpleFailed);
  }
  const uint16_t type = spell->spellType;
  int x = game.pcX, y = game.pcY;
  // Only these three types ask for a square. When the prompt gives none, the player is back at the
  // command prompt with the unit unspent.
  if ((type == spelltype::REMOVE_MAPOBJ || type == spelltype::DAMAGE || type == spelltype::KILL) &&
      !game.PromptTargetSquare(&x, &y))
    return Reprompt(game);
  // For DAMAGE and KILL the line stays open so that --HIT!!! lands behind the spell's name; for
  // SCRIPT it is left open to whatever the script prints.
  if (type != spelltype::DAMAGE && type != spelltype::KILL && type != spelltype::SCRIPT)
    PrintNewLine();
  game.DoFXAtPC(spell->fx, spell->sound);
  const Outcome outcome = CastEffect(game, *spell, x, y);
  if (outcome == Outcome::Failed) return Failed(game, kSimpleFailed);
  // There is no return here: a spell without effect still loses its unit below and ends like a
  // successful one.
  if (outcome == Outcome::NoEffect) PrintLine("NO EFFECT!");
  // The spell's own script may have used the stack up.
  if (CItemObj* entry = Inventory(game) ? Inventory(game)->GetItemObj(id) : nullptr;
      entry && entry->count > 0)
    game.DecInvItem(entry);
  // The unit is already taken at this point; only the normal end of the command is skipped.
  if (outcome == Outcome::Concluded) return 1;
  return EndCommand(game, false);
}

// ---- complex spells

struct SpellIds {
  // Borrowed from the character's or the class's list, never owned, so it must not outlive a
  // change to that list.
  const uint16_t* ids = nullptr;
  int count = 0;
};

// A class that learns its spells one by one casts from the character's own list.
SpellIds OfferedSpells(const CPCRecord& pc) {
  const CClassDef* type = pc.classDef;
  if (!type) return {};
  // Any other caster type shares the whole list of the class. With type 1 and no list of his own,
  // the character gets an empty offer, which CastComplexSpell reports as knowing no spells.
  if (type->casterType == 1)
    return pc.spells ? SpellIds{pc.spells->GetItems(), pc.spells->GetCount()} : SpellIds{};
  return {type->spells.get(), type->spellCount};
}

// The spell a typed answer names: a number is the id of any spell offered (casting mode 1),
// whose cost is checked after, or a position in the list; any other text the beginning of the
// name of one the points afford.
CCSpell* ChosenSpell(const CGame& game, const SpellIds& offered, int sp, const std::string& text) {
  const CCSpells* spells = &game.complexSpells->spells;
  // The first character alone decides, so "3abc" is read as the number 3. The cast is needed
  // because isdigit is undefined for negative char values.
  if (std::isdigit(static_cast<unsigned char>(text[0]))) {
    // A number too long for an id names none.
    const int number = int(std::min(std::strtol(text.c_str(), nullptr, 10), 65535L));
    if (game.castingMode == 1)
      return GetCastableSpellByID(spells, offered.ids, offered.count, INT16_MAX, uint16_t(number));
    // The position counts within the spells that sp affords, so sp must be the same value the list
    // was printed with, or the numbers on screen would pick other spells.
    return GetNthCastableSpell(spells, offered.ids, offered.count, sp, number);
  }
  return FindCastableSpellByName(spells, offered.ids, offered.count, sp, text.c_str());
}

// The spell's script, from the one-entry cache or loaded into it; null when it cannot be loaded,
// the cache as it was.
CScript* SpellScript(CGame& game, uint16_t refId) {
  CCSpellList& list = *game.complexSpells;
  // The list keeps ownership. The pointer handed out is good until a spell with another refId
  // replaces the entry.
  if (list.cachedScript && list.cachedScriptId == refId) return list.cachedScript.get();
  char path[64];
  std::snprintf(path, sizeof path, "DATA%d\\script-spell-%d.dat", game.scenarioID, refId);
  CScript* script = LoadScriptFile(path, game.scenarioID);
  if (!script) {
    PrintLine("ERROR (CastCSpell): Could not load script %s", path);
    return nullptr;
  }
  // Replacing the entry frees the old script, so it waits until the new one has loaded.
  list.cachedScript.reset(script);
  list.cachedScriptId = refId;
  return script;
}

int CastComplexSpell(CGame& game) {
  CPCRecord& pc = *game.activeChar;
  AutoPauseOff(game);
  const SpellIds offered = OfferedSpells(pc);
  PrintLine("CAST:");
  if (!offered.ids || offered.count <= 0) {
    // This early way out needs the restore too, or auto pause would stay off after the refusal.
    game.RestoreAutoPause();
    return RefuseCommand(game, "You do not know any spells!");
  }
  const CCSpells* spells = &game.complexSpells->spells;
  if (game.castingMode == 1) {
    ListCastableSpellsByID(spells, offered.ids, offered.count, pc.sp, 1);
    PrintLine("(displayed by ID)");
  } else {
    ListCastableSpells(spells, offered.ids, offered.count, pc.sp);
  }
  game.RestoreAutoPause();
  PrintNoNewLine("WHICH? ");
  char* typed = nullptr;
  if (!GetStringDefault(&typed, nullptr)) return RefuseCommand(game, "NONE!");
  const CCSpell* spell = ChosenSpell(game, offered, pc.sp, typed);
  if (!spell) return RefuseCommand(game, "NONE!");
  PrintLine("%s", spell->name.Get() ? spell->name.Get() : "");
  // This matters for a choice by id, which was looked up with INT16_MAX points; the other two
  // lookups were already given pc.sp.
  if (spell->cost > pc.sp) {
    PrintLine("NOT ENOUGH SP! (requires %d, have %d)", spell->cost, pc.sp);
    return Reprompt(game);
  }
  CScript* script = SpellScript(game, spell->refId);
  if (!script) {
    PrintLine("%s", kComplexFailed);
    return Reprompt(game);
  }
  // The script reads the spell's base value from SFLAG. It is cleared straight after the run,
  // before any result is examined, so that no way out leaves it set for a later script.
  game.SFLAG = spell->baseValue;
  const int ran = RunScript(game, script);
  game.SFLAG = 0;
  if (!ran || game.scriptResult == sstate::ERROR) return RefuseCommand(game, kComplexFailed);
  if (game.scriptResult == sstate::ABORT) return Reprompt(game);
  // Charged only now, so a script that fails or aborts is free: 20 points and a cost of 6 leave
  // 14.
  pc.sp = int16_t(pc.sp - spell->cost);
  // The flag is used up here. The command then ends with neither a turn end nor a prompt, which is
  // why the SP field is brought up to date by hand.
  if (game.scriptConcluded) {
    game.scriptConcluded = 0;
    game.UpdateSBField(sbfield::SP, pc.sp);
    return 1;
  }
  // On a zoom-combat map the cast does not go through EndPlayerTurn, so the pending redraw, the
  // death check and the SP field are seen to here before the prompt returns.
  if (!game.zoomAttack) return game.EndPlayerTurn();
  if (game.redrawPending && !game.RedrawAll()) return 0;
  game.CheckPCDeath();
  // The death check can end play, and then there must be no new prompt.
  if (!game.inPlay) return 1;
  game.UpdateSBField(sbfield::SP, pc.sp);
  return Reprompt(game);
}

// ---- the known-spell list

// The place in the whole list of the spell at a position of the listing; -1 for a number that
// names none, -2 after an empty answer (the prompt printed).
int AskListedSpell(CGame& game, const char* question, const uint16_t* ids, int count) {
  PrintNoNewLine("%s", question);
  int number = 0;
  if (!AskNumber(game, &number)) return -2;
  // Looked up with spMax, as ReorderKnownSpellList prints its list, so that the typed number and
  // the printed one mean the same spell.
  return GetNthCastableSpellIndex(&game.complexSpells->spells, ids, count, game.activeChar->spMax,
                                  number);
}

}  // namespace

// Both casters use activeChar unchecked and rely on this test. When complexSpells is set, the
// readied item is not consulted at all.
int CastSSpell(CGame& game) {
  if (!game.inPlay || !game.activeChar) return 1;
  return game.complexSpells ? CastComplexSpell(game) : CastSimpleSpell(game);
}

int MagicCommand(CGame& game) {
  if (!StartCommand(game, "MAGIC SPELL READY #: ") || !game.activeChar) return 1;
  int number = 0;
  const CItemDef* def =
      GetInt(&number) && number > 0 ? game.GetNthItemDef(kItemTypeSpell, number) : nullptr;
  // No number, zero, a negative number or one past the last spell all store 0, which
  // CastSimpleSpell answers with "None". The turn is taken in these cases too.
  game.activeChar->readySpell = def ? def->id : 0;
  PrintLine("SPELL READY => %s", game.GetItemDefName(game.activeChar->readySpell));
  return game.EndPlayerTurn();
}

int NegateTimeCommand(CGame& game) {
  if (!StartCommandLine(game, "NEGATE TIME")) return 1;
  CGInventory* inventory = Inventory(game);
  CItemObj* entry = inventory ? inventory->FindType(kItemTypeNegate) : nullptr;
  if (!entry || entry->count < 1 || !entry->def) return RefuseCommand(game, "NONE OWNED!");
  // Bound before DecInvItem, since the entry may be gone once its last unit is used; after that
  // call only the definition is read.
  const CItemDef& def = *entry->def;
  game.DecInvItem(entry);
  // Set, not added: an item of power 10 used with 3 free turns left gives 10.
  game.extraTurns = uint8_t(def.power);
  if (const char* message = def.useText.Get()) {
    PrintNoNewLine("%s", message);
    PrintNewLine();
  }
  return EndCommand(game, true);
}

int Rest(CGame& game) {
  if (!StartCommandLine(game, "REST")) return 1;
  if (!game.zoomAttack) return RefuseCommand(game, "NOT HERE!");
  // Three bad ends differ: a script that does not run gives 0, one that reports ERROR is a
  // refusal, and ABORT brings back the prompt without ending the turn.
  if (!RunScriptByFileName(game, "script-rest.dat", 0)) return 0;
  if (game.scriptResult == sstate::ERROR) return RefuseCommand(game, "Error (Rest): Script failed");
  if (game.scriptResult == sstate::ABORT) return Reprompt(game);
  // A provoked rest does not end the turn in the usual way: the turn script is checked first, then
  // the turn is resumed.
  if (!game.zoomProvoked) return game.EndPlayerTurn();
  CheckRunTurnScript(game);
  return game.ResumeTurn();
}

int YellCommand(CGame& game) {
  if (!StartCommandLine(game, "YELL WHAT?")) return 1;
  char path[64];
  std::snprintf(path, sizeof path, "DATA%d\\script-yell.dat", game.scenarioID);
  if (ScriptPtr script{LoadScriptFile(path, game.scenarioID)}) {
    if (!RunScript(game, script.get())) return 0;
    // Unlike a spell's script this one is not cached, so it is freed here, before the turn goes
    // on. scriptResult lives in the game and can still be read.
    script.reset();
    if (game.scriptResult == sstate::ABORT) return Reprompt(game);
    return game.EndPlayerTurn();
  }
  DBGMessage("Load of YELL script failed");
  // The line is read and dropped, so the question is still answered and the turn still passes.
  GetString(kInputLimit);
  return game.EndPlayerTurn();
}

// Rearranges the character's own list in place, one move per pass, until an empty answer. For
// casting, the order shows only where OfferedSpells uses that list, that is for caster type 1.
int ReorderKnownSpellList(CGame& game) {
  if (!game.complexSpells) return RefuseCommand(game, "Complex spells are not defined");
  CWListEx* known = game.activeChar ? game.activeChar->spells.get() : nullptr;
  if (!known || !known->GetItems()) return RefuseCommand(game, "No list of known spells");
  const int count = known->GetCount();
  if (count <= 0) {
    PrintLine("ERROR (ReorderKnownSpellList): Invalid list size %d", count);
    Reprompt(game);
    return 0;
  }
  for (;;) {
    AutoPauseOff(game);
    // Listed by spMax and not by the points left, so that a spell too dear at the moment can still
    // be moved.
    ListCastableSpells(&game.complexSpells->spells, known->GetItems(), count,
                       game.activeChar->spMax);
    PrintLine("(<RETURN> to exit)");
    game.RestoreAutoPause();
    const int from = AskListedSpell(game, "Move which? ", known->GetItems(), count);
    if (from == -2) return 1;
    // A number that names no spell starts over with a fresh list; only -2 leaves, its prompt being
    // printed already.
    if (from < 0) continue;
    const int to = AskListedSpell(game, "To where? ", known->GetItems(), count);
    if (to == -2) return 1;
    if (to < 0) continue;
    if (from >= count || to >= count) {
      PrintLine("ERROR (ReorderKnownSpellList): Value out of range");
      Reprompt(game);
      return 0;
    }
    if (!MoveWordArrayItem(known->GetItems(), count, uint16_t(from), uint16_t(to))) {
      PrintLine("ERROR (ReorderKnownSpellList): Reordering failed");
      Reprompt(game);
      return 0;
    }
  }
}

int SwitchCastingMode(CGame& game) {
  PrintLine("*** Switch Casting Mode ***");
  PrintLine("Current=%d", game.castingMode);
  PrintLine("0: Select by standard list position");
  PrintLine("1: Select by spell ID");
  PrintLine("(none to exit)");
  PrintNoNewLine("Which? ");
  uint8_t mode = 0;
  // Anything but 0 or 1, or no number, leaves the mode as it was.
  if (GetByte(&mode) && mode <= 1) {
    game.castingMode = mode;
    PrintLine("Cast mode=%d", mode);
  } else {
    PrintLine("None");
  }
  return Reprompt(game);
}
