// The commands that develop the active character: morale, point-counter modifiers, complex
// spells taught and their cost tested, and resistances given and taken.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> CharacterDevelopmentCommands();
