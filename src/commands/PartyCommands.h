// The script commands of the party system: Party, whose options add, select, test, place and
// split members on one line, and PartyIterator, the loop that makes each usable member the
// active character in turn.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> PartyCommands();
