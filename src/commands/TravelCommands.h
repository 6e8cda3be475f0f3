// The script commands that move the party and test where it stands and how it came there:
// Teleport, AutoSave, CheckPos, CCheckPos and CheckMoveAction; Pos and PosItem, which test and
// change one cell.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> TravelCommands();
