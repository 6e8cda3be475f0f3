// CGame: the running game. One object per started game holds every rule setting of the
// scenario, the definition sets and rule tables, the current map with its objects, the party,
// the displays it draws on and the script state. Its operations are spread over the rule-area
// folders of src/world/, one file per rule; each section below names its file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/InvOrder.h"
#include "data/maps/MapGameData.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/rules/CSpells.h"
#include "data/rules/ClassDef.h"
#include "data/rules/Effects.h"
#include "data/rules/Resistances.h"
#include "data/rules/TerrainGroups.h"
#include "data/rules/TerrainInfo.h"
#include "data/stores/Stores.h"
#include "data/treasure/Treasure.h"
#include "data/treasure/TreasureTable.h"
#include "data/zoom/EncTable.h"
#include "data/zoom/ZMEncList.h"
#include "display/TileMap.h"
#include "framework/BArray.h"
#include "framework/HeapString.h"
#include "framework/SoundSet.h"
#include "framework/VPList.h"
#include "script/ScriptHost.h"
#include "world/game/PendingTriggers.h"
#include "world/game/ScriptObject.h"
#include "world/game/TempChanges.h"
#include "world/maps/MapBuffer.h"
#include "world/party/PCMorale.h"

class CBArraySet;
class CIContainer;
class CImageDisplay;
class CMDisplay;
class CMVDisplay;
class CPlugInManager;
class CScriptLine;
class CTileSet;
class CVTileSet;
class TextDisplay;
struct CGameUIControl;
struct CTileInfo;
struct CUseContainerOpts;
struct ZMOffset;

// Bits of optionFlags (TURNSCRIPTDELETE, kOptionTurnScriptDelete, is the script host's).
constexpr uint8_t kOptionNoEvilXP = 1, kOptionZMScreenLock = 4;
// arrivalKind: how the party came to where it stands.
namespace arrival {
enum : uint8_t { NONE = 0, LOADED = 1, NEWGAME = 2, MAPCHANGE = 3, BORDER = 4 };
}
// WIN: what wins the game.
namespace winkind {
enum : uint8_t { NONE = 0, KILL = 1, FLAG = 2 };
}
// Bits of aiFlags.
constexpr uint8_t kAIDoGroupRetreat = 1, kAIDoGroupDisband = 2, kAIAttackersDefended = 4;
// Bits of mapFlags: keep the temporary changes through the next set-up, the map came back from
// its memory buffer, the map's DOTRIGGERS, creatures act on the turn of arrival.
constexpr uint8_t kMapFlagKeepTempChanges = 1, kMapFlagRestored = 2, kMapFlagDoTriggers = 4,
                  kMapFlagCreaturesFirstTurn = 8;
// Bits of scriptFlags: a script keeps its context across one map change; it asks its trigger to
// be taken as gone.
constexpr uint8_t kScriptKeepContext = 1, kScriptTriggerGone = 8;
// Bits of partyFlags: former members live as map creatures, the party was disbanded and its
// files go at the next save, a party check is asked for.
constexpr uint8_t kPartyFormerMembers = 1, kPartyDisbanded = 2, kPartyCheckPending = 4;

// Codes of the status panel's fields (SBFIELD): the four fixed lines, the vehicle's hit points
// on the first, and the optional fields of lines 4 and 5.
namespace sbfield {
enum : uint8_t { HP = 1, FOOD = 2, XP = 3, GOLD = 4, VHP = 5, TORCHES = 6, WIND = 7, SP = 8 };
}
// Bits of sbFlags.
constexpr uint8_t kSBShowsSP = 1;

// Heap texts that the game owns.
using GameText = HeapStringPtr;

// Options of a power against the party side: the first byte leaves out the target's line.
struct CPowerOptions {
  uint8_t noTargetLine = 0;
};
// Options of a power against a creature: added to the save needed and to the duration.
struct CNPCPowerOptions {
  uint8_t saveBonus = 0;
  uint8_t durationBonus = 0;
};
// What a SCRIPT power's script is about; scriptObject points to it while the script runs.
struct CPowerScriptObject {
  CCreatureObj* target = nullptr;
  CCreatureObj* source = nullptr;
};
// The circumstances of a zoom battle's start, which its start scripts see through scriptObject:
// the party's and the enemy's terrain and the tile the zoom map was chosen by.
struct ZMStartInfo {
  uint16_t partyTerrain = 0;
  uint16_t enemyTerrain = 0;
  uint16_t targetTile = 0;
};

class CGame : public CScriptHost {
 public:
  CGame() = default;
  ~CGame() override;

  // ---- life cycle and wiring (game/Game.cpp), called by the shell in this order
  // Stores the three, takes the overhead display's tile set, creates the map buffer list and
  // loads the scenario; 1 when that succeeded.
  int Init(CGameUIControl* control, CMDisplay* overhead, uint16_t scenario);
  void SetTextDisplays(TextDisplay* main, TextDisplay* full, TextDisplay* side);
  void SetFPDisplay(CMVDisplay* display);
  void SetViewMapDisplay(CMDisplay* display, CTileSet* altTileSet);
  void SetViewMapAlt(CBArraySet* altFrameSet, int16_t x, int16_t y, int16_t columns, int16_t rows);
  void SetImageDisplay(CImageDisplay* display);

  // ---- accessors of the plug-in interface (game/Game.cpp)
  int ExecScriptCommand(CScriptLine* line);
  uint8_t GetScriptState() const;
  uint16_t GetScriptTag() const;
  uint16_t GetDataID() const { return scenarioID; }
  // The current map's DARK, 0 without map data.
  uint8_t GetMapDarkness() const { return curMapData ? curMapData->DARK : 0; }
  // The active character's game flag (1-based); 0 when it has none of that number.
  int GetPCFlag(int flag, uint8_t* value) const;
  // The active character's stack of the item, made when missing.
  CItemObj* GetInventoryItem(uint16_t id);

  // ---- play (game/Game.cpp)
  // The play mode's UI, the map and the status panel drawn again; the panel's result.
  int RefreshPlayScreen();
  // The scenario opens the developer aids (its CHEAT key).
  bool IsCheatAllowed() const { return CHEAT != 0; }

  // ---- scenario set-up (game/ScenarioSetup.cpp)
  // scenario1.dat, version.dat, the definitions, rule tables and sound set; always 1.
  int LoadScenarioData();
  // Frees what the set-up made; may run more than once.
  void FreeScenarioData();

  // ---- repairs of a game whose save older versions damaged (game/BugFixes.cpp)
  // Repair 1 (an exit point), 2 (the attribute-related values), 3 (lost flags) or 4 (the
  // carried weight), each asked for and ending with the prompt; 1. Any other option gives 0.
  int DoBugFixOption(int option);

  // ---- map display control (game/MapDisplayControl.cpp). The rules never address a display: what
  // follows goes to the first-person display in displayMode 2, to the overhead one otherwise.
  // The seam's redraw: draws the current map display and clears redrawPending; 1 without
  // drawing while the displays are off.
  int RedrawAll() override;
  // Blanks the display of displayMode (3: the view map); 1 while the displays are off.
  int ClearDisplay();
  uint8_t GetAnimate() const { return ANIMATE; }
  void SetAnimate(uint8_t on) { ANIMATE = on; }
  // Animation of every present display, as ANIMATE and VMANIMATE allow.
  int SetDisplayAnimation(uint8_t on);
  // On redraws, off blanks.
  int SetDisplaysOn(uint8_t on);
  // The main display pauses again (TEXTPAUSE) after a list printed without pausing.
  void RestoreAutoPause();
  // UI mode 3 in first person, else 2.
  int SetPlayUIMode();
  int MoveDisplay(int x, int y);
  // While the screen is locked the view stays as long as it shows the cell, which becomes
  // lockViewX, lockViewY.
  int MoveDisplayWithLock(int x, int y);
  // Clears dark when the map is attached.
  int AttachMapToDisplay(CTileMap* map);
  int CreateDisplayOverlay();
  int SetDarkness(uint8_t on);
  // Tile 0 clears the cell.
  int SetOverlayTile(int x, int y, uint16_t tile);
  int SetOverlayTilePair(int x, int y, uint16_t ohTile, uint16_t fpTile);
  int MoveOverlayTile(int x1, int y1, int x2, int y2);
  // The step sound of the mode: none in first person, STEP otherwise; the result is it.
  int SetStepSoundByMode();
  // The view map (the whole map at a small scale, UI mode 4) and the picture screen (mode 5).
  int CanShowViewMap() const;
  // Falls back to play mode, asking for a redraw, when the view map cannot be shown.
  int ShowViewMap();
  int RedrawViewMap();
  int HideViewMap();
  // Gives the view map its other layout when that belongs to the current mode.
  int VMSetAltDisplay();
  // DATA<n>\<name> into the image, centred over the overhead view; 0 for a name that leaves
  // the folder.
  int ShowPicture(const char* name, CBArray* image);
  int HidePicture(CBArray* image);
  // Tiles of the current display's set; 0 or null for a tile it does not have (the overhead
  // set gives its default tile for an id it lacks).
  const char* GetTileName(uint16_t tile);
  uint16_t GetTileTerrain(uint16_t tile);
  uint16_t GetTileValue(uint16_t tile);
  uint8_t GetTileVision(uint16_t tile);
  uint16_t SelectDisplayTile(uint16_t ohTile, uint16_t fpTile) const;
  // The tile of the mode, 0 when it is CLEAR, the id itself when the set lacks it.
  uint16_t GetVisibleTile(uint16_t ohTile, uint16_t fpTile);
  // 0, the record untouched, for a tile the set lacks.
  int GetTileInfo(uint16_t tile, CTileInfo& info);
  // 1 while sound is off.
  int PlaySound(uint16_t id, int mode);
  // The members on the map drawn at their cells, the last slot first so that slot 1 ends on
  // top. 1.
  int DrawPartyTiles();
  // The creatures of the overhead view marked in the colours of the object-state mode (1 all
  // shown, 2 not met, 3 not attacking, 4 wounded, 5 disabled, 6 delayed, 7 allies) until a key
  // is pressed (game/ObjectStateView.cpp); 1 without drawing while dark or with the displays off.
  int ShowGObjectState(uint8_t mode);

  // ---- map change (maps/MapChange.cpp). A failed change brings the party back to the map it left,
  // and ends play when even that fails.
  // To map m at x, y (each kept from the map's start when negative), the map's start facing
  // taken when asked; a change to the current map only moves the party. A position off the map
  // arrived on is refused with a warning, the party keeping the cell it has there. 0 when the
  // map cannot be loaded or the display moved, or when the map's required save fails (the
  // party then stays where it is).
  int ChangeMap(uint16_t mapID, int x, int y, uint8_t takeMapFacing);
  // Saves (SAVE, unless a conditional buffering spares it; force saves anyway) and buffers the
  // current map before it is left; 0 only when a required save fails, the map then neither
  // buffered nor to be left. A map the party stays on (AutoSave) is saved alone: a buffer would
  // take it away from under the party.
  int LeaveMap(uint8_t force, bool staying = false);
  // From the memory buffer, else from the files; 0 for map 0 or on failure.
  int LoadMap(uint16_t mapID);
  int LoadMapFromFiles(uint16_t mapID);
  // The map on the display of its mode (a negative start taken as 0) and current in place of
  // the old one, the party on its start. 0, the old map still current, when the mode's display
  // is missing; 0 with the new map current when the display took it but could not show it.
  int AttachNewMap(std::unique_ptr<CTileMap> map);
  // The current map's grid and size; the party on its start, facing the start facing unless
  // that is 255, which faces north in overhead mode and keeps the facing in first person.
  void TakeMapStart();
  // 0 (overhead) and anything above 2 count as 1; 0 when the mode's display is missing.
  int SetDisplayMode(uint8_t mode);
  // No item security check; the start script runs, then the redraw gives the result.
  int LoadMapByID(uint16_t mapID);
  // After a failed change: map m made current again (from its buffer or its files) with the
  // party at x, y and the facing, and the failure reported for the operation; when that fails
  // too, play ends. Always 0, the result of the change.
  int ReturnToLeftMap(uint16_t mapID, int x, int y, uint8_t oldFacing, const char* operation);

  // ---- saving (saves/NewLoadSave.cpp)
  // The whole running game into the current save folder. A step that fails puts the folder
  // back as it was before the save; 0 then.
  int SaveGame();
  // The save SaveGame makes, made in folder from a copy of the current save, which stays as it
  // is; 1 or 0.
  int WriteSaveInto(const char* folder);
  // The current map's part of a save alone (its grid when kept, data file, trigger save, stack
  // order and encounters) into the current save folder; 1 or 0.
  int SaveMapFiles();

  // ---- new games, loading and named saves (saves/NewGame.cpp, saves/LoadGame.cpp, saves/NamedSaves.cpp). Games
  // are loaded before play, and started then with StartPlay, or loaded in play, which goes on.
  // A new game with a character made in character creation; 2 when the player cancelled, the
  // current save then as it was.
  int NewGameCreateChar();
  // A named save folder (null: the current save) loaded; 1 or 0.
  int LoadGame(const char* path);
  // In play: the save's files checked, the running game's state reset, the save loaded and
  // play resumed on it. 0 when the load failed: a save refused for its files leaves the game
  // as it was; one that fails after the reset ends play, the end menu offering no save.
  int LoadGameAndPlay(const char* path);
  // The in-game load command and the restart from the current save; 1 also when cancelled or
  // refused for its files, 0 when the load failed.
  int PromptLoadGame();
  int ReloadCurrentGame();
  // The save offered when the player quits: 1 when saved, refused here or declined.
  int PromptSaveGame();
  // The current map's SAVE.
  void SetMapSaveAllowed(uint8_t allowed);
  // The names the load and save prompts offer; 1 or 0.
  int SetLoadName(const char* name);
  int SetSaveName(const char* name);
  // The save name into the caller's slot; 0 without one.
  int GetSaveName(HeapStringPtr* slot) const;
  // The save's files checked (null: the current save), then the warning for a save of another
  // version than the scenario's: 1 go on, 2 the player cancelled, 0 refused for its files
  // (after the file's message).
  int CheckSaveVersion(const char* folder);
  // The save (null: the current one) converted to the scenario's version, and loaded when the
  // player wishes: 1 converted and loaded, 2 nothing done or not loaded, 0 on failure. shown:
  // the save's own name, for a combined file unpacked into folder, which goes when this ends.
  int ConvertOldSave(const char* folder, const char* shown = nullptr);

  // ---- starting play (game/StartPlay.cpp)
  // Play started on the game a new game or a load made (without a map, on STARTMAP); 0 when
  // the map cannot be loaded or drawn.
  int StartPlay();

  // ---- map set-up (maps/MapSetUp.cpp)
  // Everything a map loaded from files needs; 0 at the first step that fails.
  int SetUpMap();
  // The end of every set-up, of a loaded map or a buffered one; 1.
  int FinishMapSetUp();
  // The save's copy, else the map's named file, else the scenario's, else the defaults.
  int LoadMapGameData();
  // The map data file of the current map in the save folder: its settings, creatures, vehicles
  // and items; 0 on the first failure.
  int SaveMapData();

  // ---- map buffers (maps/MapBuffers.cpp)
  // The memory-buffered map list, empty.
  int CreateMapBufferList();
  // The buffer folder and memory buffers follow the current map's GROUP; 1.
  int UpdateGroupBuffer();
  // save\Buffer<g>\map<m>.dat with the creatures, vehicles and items.
  int SaveMapToBuffer(int16_t group);
  // With FBUFFER and a buffer group: the map's lists into its buffer folder.
  int DiskBufferMap();
  // With MBUFFER and a buffer group: the whole map into a memory buffer, the game's fields
  // of it null; 0 only when the buffer cannot be made.
  int MemoryBufferMap();
  // The buffer's map becomes current exactly as it was left; whatever the game held of a map
  // goes. 0 when the display cannot show it.
  int RestoreBufferedMap(std::unique_ptr<CMapBuffer> buffer);

  // ---- exit points (maps/Movement.cpp): a stack of three levels, the innermost last
  // The innermost level in use, else level 1 (whose map may be 0); 1.
  int GetExitPoint(uint16_t* map, int16_t* x, int16_t* y) const;
  // The first free level; with all three in use level 3 is overwritten. 1.
  int PushExitPoint(uint16_t map, int16_t x, int16_t y);
  // Clears the map of the innermost level in use; its x and y stay. 1.
  int PopExitPoint();
  // The memory buffer of the innermost exit point's map, when it holds its map data.
  CMapBuffer* GetExitMapBuffer();

  // ---- rate timers (game/RateTimers.cpp): the paces of food, light, poison and terrain effects,
  // all derived from the map's food rate and slowed or quickened aboard a vehicle
  // The map's FOOD unless negative, else the scenario's.
  int16_t GetBaseFoodRate() const;
  void SetFoodRate();
  void SetLightRate();
  void SetPoisonRate();
  void SetTerrainRate();
  // Each keeps the share of the interval already passed; an old rate of 0 leaves the timer.
  void RescaleFoodTimer(int16_t oldRate);
  void RescaleLightTimer(uint8_t oldRate);
  void RescalePoisonTimer(uint8_t oldRate);
  void RescaleTerrainTimer(uint8_t oldRate);
  void ClearTerrainRate();
  // The delay goes into the terrain points; the result is it.
  int ApplyTerrainDelay();

  // ---- what map set-up asks of other rule areas
  // The map's trigger list and its saved state (game/Triggers.cpp); 1 without one, 0 when it does
  // not load.
  int LoadMapTriggers();
  // Warns when the save holds the map's file but not its list's trigger save, so that the map's
  // triggers start anew as the scenario sets them.
  void CheckTriggerSaveKept() const;
  // The map's encounter table with its active count (creatures/Encounters.cpp); 1 without one, 0 when
  // it does not load.
  int LoadMapEncTable();
  // CLOSEST or ZOOM attacks by the map's attack type, else the scenario's (creatures/CreatureAI.cpp).
  void UpdateAIAttackType();
  // The kill count at which the map's hostile creatures withdraw; kept when all are
  // FEARLESS. 1.
  int SetGroupRetreatThreshold();
  // The creatures that are hostile and no allies; allFearless also when none is.
  void CountHostileNPCs(int* count, bool* allFearless) const;
  int16_t CalcGroupRetreatThreshold(int count) const;
  // The former party members standing on the map into their files (party/PartyFiles.cpp); 1, or 0
  // when one could not be written.
  int SaveCreaturePCData();
  // The end of the game when the active character and every member are dead (party/PartyMembers.cpp):
  // 1 then, else 0.
  int CheckPartyDeath();
  // Whether the scenario lets the player lead a party.
  int IsPartyAllowed() const { return PARTY > 0; }
  // The party menu of the P key (party/PartyMenu.cpp, party/PartyOptions.cpp): 1, or 0 after a failure.
  int PartyMenu();
  // Whether a creature that is not friendly stands closer than the range (below 1: 11) with an
  // open line of sight to the party (party/PartyMenu.cpp).
  int IsDangerNearby(int16_t range);
  // The temporary script changes undone unless kept once (game/TempChanges.cpp).
  int CheckProcessTCRevList();
  int CGProcessTCRevList();
  // The list made for a first change; 0 after "ERROR (CreateTCRevList): Could not create list".
  int CreateTCRevList();
  // A change of the kind recorded under the ID with what it displaced (null: the ID was new).
  // Null when recorded; else the end of the command's message, the displaced object disposed of.
  const char* RecordTempChange(uint8_t kind, uint16_t id, void* displaced);
  // Every entry left freed with what it saves, and the list with them.
  void FreeTCRevList();
  // An object of the kind out of its set, destroyed unless something else still holds it.
  void DisposeTempChange(uint8_t kind, void* object);
  // Destroyed unless a slot of the sound set or a recorded change still holds it; 0 when the
  // sound could not be deleted.
  int DisposeSound(CWaveSound* sound);
  // A definition out of its list (game/RetiredDefs.cpp): the placed creatures that point to it bound
  // to the one the list now holds under their ID; kept as retired while one still points to it.
  void DisposeCreatureDef(CCreatureDef* def);
  void DisposeNPCDef(CNPCDef* def);
  // The retired definitions that nothing points to any more freed.
  void FreeRetiredDefs();
  // The split ended, the member active before it active again (party/SplitParty.cpp); 1.
  int RestoreActiveChar();
  // Whether the split party stands close enough in a line to gather again; the largest member
  // delay taken as the party's, the members' cleared. 1.
  int UnsplitPartyValid();
  int CollectPartyDelay();
  // The party split, its members placed in a line across the direction (0-3; 4 and above on
  // the spot), the first usable member active (party/SplitParty.cpp): 1, or 2 refused. The same
  // redrawn with the pulse on the active member after a split (party/PartyMenu.cpp).
  int SplitParty(uint8_t direction);
  int SplitPartyAndRedraw(uint8_t direction);

  // ---- the zoom-map encounter list of the current map (zoom/ZoomEncounters.cpp): the groups the
  // party fled from, keyed by their leaders' object ids, met again as they were left
  // The current list freed and the one the save keeps of the map loaded, if any; 1.
  int LoadMapZMEncList();
  // The enemies still on the zoom map by kind, with zoomOrigTotal; null when none is left. Those
  // that attack everyone, are at peace or were before they were provoked do not count.
  std::unique_ptr<ZMEncInfo> GetZMEncInfo() const;
  // Kept under zoomLeader; 1 for no info. 0, the info freed, when it cannot be kept.
  int StoreZMEncInfo(std::unique_ptr<ZMEncInfo> info);
  // zoomLeader's saved encounter out of the list, with the creatures it still has; an empty
  // record when there is none. 1.
  int TakeZMEncInfo(ZMEncTaken* out);

  // ---- zoom battles: the start (zoom/ZoomMaps.cpp, zoom/ZoomStart.cpp), the enemies (zoom/ZoomEnemies.cpp),
  // the retreat (zoom/ZoomRetreat.cpp) and the way back (zoom/ZoomExit.cpp). A battle runs while
  // zoomProvoked is not 0, on a map whose every edge leads back to the cell where it began.
  // The battle against the creature at x, y (mode 1 the party attacked, 2 the creature did):
  // an arena in first person, else a zoom map of zoommapdef0.dat; the start's result.
  int StartZoomBattle(int x, int y, CCreatureObj* creature, int mode);
  // The arena entered from the side away from the enemy, at the creature's cell when the party
  // attacked, else at the party's; 1 or 0.
  int StartDynamicZoomMap(int x, int y, uint16_t edef, int mode);
  // The group of creature definition gdef on the zoom map's side: the saved encounter (its spec
  // list taken over), else the definition's EGROUP of egroup<egtable>.dat, else the ZOOMENEMIES
  // dice; on the formation's cells when one is given, else in rows. A group that the table does
  // not name fails, unless unnamedRolls lets the dice decide. The counters follow the creatures
  // made; 1 also for gdef 0, 0 on failure.
  int PlaceZMEnemies(uint16_t gdef, uint8_t egtable, int side, ZMEncInfo* saved,
                     const std::vector<ZMOffset>* formation, bool unnamedRolls = false);
  // zoomProvoked, attackClosest, findEnemyDist, zoomKinds, zoomOrigTotal and the group's retreat
  // threshold for a battle of count enemies; 1.
  int SetZMBattleCounters(int count, const ZMSpecList* kinds, const ZMEncInfo* saved,
                          const CCreatureDef* leader);
  // Away from the zoom map: the members who escaped alone, or the whole party, the enemies
  // counted or withdrawn; forced when the party cannot stay (its vehicle lost, everyone left
  // there dead). 1, also when the player declines or the escape fails; 0 on failure.
  int ZoomRetreat(int forced);
  // Back to the innermost exit point with the facing kept, the vehicle of the battle boarded
  // again and the battle over; 0 without an exit point or when the map cannot be loaded or
  // shown.
  int ExitZoomMap();

  // ---- cell object grid (maps/CellGrid.cpp): each keeps the grid and the overlay tiles in step
  // A new grid of the map's size.
  int CreateQMap();
  int AddCellObject(int x, int y, uint16_t ohTile, uint16_t fpTile, uint16_t kind, uint16_t id);
  int PopCellObject(int x, int y);
  int RemoveCellNode(int x, int y, const CQNode* node);
  int RemoveCellObject(int x, int y, uint16_t kind, uint16_t id);
  // Hides the object (stateOff 1) or, with remove, frees it, and takes it off its cell.
  int RemoveMapObject(uint16_t kind, uint16_t id, bool remove);
  // The overlay tile of the cell's top object, none for an empty cell.
  int UpdateCellOverlay(int x, int y);
  // Clears the object's off-map byte and shows it again; 1 for a kind that is none of the four.
  int ShowObject(uint16_t kind, uint16_t id);
  // With wrap, a position off the map is first taken through the map's borders.
  CQNode* GetTopNodeAt(int x, int y, uint16_t kind, bool wrap);
  // Whether the cell's top object keeps the move class out: any object keeps EMPTY out, a
  // creature everything while creatures block, otherwise the terrain of the object's tile
  // (given out in terrain) decides. empty: the cell has no object.
  int IsCellObjectBlocking(uint8_t* empty, int x, int y, uint16_t moveClass, bool creaturesBlock,
                           uint16_t* terrain = nullptr);
  // Whether the creature terrain of the cell's trigger keeps the move class out.
  int IsTriggerBlocking(int x, int y, uint16_t moveClass);
  // The tiles of the object's definition; 0 when object or definition is missing. Another
  // kind has tiles 0 and 0.
  int GetObjectTiles(uint16_t* ohTile, uint16_t* fpTile, uint16_t kind, uint16_t id);
  // The one of the current display mode.
  int GetObjectDisplayTile(uint16_t* tile, uint16_t kind, uint16_t id);

  // ---- positions and borders (maps/MapPositions.cpp)
  // A position off the map taken through the fill of its region's border: 0 when it lands on
  // the map, 1 when it stays off. The tile shown there goes to tile when given.
  int WrapPos(int* x, int* y, uint16_t* tile);
  int WrapMapPos(int16_t* x, int16_t* y, uint16_t* tile);
  // The tile shown at a position, on the map or beyond its borders.
  uint16_t GetTileAt(int x, int y);
  // The map's own tile at a position on the map; the position is not checked.
  uint16_t GetMapCellTile(int x, int y) const;
  // The border record and region (1 N, 2 NE ... 8 NW) of a position off the map; null and 0 on
  // the map or without a record there. A WRAP link wraps the position once.
  void GetBorderAt(CMapBorder** border, int* region, int* x, int* y);
  // The border of side 0 north, 1 east, 2 south or 3 west.
  CMapBorder* GetSideBorder(int side) const;
  // Classes from 1000 are the terrain groups.
  int IsTerrainBlocked(uint16_t terrain, uint16_t moveClass) const;
  // The base tile of a cell on the map against the move class. Tile 0 blocks overhead (but not
  // class ALL) and is open in first person; a tile the set lacks blocks. Its terrain goes to
  // terrain when given.
  int IsMapCellBlocked(int x, int y, uint16_t moveClass, uint16_t* terrain = nullptr);
  // The top object decides, creatures not blocking; a cell without objects by its base tile.
  int IsCellBlocked(uint16_t moveClass, int x, int y);
  // The first neighbour north, east, south or west (through the borders) whose tile is not 0
  // and whose terrain lets the class in, with that tile and terrain; 0 when there is none.
  int FindOpenNeighbourTile(int x, int y, uint16_t moveClass, uint16_t* tile, uint16_t* terrain);

  // ---- moving the party (maps/Movement.cpp). A step gives 0 failure (the message printed), 1
  // handled without a move, 2 moved (the caller ends the turn and plays the step sound) or 3
  // blocked, nothing changed (the caller says so).
  // One cell from the party's position, across a border off the map.
  int MovePC(int dx, int dy);
  // The same without the object, terrain and wind checks, across a border without asking and
  // without a turn of its own (flight): 2 moved, else what the border gave.
  int MoveWithoutChecks(int dx, int dy);
  // The active character's move class (its vehicle's while aboard); 0 without a character.
  uint16_t GetActiveMoveClass() const;
  // 0 north when the step goes north at all, else 1 east, 2 south, 3 west; 255 for no step.
  uint8_t GetStepDirection(int dx, int dy) const;
  // n cells in the party's facing; nothing for a facing that is none of the four.
  void GetFacingOffset(int* dx, int* dy, int n) const;
  // The cell next to the party a command acts on: ahead in first person, else a direction read
  // from a key. 0 when cancelled, or for a cell beyond a border that stays off the map.
  int PromptTargetSquare(int* x, int* y);

  // ---- wind against wind-driven vehicles (vehicles/Wind.cpp), by the vehicle's WIND value and the
  // step's direction
  int IsWindBlocked(uint8_t wind, uint8_t direction) const;
  // The extra turn the step takes against the wind.
  int GetWindSlowdown(uint8_t wind, uint8_t direction) const;

  // ---- the party (party/PartyMembers.cpp, party/PartyFiles.cpp); none without a party list
  // The list of PARTY slots with the active character in slot 1, unless a list exists or the
  // scenario has no party: 1, or 0 when it cannot be made.
  int CreateParty();
  // The record becomes the active character; the one it replaces stays with the party list
  // when it is a member, else it goes.
  void SetActiveChar(CPCRecord* pc);
  // party.dat and pc2.dat up to pc<PARTY>.dat gone from the current save once the party was
  // disbanded; always 1.
  int CleanUpPartyFiles();
  // save\Default<n>\pcid<id>.dat: where a former member of that character id is kept.
  std::string GetPCIDPath(uint16_t charID) const;
  // The first usable member, in slot order, standing on the cell.
  CPCRecord* GetPartyMemberAt(int x, int y) const;
  int IsPartyMemberAt(int x, int y) const;
  // The member in the slot (1-based) when it is on the map and alive.
  CPCRecord* GetUsablePartyMember(int slot) const;

  // ---- object lists of the current map (maps/MapObjectLists.cpp), List being one of the four.
  // The map's list from its buffer folder (while it has FBUFFER), else from the current save,
  // else from the scenario; 1 when a list, maybe empty, is in place.
  template <class List>
  int LoadMapObjectList(std::unique_ptr<List>* list);
  // The map's named data file, else DATA<n>\map<m>.dat, else an empty list of
  // newObjectListSize slots; 0 only when that cannot be made.
  template <class List>
  int LoadMapObjectListFromData(std::unique_ptr<List>* list);

  // ---- placed creatures (creatures/MapCreatures.cpp)
  // The current list and its creatures freed, the map's list loaded.
  int LoadCreatureList();
  // Binds and shows every creature; a TEMPDEF creature is switched off, one without definition
  // stays unbound in its slot. Always 1.
  int ApplyCreatureList();
  // Binds the creature with the object id and shows it unless it is switched off; 0 when its NPC
  // definition is missing, it is switched off or its tile cannot be set.
  int ApplyCreature(CCreatureObj* creature, CCreatureDef* def, uint16_t objectId);
  // The NPC definition of the id it carries, and its behaviour as the first AI state.
  int ApplyNPCDef(CCreatureObj* creature);
  // Shows it whether switched off or not.
  int PushCreatureToMap(CCreatureObj* creature);
  CCreatureObj* GetCreatureAt(int x, int y, bool wrap);
  CCreatureObj* GetNodeCreature(const CQNode* node) const;
  // What every creature takes from its bound definition: it attacks the party when no attack
  // target is set and it is not peaceful; it is marked without a visible tile when its tile of
  // the display mode is CLEAR. The tile to show, 0 then.
  uint16_t SetCreatureDefaults(CCreatureObj* creature);

  // ---- creatures made and removed while playing (creatures/Creatures.cpp)
  // A creature of the definition, with the NPC definition when npcId is not 0, in no list and
  // not shown; null when it cannot be made, nothing then left allocated.
  std::unique_ptr<CCreatureObj> CreateCreature(uint16_t defId, uint16_t npcId);
  int SetUpNPC(CCreatureObj* creature, uint16_t npcId);
  // Binds with object id 0 and sets the defaults.
  int SetUpCreature(CCreatureObj* creature, uint16_t defId);
  // A creature made at x, y in the first free slot of the list, whose number is its id, and
  // shown; null, nothing left of it, when a step fails.
  CCreatureObj* CreateApplyCreature(uint16_t defId, int x, int y, uint16_t npcId);
  // The creature into the first free slot, the list growing by 10 when full but never beyond
  // the ids a node can name; the slot, also the creature's id, or 0.
  int AddCreatureToList(CCreatureObj* creature);
  // Position and home; 0 for a null creature.
  int SetCreaturePos(CCreatureObj* creature, int x, int y);
  // Takes the creature's node off its cell, empties its slot and frees it, with the zoom-map
  // encounter kept under its id; the encounter table counts one encounter less. 1 when both the
  // cell and the list held it.
  int RemoveCreature(CCreatureObj* creature);
  // As RemoveCreature; a VEHICLE creature with hit points left leaves its vehicle, as damaged
  // as it was, given out in vehicle when asked. 0 when the removal or the vehicle failed.
  int RemoveCreatureLeaveVehicle(CCreatureObj* creature, CVehicleObj** vehicle);
  // 0 at the first creature that cannot be removed, and without a list.
  int RemoveAllCreatures();
  // Removes every creature left without a definition; 1.
  int VerifyCreatureList();

  // ---- random encounters (creatures/Encounters.cpp)
  // The entry made real: a creature on a free cell, a trigger set on one, or a script run. 0
  // after the message of the step that failed.
  int GenerateRandomEnc(const CEncEntry* entry);
  // A random cell that IsCellBlockedOrTaken lets the move class (0: EMPTY) have; 0 when the
  // tries and the scan after them find none.
  int GetRandomFreeCell(int* x, int* y, uint16_t moveClass);
  // A creature definition of the table that can stand on the terrain, drawn whatever the
  // table's pace and maximum; 0 when none.
  uint16_t GetRandomEncCreature(CEncTable* table, uint16_t terrain);
  // The same from DATA<n>\enctab<number>.dat, loaded for this draw only.
  uint16_t GetRandomEncCreatureByID(uint16_t number, uint16_t terrain);
  // The first entry of the type (0: any; 1 also takes entries of type 0) and id (0: any)
  // whose creature can stand on the terrain (0: any); null when none.
  const CEncEntry* GetRandomEncMatch(const CEncTable* table, uint16_t type, uint16_t id,
                                     uint16_t terrain);

  // ---- creature AI (creatures/CreatureAI.cpp)
  // 0 for the AI states that fight or flee.
  int IsPeaceful(const CCreatureObj& creature) const;
  // Whether the cell is no place for something of the move class: its top object blocks it
  // (any creature does), or it has no object and its terrain blocks it, or the party stands
  // there. A cell off the map is blocked.
  int IsCellBlockedOrTaken(uint16_t moveClass, int x, int y);
  // A step within the radius of its home (AGRO:, else the NPC's ANCHOR:; 0 unlimited) in about
  // four of AINOWANDERFREQ + 4 turns. 2.
  int NPCWander(CCreatureObj* creature);
  // The attack of a creature that set out to attack: 3 out of reach, else DoNPCTurn's result.
  int NPCAttack(CCreatureObj* creature, CCreatureObj* target, uint8_t isCharacter, int targetX,
                int targetY, int adx, int ady);
  // The power of a creature that set out to attack, when its chance, kind, range and sight let
  // it (powers/CreaturePowers.cpp): 3 not used, else DoNPCTurn's result.
  int NPCUsePower(CCreatureObj* creature, CCreatureObj* target, uint8_t isCharacter, int targetX,
                  int targetY, int adx, int ady);
  // Whether the cell one step diagonally from x, y toward the target is a COUNTER.
  int IsCounterToward(int targetX, int targetY, int x, int y);
  // The nearest target the creature may attack, ring by ring up to findEnemyDist (a smaller
  // AGRO: of a HOSTILE creature); isCharacter 1 for a character's figure. Null for none.
  CCreatureObj* FindEnemy(CCreatureObj* creature, uint8_t* isCharacter);
  // The target at one cell, across WRAP borders; null for none or a cell still off the map.
  CCreatureObj* GetEnemyAt(CCreatureObj* creature, int x, int y, uint8_t* isCharacter);
  // A creature out of reach strikes the party's held vehicle across the terrain it cannot
  // cross. 1.
  int NPCAttackVehicle(CCreatureObj* creature, int dx, int dy);
  // A MOVEEFFECT creature moving onto the cell: 1 when a creature, location or item is on top;
  // a vehicle there is destroyed, 0.
  int QMapCollisionMoveEffect(int x, int y);

  // ---- groups and reputation (creatures/Groups.cpp)
  // RETREAT and ENRAGED stay, CORNERED turns ENRAGED, any other state becomes ATTACK.
  void SetNPCAttacking(CCreatureObj* creature);
  // Set attacking and made an enemy of the characters; one that was peaceful is marked so and
  // counts among a running zoom battle's enemies.
  void ProvokeCreature(CCreatureObj* creature);
  // Provokes every creature of the group (0 names none) and, unless onlyGroup, every DEFENDER.
  // 1.
  int AngerGroup(uint8_t group, int onlyGroup);
  // Peaceful, or, while creatures attack the closest target, attacking neither the characters
  // nor everyone.
  int IsFriendly(const CCreatureObj& creature) const;
  // The map's PCREP, unless the group is its NOREPGROUP.
  void ChangeReputation(uint8_t group, int delta);
  // Once the kill count reaches the threshold every hostile creature that is no ally and not
  // FEARLESS retreats. 1.
  int CheckGroupRetreat();

  // ---- look, unlock and combat (items/Unlock.cpp, combat/CombatTargets.cpp, combat/Combat.cpp, creatures/CreatureStats.cpp)
  // The door on top of the cell opened with its key, which ends the turn; otherwise a refusal
  // and the prompt. 1, or 0 when the door cannot leave its list or its cell.
  int DoUnlock(int x, int y);
  // The creature on top of the cell (through wrapping borders) that may be attacked: none for
  // a MOVEEFFECT creature or an NPC with NOCOMBAT.
  CCreatureObj* GetAttackTarget(int x, int y);
  // What attacking the target stirs up (a friendly one's group and the defenders, and 100
  // reputation), then the target provoked.
  void AngerTarget(CCreatureObj* target);
  // The target at the cell, angered and provoked; null, with "--MISS" unless quiet, for none.
  CCreatureObj* AcquireTarget(int x, int y, int quiet);
  // The active character attacks the cell in the direction asked; 1 when cancelled (after the
  // prompt), else what AttackAt gives.
  int AttackDirection();
  // 1 refused or a zoom map entered, 2 a miss (the caller ends the turn), 0 failure, else what
  // CheckKillOrRetreat gives.
  int AttackAt(int x, int y, int ranged);
  // After a blow or a power (the attacker null for the party's): a creature without hit points
  // is killed (with the party's rewards when the party or an ally killed it) and removed, a
  // badly wounded one retreats. 2 to go on, 0 when the removal fails, else the zoom battle's
  // result.
  int CheckKillOrRetreat(CCreatureObj* creature, CCreatureObj* attacker);
  // While the character attacks at range and no creature could shoot back or step onto its
  // cell, every creature retreats. 1.
  int CheckRangeRetreat();
  // The active character's attack on a cell picked with the target cursor within its range,
  // the label (null: "ATTACK") before it: 1 cancelled, 0 failure, else what AttackAt gives.
  int RangedAttack(const char* label);
  // The hit effect on the creature (in first person the negative picture for the active
  // character, else hitSound alone), or on a cell; 0 when the redraw before it fails.
  int DoHitFX(CCreatureObj* creature);
  int DoAttackFXAt(int x, int y);
  // Every statistic of the creature, one a line, for the cheat console; 1.
  int DisplayCreatureStats(const CCreatureObj& creature);

  // ---- a weapon fired from the vehicle aboard (combat/WeaponFire.cpp)
  // One attack of the active character with the weapon (and its ammunition) in place of the
  // figure's own attack values: at the cell of a direction asked for a range below 2, else at
  // a cell picked under the label. The figure's values, the readied ammunition type and the
  // zoom-combat flag come back afterwards; the result is AttackDirection's or RangedAttack's.
  int AttackWithWeapon(const CItemDef& weapon, const CItemDef* ammo, const char* label);

  // ---- experience and treasure (combat/Experience.cpp, combat/TreasureRewards.cpp)
  // The points to the active character, or shared equally by the usable members of a party
  // (the remainder lost); 0 when a level check failed or the party list is empty.
  int ApplyPartyXP(int32_t amount);
  // The creature's worth in experience for the party.
  int ApplyKillXP(const CCreatureObj& creature);
  // The extended table given, else the one with the id, else the plain table, in the message
  // mode of TreasureRewards.h; the cargo hold of a vehicle given takes the items. 1 or 0.
  int GiveTreasure(uint16_t id, CTreasureTable* table, int mode, CVehicleObj* hold);

  // ---- talk, gifts and stores (items/Talk.cpp, items/Stores.cpp). Refusals are answers: only a failed
  // script, store or gift step gives 0.
  // The creature's answer: its conversation script, or its text, store and gift; it is MET after.
  int DoTalk(CCreatureObj* creature);
  // The gift unless its once flag is set or its required flag is not.
  int DoNPCGive(const CNPCGift& gift);
  // Store or repair yard id with its keeper; mode 1 buys, 2 sells, any other asks.
  int DoStore(uint16_t id, CCreatureObj* keeper, int mode);
  // The active character's price factor; n, when not 0, a percentage of its bonus.
  float GetPriceFactor(int n);
  // The store buys from the active character, paying before it takes the units.
  int Sell(const CGStore& store, float factor);
  // A purchase, offer or gift given to the active character.
  int GiveStoreItem(const CStoreItem& result);

  // ---- locations (maps/MapLocations.cpp)
  // From the scenario only.
  int LoadLocationList();
  // Binds every location and shows those not switched off; always 1.
  int ApplyLocationList();
  int PushLocationToMap(CLocationObj* location);
  CLocationObj* GetLocationAt(int x, int y, bool wrap);
  CLocationObj* GetNodeLocation(const CQNode* node) const;
  // A location of the definition in the first free slot of the list (which never grows), shown
  // at x, y; null, nothing left of it, on failure.
  CLocationObj* CreateApplyLocation(uint16_t defId, int x, int y);
  // Binds the location to the definition with object id 0.
  int SetUpLocation(CLocationObj* location, uint16_t defId);
  // Aboard a vehicle only a location for vehicles may be used; 0, the refusal printed, else.
  int CheckVehicleUseLocation(const CLocationObj* location);

  // ---- using a location (maps/UseLocation.cpp, maps/KlimbDescend.cpp)
  // The location's script and messages, then the party taken where it leads: on this map, to
  // another (the exit points kept), or back where an EXIT leads. 0 failure, 1 done, 2 refused
  // to a member of a split party.
  int UseLocation(CLocationObj* location);
  // The after-message (none while lit with AMESSAGEDARK among the definition flags), then the
  // FX and sound at the party.
  void ShowLocationAfterMessage(const char* text, uint16_t fx, uint16_t sound, uint8_t defFlags);
  // KLIMB (0) or DESCEND (1) by the location on the party's cell, or by ground whose effect
  // leads up or down; 0 for another direction or a use that failed, else 1.
  int KlimbDescend(int direction);

  // ---- vehicles (vehicles/MapVehicles.cpp)
  int LoadVehicleList();
  // Binds every vehicle and shows those not switched off; always 1.
  int ApplyVehicleList();
  // A vehicle of the definition in no list; null on failure.
  std::unique_ptr<CVehicleObj> CreateVehicle(uint16_t defId);
  int SetUpVehicle(CVehicleObj* vehicle, uint16_t defId);
  // A vehicle made at x, y in the first free slot of the list (which never grows), whose
  // number is its id, and shown; null, nothing left of it, when a step fails.
  CVehicleObj* CreateApplyVehicle(uint16_t defId, int x, int y);
  int PushVehicleToMap(CVehicleObj* vehicle);
  CVehicleObj* GetVehicleAt(int x, int y, bool wrap);
  CVehicleObj* GetNodeVehicle(const CQNode* node) const;
  // A vehicle in no list into the first free slot (the list never grows), placed at x, y and
  // shown; it stays with the caller when refused.
  int AddVehicleToMap(std::unique_ptr<CVehicleObj>* vehicle, int x, int y);
  // 1 while the list has a slot for a vehicle left on the map, else AddVehicleToMap's failure
  // printed and 0: asked before a vehicle is left, so that a refusal keeps it aboard.
  int CheckVehicleSlot();

  // ---- boarding and leaving (vehicles/Boarding.cpp), the escape craft (vehicles/EscapeCraft.cpp), the
  // ammunition aboard (vehicles/VehicleAmmo.cpp)
  // The active character boards the vehicle, which the caller has taken out of its old place;
  // one aboard before is left on the party's cell first. The vehicle stays with the caller
  // when the board fails before the character holds it.
  int BoardVehicle(std::unique_ptr<CVehicleObj>* vehicle);
  // The vehicle aboard is left and handed to the caller, who places it; 0 when not aboard or
  // its loop sound fails.
  int ExitVehicle(std::unique_ptr<CVehicleObj>* left);
  // A map vehicle out of its slot and its cell, handed to the caller; null when it is not the
  // list's.
  std::unique_ptr<CVehicleObj> TakeMapVehicle(CVehicleObj* vehicle);
  // A map vehicle taken off the map and boarded, or put back on its cell when the board is
  // refused before the character holds it; 1 or 0.
  int BoardMapVehicle(CVehicleObj* vehicle);
  // Mode 1 the escape from a destroyed vehicle, mode 2 the menu's secondary craft: 0 error, 1
  // boarded, 2 refused (ask again), 3 nothing chosen.
  int BoardSecondaryCraft(int mode);
  // Boards the vehicle on the party's cell where the character could not stand on foot: 0
  // failure, 1 nothing to do, 2 boarded.
  int ForceBoard();
  // The ammunition kinds in the cargo, each listed once, one readied by number; 0 only when a
  // chosen kind has lost its definition.
  int ReadyVehicleAmmo();

  // ---- flight (vehicles/Flight.cpp) and space flight (vehicles/SpaceFlight.cpp): each a real-time loop of its
  // own inside the LAUNCH command
  // 1 landed or left, 0 failure.
  int FlyAircraft(CVehicleObj* vehicle);
  // 1 when the flight ended, also with the game over; 0 failure.
  int LaunchSpaceship(CVehicleObj* vehicle);
  // The sweep over the landing map until L lands or crashes; 1 or 0.
  int DescendToPlanet(CVehicleObj* vehicle);
  // DATA<n>\space.til into the image, shown in the picture pane.
  int ShowSpacePicture(CBArray* image);
  // The image black, shown.
  int ClearSpacePicture(CBArray* image);
  // FUEL=, XENO=, YAKO=, ZABO= on the status panel from its first row; 1.
  int ShowSpaceStatus(int32_t fuel, int32_t x, int32_t y, int32_t z);

  // ---- map items (items/MapItems.cpp)
  int LoadItemList();
  // Binds every item and shows those not switched off; always 1.
  int ApplyItemList();
  // An item of the definition in no list, with full charges; null on failure.
  std::unique_ptr<CItemObj> CreateItem(uint16_t defId);
  int SetUpItem(CItemObj* item, uint16_t defId);
  // An item in the first free slot of the list, shown at x, y; null when it cannot be made or
  // the list is full.
  CItemObj* CreateApplyItem(uint16_t defId, int x, int y);
  // So many units on the party's cell.
  int CreateGroundItem(uint16_t defId, int32_t quantity);
  int PushItemToMap(CItemObj* item);
  CItemObj* GetItemAt(int x, int y, bool wrap);
  CItemObj* GetNodeItem(const CQNode* node) const;

  // ---- items in hand: charges (items/ItemCharges.cpp), names (items/ItemNames.cpp), equipment
  // (items/Equipment.cpp), items left on the map and paid out (items/ItemDrop.cpp), a vehicle picked up
  // (vehicles/VehicleAsItem.cpp)
  // A stack split from the source takes its charges and what it holds; the source keeps full
  // charges and holds nothing. The source.
  CItemObj* TransferItemCharges(CItemObj* source, CItemObj* split);
  // One use of a stack in hand: a charge, the unit that runs out with it, or a unit of an item
  // without charges; nothing when its uses cost no charges.
  void UseCharge(CItemObj* entry);
  // n uses at once; 0, nothing spent, for an item whose uses cost no charges or a stack with
  // fewer to give.
  int UseCharges(CItemObj* entry, int n);
  // Charges of the top unit with CHARGES, else units.
  int HasCharges(const CItemObj* entry, int n) const;
  // The n-th definition (1-based, id order) of the category, which names plain item types
  // beyond the filters of the definitions.
  CItemDef* GetNthItemDef(int category, int n) const;
  // Slot 6 weapon, 7 armour, 8 shield, 9 ammunition, 10 readied spell: "Hands", "Skin" or
  // "None" for nothing equipped.
  const char* GetEquippedItemName(int slot) const;
  // "None" for id 0 or a missing definition.
  const char* GetItemDefName(uint16_t id) const;
  // Readies (null: unreadies) a weapon (kind 6), shield (8) or ammunition (9) for the active
  // character; the figure's combat values follow. 0 for another kind or a lost definition.
  int DoReady(const CItemDef* def, int kind);
  // Wears the armour, or none, in place of the armour worn.
  int DoWear(const CItemDef* def);
  // A creature, vehicle or location on top, or an empty cell whose terrain keeps items out
  // (ITEMTERRAINCAP, else the character's own move class on foot).
  int IsDropBlocked(int x, int y);
  // Units for the first stack of the item type in hand, what does not fit on the ground at
  // the party's cell; 0 without such a stack or for a negative quantity.
  int GiveItemByGID(uint16_t type, int32_t quantity);
  // GET of the vehicle on the party's cell: the item of its ITEMDEF takes it, and the turn
  // ends; refused, the prompt. 0 on an internal failure.
  int GetVehicleAsItem(CVehicleObj* vehicle);

  // ---- items used where they lie (items/ItemUse.cpp)
  // One use of a stack on the map: a charge, or the unit that runs out with it, or a unit of an
  // item without charges; nothing carried changes. A stack left without units leaves the map.
  // 0 when it cannot leave its list or its cell.
  int UseMapItemCharge(CItemObj* item);

  // ---- item security (items/ItemSecurity.cpp)
  // Whether the next map's items take their roll: not when the map being left has
  // NOEXITMAPISC. Called before every map change.
  void SetSecurityCheckPending();
  // Once per arrival, while a check is pending: every map item flagged SECCHECK may be taken
  // away. Always 1.
  int ItemListCheckSecurity();
  // The roll of one item, lying on the map or in a container item: 1 kept (it takes no
  // further roll), 2 to be removed.
  int CheckItemSecurity(CItemObj* item, const CItemObj* container);
  // Removes the flagged entries of a container item that their rolls take; 0 when its
  // container has no contents list.
  int CheckContainerSecurity(CItemObj* container);
  // A container item keeps itself (1) and rolls for its contents; any other item rolls.
  int CheckObjectSecurity(CItemObj* item);

  // ---- the active character's attributes (party/PCRecord.cpp)
  // Changes attribute type (0 STR, 1 DEX, 2 CON, 3 INT, 4 WIS, 5 CHA) and what derives from it;
  // 0 when refused.
  int AdjustAttrib(int type, int change);
  // Recalculates what the attributes, class, race and level give; 0 when refused.
  int ResetAttribVals();
  // The bonus of one roll of a modifier type for the character (null: the active one): morale
  // for every type but AC, then its point-counter modifiers; both spend what they give.
  int UsePCModBonus(int type, CPCRecord* pc);

  // ---- the inventories (items/Inventory.cpp). A change to a stack goes to the character whose
  // pack holds it (weight, capacity, resistances); the side bar follows the active character's
  // counts. The carried weight is tested and kept only while weightOn is set.
  // The stack of the item in the character's pack (null: the active character's), made when
  // missing.
  CItemObj* GetInvItemObj(uint16_t id, CPCRecord* pc = nullptr);
  // How many of n units the stack cannot take, past its MAX (or the largest count) or the
  // weight the character can still carry; each limit that bites is printed.
  int32_t OverMaxInvItem(CItemObj* entry, int32_t n);
  // Adds n units whose top unit has those charges (0: full). A VEHICLE stack takes the vehicle
  // given, freeing one it held, or makes one when it holds none. Null, nothing changed and the
  // vehicle left with the caller, when refused.
  CItemObj* ApplyIncInvItem(CItemObj* entry, int32_t n, int charges,
                            std::unique_ptr<CVehicleObj>* vehicle);
  // n units less; 0, nothing changed, when the stack holds fewer.
  int ApplyDecInvItem(CItemObj* entry, int32_t n);
  // One or n units less without asking whether the stack holds them.
  void DecInvItem(CItemObj* entry);
  void RemoveInvUnits(CItemObj* entry, int32_t n);
  // One unit less, the item's resistances staying: food eaten.
  void ConsumeInvUnit(CItemObj* entry);
  // A carried weight of the character below 0 is counted again from its inventory.
  void VerifyWeight(CPCRecord* pc);
  // n units of the item to the character (null: the active one); what cannot be taken goes to
  // the ground at the party's position.
  int GiveInvItem(uint16_t id, int32_t n, CPCRecord* pc = nullptr);
  // ListInvEntries and GetListedInvEntry on the active character's inventory in the player's
  // order.
  int ListInvItems(int style, int category);
  CItemObj* GetListedInvItem(int category, int n);

  // ---- containers and cargo: opening (items/ContainerOpen.cpp), the lock, trap or script before
  // (items/ContainerLocks.cpp) and the menu (items/ContainerMenu.cpp). The menus' results: 0 on an error.
  // The container item's script, lock and trap: 0 error, 1 not opened, 2 opened; from its
  // script 4 ask again, 5 stays shut (the turn ends), 6 the turn ends at once, also when the
  // script took the container item away.
  int PreprocessGetContainer(CItemObj* item);
  // The container item opened, after its lock, trap or script, into the menu (options null:
  // taking allowed, destroying not), unless those gave 1 or 5; 1 also when it did not open.
  int UseItemContainer(CItemObj* item, const CUseContainerOpts* options);
  // The vehicle's cargo hold in the menu, taking and destroying allowed.
  int UseVehicleContainer(CVehicleObj* vehicle);
  // The menu until a key that chooses nothing; mark set: every stack put in gets SECCHECK.
  int UseContainer(CIContainer* container, int32_t capacity, int mark,
                   const CUseContainerOpts* options);
  void ListContainer(CIContainer* container, int32_t capacity);
  int PutInContainer(CIContainer* container, int32_t capacity, int mark);
  int TakeFromContainer(CIContainer* container, int32_t capacity);
  int CombineContainerItem(CIContainer* container);
  int SplitContainerItem(CIContainer* container);
  int ReorderContainerItem(CIContainer* container);
  int DestroyContainerItem(CIContainer* container, int32_t capacity);

  // ---- the status panel (game/StatusPanel.cpp): the active character's values on the side bar.
  // Without an active character or side bar nothing is drawn and the result is 1.
  int DisplaySideBar();
  // One optional field (TORCHES, WIND or SP) on its line, when it is shown at all.
  int DisplaySBField(uint8_t code, int line);
  // Rewrites one value in place.
  int UpdateSBField(int code, int32_t value);
  // The field of the stack's item type (gold, food or torches) with its count.
  int UpdateSBItemField(const CItemObj* entry);
  // A value on one of the fixed lines 0-3.
  void SetSBLineValue(int line, int32_t value);
  // Blanks the line of an optional field; 0 for a code that names none.
  int ClearSBField(int code);
  // A value in the five columns after a label; below its maximum in swapped colours.
  void PrintSBNumber(int32_t value);
  void PrintSBNumberMax(int32_t value, int32_t maximum);

  // ---- triggers in play (game/Triggers.cpp). Each check takes the creature whose cell it looks at:
  // the active character's figure, or a member's in a split party.
  // Effect terrain under the creature: its terrain effect, or the terrain counters cleared once
  // it has left such terrain.
  void CheckBMapTriggers(CCreatureObj* creature);
  // The trigger of a marked creature or location on top of the creature's cell.
  void CheckObjectTriggers(CCreatureObj* creature);
  // The cell's trigger, then every zone over the cell in list order; the last one's result, 1
  // when none fired and 0 without a trigger list.
  int CheckTriggersAt(CCreatureObj* creature);
  // Fires the trigger with the id: 2 when there is none, 0 when its script is missing or the
  // redraw before it fails, else 1 (also when a rule keeps it from firing).
  int CheckPosTriggers(CCreatureObj* creature, uint16_t id);
  // The three checks in order, as every turn and every arrival runs them.
  void CheckTriggersUnder(CCreatureObj* creature);

  // ---- ONCE triggers whose script ended off their map (game/PendingTriggers.cpp)
  // Keeps what the trigger is owed, given at once when its list is the current map's.
  void OwePendingTrigger(const PendingTrigger& owed);
  // The current map's list, just loaded or taken back from its buffer, given what is owed to it.
  void ApplyPendingTriggers();
  // What is owed to lists away from memory written into their trigger saves in the save
  // folder; a list the save holds no trigger save of keeps none (its map is not saved). 0 when
  // a trigger save cannot be written.
  int SavePendingTriggers() const;

  // ---- the turn cycle (game/TurnCycle.cpp)
  // The world's turns until the player may act again, then the turn script and the prompt; 0
  // when a world turn failed.
  int EndPlayerTurn();
  // One turn of the world; 0 on failure.
  int DoGameTurn();
  // Play stops and the shell offers its end menu, which may save or not.
  void EndGame(uint8_t saveAllowed);
  // What a turn of a single character and one of a party together begin with: the triggers
  // under the active character, food, light and wind, and the creatures. 0 failure, 1 the turn
  // ends here (the creatures' phase suspended), 2 the turn goes on.
  int BeginGameTurn();
  // Every placed creature from the 1-based index acts: 0 failure, 1 suspended at the creature
  // that creatureResume names, 2 all acted.
  int DoCreaturePhase(int first);
  // The rest of a suspended creature phase and the triggers a DOTRIGGERS map owes, then the
  // prompt.
  int ResumeTurn();
  // "CMD: " and a fresh pause count; 1.
  int PromptCommand();
  // 1 when the game has been won, which ends it.
  int CheckWin();
  // The WIN KILL test and the creature's kill script.
  void CheckKillResult(CCreatureObj* creature);
  // The game ends when the active character has no hit points left.
  void CheckPCDeath();
  // The party's vehicle at 0 hit points is destroyed; the party escapes in another craft or
  // goes down with it.
  void CheckPCVehicle();

  // ---- food, light, poison and sleep (game/Survival.cpp)
  void UpdateFood();
  // One meal from the character's food stack, or starvation without one.
  void EatFood(CPCRecord* pc);
  void UpdateLight();
  // Paralysis counts down, poison strikes at its rate, a sleeper may wake.
  void UpdatePoisonAndSleep(CCreatureObj* creature);
  // Wind (vehicles/Wind.cpp): the direction may change every other turn.
  void UpdateWind();

  // ---- effect lookups (maps/CellEffects.cpp); null or 0 without an effects table
  // The effect of the cell's base tile; 0 or null off the map.
  uint16_t GetCellEffectID(int x, int y);
  CGEffect* GetCellEffect(int x, int y);
  // The effect of the tile of the current display's set.
  CGEffect* GetTileEffect(uint16_t tile);
  CGEffect* GetEffect(uint16_t id) const;
  // The power of a POWER effect, else null.
  CPowerDef* GetEffectPower(uint16_t id) const;
  static CPowerDef* GetEffectRecordPower(CGEffect* entry);

  // ---- powers (powers/Powers.cpp)
  // A saving throw of the power's type (else the default: 1 FORT, 2 REF, 3 WILL) for the
  // creature, with the character's modifier when a record is given: 2147483647 for a roll of
  // 100, 1 for a roll of 1, 0 on error.
  int GetPowerSave(const CPowerDef* power, int defaultType, const CCreatureObj* creature,
                   CPCRecord* pc);
  // The power against a character's figure (null: the active character's) from the source: 0
  // failure, 1 applied without a failed save or evaded, 2 resisted, 3 applied after a failed
  // save, 4 already in effect. A null power gives 1.
  int DoPower(CPowerDef* power, CCreatureObj* source, CCreatureObj* target,
              const CPowerOptions* options);
  // The power against a placed creature: 1 applied, evaded or resisted; 0 failure
  // (powers/PowersNPC.cpp).
  int DoPowerNPC(CPowerDef* power, CCreatureObj* target, CCreatureObj* source,
                 const CNPCPowerOptions* options);
  // One unit of an item of the power's id ranges taken from the target's record; 1 also when
  // nothing was taken (powers/PowerTheft.cpp).
  int DoPowerTheft(CPowerDef* power, CCreatureObj* thief, CCreatureObj* target);
  // The CIRCLE power's referenced power on the centre, then ring by ring out to its radius; side
  // 1 the party side, 2 the creatures. 0 at the first target that fails (powers/AreaPowers.cpp).
  int DoAreaPowerCircle(int side, CPowerDef* circle, CCreatureObj* centre, CCreatureObj* source,
                        const CNPCPowerOptions* options);
  // Whether the record (null: the active one) resists the resistance id, spending what its
  // resistance uses; the name, when given, is said to be resisted (powers/Resistance.cpp).
  int CheckPCResistance(uint16_t rid, const char* name, CPCRecord* pc);
  // The terrain effect under the target, at its frequency and turn rate: 1 while it waits, else
  // the power's result.
  int DoTerrainEffect(uint16_t id, CCreatureObj* source, CCreatureObj* target);
  // The entry's power on the active character's figure (DoPower's result); 1 for an entry of
  // another type, 0 without an entry.
  int DoEffectRecord(CGEffect* entry, CCreatureObj* source);
  // The effect's power on a placed creature (DoPowerNPC's result); 1 for an effect of another
  // type, 0 for an id without an entry.
  int DoEffectNPC(uint16_t effect, CCreatureObj* creature, CCreatureObj* source,
                  const CNPCPowerOptions* options);

  // ---- line of sight, the target cursor and missiles (combat/LineOfSight.cpp, combat/Targeting.cpp)
  // Whether one map cell sees another: 1 clear or 2 blocked into the out byte (null: no
  // answer); always 1. Only the cells between the ends count: a tile of vision class BLOCKED
  // there blocks, and so does a line that leaves the map. Where a WRAP fill makes the way
  // across the edge no longer, the line runs that way.
  int CheckLineOfSight(uint8_t* result, int x1, int y1, int x2, int y2);
  // The same between two cells of the overhead view, by the tiles they show, never wrapping.
  int CheckViewLineOfSight(uint8_t* result, int column1, int row1, int column2, int row2);
  // The cell the player picks with the target cursor, started on the last target chosen: into
  // x, y and remembered, unless cancelled. 0 for a null out pointer or when the cursor fails.
  int GetRangedTarget(int32_t* x, int32_t* y, uint8_t* cancelled, int16_t range);
  // A missile's flight, each cell of the line in the view marked 100 ms in the colour kind (0:
  // white), one at a time; 0 when drawing fails.
  int ShowMissilePath(int x1, int y1, int x2, int y2, uint16_t colour);

  // ---- screen locking (game/ScreenLocking.cpp): the overhead view stays still while the party
  // moves in it, at lockViewX, lockViewY.
  // The view re-fitted around the party without showing beyond the map's edges; 0 when the view
  // is not locked or cannot be placed.
  int UpdateScreenLocking();
  void UnlockScreen();

  // ---- visual effects (combat/VisualFX.cpp): each is held for its sound when one is given and sound
  // is on, else for FXDELAY, then undone; while the displays are off only the sound plays.
  // The picture of the FX kind at a map cell: 0 the sound alone; 2 to 8 over the cell, 1 and 9
  // and above the negative of the view; in first person every kind but 0 the negative picture.
  int DoFX(uint16_t kind, uint16_t sound, int x, int y);
  int DoFXAtPC(uint16_t kind, uint16_t sound);
  // One cell's picture by type (3 the colour under the cell's shapes, 4 the frame edged in the
  // colour, any other a white disc) and pass (0 the type's own; 2 the shapes on top, 3 the
  // shapes cut out in black); a cell out of view only plays the sound.
  int CellFX(uint16_t type, uint16_t sound, int x, int y, uint8_t pass, uint8_t red, uint8_t green,
             uint8_t blue);
  // The negative silhouette of the overhead view, or of the first-person picture (which shows
  // nothing for sound 0).
  int ViewNegativeFX(uint16_t sound);
  int FPNegativeFX(uint16_t sound);

  // ---- what the turn cycle and the triggers call of the other rule areas.
  // Creature AI (creatures/CreatureAI.cpp): 0 failure, 1 stop the phase, 2 go on.
  int DoNPCTurn(CCreatureObj* creature);
  // A creature that left over a closed map edge, removed (creatures/CreatureTargets.cpp): 0 failure, else
  // the zoom battle's result.
  int NPCRetreated(CCreatureObj* creature);
  // Random encounters (creatures/Encounters.cpp); 1 when nothing was generated.
  int DoRandomEncounter();
  // The creature on top of the party's cell runs its trigger script (creatures/MapCreatures.cpp); 1
  // when a script ran.
  int RunCreatureTrigger();
  // The location on top of the party's cell is used, unless the player declines or the party
  // waits (maps/MapLocations.cpp); 0 without a location or when the use failed.
  int RunLocationTrigger();
  // A split party's rotation (party/SplitTurns.cpp): the turn handed to the next member that can act,
  // the triggers under the member whose turn ends, the world's turn once a cycle is complete
  // (0 failure, 1 go on, 2 the party left the map), the party's check after a turn (0 failure,
  // 1 nothing to do, 2 active character changed, 3 the party left the map) and the pulse that
  // marks the member whose turn it is.
  int EndPlayerTurnPM();
  int CheckMemberTriggers();
  int DoPartyCycle();
  int EndPartyTurn();
  int PulseActiveChar();
  // The party's world turn together and its meal (party/PartyTurns.cpp, party/Party.cpp).
  int DoPartyGameTurn();
  // Every member on the map active in turn for its own poison and sleep; the dead taken off the
  // map. 1 when no member on the map lives, else 0.
  int UpdatePartyConditions();
  void FeedParty();
  // What the powers ask of the party (party/Party.cpp): the power on every usable member, 0 when one
  // application failed; another member made the active record while a script power runs.
  int ApplyPowerToParty(CPowerDef* power, CCreatureObj* source);
  int SwitchActiveRecord(CPCRecord* pc);
  // The active character's figure takes the party's tile, position and delay.
  void StoreActiveFigure();

  // ---- character creation (party/CharacterCreation.cpp) and the active character
  // (party/ActiveCharacter.cpp)
  // Negative AC and AB parts become 0; a negative damage bonus becomes 0 for dice without
  // sides, else at least minus the dice count. The record.
  CPCRecord* ClampPCCombatStats(CPCRecord* pc);
  // The active character from save\Default<n>\pc.dat, or from a file of that form (null: the
  // save's), with its class, inventory and vehicle bound to the scenario's definitions and a
  // flag list; a file that cannot be read leaves a default character. 0 when no record can be
  // made or its class or its vehicle's definition is missing. *read, when given, tells whether
  // the file was read.
  int CreatePC(bool* read = nullptr);
  int CreatePCFromFile(const char* path, bool* read = nullptr);

  // ---- script references (game/ScriptReferences.cpp): the target creature and the script target
  // object never outlive what they name. Called before an object is destroyed.
  void DropScriptReferences(const void* object);
  // The same for every object of a list about to be freed.
  void DropScriptReferencesIn(const CVPList* list);
  // A script line held as the script target object belongs to its run and goes with it.
  void ScriptRunEnded(const CScript& script) override;

  // ---- fields, in the order of the game's table. The script host holds optionFlags,
  // scenarioID, redrawPending, the script engines, turnScript and the script state bytes.
  uint16_t STARTMAP = 1;
  int16_t newObjectListSize = 256;
  CGameUIControl* uiControl = nullptr;
  TextDisplay* mainText = nullptr;
  TextDisplay* fullText = nullptr;
  TextDisplay* sideText = nullptr;
  CMDisplay* ohDisplay = nullptr;
  CMVDisplay* fpDisplay = nullptr;
  CMDisplay* viewMapDisplay = nullptr;
  CImageDisplay* imageDisplay = nullptr;
  uint8_t displayMode = 0;
  uint8_t displaysOn = 1;
  uint8_t showParty = 0;
  uint8_t lockedDraw = 0;
  uint8_t VISIBILITY = 0;
  std::unique_ptr<CTileMap> curMap;
  CBArray* curTileGrid = nullptr;
  uint16_t* curTiles = nullptr;
  std::unique_ptr<CQMap> qmap;
  int16_t qmapCapacity = 256;
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  int32_t pcX = 0;
  int32_t pcY = 0;
  uint8_t facing = 0;
  CTileSet* ohTileSet = nullptr;
  CVTileSet* fpTileSet = nullptr;
  CTileSet* vmTileSet = nullptr;
  CBArraySet* vmFrameSet = nullptr;
  CTileSet* vmaTileSet = nullptr;
  CBArraySet* vmaFrameSet = nullptr;
  std::unique_ptr<CBArray> pictureImage;
  uint8_t soundOn = 1;
  SoundSetPtr soundSet;
  int16_t stepSound = 2;
  int16_t missSound = 0;
  int16_t hitSound = 0;
  int32_t FXDELAY = 1000;
  int16_t FXATTACK = 2;
  std::unique_ptr<CCreatureDefList> creatureDefs;
  std::unique_ptr<CNPCDefList> npcDefs;
  std::unique_ptr<CCreatureObjList> creatures;
  std::unique_ptr<CLocationDefList> locationDefs;
  std::unique_ptr<CLocationObjList> locations;
  std::unique_ptr<CVehicleDefList> vehicleDefs;
  std::unique_ptr<CVehicleObjList> vehicles;
  std::unique_ptr<CItemDefList> itemDefs;
  std::unique_ptr<CItemObjList> items;
  std::unique_ptr<CTerrainGroupList> terrainGroups;
  std::unique_ptr<CTerrainInfoTable> terrainInfo;
  std::unique_ptr<CStoreList> stores;
  std::unique_ptr<CTreasureList> treasure;
  std::unique_ptr<CTreasureExList> treasureEx;
  std::unique_ptr<CEffectList> effects;
  std::unique_ptr<CResistanceList> resistances;
  std::unique_ptr<CTriggerList> triggers;
  std::unique_ptr<CTriggerZoneList> zoneTriggers;
  std::unique_ptr<CEncTable> encTable;
  std::unique_ptr<CClassList> classes;
  std::unique_ptr<CClassList> races;
  std::unique_ptr<CClassList> genders;
  std::unique_ptr<CCSpellList> complexSpells;
  CPCMorale morale;
  std::unique_ptr<CMapGameData> curMapData;
  uint8_t arrivalCheck = 1;
  uint16_t exitMap = 0;
  int16_t exitX = 0;
  int16_t exitY = 0;
  uint16_t exitMap2 = 0;
  int16_t exitX2 = 0;
  int16_t exitY2 = 0;
  uint16_t exitMap3 = 0;
  int16_t exitX3 = 0;
  int16_t exitY3 = 0;
  uint8_t borderDir = 0;
  uint8_t lastMoveKind = 0;
  uint8_t arrivalKind = 0;
  uint8_t inPlay = 0;
  uint8_t ANIMATE = 1;
  uint8_t VMANIMATE = 1;
  uint8_t CHEAT = 0;
  uint8_t cheatMode = 0;
  uint8_t npcAIOn = 1;
  uint8_t weightOn = 0;
  uint8_t redrawDebug = 0;
  uint8_t securityCheckPending = 0;
  uint8_t VERBOSITY = 2;
  uint8_t TEXTPAUSE = 0;
  uint8_t STATS = 0;
  uint8_t sbField4 = 0;
  uint8_t sbField5 = 0;
  uint8_t sbFlags = 0;
  GameText STRREADY;
  GameText STRWEAR;
  int16_t CCPOINTS = 0;
  int16_t CCMINATTRIB = 1;
  int16_t CCMAXATTRIB = 0;
  float CCABMULT = 1.0f;
  float CCDDBMULT = 1.0f;
  int16_t CCSAVEMOD = 0;
  int16_t CCWEIGHTMULT = 0;
  int16_t PCATTRIBMOD = 0;
  uint8_t won = 0;
  uint8_t winKind = 0;
  uint16_t winID = 0;
  uint8_t delayTurns = 0;
  uint8_t fastTurns = 0;
  uint16_t pcTile = 0;
  std::unique_ptr<CPCRecord> activeChar;
  // The class of characters of class id 0, which no class list holds.
  std::unique_ptr<CClassDef> noClass;
  uint8_t aiFlags = kAIDoGroupRetreat | kAIDoGroupDisband;
  uint8_t AIDIAGONAL = 1;
  uint8_t aiDiagonal = 0;
  uint8_t AIMOVETYPE = 1;
  uint8_t aiMoveType = 0;
  uint8_t AINOWANDERFREQ = 4;
  uint8_t AIRETREATTYPE = 0;
  uint8_t AIATTACKTYPE = 0;
  uint8_t attackClosest = 0;
  // On while a vehicle's weapon fires on a zoom-combat map, which the attack then leaves alone.
  uint8_t vehicleFire = 0;
  int16_t FINDENEMYDIST = 1;
  int16_t findEnemyDist = 0;
  uint8_t GROUPRETREAT = 25;
  uint8_t zoomAttack = 0;
  int16_t killCount = 0;
  int16_t zoomProvoked = 0;
  uint16_t zoomLeader = 0;
  uint8_t ZOOMENEMIESc = 1;  // signed: a fixed number, or the dice's bonus
  uint8_t ZOOMENEMIESa = 0;
  uint8_t ZOOMENEMIESb = 0;
  std::unique_ptr<CVehicleObj> zmVehicle;
  int16_t zoomKinds = 0;
  int16_t zoomOrigTotal = 0;
  int16_t groupRetreatThreshold = 0;
  std::unique_ptr<CZMEncList> zmEncList;
  uint8_t zoomFacing = 255;
  uint8_t RETREATCHECKDELAY = 255;
  int16_t RETREATCHECKXP = 0;
  int16_t RETREATCHECKBASEXP = 0;
  int16_t RETREATCHECKDISTINC = -1;
  uint8_t noKillRewards = 0;
  int16_t creatureResume = 0;
  int16_t rangedTargetX = -1;
  int16_t rangedTargetY = -1;
  uint8_t FPTURNINGFREE = 0;
  uint8_t screenLocking = 0;
  int8_t lockViewX = 0;
  int8_t lockViewY = 0;
  uint8_t lockViewW = 0;
  uint8_t lockViewH = 0;
  int16_t ITEMTERRAINCAP = 0;
  std::unique_ptr<CInvOrderList> userInvOrder;
  uint8_t dark = 0;
  int16_t lightPoints = 0;
  int16_t lightPower = 0;
  uint8_t lightTimer = 0;
  uint8_t LIGHTRATE = 0;
  uint8_t LIGHTRATE2 = 1;
  uint8_t lightBaseRate = 0;
  uint8_t lightAmount = 1;
  uint8_t lightRate = 0;
  int16_t foodTimer = 0;
  int16_t FOOD = 0;
  int16_t foodRate = 0;
  uint8_t NOFOODDAMAGE = 0;
  uint8_t OFFER = 100;
  uint8_t EQUIPTYPE = 0;
  uint8_t VMTYPE = 0;
  uint16_t VMCHARTILE = 0;
  int16_t vmAltX = 0;
  int16_t vmAltY = 0;
  int16_t vmAltW = 0;
  int16_t vmAltH = 0;
  uint8_t vmAltState = 0;
  uint8_t WIND = 0;
  uint8_t windDir = 0;
  uint8_t windCounter = 0;
  uint8_t WINDCALM = 20;
  uint8_t POISONRATE = 0;
  uint8_t POISONRATE2 = 1;
  uint8_t poisonBaseRate = 0;
  uint8_t poisonDamageMult = 1;
  uint8_t poisonPCRate = 0;
  uint8_t terrainDelay = 0;
  uint16_t terrainEffect = 0;
  uint8_t terrainPoints = 0;
  uint8_t terrainRatePoints = 0;
  uint8_t terrainTurnRate = 0;
  uint8_t terrainBaseRate = 0;
  uint8_t terrainRate = 0;
  uint8_t terrainPRate = 0;
  uint8_t scriptTargetSet = 0;
  // Maps loaded so far, so that a trigger can tell whether its map was replaced while its script
  // ran, and the re-checks that trigger scripts setting a target have chained.
  uint32_t mapLoads = 0;
  uint8_t triggerRechecks = 0;
  // Set when the trigger save of the last map loaded was cut short: a loaded game then does not
  // play on.
  uint8_t triggerSaveCutShort = 0;
  // What ONCE triggers whose script ended off their map owe their lists, and the games loaded so
  // far, so that a script that loaded one owes the new game nothing.
  std::vector<PendingTrigger> pendingTriggers;
  uint32_t gameLoads = 0;
  // Set from the moment a load begins to replace the running game until it has loaded: what such
  // a load leaves when it fails is no game, and nothing of it may be saved or played on.
  uint8_t noGameLoaded = 0;
  // The script hand-over values: what a running script is about.
  CCreatureObj* scriptCreature = nullptr;
  CScriptObject scriptObject;
  int16_t scriptX = 0;
  int16_t scriptY = 0;
  int32_t scriptNumber = 0;
  int32_t scriptAmount = 0;
  // The item of the cargo entry SelectCargo chose: a sale checks that the entry still holds it.
  uint16_t scriptCargoItem = 0;
  uint8_t scriptFlags = 0;
  uint8_t scriptParam = 0;
  // The value handed to the running script by what started it (a complex spell's BVALUE).
  uint8_t SFLAG = 0;
  // A script command concluded the player's command, which then returns without its turn.
  uint8_t scriptConcluded = 0;
  int16_t bufferGroup = 0;
  std::unique_ptr<CMapBufferList> memBufferedMaps;
  uint8_t bufferDirMade = 0;
  uint8_t cBuffering = 0;
  std::unique_ptr<CTCRevList> tcRevList;
  // Definitions taken out of their lists that placed creatures still point to.
  std::vector<std::unique_ptr<CCreatureDef>> retiredCreatureDefs;
  std::vector<std::unique_ptr<CNPCDef>> retiredNPCDefs;
  CPlugInManager* plugInManager = nullptr;
  uint8_t loadFlags = 0;
  uint8_t mapFlags = 0;
  GameText saveName;
  GameText loadName;
  GameText saveVersion;
  uint8_t CFSAVE = 1;
  uint8_t saveMapGrid = 0;
  uint8_t TRAPUNSKILLED = 0;
  // Settings that only the shell's option menus read and write.
  uint8_t castingMode = 0;
  uint8_t objectStateMode = 0;
  CVPList* party = nullptr;
  uint8_t splitSlot = 0;
  uint8_t PARTY = 0;
  uint8_t preSplitSlot = 0;
  uint8_t partyFlags = 0;
  uint8_t partyExit = 0;
};

// DATA<n>\scenario1.dat into the game's settings; 0 when the file cannot be opened (nothing
// changed), else 1 (game/ScenarioConfig.cpp).
int ReadConfigFile(CGame& game);
// DATA<n>\version.dat: the save version the scenario's saves are compared with; always 1.
int LoadScenarioVersion(CGame& game);
// DATA<n>\DefaultsLast.dat: the inventory order, unless the game holds one. With a keyword,
// only the lines that begin with it are looked at. 1 also for a missing file; 0 when the
// order cannot be loaded (game/ScenarioSetup.cpp).
int LoadGameDefaultsLastFile(CGame& game, const char* keyword);

// A new game with the scenario's character template given the creation points (saves/NewGame.cpp).
int NewGameDChar(CGame& game);
// The game of the current save folder, before play: the character, its map and cell
// (saves/LoadGame.cpp).
int LoadCurrentGame(CGame& game);
// The named save folder copied into the place of the current save, which stays as it was when
// the copy fails, then loaded.
int LoadNamedGame(CGame& game, const char* path);
// The save command: the game saved and copied, or packed, under a name the player types. 1
// saved; 2 refused, cancelled or declined; 0 on failure, a named save there before as it was.
// With keepCurrent the named save is made beside the current save, which stays as it was
// (saves/NamedSaves.cpp).
int SaveNamedGame(CGame& game, bool keepCurrent = false);
// Applies the map start options of the text (at most 64 words) for the side the party arrived
// by (0-3 a border N, E, S, W; 4 climbing up, 5 descending, 255 otherwise); 1, or 0 after an
// error message (maps/MapStartString.cpp).
int ProcessMapStartString(CGame& game, const char* text, uint8_t side);
// An effect of the effects table applied by the source to a character's figure (null: the
// active character's): DoPower's result for a POWER effect, 1 for another type, 0 for an id
// without an entry (powers/Powers.cpp).
int DoEffect(CGame& game, uint16_t effect, CCreatureObj* source, CCreatureObj* target,
             const CPowerOptions* options);
// After a kill: 2 while no zoom battle runs or it goes on, else the battle won: the party back
// on the parent map, the leader gone and its group's treasure given; 1, or 0 on failure. With
// runTurn the turn resumes (zoom/ZoomVictory.cpp).
int ZoomAttackResult(CGame& game, int runTurn);
// Locks the overhead view with its centre on the middle of the map (of the view, for a smaller
// map) and the party at its cell in it; 0 after "ERROR (SetScreenLockingByMap): Failed", the
// lock unchanged (game/ScreenLocking.cpp).
int SetScreenLockingByMap(CGame& game);
// The tile on the view cell that shows map cell (x, y), across WRAP borders; nothing when that
// cell is out of view (game/MapDisplayControl.cpp).
void SetViewTileAtMapWrapped(CMDisplay& display, int x, int y, uint16_t tile);
