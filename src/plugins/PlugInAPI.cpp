// The four functions the engine exports to plug-ins. Whatever a plug-in passes is checked before
// use; texts from plug-ins are printed as they are, never as formats.
#include "plugins/PlugInAPI.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "data/maps/MapObjects.h"
#include "framework/Export.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Random.h"
#include "framework/ScenarioPaths.h"
#include "framework/ValueBuffer.h"
#include "plugins/PlugInManager.h"
#include "script/CommandNames.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

// The most arguments a script line holds.
constexpr int kMaxArgs = INT16_MAX;

// A word, a count a script line can hold and as many arguments, none of them null.
bool UsableCall(const char* word, int count, const char* const* args) {
  if (!word || count < 0 || count > kMaxArgs || (count > 0 && !args)) return false;
  for (int i = 0; i < count; ++i)
    if (!args[i]) return false;
  return true;
}

__attribute__((format(printf, 1, 2))) const char* Reply(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(g_valueBuffer, kValueBufferSize, format, args);
  va_end(args);
  return g_valueBuffer;
}

int Number(const char* const* args, int i) { return ParseDecimal(args[i]); }

const char* Message(CGame&, const char* const* args) {
  PrintStringLine(args[0]);
  return nullptr;
}

const char* Input(CGame&, const char* const*) { return GetString(kInputLimit); }

const char* InputKey(CGame&, const char* const*) { return Reply("%d", GetKey()); }

const char* Random(CGame&, const char* const* args) {
  return Reply("%d", RandomInt(Number(args, 0), Number(args, 1)));
}

const char* ScriptTag(CGame& game, const char* const*) {
  return Reply("%u", unsigned(game.GetScriptTag()));
}

const char* ScriptState(CGame& game, const char* const*) {
  // INC of the script language is ENC here; the states after it have no word.
  static constexpr const char* kStates[] = {"NORM", "ERROR", "ABORT", "ENC"};
  const uint8_t state = game.GetScriptState();
  return state < std::size(kStates) ? Reply("%s", kStates[state]) : nullptr;
}

const char* WorkDir(CGame& game, const char* const*) {
  return Reply("%s", MakeSaveDirPath(game.GetDataID()).c_str());
}

const char* DataDir(CGame& game, const char* const*) {
  return Reply("%s", GetScenarioDir(game.GetDataID()).c_str());
}

const char* Flag(CGame& game, const char* const* args) {
  uint8_t value = 0;
  return game.GetPCFlag(Number(args, 0), &value) ? Reply("%d", value) : nullptr;
}

const char* Darkness(CGame& game, const char* const*) { return Reply("%d", game.GetMapDarkness()); }

// No entry to be had (no character, no inventory) gives no reply.
const char* ItemCount(CGame& game, const char* const* args) {
  const CItemObj* entry = game.GetInventoryItem(uint16_t(Number(args, 0)));
  return entry ? Reply("%d", int(entry->count)) : nullptr;
}

struct Query {
  const char* word;
  int arguments;  // fewer is an underrun
  const char* (*reply)(CGame& game, const char* const* args);
};

// In the order the words are compared.
constexpr Query kQueries[] = {
    {"Message", 1, Message},        {"Input", 0, Input},
    {"InputKey", 0, InputKey},      {"RandomInt", 2, Random},
    {"GetScriptTag", 0, ScriptTag}, {"GetScriptState", 0, ScriptState},
    {"GetWorkDir", 0, WorkDir},     {"GetDataDir", 0, DataDir},
    {"GetFlag", 1, Flag},           {"GetDarkness", 0, Darkness},
    {"GetItemCount", 1, ItemCount},
};

}  // namespace

ORVEL_EXPORT int APIAppTest(void) { return PrintLine("APIAppTest"); }

ORVEL_EXPORT int APIMessage(const char* text, unsigned char newline) {
  if (!text) return 0;
  return newline ? PrintStringLine(text) : PrintNoNewLine("%s", text);
}

ORVEL_EXPORT const char* APICommand(const char* command, int count, const char* const* args) {
  CGame* game = GetAPIContext();
  if (!game || !UsableCall(command, count, args)) return nullptr;
  for (const Query& query : kQueries) {
    if (std::strcmp(query.word, command) != 0) continue;
    if (count < query.arguments) {
      PrintLine("ERROR (APICommand): Argument underrun");
      return nullptr;
    }
    return query.reply(*game, args);
  }
  PrintLine("ERROR (APICommand): Invalid command (%s)", command);
  return nullptr;
}

ORVEL_EXPORT int APIScriptCommand(const char* word, int count, const char* const* args) {
  if (!UsableCall(word, count, args)) return 0;
  CScriptLine line;
  if (!line.Init(count)) return 0;
  line.commandID = GetScriptCommandID(word);
  for (int i = 0; i < count; ++i)
    if (!line.SetArgCopy(i, args[i])) return 0;
  CGame* game = GetAPIContext();
  return game && game->ExecScriptCommand(&line) ? 1 : 0;
}
