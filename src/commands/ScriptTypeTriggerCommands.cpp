/*
 * Carries out the script commands that test a script's type or the kind of arrival on a map, and
 * those that test, mark, place, remove and fire triggers. The tests share one ending: a condition
 * that holds jumps to the tag in argument 1, and one that does not hold leaves the script to go
 * on. Trigger data sits in two places, the trigger list with the flags and the qualities map whose
 * cells hold trigger IDs, so a command may change one and leave the other alone. Handlers return 1
 * on success.
 */
#include "commands/ScriptTypeTriggerCommands.h"

#include <cstdint>
#include <cstring>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "data/characters/PCRecord.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/zoom/EncTable.h"
#include "framework/BitFlags.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

struct NamedValue {
  const char* word;
  uint8_t value;
};

constexpr NamedValue kScriptTypes[] = {
    {"CONV", stype::CONV}, {"TRIGGER", stype::TRIGGER}, {"START", stype::START},
    {"EXIT", stype::EXIT}, {"USE", stype::USE},         {"LOOK", stype::LOOK},
    {"RENC", stype::RENC}, {"POWER", stype::POWER},     {"NONE", stype::NONE},
};

// A word outside these three ends CheckMapLoadType with an error; it does not count as a test that
// fails.
constexpr NamedValue kMapLoadTypes[] = {
    {"NONE", arrival::NONE}, {"LOADGAME", arrival::LOADED}, {"STARTGAME", arrival::NEWGAME}};

// The array's length is taken from its type, so a new table row needs no count. The result points
// into the table and is null when no word matches.
template <size_t N>
const NamedValue* Find(const NamedValue (&table)[N], const char* word) {
  for (const NamedValue& entry : table) {
    if (IsWord(word, entry.word)) return &entry;
  }
  return nullptr;
}

// The jump of a test that holds, to the tag of argument i.
int JumpIf(CScriptEngine& engine, const CScriptLine& line, int i, bool holds, const char* command) {
  const int tag = ArgInt(line, i);
  // The tag is looked up only when the condition holds, so a wrong tag goes unreported until the
  // first time the jump is taken.
  if (holds && !engine.JumpToTag(uint16_t(tag)))
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Invalid tag %d", command, tag);
  return 1;
}

// The type word of argument 0 compared with the value; 0 after the error exit.
template <size_t N>
int CheckType(CScriptEngine& engine, const CScriptLine& line, const NamedValue (&table)[N],
              uint8_t value, bool invert, const char* command) {
  const NamedValue* type = Find(table, line.GetArg(0));
  if (!type) {
    const char* word = line.GetArg(0);
    return ScriptCommandError(engine, "SCRIPT ERROR (%s): Unknown type: %s", command,
                              word ? word : "");
  }
  // The inequality flips the test when invert is set: with "USE" given and a script of that type,
  // true != false jumps, while under -NOT true != true does not.
  return JumpIf(engine, line, 1, (type->value == value) != invert, command);
}

constexpr OptionWord kCheckScriptTypeWords[] = {{"-NOT", 0}};

int CheckScriptType(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 2) return ScriptUnderrun(engine, "CheckScriptType");
  bool inverted = false;
  // The option is looked for from argument 2 on, behind the type word and the tag.
  if (!ReadLoneFlag("CheckScriptType", engine, line, 2, kCheckScriptTypeWords[0].word, &inverted))
    return 0;
  return CheckType(engine, line, kScriptTypes, host.scriptType, inverted, "CheckScriptType");
}

int CheckMapLoadType(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "CheckMapLoadType");
  return CheckType(engine, line, kMapLoadTypes, GameOf(host).arrivalKind, false,
                   "CheckMapLoadType");
}

// The trigger commands need the map's trigger list: 0 after the error exit without one.
int HasTriggerList(const CGame& game, CScriptEngine& engine, const char* command) {
  if (game.triggers) return 1;
  return ScriptCommandError(engine, "SCRIPT ERROR (%s): Trigger list undefined", command);
}

int CheckTriggerDone(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 2) return ScriptUnderrun(engine, "CheckTriggerDone");
  CGame& game = GameOf(host);
  if (!HasTriggerList(game, engine, "CheckTriggerDone")) return 0;
  const CTrigger* trigger = game.triggers->GetByID(uint16_t(ArgInt(line, 0)));
  // An ID that is not in the list counts as done, so the jump is taken for it as well and no error
  // is raised.
  return JumpIf(engine, line, 1, !trigger || (trigger->flags & kTriggerDone), "CheckTriggerDone");
}

int RemoveTrigger(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  const bool party = count >= 1 && IsWord(line.GetArg(0), "PC");
  // The form with "PC" takes the position from the game and needs no more arguments; the other
  // form needs both coordinates, which are read below only after this check.
  if (count < 1 || (!party && count < 2)) return ScriptUnderrun(engine, "RemoveTrigger");
  CGame& game = GameOf(host);
  if (!HasTriggerList(game, engine, "RemoveTrigger")) return 0;
  const int x = party ? game.pcX : ArgInt(line, 0);
  const int y = party ? game.pcY : ArgInt(line, 1);
  // The trigger stays in the list: only the cell forgets it.
  if (game.qmap && game.qmap->GetTriggerID(x, y)) {
    // ID 0 marks a cell without a trigger, which is what the condition above tests. The two -1
    // values are the same ones PlaceTriggers passes when it has no second position.
    game.qmap->SetTriggerID(0, x, y, -1, -1);
    // The count drops only when the cell held a trigger, so repeating the command on a cleared
    // cell does not lower it again.
    if (game.encTable) game.encTable->DecEncCount();
  }
  return 1;
}

int SetTrigger(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 3) return ScriptUnderrun(engine, "SetTrigger");
  CGame& game = GameOf(host);
  if (!HasTriggerList(game, engine, "SetTrigger")) return 0;
  CTrigger* trigger = game.triggers->GetByID(uint16_t(ArgInt(line, 0)));
  if (!trigger) return ScriptCommandError(engine, "SCRIPT ERROR (SetTrigger): Invalid trigger");
  const char* word = line.GetArg(1);
  // DONE is the one word known here, and it is checked before the flags are touched, so an unknown
  // word changes nothing.
  if (!IsWord(word, "DONE"))
    return ScriptCommandError(engine, "SCRIPT ERROR (SetTrigger): Unknown type: %s",
                              word ? word : "");
  // Argument 2 is a switch: 0 clears the mark that CheckTriggerDone reads, and any other number
  // sets it.
  SetFlagBits(trigger->flags, kTriggerDone, ArgInt(line, 2) != 0);
  return 1;
}

int CheckTriggers(CScriptHost& host, CScriptEngine&, CScriptLine&) {
  CGame& game = GameOf(host);
  // The arrival on a map entered counts as handled.
  if (game.arrivalKind == arrival::MAPCHANGE) game.arrivalKind = arrival::BORDER;
  // The arrival kind is changed before this call, so whatever the check reads already sees the new
  // value. Without an active character the check still runs, with a null creature.
  game.CheckTriggersUnder(game.activeChar ? game.activeChar->creature : nullptr);
  return 1;
}

int PlaceTriggers(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  // Either one position or two may be given. Four arguments would supply the second x without its
  // y, so that count is refused along with those below three.
  if (count < 3 || count == 4) return ScriptUnderrun(engine, "PlaceTriggers");
  CGame& game = GameOf(host);
  if (!HasTriggerList(game, engine, "PlaceTriggers")) return 0;
  const int id = ArgInt(line, 0), x = ArgInt(line, 1), y = ArgInt(line, 2);
  // The value -1 stands for a second position that was not given: "7 10 12" passes 10, 12, -1, -1,
  // while "7 10 12 14 15" passes 10, 12, 14, 15.
  const int x2 = count > 3 ? ArgInt(line, 3) : -1, y2 = count > 3 ? ArgInt(line, 4) : -1;
  // A missing qualities map and a refused placement end in the same error, whose message shows the
  // numbers as the script gave them, before the ID is narrowed to 16 bits.
  if (!game.qmap || !game.qmap->SetTriggerID(uint16_t(id), x, y, x2, y2))
    return ScriptCommandError(
        engine,
        "SCRIPT ERROR (PlaceTriggers): Setting ID %d onto qualities map failed (%d %d %d %d)", id,
        x, y, x2, y2);
  return 1;
}

int Trigger(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  if (line.GetArgCount() < 1) return ScriptUnderrun(engine, "Trigger");
  CGame& game = GameOf(host);
  if (!HasTriggerList(game, engine, "Trigger")) return 0;
  const int id = ArgInt(line, 0);
  // Only the results 0 and 2 are errors, each with its own message; any other value lets the
  // script go on.
  const int result =
      game.CheckPosTriggers(game.activeChar ? game.activeChar->creature : nullptr, uint16_t(id));
  if (result == 0)
    return ScriptCommandError(engine, "SCRIPT ERROR (Trigger): Trigger %d failed to run normally",
                              id);
  if (result == 2)
    return ScriptCommandError(engine, "SCRIPT ERROR (Trigger): Invalid trigger %d", id);
  return 1;
}

// The first entry lists the same word table that its handler reads "-NOT" from, so the spelling is
// kept in one place.
constexpr ScriptCommandEntry kScriptTypeTriggerCommands[] = {
    {147, CheckScriptType, kCheckScriptTypeWords},
    {148, CheckMapLoadType},
    {149, CheckTriggerDone},
    {150, RemoveTrigger},
    {151, SetTrigger},
    {152, CheckTriggers},
    {153, PlaceTriggers},
    {154, Trigger},
};

}  // namespace

std::span<const ScriptCommandEntry> ScriptTypeTriggerCommands() {
  return kScriptTypeTriggerCommands;
}
