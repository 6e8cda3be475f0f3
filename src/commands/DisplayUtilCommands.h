// The script commands that steer the redraw and the view, run a turn's win and death checks at
// once, and the map, vehicle and display utilities of Util: SetRedraw, NeedRedraw, SetView,
// TurnResults and Util.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> DisplayUtilCommands();
