// Placing the enemies of a zoom battle on its map: in rows along a side, filled from the middle
// outwards with the row farthest from the edge first, or on the offsets of a formation. Both
// skip cells off the map and tell how many creatures they made, which is what the battle must
// count.
#pragma once

#include <cstdint>
#include <span>

#include "data/maps/MapObjects.h"
#include "data/zoom/ZMEncList.h"

// How the rows are laid out: lengthened by widthChange cells at both ends (ZMCWOS; negative
// shortens them) and moved back to the edge (ZMCBACK).
struct ZMRowRule {
  bool back = false;
  int8_t widthChange = 0;
};

// One cell of a formation, counted from the side's corner.
struct ZMOffset {
  int16_t dx = 0;
  int16_t dy = 0;
};

// A new creature of the definition at the cell, in the first free slot of the list with the
// slot as its object id; it is bound and shown later. 0 when the list has no free slot.
int CreateZMCreature(CCreatureObjList* list, uint16_t defId, int x, int y);
// Up to n creatures in rows on the side of a width x height map: of the kinds of the list in
// its order, each for its count, else all of def. 1 when every cell was dealt with (the kind
// list running out ends it too), 0 when refused (no list, a map below 4 x 4, n below 1) or when a
// creature could not be made. How many were made goes to made.
int PlaceZMRows(CCreatureObjList* list, int width, int height, int n, uint16_t def,
                const ZMSpecList* kinds, int side, const ZMRowRule& rule, int* made);
// The same on the formation's offsets from the side's corner, turned with the side; refused for
// n below 1, for no kinds and no def, and for a formation without offsets.
int PlaceZMFormation(CCreatureObjList* list, int width, int height,
                     std::span<const ZMOffset> formation, int n, uint16_t def,
                     const ZMSpecList* kinds, int side, int* made);
