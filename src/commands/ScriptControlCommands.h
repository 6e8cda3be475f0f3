// The script commands that call other script code: Script, RunCommands and
// RunTemplateCommands.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> ScriptControlCommands();
