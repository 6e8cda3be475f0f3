// The script commands that test and change the placed creatures of the current map:
// CheckCreature, CheckCreatureEx, CheckCreatures, SetCreature, SetMapCreatures and Anger.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> CreatureCommands();
