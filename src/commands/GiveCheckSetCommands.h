// Give, Check, CheckVehicle and Set: single values of the game given, tested and set by a
// keyword, each command a family of sub-commands chosen by its first argument.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> GiveCheckSetCommands();
