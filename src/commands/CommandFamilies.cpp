/*
 * Gathers the command tables of the families into one fixed list, from which a command's option
 * words are looked up by id and a host's command table is filled. The list holds spans, so the
 * entries stay in the families' own tables. It is built by calling each family's function during
 * static initialisation, so code run from another file's static initialisers cannot count on it
 * being filled. Lookup and registration both walk it in list order.
 */
#include "commands/CommandFamilies.h"

#include <array>

#include "commands/AreaCommands.h"
#include "commands/CargoCommands.h"
#include "commands/CharacterDevelopmentCommands.h"
#include "commands/CreatureCommands.h"
#include "commands/DefinitionCommands.h"
#include "commands/DisplayUtilCommands.h"
#include "commands/FlagCommands.h"
#include "commands/GiveCheckSetCommands.h"
#include "commands/GraphicsCommands.h"
#include "commands/HarmHealCommands.h"
#include "commands/InventorySelectCommands.h"
#include "commands/ItemCommands.h"
#include "commands/LightWeatherCommands.h"
#include "commands/MapObjectCommands.h"
#include "commands/MessageFXCommands.h"
#include "commands/PartyCommands.h"
#include "commands/PlayerActionCommands.h"
#include "commands/PlugInCommands.h"
#include "commands/ScriptControlCommands.h"
#include "commands/ScriptTypeTriggerCommands.h"
#include "commands/ScriptValCommands.h"
#include "commands/TargetCommands.h"
#include "commands/TileCommands.h"
#include "commands/TravelCommands.h"
#include "commands/VectorCommands.h"
#include "commands/ZoomCommands.h"
#include "script/CoreCommands.h"

namespace {

// Each family's table, added here as the family lands.
const std::array<std::span<const ScriptCommandEntry>, 26> kFamilies{MessageFXCommands(),
                                                                    ScriptValCommands(),
                                                                    GraphicsCommands(),
                                                                    ScriptControlCommands(),
                                                                    ScriptTypeTriggerCommands(),
                                                                    DefinitionCommands(),
                                                                    VectorCommands(),
                                                                    CharacterDevelopmentCommands(),
                                                                    GiveCheckSetCommands(),
                                                                    MapObjectCommands(),
                                                                    CreatureCommands(),
                                                                    TravelCommands(),
                                                                    TileCommands(),
                                                                    ZoomCommands(),
                                                                    FlagCommands(),
                                                                    LightWeatherCommands(),
                                                                    DisplayUtilCommands(),
                                                                    InventorySelectCommands(),
                                                                    PlugInCommands(),
                                                                    ItemCommands(),
                                                                    CargoCommands(),
                                                                    PartyCommands(),
                                                                    HarmHealCommands(),
                                                                    PlayerActionCommands(),
                                                                    TargetCommands(),
                                                                    AreaCommands()};

}  // namespace

// The view points into kFamilies, which lives as long as the program, so callers may keep it. The
// array's size is written by hand: too few initialisers would leave empty spans at its end, too
// many would not compile.
std::span<const std::span<const ScriptCommandEntry>> GetCommandFamilies() { return kFamilies; }

std::span<const OptionWord> CommandOptionWords(uint16_t id) {
  // An empty core answer does not tell an unknown id from a command without options, so the search
  // then goes on through the families.
  if (std::span<const OptionWord> core = CoreOptionWords(id); !core.empty()) return core;
  for (std::span<const ScriptCommandEntry> family : kFamilies) {
    // The first entry with the id decides, even when its options are empty.
    for (const ScriptCommandEntry& entry : family)
      if (entry.id == id) return entry.options;
  }
  return {};
}

int RegisterScriptCommands(CScriptHost& host) {
  int ok = 1;
  for (std::span<const ScriptCommandEntry> family : kFamilies) {
    // The loop goes on after a failed entry, so one bad id does not keep the rest out of the
    // table. A 0 clears ok for good, since no later 1 can set it again.
    for (const ScriptCommandEntry& entry : family) ok &= host.commands.Set(entry.id, entry.handler);
  }
  return ok;
}
