// The script commands that run zoom battles and random encounters themselves: CheckCombat,
// CheckZoom, CheckZM, InitZMEnemies, ExitZM, CreateZMEnemies, VerifyRE, CheckExitMapBuffer,
// EnterZM and SetZMRetreat.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> ZoomCommands();
