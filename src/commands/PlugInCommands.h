// The script command that hands a command string to the loaded plug-ins: PICMD.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> PlugInCommands();
