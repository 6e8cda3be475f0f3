// The start of a zoom battle: the parent map left for a prebuilt zoom map or an arena built on
// the spot, the enemies placed, the party split on it and the start scripts run. A start that
// fails once the parent was left brings the parent back with the party at its cell.
#include <memory>

#include "data/maps/MapGameData.h"
#include "data/zoom/DynMapBuilder.h"
#include "data/zoom/DynMapDefs.h"
#include "data/zoom/ZoomMapDefs.h"
#include "data/zoom/ZoomMapSides.h"
#include "display/MapSet.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/zoom/ZoomMaps.h"

namespace {

constexpr uint8_t kPartySplitAlways = 3;

// What the start keeps of the map it leaves, to come back to when it fails.
struct Parent {
  explicit Parent(const CGame& game)
      : map(game.curMap ? game.curMap->mapID : 0),
        x(game.pcX),
        y(game.pcY),
        facing(game.facing),
        egtable(game.curMapData ? game.curMapData->EGTABLE : 0),
        zmStartScript(game.curMapData ? game.curMapData->ZMSTARTSCRIPT : 0) {}

  uint16_t map;
  int x, y;
  uint8_t facing;
  uint8_t egtable;
  uint16_t zmStartScript;
};

// The exit point pushed and the parent left into its buffer; 0, nothing changed, when the
// parent's required save fails.
int LeaveParent(CGame& game, const Parent& parent) {
  game.PushExitPoint(parent.map, int16_t(parent.x), int16_t(parent.y));
  game.cBuffering = 1;
  if (game.LeaveMap(0)) return 1;
  game.PopExitPoint();
  game.cBuffering = 0;
  return 0;
}

// After a failure past leaving: the exit point popped, the parent current again at the party's
// cell (play ends when even that fails), with the vehicle and the saved encounter the start had
// taken.
void ReturnToParent(CGame& game, const Parent& parent, ZMEncTaken* taken, const char* operation) {
  game.PopExitPoint();
  game.cBuffering = 0;
  game.zoomProvoked = 0;
  game.zoomFacing = 255;
  game.scriptObject.Clear();
  game.ReturnToLeftMap(parent.map, parent.x, parent.y, parent.facing, operation);
  if (!game.curMap || game.curMap->mapID != parent.map) return;
  if (game.zmVehicle) game.BoardVehicle(&game.zmVehicle);
  if (taken->info && taken->info->specs) game.StoreZMEncInfo(std::move(taken->info));
}

// The zoom map current and set up as a map of its own, without an item security check, the
// temporary changes kept through it; the view locked on it when the scenario asks.
int EnterZoomMap(CGame& game, std::unique_ptr<CTileMap> map) {
  game.securityCheckPending = 0;
  if (!game.AttachNewMap(std::move(map))) return 0;
  game.mapFlags |= kMapFlagKeepTempChanges;
  if (!game.SetUpMap()) return 0;
  game.mapFlags &= uint8_t(~kMapFlagRestored);
  const int shown = game.optionFlags & kOptionZMScreenLock ? SetScreenLockingByMap(game)
                                                           : game.MoveDisplay(game.pcX, game.pcY);
  if (!shown) return 0;
  if (game.activeChar && game.activeChar->creature) {
    game.activeChar->creature->x = int16_t(game.pcX);
    game.activeChar->creature->y = int16_t(game.pcY);
  }
  return 1;
}

// The party split towards the battle, the start scripts run seeing the start's circumstances,
// the map drawn unless the options leave that to the scripts.
int FinishStart(CGame& game, uint8_t splitDirection, const ZMOptions* options, ZMStartInfo* info,
                uint16_t parentScript) {
  if (!options || !options->noRedraw) game.redrawPending = 1;
  const bool split = game.SplitParty(splitDirection) == 1;
  if (game.curMapData) game.curMapData->PARTYSPLIT = kPartySplitAlways;
  game.scriptObject.SetZoomStart(info);
  if (game.curMapData && game.curMapData->STARTSCRIPT)
    RunScriptByID(game, game.curMapData->STARTSCRIPT, stype::START);
  if (parentScript) RunScriptByID(game, parentScript, stype::START);
  game.scriptObject.Clear();
  if (!game.redrawPending) return 1;
  if (!game.RedrawAll()) return 0;
  if (split) game.PulseActiveChar();
  return 1;
}

// The circumstances of a static start, by the party's cell and the enemy's.
struct Encounter {
  uint16_t PT = 0, PTR = 0, ET = 0, ETR = 0, TT = 0;
  bool enemyBlocked = false;
};

// The party's tile and terrain moved to its first open neighbour, when it has one.
void TakeOpenNeighbour(CGame& game, uint16_t moveClass, Encounter* e) {
  uint16_t tile = 0, terrain = 0;
  if (game.FindOpenNeighbourTile(game.pcX, game.pcY, moveClass, &tile, &terrain)) {
    e->PT = tile;
    e->PTR = terrain;
  }
  e->TT = e->PT;
}

// The target tile: the enemy's cell when the party attacked it and may stand there, else the
// party's, moved to open ground when the party's own cell is closed to it.
void ChooseTargetTile(CGame& game, int mode, Encounter* e) {
  const uint16_t moveClass = game.GetActiveMoveClass();
  const bool partyBlocked = game.IsTerrainBlocked(e->PTR, moveClass);
  const bool enemyBlocked = game.IsTerrainBlocked(e->ETR, moveClass);
  if (mode == 1) {
    if (enemyBlocked) {
      e->TT = e->PT;
      if (partyBlocked) TakeOpenNeighbour(game, moveClass, e);
      return;
    }
    e->TT = e->ET;
    if (partyBlocked) {
      e->PT = e->ET;
      e->PTR = e->ETR;
    }
    return;
  }
  e->TT = e->PT;
  if (!e->ETR || !partyBlocked) return;
  if (!enemyBlocked) {
    e->PT = e->TT = e->ET;
    e->PTR = e->ETR;
  } else {
    TakeOpenNeighbour(game, moveClass, e);
  }
}

using Outcome = ZMStartOutcome;

Outcome StartStatic(CGame& game, int x, int y, uint16_t edef, uint8_t etype, int mode, int file,
                    const ZMOptions* options) {
  if (!game.curMap || !game.activeChar) return Outcome::kFailed;
  const Parent parent(game);
  if (game.curMapData && game.curMapData->EXITSCRIPT)
    RunScriptByID(game, game.curMapData->EXITSCRIPT, stype::EXIT);
  if (!game.ForceBoard()) return Outcome::kFailed;

  Encounter e;
  e.PT = game.GetMapCellTile(game.pcX, game.pcY);
  e.PTR = e.PT ? game.GetTileTerrain(e.PT) : 0;
  const CVehicleObj* vehicle = game.activeChar->vehicle.get();
  const uint8_t vehicleType = vehicle && vehicle->def ? vehicle->def->vehicleType : 0;
  if (edef) {
    e.ET = game.GetTileAt(x, y);
    e.ETR = e.ET ? game.GetTileTerrain(e.ET) : 0;
    const CCreatureDef* enemy = AtPosition(game.creatureDefs.get(), edef);
    if (!enemy) return Outcome::kFailed;
    e.enemyBlocked = game.IsTerrainBlocked(e.ETR, enemy->moveClass);
    if (options && options->enemyTerrain) e.ETR = options->enemyTerrain;
  }
  std::unique_ptr<CZoomMapDefList> defs = LoadZoomMapDefs(game.scenarioID, file);
  if (!defs) return Outcome::kFailed;
  ChooseTargetTile(game, mode, &e);
  const CZoomMapDef* def = FindZoomMapDef(
      *defs, {e.PTR, e.ETR, e.PT, e.ET, e.TT, edef, vehicleType, etype, e.enemyBlocked});
  if (!def || !def->MAP) return Outcome::kFailed;
  const uint16_t zoomMap = def->MAP;
  const uint16_t group = def->DEDEF ? def->DEDEF : edef;
  defs.reset();

  ZMEncTaken taken;
  game.TakeZMEncInfo(&taken);
  const auto failed = [&](Outcome outcome) {
    ReturnToParent(game, parent, &taken, "DoStaticZoomMap");
    return outcome;
  };
  if (!LeaveParent(game, parent)) {
    if (taken.info) game.StoreZMEncInfo(std::move(taken.info));
    return Outcome::kFailed;
  }
  std::unique_ptr<CTileMap> map;
  if (!LoadCreateMap(&map, game.scenarioID, zoomMap) || !SetZoomMapStart(map.get(), 2) ||
      !EnterZoomMap(game, std::move(map)))
    return failed(Outcome::kFailed);
  if (edef && !game.PlaceZMEnemies(group, parent.egtable, 0, taken.info.get(), nullptr))
    return failed(Outcome::kFailed);
  ZMStartInfo info{e.PTR, e.ETR, e.TT};
  taken.info.reset();

  if (game.activeChar->vehicle) {
    if (!game.ExitVehicle(&game.zmVehicle)) return failed(Outcome::kVehicleFailed);
    const CCreatureObj* figure = game.activeChar->creature;
    if (game.zmVehicle->hp > 0 && figure) game.UpdateSBField(sbfield::HP, figure->hp);
  }
  if (!FinishStart(game, 0, options, &info, parent.zmStartScript)) return failed(Outcome::kFailed);
  return Outcome::kStarted;
}

}  // namespace

ZMStartOutcome StartStaticZoomMap(CGame& game, int x, int y, uint16_t edef, uint8_t etype,
                                  int mode, int file, const ZMOptions* options) {
  const Outcome outcome = StartStatic(game, x, y, edef, etype, mode, file, options);
  if (outcome != Outcome::kStarted) PrintLine("ERROR (DoStaticZoomMap): Failed to create map");
  return outcome;
}

int DoStaticZoomMap(CGame& game, int x, int y, uint16_t edef, uint8_t etype, int mode, int file,
                    const ZMOptions* options) {
  return StartStaticZoomMap(game, x, y, edef, etype, mode, file, options) ==
                 ZMStartOutcome::kVehicleFailed
             ? 0
             : 1;
}

int CGame::StartDynamicZoomMap(int x, int y, uint16_t edef, int mode) {
  int side = 0;
  if (y < pcY)
    side = 0;
  else if (y > pcY)
    side = 2;
  else if (x < pcX)
    side = 3;
  else if (x > pcX)
    side = 1;
  const int enemySide = (side - facing + 4) % 4;
  const int partySide = enemySide == 2 ? 0 : 2;
  const bool atEnemy = mode == 1;
  return DoDynamicZoomMap(*this, atEnemy ? x : pcX, atEnemy ? y : pcY, edef, partySide, enemySide,
                          nullptr)
             ? 1
             : 0;
}

namespace {

int StartDynamic(CGame& game, int x, int y, uint16_t edef, int partySide, int enemySide,
                 const ZMOptions* options) {
  if (!game.curMap || !game.activeChar) return 0;
  const Parent parent(game);
  std::unique_ptr<CDynMapDefs> defs = LoadDynamicMapDefs(game.scenarioID, 0);
  if (!defs) return 0;
  if (game.curMapData && game.curMapData->ZMFLOOR) defs->FLOOR = game.curMapData->ZMFLOOR;
  if (game.curMapData && game.curMapData->ZMWALL) defs->WALL = game.curMapData->ZMWALL;
  CDynMapBuilder builder;
  if (!builder.Init(defs.get(), game.curMap.get()) || !builder.Build(x, y, game.facing)) return 0;
  DynamicZMAdjustPos(&partySide, &builder, enemySide, edef ? 1 : 0);
  if (edef) DynamicZMAdjustPos(&enemySide, &builder, partySide, 1);
  if (!builder.SetStart(partySide)) return 0;
  std::unique_ptr<CTileMap> map = builder.TakeMap();
  if (!map) return 0;
  if (game.displayMode == kDisplayFirstPerson) game.zoomFacing = game.facing;

  ZMEncTaken taken;
  game.TakeZMEncInfo(&taken);
  ZMStartInfo info;
  info.targetTile = game.GetTileAt(x, y);
  const auto failed = [&] {
    ReturnToParent(game, parent, &taken, "DoDynamicZoomMap");
    return 0;
  };
  if (!LeaveParent(game, parent)) {
    game.zoomFacing = 255;
    if (taken.info) game.StoreZMEncInfo(std::move(taken.info));
    return 0;
  }
  if (!EnterZoomMap(game, std::move(map))) return failed();
  if (edef && !game.PlaceZMEnemies(edef, parent.egtable, enemySide, taken.info.get(), nullptr))
    return failed();
  taken.info.reset();
  if (!FinishStart(game, uint8_t((partySide + 2) % 4), options, &info, parent.zmStartScript))
    return failed();
  return 1;
}

}  // namespace

int DoDynamicZoomMap(CGame& game, int x, int y, uint16_t edef, int partySide, int enemySide,
                     const ZMOptions* options) {
  if (StartDynamic(game, x, y, edef, partySide, enemySide, options)) return 1;
  PrintLine("ERROR (DoDynamicZoomMap): Failed to create map");
  return 0;
}

int DynamicZMAdjustPos(int* side, const CDynMapBuilder* builder, int other, int mode) {
  if (!side || !builder) {
    PrintLine("ERROR (DynamicZMAdjustPos): Missing parameter(s)");
    return 0;
  }
  const uint8_t blocked = builder->GetBlockedSides();
  const int first = *side;
  if (!CheckBlocked(blocked, first)) return 1;
  const int tries[3] = {mode == 0 ? first + 1 : other - 2, mode == 0 ? first - 1 : other + 1,
                        mode == 0 ? first - 2 : other - 1};
  for (int tried : tries) {
    tried = (tried % 4 + 4) % 4;
    if (tried != first && !CheckBlocked(blocked, tried)) {
      *side = tried;
      return 1;
    }
  }
  return 1;
}
