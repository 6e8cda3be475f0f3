// The start of play after a new game or a load before play: the map loaded when none is, the
// party shown on it, its start script and the triggers under the party, then the first prompt.
#include "data/maps/MapGameData.h"
#include "framework/Print.h"
#include "script/RunScript.h"
#include "world/Game.h"

int CGame::StartPlay() {
  if (!ohDisplay) {
    PrintLine("ERROR: Map display undefined");
    return 0;
  }
  showParty = 1;
  if (!curMap) {
    securityCheckPending = 0;
    if (!LoadMap(STARTMAP)) return 0;
  }
  CCreatureObj* figure = activeChar ? activeChar->creature : nullptr;
  if (figure) {
    figure->x = int16_t(pcX);
    figure->y = int16_t(pcY);
    figure->facing = facing;
  }
  DisplaySideBar();
  if (curMapData && curMapData->STARTSCRIPT)
    RunScriptByID(*this, curMapData->STARTSCRIPT, stype::START);
  CheckRunTurnScript(*this);
  if (!RedrawAll()) return 0;
  cheatMode = 0;
  inPlay = 1;
  if (figure) CheckTriggersUnder(figure);
  arrivalCheck = 0;
  if (dark) PrintLine("IT'S DARK!");
  if (!CheckPartyDeath()) ResumeTurn();
  return 1;
}
