// Zoom maps: a fight on a map where creatures attack in ZOOM fashion is fought on a tactical map
// of its own, an arena built on the spot in first person, else a prebuilt zoom map.
#include "world/zoom/ZoomMaps.h"

#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"

int CGame::StartZoomBattle(int x, int y, CCreatureObj* creature, int mode) {
  if (!creature) return 0;
  zoomLeader = creature->id;
  if (displayMode == kDisplayFirstPerson) return StartDynamicZoomMap(x, y, creature->defId, mode);
  const uint8_t type = creature->def ? creature->def->types[0] : 0;
  return DoStaticZoomMap(*this, x, y, creature->defId, type, mode, 0, nullptr);
}

void ArriveFromZoomMap(CGame& game) {
  if (CCreatureObj* figure = game.activeChar ? game.activeChar->creature : nullptr) {
    figure->x = int16_t(game.pcX);
    figure->y = int16_t(game.pcY);
    figure->facing = game.facing;
  }
  if (game.curMapData && game.curMapData->STARTSCRIPT)
    RunScriptByID(game, game.curMapData->STARTSCRIPT, stype::START);
  game.RedrawAll();
  if (game.dark) PrintLine("IT'S DARK!");
}
