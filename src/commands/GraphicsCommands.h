// The script commands that create, paint, replace and delete the overhead display's frames, the
// tiles and the sounds of the running game: CreateFrame, CreateTile, EditFrame, DeleteFrame,
// DeleteTile, CreateSound and DeleteSound.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> GraphicsCommands();
