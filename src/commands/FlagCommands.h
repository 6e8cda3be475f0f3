// Flags: the active character's game flags, their bits and the running script's SFLAG, set and
// tested by script lines.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> FlagCommands();
