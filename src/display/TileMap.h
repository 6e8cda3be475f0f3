// CTileMap: one map of a map set, its grid of 16-bit tile IDs, where the
// party starts, and what lies beyond each edge (CMapBorder) and above and
// below (CUDBorder).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/BArray.h"

// Sides of a map, the order of CTileMap::borders.
enum MapSide { kSideN, kSideNE, kSideE, kSideSE, kSideS, kSideSW, kSideW, kSideNW, kSideCount };

// The side whose border record covers a position off a map of that size; -1 on the map.
int GetSideBeyond(long long x, long long y, int width, int height);

// What the displays show beyond an edge.
constexpr uint8_t kBorderFillNone = 0;
constexpr uint8_t kBorderFillTile = 1;  // FILL
constexpr uint8_t kBorderFillWrap = 2;  // WRAP: the opposite edge
constexpr uint8_t kBorderFillEcho = 3;  // ECHO: the edge cells repeated

// What crossing an edge does.
constexpr uint8_t kBorderBlocked = 0;
constexpr uint8_t kBorderWrap = 1;
constexpr uint8_t kBorderExit = 2;      // back to the innermost exit point, moved by the offsets
constexpr uint8_t kBorderLink = 3;      // to a fixed cell of another map
constexpr uint8_t kBorderLinkWrap = 4;  // to another map at the wrapped cell, moved by the offsets

// Border flags.
constexpr uint8_t kBorderDoTriggers = 1;
constexpr uint8_t kBorderCrFirstTurn = 2;

// Map flags.
constexpr uint8_t kMapLockedView = 1;     // overhead view locked, a small map centred
constexpr uint8_t kMapEncounterRoom = 2;  // encounter-room rules on set-up

constexpr uint8_t kDisplayFirstPerson = 2;
constexpr uint8_t kKeepFacing = 255;

struct CMapBorder {
  uint8_t fillMode = kBorderFillNone;
  uint16_t fillTile = 0;
  uint8_t linkType = kBorderBlocked;
  std::string message;  // printed when the edge is crossed or blocked; empty for none
  uint16_t targetMap = 0;
  // LINK: the arrival cell; EXIT and LINKWRAP: offsets added to it.
  int16_t x = 0;
  int16_t y = 0;
  uint8_t facing = kKeepFacing;
  uint8_t shift = 0;  // 0: the map's default border shift
  // The arrival cell when the map is entered through this side; negative for none.
  int16_t startX = 0;
  int16_t startY = 0;
  uint8_t flags = 0;
};

struct CUDBorder {
  uint16_t targetMap = 0;
  uint8_t exit = 0;
  uint8_t buffering = 0;
  int16_t startX = -1;  // -1: none
  int16_t startY = -1;
};

class CTileMap {
 public:
  CTileMap() = default;
  ~CTileMap();
  CTileMap(const CTileMap&) = delete;
  CTileMap& operator=(const CTileMap&) = delete;

  // Null when the map has a grid already or memory fails.
  CBArray* CreateArray();
  // The map owns the record from then on (null: no border). A record that no
  // side holds any longer is freed.
  void SetAllBorders(CMapBorder* border);
  void SetBorder(int side, CMapBorder* border);
  void SetUpBorder(CUDBorder* border);
  void SetDownBorder(CUDBorder* border);
  // Frees every border record once, however many sides share it.
  void FreeBorders();
  void FreeUDBorders();

  std::unique_ptr<CBArray> grid;
  uint16_t mapID = 0;
  uint8_t displayMode = 0;  // kDisplayFirstPerson, anything else overhead
  int16_t startX = -1;
  int16_t startY = -1;
  uint8_t startFacing = kKeepFacing;
  int16_t altStartX = -1;  // used only when both are above -1
  int16_t altStartY = -1;
  uint8_t altFacing = kKeepFacing;
  uint8_t defaultBorderShift = 0;
  // Owned; one record may serve several sides; null: nothing beyond that edge.
  CMapBorder* borders[kSideCount] = {};
  // Owned; the same record may serve both.
  CUDBorder* upBorder = nullptr;
  CUDBorder* downBorder = nullptr;
  std::string dataFileName;  // GAMEDAT:; empty for the default
  uint8_t flags = 0;
};
