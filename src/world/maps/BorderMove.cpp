// The border move: a closed edge refuses, a WRAP edge takes the party round to the opposite
// edge, and EXIT, LINK and LINKWRAP take it to another map.
#include "world/maps/BorderMove.h"

#include <string>

#include "display/TileMap.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "script/RunScript.h"
#include "world/Game.h"
#include "world/maps/CollisionShift.h"
#include "world/party/Party.h"

namespace {

constexpr uint16_t kRefusedSound = 3;
constexpr uint8_t kPartySplitAlways = 3;

// The line, the refusal's sound and the prompt; the crossing is handled.
int Refuse(CGame& game, const char* text) {
  PrintStringLine(text);
  game.PlaySound(kRefusedSound, 0);
  game.PromptCommand();
  return 1;
}

// x beyond the edges of a map of that width taken to the opposite edge (or kept at the near
// one), by whether the side links round.
int WrapOnto(int x, int width, bool low, bool high) {
  if (x < 0) return low ? width - 1 : 0;
  if (x >= width) return high ? 0 : width - 1;
  return x;
}

bool LinksRound(const CGame& game, int side) {
  const CMapBorder* border = game.GetSideBorder(side);
  return border && border->linkType == kBorderWrap;
}

// A split party leaves one member at a time, all by the same edge, and only where the map
// allows it. True when this member stays, or leaves alone (the crossing handled); false for the
// last usable member, with whom the whole party goes.
bool SplitPartyStays(CGame& game, int side) {
  const bool allowed = game.curMapData && game.curMapData->PARTYSPLIT == kPartySplitAlways;
  const bool sameExit = !game.partyExit || game.partyExit == side + 1;
  const bool last = CountPartyMembers(game.party, 0) <= 1;
  if (allowed && sameExit && last) return false;
  PrintNewLine();
  if (!allowed) return Refuse(game, "You may not exit here when the party is split");
  if (!sameExit) return Refuse(game, "You must use the same exit as the rest of your party");
  PrintNoNewLine("Are you sure you wish to exit? ");
  if (!GetYesNo()) {
    game.PromptCommand();
    return true;
  }
  if (game.activeChar && game.activeChar->creature) game.activeChar->creature->stateOff = 1;
  game.PlaySound(uint16_t(game.stepSound), 0);
  // Known before the turn ends: a death in it may leave the rest to follow this way.
  game.partyExit = uint8_t(side + 1);
  game.EndPlayerTurn();
  return true;
}

}  // namespace

int BorderMove(CGame& game, int* x, int* y, const CMapBorder* border, int side,
               uint8_t interactive) {
  if (game.zoomProvoked) return game.ZoomRetreat(0);
  const uint8_t type = border ? border->linkType : kBorderBlocked;
  if (type > kBorderLinkWrap) {
    PrintNewLine();
    PrintLine("ERROR (BorderMove): Invalid border type %d", type);
    return 0;
  }
  // The record goes with the map that is left; the message is printed on arrival.
  const std::string message = border ? border->message : std::string();
  if (type == kBorderBlocked) {
    PrintNewLine();
    if (!message.empty()) return Refuse(game, message.c_str());
    return Refuse(game, game.displayMode == kDisplayFirstPerson ? "--BLOCKED!" : "--INVALID MOVE!");
  }
  uint16_t target = border->targetMap;
  uint8_t facing = border->facing;
  int toX = *x, toY = *y;
  if (type == kBorderExit) {
    int16_t exitX = 0, exitY = 0;
    game.GetExitPoint(&target, &exitX, &exitY);
    toX = exitX + border->x;
    toY = exitY + border->y;
  } else if (type == kBorderLink) {
    toX = border->x;
    toY = border->y;
  }
  if ((type == kBorderExit || type == kBorderLinkWrap) && facing == kKeepFacing)
    facing = game.facing;

  if (type != kBorderWrap && game.splitSlot && interactive && SplitPartyStays(game, side)) return 1;
  if (type == kBorderWrap || type == kBorderLinkWrap) {
    toX = WrapOnto(toX, game.mapWidth, true, true);
    toY = WrapOnto(toY, game.mapHeight, true, true);
    if (type == kBorderLinkWrap) {
      toX += border->x;
      toY += border->y;
    }
  }
  if (type == kBorderWrap) {
    // On a line of its own, as every other border's message is, not run on after the command.
    if (!message.empty()) {
      PrintNewLine();
      PrintStringLine(message.c_str());
    }
    *x = toX;
    *y = toY;
    return 2;
  }
  if (!target) {
    PrintNewLine();
    PrintLine("ERROR (BorderMove): Link map undefined");
    return 0;
  }
  if (interactive) {
    PrintNewLine();
    PrintNoNewLine("Are you sure you wish to exit? ");
    if (!GetYesNo()) {
      game.PromptCommand();
      return 1;
    }
  }
  // Back out through the way in: the party faces about. Only once it is leaving, so that a
  // refused crossing changes nothing.
  const uint8_t cameIn = game.borderDir;
  if (type == kBorderExit && !border->x && !border->y)
    game.borderDir = uint8_t((game.borderDir + 2) % 4);
  uint8_t shift = border->shift;
  if (!shift && game.curMap) shift = game.curMap->defaultBorderShift;
  const uint8_t flags = border->flags;

  if (game.curMapData && game.curMapData->EXITSCRIPT)
    RunScriptByID(game, game.curMapData->EXITSCRIPT, stype::EXIT);
  if (game.splitSlot) ReturnOffMapMembers(game.party);
  if (game.party) ClearPartyDelays(game.party);
  // Decided by the map being left, before leaving hands its data to a buffer.
  game.SetSecurityCheckPending();
  const uint16_t leftID = game.curMap ? game.curMap->mapID : 0;
  const int leftX = game.pcX, leftY = game.pcY;
  const uint8_t leftFacing = game.facing;
  if (!game.LeaveMap(0)) {
    game.securityCheckPending = 0;
    game.borderDir = cameIn;
    return 0;
  }
  if (type == kBorderExit) game.PopExitPoint();
  if (!game.LoadMap(target))
    return game.ReturnToLeftMap(leftID, leftX, leftY, leftFacing, "BorderMove");

  toX = WrapOnto(toX, game.mapWidth, LinksRound(game, 3), LinksRound(game, 1));
  toY = WrapOnto(toY, game.mapHeight, LinksRound(game, 0), LinksRound(game, 2));
  int16_t arrivalX = int16_t(toX), arrivalY = int16_t(toY);
  if (interactive && shift && game.IsCellBlocked(game.GetActiveMoveClass(), toX, toY) &&
      !BorderCollisionShift(game, &arrivalX, &arrivalY, shift, uint8_t(side)))
    return 0;
  game.pcX = *x = arrivalX;
  game.pcY = *y = arrivalY;
  if (game.displayMode == kDisplayFirstPerson && facing != kKeepFacing) game.facing = facing;
  game.lastMoveKind = uint8_t(side + 1);
  if (!game.MoveDisplay(game.pcX, game.pcY)) {
    PrintLine("ERROR: Display move failed");
    return 0;
  }
  if (!message.empty()) PrintStringLine(message.c_str());
  game.PlaySound(uint16_t(game.stepSound), 0);
  game.redrawPending = 1;
  if (game.curMapData && game.curMapData->STARTSCRIPT)
    RunScriptByID(game, game.curMapData->STARTSCRIPT, stype::START);
  if (flags & kBorderCrFirstTurn) game.mapFlags |= kMapFlagCreaturesFirstTurn;
  game.arrivalKind = flags & kBorderDoTriggers ? 4 : 3;
  game.EndPlayerTurn();
  return 1;
}
