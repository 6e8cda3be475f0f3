// ScriptVal: a line of options over two registers, an object and a number, loaded from the
// script target object and the script number value and moved between the game's hand-over
// values, Def values, the active character's flags and the keyword list.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> ScriptValCommands();
