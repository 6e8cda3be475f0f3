// The script commands that change the tiles of the current map and test tiles, terrain and
// collisions: AlterTiles, CAlterTiles, ReplaceTile, CheckTile, AlterPCTile, CheckCollision,
// CheckPCTerrainCollision and CheckPCTerrain.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> TileCommands();
