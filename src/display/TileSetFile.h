// Loading a frame set and a tile set from <folder>\<prefix>TILESET.dat and
// the frame grids <folder>\<prefix><id>.til beside it. The prefix is empty
// for the overhead display, "VM" for the view map and "VMA" for the view map
// of first-person maps; null reads as empty.
//
// The file has no comment syntax; each line is judged by its first word:
//   FS: <id> <width> <height> <bytes per pixel> <frame slots>
//   F: <id> [<last id>]              frames id..last, until END
//   TS: <id> <tile slots> <default tile>
//   T: <id> [<frame> ...] [; <view> <terrain> <value> "<name>"]
// Each loader returns 1 or 0 and fills its out parameter only on success.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "display/TileSet.h"
#include "framework/BArraySet.h"
#include "framework/LineScan.h"

// More slots than 16-bit IDs can name are refused before anything is made.
inline bool IsSetCapacity(long slots) { return slots > 0 && slots <= 65536; }

// DATA<n>\<prefix>TILESET.dat.
std::string ScenarioTileSetPath(int scenarioID, const char* prefix);
// The loaders below with the scenario folder DATA<n>.
int LoadFS(std::unique_ptr<CBArraySet>* out, int scenarioID, const char* prefix);
int LoadTS(std::unique_ptr<CTileSet>* out, int scenarioID, const char* prefix);
int LoadFSTS(std::unique_ptr<CTileSet>* outTiles, std::unique_ptr<CBArraySet>* outFrames,
             int scenarioID, const char* prefix);

int LoadCreateFS(std::unique_ptr<CBArraySet>* out, const char* folder, const char* prefix);
int LoadCreateTS(std::unique_ptr<CTileSet>* out, const char* folder, const char* prefix);
// Reads the tiles only when the frames loaded; frames read stay with the
// caller when the tiles then fail.
int LoadCreateFSTS(std::unique_ptr<CTileSet>* outTiles, std::unique_ptr<CBArraySet>* outFrames,
                   const char* folder, const char* prefix);

// On a tile-set file that is open; both leave it rewound.
int LoadCreateFSOpenFile(FILE* file, std::unique_ptr<CBArraySet>* out, const char* folder,
                         const char* prefix);
int LoadCreateTSOpenFile(FILE* file, std::unique_ptr<CTileSet>* out);

// Appends frame <folder>\<prefix><id>.til to the set. A file that does not
// load, or whose size is not the set's, is reported; a full set is not.
int LoadFrameByID(CBArraySet* frames, uint16_t id, const char* folder, const char* prefix);

// The rest of a "T:" line after its keyword, appended to the set; a line
// with ID 0, a tile that cannot be made and a full set drop the tile.
int LoadCreateTile(CLineScan* line, CTileSet* tiles);
// The rest of a "T:" line after the tile ID, into an empty tile.
int LoadTileEntry(CLineScan* line, CTile* tile, uint16_t id);
