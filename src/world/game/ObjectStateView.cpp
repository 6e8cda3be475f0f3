// The object-state view: the overhead view's creatures marked in checker dots whose colour tells
// the state the player asked about, until a key is pressed.
#include <cstdint>

#include "data/rules/Effects.h"
#include "display/FXCircle.h"
#include "display/MDisplay.h"
#include "framework/BArray.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/Dice.h"
#include "world/Game.h"

namespace {

// Codes of the byte grid; each draws in its colour.
namespace mark {
// NONE is never drawn, since the drawing loop skips it. WHITE and WHITE2 have no case in ColourOf,
// so both fall to its default and look the same.
constexpr uint8_t NONE = 0, WHITE = 1, WHITE2 = 2, BLACK = 3, RED = 4, GREEN = 5, BLUE = 6,
                  YELLOW = 7, GREY = 8;
}
constexpr uint8_t kCheckerDots = 5;

struct Rgb {
  uint8_t red, green, blue;
};

Rgb ColourOf(uint8_t code) {
  switch (code) {
    case mark::BLACK:
      return {0, 0, 0};
    case mark::RED:
      return {255, 0, 0};
    case mark::GREEN:
      return {0, 255, 0};
    case mark::BLUE:
      return {0, 0, 255};
    case mark::YELLOW:
      return {255, 255, 0};
    case mark::GREY:
      return {127, 127, 127};
    default:
      return {255, 255, 255};
  }
}

// A creature with no tile, or one that hides it, is not there for the player to see.
bool IsShown(CGame& game, const CCreatureObj& creature) {
  if (!creature.def || !creature.def->tile) return false;
  CGEffect* hidden = nullptr;
  // A creature counts as hidden only when the lookup succeeds and also yields an effect; a failed
  // lookup leaves it shown.
  return !(GetEffectByGID(&hidden, game.GetTileEffect(creature.def->tile), kEffectHIDDEN,
                          game.effects.get()) &&
           hidden);
}

// The first test that matches decides, so the order ranks the states: in mode 3 a delayed creature
// that also retreats is WHITE2, not YELLOW. CellCode passes `member` as true only for characters
// found through the party.
uint8_t Judge(CGame& game, const CCreatureObj& creature, bool member, uint8_t mode) {
  const bool ally = creature.attackTargets & kAttacksPCEnemies;
  switch (mode) {
    case 2:
      return member || (creature.stateFlags & kStateMet) ? mark::NONE : mark::WHITE;
    case 3:
      if (member || ally) return mark::BLUE;
      if (game.IsPeaceful(creature)) return mark::GREEN;
      if (creature.delay || creature.armsParalysed || creature.asleep) return mark::WHITE2;
      if (creature.aiState == aistate::RETREAT || creature.aiState == aistate::CORNERED)
        return mark::YELLOW;
      return mark::NONE;
    case 4: {
      // Party members come here without passing IsShown, so the definition may be null. Of the
      // results, 49 is red, 50 to 99 yellow, and 100 or more gets no mark.
      const int percent = GetPercent(creature.hp, creature.def ? creature.def->maxHP : 0);
      if (percent < 50) return mark::RED;
      return percent < 100 ? mark::YELLOW : mark::NONE;
    }
    case 5:
      if (creature.delay) return mark::GREEN;
      if (creature.asleep) return mark::BLUE;
      // Delay and sleep have been ruled out by now. Arms and legs together give WHITE2, arms alone
      // RED, legs alone GREY.
      if (creature.armsParalysed) return creature.legsParalysed ? mark::WHITE2 : mark::RED;
      return creature.legsParalysed ? mark::GREY : mark::NONE;
    case 6:
      return creature.delay ? mark::WHITE : mark::NONE;
    case 7:
      if (member) return mark::BLUE;
      return ally ? mark::WHITE : mark::NONE;
    // A mode outside 2 to 7 marks whatever creature CellCode passes in.
    default:
      return mark::WHITE;
  }
}

// The code of the map cell that a view cell shows.
uint8_t CellCode(CGame& game, int x, int y, uint8_t mode) {
  int16_t mx = int16_t(x), my = int16_t(y);
  const bool offMap = x < 0 || y < 0 || x >= game.mapWidth || y >= game.mapHeight;
  // The wrap is tried only for a position off the map. A nonzero result leaves the cell unmarked;
  // otherwise the lookups below go by mx and my, which the call may have changed.
  if (offMap && game.WrapMapPos(&mx, &my, nullptr)) return mark::NONE;
  CCreatureObj* creature = game.GetCreatureAt(mx, my, false);
  // A creature that is not shown does not end the search: a party member on the same cell can
  // still be marked.
  if (creature && IsShown(game, *creature)) return Judge(game, *creature, false, mode);
  if (!game.splitSlot) return mark::NONE;
  const CPCRecord* member = game.GetPartyMemberAt(mx, my);
  // The active character is left unmarked, in whatever mode.
  if (!member || member == game.activeChar.get() || !member->creature) return mark::NONE;
  return Judge(game, *member->creature, true, mode);
}

}  // namespace

// Works in two passes: first every view cell is judged into a grid of codes, then the marks are
// drawn from that grid. Darkness or a missing display counts as handled and returns 1; 0 is
// returned for a failure.
int CGame::ShowGObjectState(uint8_t mode) {
  if (dark) {
    PrintLine("IT IS TOO DARK!");
    return 1;
  }
  if (!displaysOn || !ohDisplay) return 1;
  int columns = 0, rows = 0, left = 0, top = 0;
  ohDisplay->GetViewSize(&columns, &rows);
  ohDisplay->ViewToMap(&left, &top, 0, 0);
  const CBArray* screenTiles = ohDisplay->GetSTMap();
  if (!screenTiles) {
    PrintLine("ERROR (ShowGObjectState): Could not get screen tile map");
    return 0;
  }
  uint8_t* cells = nullptr;
  if (!screenTiles->GetData(&cells) || !cells) {
    PrintLine("ERROR (ShowGObjectState): Could not get screen tile map array");
    return 0;
  }
  CBArray codes;
  if (!codes.Init(columns, rows, 1)) {
    PrintLine("ERROR (ShowGObjectState): Could not init FX map");
    return 0;
  }
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      // A screen tile of 0 means nothing is displayed in that cell, so it gets no mark and a
      // creature standing there is not given away.
      uint16_t shown = 0;
      screenTiles->GetCell(&shown, column, row);
      const uint8_t code = shown ? CellCode(*this, left + column, top + row, mode) : mark::NONE;
      codes.SetCell(&code, column, row);
    }
  CFXCircle fx;
  if (!fx.Init(ohDisplay)) {
    PrintLine("ERROR (ShowGObjectState): Could not init FX object");
    return 0;
  }
  fx.SetType(kCheckerDots);
  // NONE never reaches the colour test, so the first marked cell is sure to set its colour; after
  // that the colour is set only when the code changes.
  uint8_t drawn = mark::NONE;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      uint8_t code = mark::NONE;
      codes.GetCell(&code, column, row);
      if (code == mark::NONE) continue;
      if (code != drawn) {
        const Rgb colour = ColourOf(code);
        fx.SetColor(colour.red, colour.green, colour.blue);
        drawn = code;
      }
      if (!fx.Draw(int16_t(column), int16_t(row))) {
        PrintLine("ERROR (ShowGObjectState): Error in draw function at pos %d %d", column, row);
        return 0;
      }
    }
  PressAnyKey();
  if (!RedrawAll()) return 0;
  fx.RestoreAnimation();
  return 1;
}
