// The script command that offers the player a menu of the records on its line, filtered by
// what the active character carries, and sells the chosen one, jumps to its tag or hands it to
// RunTemplateCommands: InventorySelect.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> InventorySelectCommands();
