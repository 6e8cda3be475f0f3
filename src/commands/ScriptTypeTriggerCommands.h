// The script commands that ask why a script runs and work with the current map's triggers:
// CheckScriptType, CheckMapLoadType, CheckTriggerDone, RemoveTrigger, SetTrigger,
// CheckTriggers, PlaceTriggers and Trigger.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> ScriptTypeTriggerCommands();
