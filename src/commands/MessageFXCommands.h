// The script commands that show things to the player: CMessage, Sound, FX, TileFX, DrawTiles
// and Image.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> MessageFXCommands();
