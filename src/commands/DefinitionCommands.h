// The script commands that make, replace and delete creature and NPC definitions while the game
// runs and bind the current map's creatures to them: CreateCreatureDef, DeleteCreatureDef,
// ApplyCreatureTempDefs, CreateNPCDef, DeleteNPCDef and SwapCreatureID.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> DefinitionCommands();
