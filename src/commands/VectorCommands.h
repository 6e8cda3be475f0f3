// The script commands that create, edit and delete the first-person display's vector frames and
// the game's vector tiles: CreateVFrame, EditVFrame, DeleteVFrame, CreateVTile and DeleteVTile.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> VectorCommands();
