// A game wired by hand to real displays on one small map, in a headless window: an overhead
// display of 11 x 11 cells of 32 x 32 frames, a first-person display, a view map with sets of
// its own and a picture pane. Map loading is not needed: the map is attached by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "display/ImageDisplay.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace worldtest {

// Tile ids of the sets. Each set has all four (the view map only floor, wall and its own
// party tile) and no default tile.
constexpr uint16_t kFloor = 1;
constexpr uint16_t kWall = 2;   // BLOCKED
constexpr uint16_t kGlass = 3;  // CLEAR
constexpr uint16_t kHero = 6;
constexpr uint16_t kVMHero = 9;
constexpr uint16_t kMissing = 40;

constexpr int kViewCells = 11, kFrameSize = 32, kMapSize = 21;
constexpr int kStart = 10;  // the party's and the view's cell, both ways
constexpr int kViewMapX = 400;

// The screen-tile map as text: '.' floor, '#' wall, '@' the party (either set's), ' ' none.
std::vector<std::string> Seen(const CMDisplay& display);
char SeenAt(const CMDisplay& display, int column, int row);

// Floor everywhere but a wall two cells north of the start; the party on the start in overhead
// mode with the displays on, in an empty scenario folder that is the working folder.
class GameDisplays {
 public:
  GameDisplays();

  // A tile of the terrain class in the overhead and the first-person set, drawn as floor.
  void AddGroundTile(uint16_t id, uint16_t terrain, const char* name);

  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
  CTileSet tiles;
  CBArraySet frames;
  CVTileSet fpTiles;
  CVFrameSet fpFrames;
  CTileSet vmTiles;
  CBArraySet vmFrames;
  CMDisplay overhead;
  CMVDisplay firstPerson;
  CMDisplay viewMap;
  CImageDisplay pane;
  CGameUIControl control;
  CTileMap* map = nullptr;  // the game's current map
  CGame game;
};

}  // namespace worldtest
