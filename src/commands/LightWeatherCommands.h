// Light, darkness, wind and what the party can see: the state the turn rules read, set and
// tested by script lines.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> LightWeatherCommands();
