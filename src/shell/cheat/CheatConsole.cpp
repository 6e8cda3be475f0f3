/*
 * Runs one cheat command for each call. The commands sit in constant tables that form a tree: a
 * row holds either a function to run or the table of keys that may come next. CheatConsole asks
 * for the first key, SelectCommand walks down the tables while printing the words, and the row it
 * reaches is run. The number the command returns then decides between an error line, a fresh
 * prompt or neither. Text auto-pause is off from the start of the console until play's own setting
 * is restored.
 */
#include "shell/cheat/CheatConsole.h"

#include <cstddef>
#include <span>

#include "data/characters/PCResistances.h"
#include "data/characters/PointCounters.h"
#include "data/zoom/ZMEncList.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileMap.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/TypedArrays.h"
#include "framework/UtilityBenchmarks.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "shell/app/GameUI.h"
#include "shell/cheat/CheatCharacter.h"
#include "shell/cheat/CheatGame.h"
#include "shell/cheat/CheatLists.h"
#include "shell/cheat/CheatMake.h"
#include "shell/cheat/CheatMap.h"
#include "shell/cheat/CheatObjects.h"
#include "shell/cheat/CheatParty.h"
#include "shell/commands/CommandFrame.h"
#include "shell/consoles/PluginConsole.h"
#include "shell/consoles/ScriptConsole.h"
#include "shell/tools/Benchmarks.h"
#include "shell/tools/ConvCountTool.h"
#include "world/Game.h"
#include "world/game/NameTables.h"

namespace {

using CheatCommand = int (*)(CGame& game);
// A command that may end the game, which the application object then holds no more.
using CheatAppCommand = int (*)(CGameUI& ui);

// A key of the console: the word printed when it is typed, and either the command it runs or
// the keys that may follow.
struct CheatKey {
  // Compared exactly with what GetKey returns, so letters are written here as capitals.
  int key;
  // Printed after the words of the rows before it, so it leaves out letters already on the line: A
  // prints "A", then D prints "NGER DEFENDERS".
  const char* word;
  // Null in a branch and in a row that uses runApp instead. A result of 0 makes the console print
  // its error line.
  CheatCommand run = nullptr;
  // Read when the row has no command. An empty span there would turn every following key into an
  // invalid selection.
  std::span<const CheatKey> next = {};
  // A command that has redrawn or replaced the screen itself: on success no prompt follows.
  bool ownEnding = false;
  // Called when run is null. It gets the application object because the game itself may be gone
  // when the command returns.
  CheatAppCommand runApp = nullptr;
  // The command prints its answer on the word's line.
  bool answersOnLine = false;

  // Tells SelectCommand to stop here instead of reading another key.
  bool IsCommand() const { return run || runApp; }
};

// Leaves both command pointers null, which is what makes the row a branch.
constexpr CheatKey Branch(int key, const char* word, std::span<const CheatKey> next) {
  return {key, word, nullptr, next};
}

// The values are given by position, so they must follow the order of CheatKey's fields.
constexpr CheatKey AnsweredOnLine(int key, const char* word, CheatCommand run) {
  return {key, word, run, {}, false, nullptr, true};
}

// The console's own commands.
int AngerDefenders(CGame& game) { return game.AngerGroup(0, 0); }

// The state is printed after the flip, so the line shows the new setting.
int ToggleNPCAI(CGame& game) {
  game.npcAIOn = !game.npcAIOn;
  PrintLine("NPC AI: %d", game.npcAIOn);
  return 1;
}

int AIMoveType(CGame&) {
  PrintLine("NYI");
  return 1;
}

// The flag is flipped on the map's own data first and the new value is then applied. When
// SetDarkness gives 0 the redraw is skipped and the command counts as failed.
int ToggleDark(CGame& game) {
  if (!game.curMapData) return 0;
  game.curMapData->DARK = !game.curMapData->DARK;
  return game.SetDarkness(game.curMapData->DARK) && game.RedrawAll();
}

int ToggleEncumbrance(CGame& game) {
  game.weightOn = !game.weightOn;
  PrintLine(game.weightOn ? "ON" : "OFF");
  return 1;
}

// Leaves the pointer null, which ListZMEncounters then hands on as it is.
int EmptyZMEncList(CGame& game) {
  game.zmEncList.reset();
  return 1;
}

// Without a character the flag list is not touched and the result is 0, which the console reports
// as a failure.
int ShowFlags(CGame& game) {
  return game.activeChar && PrintFlagList(game.activeChar->gameFlags.get(), 1);
}

int ListModifiers(CGame& game) {
  if (!game.activeChar) return 0;
  const CPointCounterModList* list = game.activeChar->pointMods.get();
  // A missing list and an empty one look the same to the player: both print "None".
  if (list && list->first)
    CPointCounterModList::DebugDisplay(list);
  else
    PrintLine("None");
  return 1;
}

int ListResistances(CGame& game) {
  if (!game.activeChar) return 0;
  const CPCResList* list = game.activeChar->resists.get();
  if (list && list->first)
    CPCResList::DebugDisplay(list);
  else
    PrintLine("None");
  return 1;
}

int ListZMEncounters(CGame& game) {
  DisplayZMEncList(game.zmEncList.get());
  return 1;
}

// Takes entries from the head until the list has no first one. A character without a list counts
// as success, since there is nothing to clear.
int ClearModifiers(CGame& game) {
  if (!game.activeChar) return 0;
  if (CPointCounterModList* list = game.activeChar->pointMods.get())
    while (list->first) CPointCounterModList::RemoveAfter(list, nullptr);
  return 1;
}

int RemoveAll(CGame& game) { return game.RemoveAllCreatures(); }

int MapInfo(CGame& game) {
  const CTileMap* map = game.curMap.get();
  if (!map) return 0;
  PrintLine("ID: %d", map->mapID);
  PrintLine(map->displayMode == kDisplayFirstPerson ? "Display: FP" : "Display: OH");
  PrintLine("Start: %d %d %s", map->startX, map->startY, GetDirectionName(map->startFacing));
  return 1;
}

int Redraw(CGame& game) { return game.RedrawAll(); }

// Unlike Redraw it does not go through the game: the redraw is forced and a paint message is sent.
int Refresh(CGame&) {
  ForceRedraw();
  SendPaintMessage();
  return 1;
}

// Sets the flag on the current map's data and, unlike the toggles, does not switch it back when
// used again.
int AllowSave(CGame& game) {
  if (!game.curMapData) return 0;
  game.curMapData->SAVE = 1;
  return 1;
}

int TextLines(CGame&) {
  PrintNoNewLine("How many? ");
  int count = 0;
  if (!GetInt(&count)) return 1;
  for (int left = count; left > 0; --left) PrintLine("Amount remaining: %d", left);
  return 1;
}

int ToggleVisibility(CGame& game) {
  game.VISIBILITY = !game.VISIBILITY;
  return game.RedrawAll();
}

int ViewMap(CGame& game) {
  // A cheat mode already set is kept; a zero one is raised to 2 before the view map is shown and
  // stays so afterwards.
  if (!game.cheatMode) game.cheatMode = 2;
  if (game.ShowViewMap()) return 1;
  PrintLine("- INVALID SELECTION");
  return 0;
}

// Without a map the tool is given map ID 0.
int ConvCount(CGame& game) {
  return ConvCountTool(game.creatures.get(), game.curMap ? game.curMap->mapID : 0);
}

int OverheadBenchmarks(CGame& game) { return game.ohDisplay && game.ohDisplay->UIBenchmark(); }

int FirstPersonBenchmarks(CGame& game) {
  if (!game.fpDisplay) return 0;
  game.fpDisplay->Benchmark();
  return 1;
}

int Utilities(CGame&) { return UtilityBenchmarks(); }

int LoadMapForTesting(CGame& game) {
  PrintNoNewLine("ID? ");
  uint16_t id = 0;
  // No number, or an ID of 0, is taken as a change of mind: the line is ended and no error
  // follows.
  if (!GetUShort(&id) || !id) {
    PrintNewLine();
    return 1;
  }
  return game.LoadMapByID(id);
}

int Plugins(CGame& game) {
  PrintNewLine();
  return PluginConsole(game);
}

int EmptyCSpellCache(CGame& game) {
  if (CCSpellList* spells = game.complexSpells.get()) {
    // The ID is cleared together with the script, so that it does not go on naming a script that
    // has been freed.
    spells->cachedScript.reset();
    spells->cachedScriptId = 0;
  }
  return 1;
}

// Only a battle won leaves the zoom map; without one the console ends as after any command.
int ZoomWin(CGame& game) {
  // Must come before the result is asked for: the kills are made equal to the number provoked.
  game.killCount = game.zoomProvoked;
  const int result = ZoomAttackResult(game, 0);
  // The table row has its own ending and this function returns 1 for a result of 2, so the console
  // will not prompt; it has to happen here. A result of 0 gets the console's error line and
  // prompt.
  if (result == 2) Reprompt(game);
  return result ? 1 : 0;
}

// Makes a separate plain function for each kind, because a table row can hold a function pointer
// but no extra argument.
template <CheatObjKind kind>
int Obj(CGame& game) {
  return CheatObj(game, kind);
}

int Scripts(CGame& game) {
  PrintNewLine();
  return ScriptConsole(game);
}

// The script may page its lines as play does.
int RunScriptMenu(CGame& game) {
  // CheatConsole switched auto-pause off before the command was chosen; it restores it again at
  // its end.
  game.RestoreAutoPause();
  return CheatRunScript(game);
}

constexpr CheatKey kA[] = {
    {'D', "NGER DEFENDERS", AngerDefenders},     {'I', "I", ToggleNPCAI},
    {'L', "LLEY, SET", Obj<CheatObjKind::Ally>}, {'M', "I MOVE TYPE", AIMoveType},
    {'N', "NGER NPC", Obj<CheatObjKind::Anger>}, {'T', "LTER TILE", CheatAlterTile},
};
constexpr CheatKey kC[] = {
    {'I', "REATURE INFO", Obj<CheatObjKind::Info>},
    {'O', "ONV COUNT TOOL", ConvCount},
    {'S', "REATURE STATS", Obj<CheatObjKind::Stats>},
};
constexpr CheatKey kE[] = {
    {'C', "MPTY CSPELL BUFFER", EmptyCSpellCache},
    AnsweredOnLine('N', "NCUMBRANCE", ToggleEncumbrance),
    {'Z', "MPTY ZM ENC LIST", EmptyZMEncList},
};
constexpr CheatKey kI[] = {
    {'N', "NVINSIBLE", CheatInvincible},
    {'P', "MPROVE PC", CheatImprovePC},
    {'S', "NVINSIBLE PC SAVING THROWS", CheatInvinciblePCSaves},
};
// The branch before this table prints "LIST " with a space, so these words are whole: L then C
// gives "LIST CREATURES".
constexpr CheatKey kL[] = {
    {'C', "CREATURES", CheatListCreatures},  {'I', "ITEMS", CheatListItems},
    {'L', "LOCATIONS", CheatListLocations},  {'V', "VEHICLES", CheatListVehicles},
    {'T', "TRIGGERS", CheatListTriggers},    {'P', "POINT COUNTER MODIFIERS", ListModifiers},
    {'R', "PC RESISTANCE", ListResistances}, {'Z', "ZM ENC LIST", ListZMEncounters},
};
// A third level of keys: M, A, C prints "M", "AKE " and "CREATURE". It has to stand above kM,
// which refers to it.
constexpr CheatKey kMA[] = {
    {'C', "CREATURE", CheatMakeCreature},
    {'I', "ITEM", CheatMakeItem},
    {'V', "VEHICLE", CheatMakeVehicle},
    {'T', "TRIGGER", CheatMakeTrigger},
};
constexpr CheatKey kM[] = {
    Branch('A', "AKE ", kMA),
    {'I', "AP INFO", MapInfo},
    {'O', "ORALE, CLEAR", CheatClearMorale},
};
constexpr CheatKey kPA[] = {
    {'A', "ADD MEMBER", CheatPartyAdd},
    {'C', "CREATE CHARACTER", CheatPartyCreate},
    {'M', "MAX SIZE", CheatPartyMaxSize},
    {'S', "SPLIT/UNSPLIT", CheatPartySplit},
};
constexpr CheatKey kP[] = {
    Branch('A', "ARTY ", kPA),
    {'M', "OINT COUNTER MOD, CLEAR", ClearModifiers},
};
constexpr CheatKey kRM[] = {
    {'A', "ALL CREATURES", RemoveAll},
    {'C', "CREATURE", Obj<CheatObjKind::Remove>},
    {'I', "ITEM", Obj<CheatObjKind::RemoveItem>},
};
// The reset row has no run function but a runApp one, with its own ending. Its result of 2, when
// the player declines, still gets a prompt, because only a result of 1 suppresses it.
constexpr CheatKey kR[] = {
    {'D', "EDRAW", Redraw},
    {'E', "ESET", nullptr, {}, true, CheatResetGame},
    {'F', "EFRESH", Refresh},
    {'L', "ELOAD MAP", CheatReloadMap},
    Branch('M', "EMOVE ", kRM),
    {'N', "ECALCULATE ENCUMBRANCE", CheatRecalcWeight},
    {'S', "UN SCRIPT", RunScriptMenu},
    {'U', "ESURRECT", CheatResurrect},
};
constexpr CheatKey kS[] = {
    {'A', "ET AI", CheatSetAI},       {'C', "ET CREATURE HP", Obj<CheatObjKind::HP>},
    {'F', "ET FLAG", CheatSetFlag},   {'I', "ET INVENTORY", CheatSetInventory},
    {'L', "ET LIGHT", CheatSetLight}, {'S', "TAT", CheatSetStat},
    {'V', "AVE, ALLOW", AllowSave},   {'W', "ET WIND", CheatSetWind},
};
constexpr CheatKey kT[] = {
    {'D', "EXT DISPLAY LINES", TextLines},
    {'E', "ELEPORT", CheatTeleport},
    {'I', "ILE INFO", CheatTileInfo},
};
constexpr CheatKey kV[] = {
    {'A', "ARIABLES", CheatListVariables},
    {'I', "ISIBILITY", ToggleVisibility},
    {'M', "IEW MAP", ViewMap, {}, true},
};
// ZoomWin prompts for itself where needed, hence its own ending; entering the zoom map ends like
// an ordinary command.
constexpr CheatKey kZ[] = {
    {'E', "OOM ENTER", CheatZoomEnter},
    {'W', "OOM WIN", ZoomWin, {}, true},
};

// The first keys; F1 and Return are the console's own.
constexpr CheatKey kFirstKeys[] = {
    Branch('A', "A", kA),
    {'B', "BALANCE", Obj<CheatObjKind::Balance>},
    Branch('C', "C", kC),
    {'D', "DARK", ToggleDark},
    Branch('E', "E", kE),
    {'F', "FLAGS", ShowFlags},
    Branch('I', "I", kI),
    AnsweredOnLine('J', "JUMP-", CheatJump),
    {'K', "KILL CREATURE", Obj<CheatObjKind::Kill>},
    Branch('L', "LIST ", kL),
    Branch('M', "M", kM),
    {'N', "NAME CHANGE", CheatNameChange},
    Branch('P', "P", kP),
    Branch('R', "R", kR),
    Branch('S', "S", kS),
    Branch('T', "T", kT),
    Branch('V', "V", kV),
    {'X', "EXIT", CheatExit},
    Branch('Z', "Z", kZ),
    {'1', "", RunBenchmarks},
    {'2', "", OverheadBenchmarks},
    {'3', "", FirstPersonBenchmarks},
    {'4', "", Utilities},
    {'5', "Load Map", LoadMapForTesting},
    {'6', "", CheatCreateCharacter},
    {vk::Minus, "", Plugins},
    {vk::Equals, "", Scripts},
};

// Plain text with no link to the key tables: a command added or moved there needs its line changed
// here by hand.
constexpr const char* kMenu[] = {
    "HELP/MENU",
    "*** Cheat Menu ***",
    "AD: Anger defenders",
    "AI: AI on/off",
    "AL: Set ally",
    "AN: Anger NPC",
    "AT: Alter tile",
    "B: Display balance",
    "CI: Display creature info",
    "CO: Conv count tool",
    "CS: Display creature stats",
    "D: Darkness on/off",
    "EC: Empty cspell buffer",
    "EN: Encumbrance on/off",
    "EZ: Empty ZM encounter list",
    "F: Display flags",
    "IN: Invinsible PC",
    "IP: Improve PC",
    "IS: Invinsible PC saving throws",
    "J: Jump to position (arrow for edge or space for center)",
    "K: Kill creature",
    "L?: List creatures, items, locations, triggers, or vehicles",
    "LP: List point counter modifiers",
    "LR: List PC resistance",
    "LZ: List ZM saved encounters",
    "MA?: Make creature, item, vehicle, or trigger",
    "MI: Map info",
    "MO: Morale, clear",
    "N: Name change",
    "PAA: Party add member",
    "PAC: Party create character",
    "PAM: Party, set max size",
    "PAS: Party split/unsplit unrestricted",
    "PM: Point counter modifier list, clear",
    "ReD: Redraw (main display only)",
    "ReF: Refresh (entire screen via draw message)",
    "ReL: Reload map",
    "RecN: Recalculate encumbrance",
    "ResE: Reset game from current point (save, reload defs, reload)",
    "ResU: Resurrect dead PC",
    "RMA: Remove all creatures",
    "RMC: Remove creature",
    "RS: Run script",
    "SA: Set AI",
    "SC: Set creature HP",
    "SF: Set flag",
    "SI: Set inventory",
    "SL: Set light on/off",
    "SS: Set PC stat",
    "SV: Save on (allow save when normally not allowed)",
    "SW: Set wind",
    "TD: Text display lines",
    "TE: Teleport",
    "TI: Tile info",
    "VA: List internal game variables",
    "VI: Visibility on/off",
    "VM: Display view map",
    "X: Exit",
    "ZE: Zoom enter",
    "ZW: Zoom win",
    "1: Benchmarks",
    "2: OH display engine benchmarks",
    "3: FP display engine benchmarks",
    "4: Utility benchmarks/tests",
    "5: Load map (for testing)",
    "6: Run full-screen character creation (for testing)",
    "-: Plugin console",
    "=: Script console",
    "(Return to exit)",
};

// The first match wins, so a second row with the same key in one table would never be reached. The
// pointer stays valid because the tables are constants that last for the whole run.
const CheatKey* Find(std::span<const CheatKey> keys, int key) {
  for (const CheatKey& row : keys)
    if (row.key == key) return &row;
  return nullptr;
}

// Follows the keys from the first one typed to a command; null, the line ended, when a key
// selects nothing.
const CheatKey* SelectCommand(int key) {
  std::span<const CheatKey> keys = kFirstKeys;
  for (;;) {
    const CheatKey* row = Find(keys, key);
    // The message lands behind the words printed so far, and the whole selection is dropped rather
    // than the last key asked again.
    if (!row) {
      PrintLine("- INVALID SELECTION");
      return nullptr;
    }
    if (row->IsCommand()) {
      if (row->answersOnLine)
        PrintNoNewLine("%s", row->word);
      else
        PrintLine("%s", row->word);
      return row;
    }
    // The line is left open so the next word joins it: R, M, C builds "REMOVE CREATURE" from three
    // pieces.
    PrintNoNewLine("%s", row->word);
    keys = row->next;
    key = GetKey();
  }
}

// The key after "> ": F1 lists the commands and asks again.
int ReadFirstKey() {
  for (;;) {
    PrintNoNewLine("> ");
    const int key = GetKey();
    // Any other key, Return included, goes back uninterpreted; CheatConsole sorts it out.
    if (key != vk::F1) return key;
    for (const char* line : kMenu) PrintLine("%s", line);
  }
}

}  // namespace

int AskCheatKey() {
  const int key = GetKeyEcho();
  PrintNewLine();
  return key;
}

int CheatConsole(CGameUI& ui) {
  CGame& game = *ui.game;
  if (!game.IsCheatAllowed()) return 1;
  // Long lists run through without stopping. RestoreAutoPause at the end undoes this.
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("CHEAT");
  PrintLine("Press F1 for cheat help/menu");
  const int key = ReadFirstKey();
  const CheatKey* command = nullptr;
  // Starts as success, so Return or an invalid key brings a prompt without the error line.
  int result = 1;
  if (key == vk::Return)
    PrintNewLine();
  else if ((command = SelectCommand(key)))
    result = command->run ? command->run(game) : command->runApp(ui);
  // Asked of the application object, because the reference taken above no longer refers to a
  // living game if the command ended it. Nothing below may run in that case.
  if (!ui.game) return 1;  // the game ended with the command
  // The prompt is left out only when a command with its own ending returns exactly 1. Such a
  // command returning 0 or 2 is finished here like the others.
  if (!(command && command->ownEnding && result == 1)) {
    // A redraw still owed is done before the error line and the prompt.
    if (game.redrawPending) game.RedrawAll();
    if (!result) PrintLine("ERROR: Command failed");
    Reprompt(game);
  }
  game.RestoreAutoPause();
  return 1;
}
