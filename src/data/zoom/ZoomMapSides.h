// The sides of a zoom map (0 the top, 1 the right, 2 the bottom, 3 the left): where the party
// starts on one, the corner a formation grows from, and the way out over every edge.
#pragma once

class CTileMap;

// The middle of the side, one cell in from its edge; 0 for another side.
int GetSideStart(int* x, int* y, int width, int height, int side);
// The side's corner that a formation's offsets count from: the top left, top right, bottom
// right or bottom left corner; 0 for another side.
int GetSideCorner(int* x, int* y, int width, int height, int side);
// One EXIT border shared by all eight sides, so that leaving over any edge goes back to the
// innermost exit point; 0 when it cannot be made.
int SetExitBorders(CTileMap* map);
// A map without a start (x or y below 0) starts on the side; then its borders lead out. 0 for a
// map without a grid, or without a start and a side to take it from.
int SetZoomMapStart(CTileMap* map, int side);
