// The tile overlay effects and ring effects of the overhead view, which scripts and area powers
// show: each draws, holds for its sound or its frames, and leaves the map as it was.
#pragma once

#include <cstdint>

class CGame;
struct CFXDef;
struct CTileFXOptions;

// The frames of the effect tile blended over the cell's own tile, leaving out the options'
// colour (black without options), 100 ms apart unless the options give a delay of 0 or more:
// count passes, or more while the sound (started with the first) goes on, 99 at most. Nothing
// is shown or played while the cell is out of view or the displays are off. 0 after
// "ERROR (TileOLFX)".
int TileOLFX(CGame& game, int x, int y, uint16_t tile, uint16_t count, uint16_t sound,
             const CTileFXOptions* options);
// The same over every cell of the view at once; the options' flag leaves the cells that show no
// tile alone. 0 after "ERROR (TileOLFXMulti)".
int TileOLFXMulti(CGame& game, uint16_t tile, uint16_t count, uint16_t sound,
                  const CTileFXOptions* options);
// The tile on the cells of the rings around the centre out to the radius (at most 255 cells,
// wrapped through the map's borders; from the second ring on only those the centre sees), and on
// the centre too when asked, until the sound has played; then the map is drawn again. 0 after a
// message.
int FXCircleIterator(CGame& game, int16_t x, int16_t y, uint8_t radius, uint8_t centreToo,
                     uint16_t tile, uint16_t sound);
// The same by an FX definition: FXTYPE 1 draws the standard FX picture of its TYPE, colour,
// TILE and FTYPE on each cell, any other FXTYPE shows its TILE; its SOUND holds the rings.
int FXCircleIteratorEx(CGame& game, int16_t x, int16_t y, uint8_t radius, uint8_t centreToo,
                       const CFXDef* definition);
