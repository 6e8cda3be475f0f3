// The script command families that act on the game: each family keeps one static table of
// its commands, and one call puts every family's commands into a host's command table.
#pragma once

#include <cstdint>
#include <span>

#include "script/OptionWords.h"
#include "script/ScriptHost.h"

struct ScriptCommandEntry {
  uint16_t id;
  ScriptCommandHandler handler;
  // The words of the option tables the command reads its options through.
  std::span<const OptionWord> options = {};
};

// Every family's table, in the order they are put into a host.
std::span<const std::span<const ScriptCommandEntry>> GetCommandFamilies();

// The option words of the command with the id, a core command's too: what the command reference
// is held against. Empty for a command that reads no option.
std::span<const OptionWord> CommandOptionWords(uint16_t id);

// Fills the host's command table with the executor of every family; 0 when an entry names an
// id that no executor runs.
int RegisterScriptCommands(CScriptHost& host);
