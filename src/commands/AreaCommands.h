// The script commands that walk an area one cell a line, the walk's iterator held by the script
// target object: StartCircleIterator, SetTargetCircleIterator, EndCircleIterator, CheckTarget,
// FXCircleIterator, FXCircleIteratorEx, StartSLineIterator, SetTargetSLineIterator and
// CheckIncap.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> AreaCommands();
