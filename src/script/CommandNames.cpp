/*
 * Translates between command words and ids by searching one table, built from the list macro in
 * the header so that words and ids cannot drift apart.
 */
#include "script/CommandNames.h"

#include <cstring>

namespace {

struct CommandName {
  const char* word;
  uint16_t id;
};

// #word makes the text from the list entry, so GOTO with id 3 becomes {"GOTO", 3}. The short words
// stand last because the search by id takes the first match: id 6 gives Message, not M.
constexpr CommandName kCommandNames[] = {
#define ORVEL_SCRIPT_COMMAND_NAME(word, id) {#word, id},
    ORVEL_SCRIPT_COMMANDS(ORVEL_SCRIPT_COMMAND_NAME)
#undef ORVEL_SCRIPT_COMMAND_NAME
        {"M", scmd::kMessage},
    {"CM", scmd::kCMessage},
};

}  // namespace

// Looked up only while a script loads; a run switches on the ids.
uint16_t GetScriptCommandID(const char* word) {
  if (!word) return 0;
  for (const CommandName& c : kCommandNames) {
    if (std::strcmp(c.word, word) == 0) return c.id;
  }
  return 0;
}

const char* GetScriptCommandWord(uint16_t id) {
  for (const CommandName& c : kCommandNames) {
    if (c.id == id) return c.word;
  }
  return nullptr;
}
