// The script commands that act for the party as the player's keys do: Move, Pass, Win, Look,
// View, Ready, Wear, Buy, Get, SelectAmount and UseContainer.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> PlayerActionCommands();
