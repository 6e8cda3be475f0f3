// The option words of each entry of docs/script.md against the option words of the command
// registry. A row's Arguments cell, or the section of the command's own, names every word the
// command reads, each followed by as many values as the registry gives it; a cell that says
// "option ..." and has no section names only some, and the cell of a command that reads no
// option names none. And each command with option words, run in the demo with one it does not
// know, refuses it with its "Invalid option" line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DemoCommandGame.h"
#include "DocumentFaults.h"
#include "ScriptReferenceTables.h"
#include "ScriptRun.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "script/CommandNames.h"

namespace {

struct Entry {
  std::string arguments;
  bool open = false;  // names only some of the options
};

// The Arguments cell of every entry of the reference tables, by the words of its first cell. A
// section headed by the word lists its options one a row, as the first cell of rows that begin
// with one.
std::map<std::string, Entry> Entries(const std::string& text) {
  const std::vector<testsupport::MarkdownTable> tables = testsupport::MarkdownTables(text);
  std::map<std::string, Entry> entries;
  for (const auto& table : tables) {
    if (!testsupport::IsCommandTable(table)) continue;
    for (const auto& row : table.rows) {
      if (row.size() < 2) continue;
      const bool open = row[1].find("option ...") != std::string::npos;
      for (const std::string& word : testsupport::BacktickedWords(row[0]))
        entries.emplace(word, Entry{row[1], open});
    }
  }
  for (const auto& table : tables) {
    const auto section = entries.find(table.heading);
    if (testsupport::IsCommandTable(table) || section == entries.end()) continue;
    section->second.open = false;
    for (const auto& row : table.rows)
      if (!row.empty() && row[0].rfind(" -", 0) == 0) section->second.arguments += " |" + row[0];
  }
  return entries;
}

// A cell's words, with brackets and choice bars as words of their own; the "[!]" before a value
// is part of it.
std::vector<std::string> Tokens(std::string cell) {
  std::string spaced;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell.compare(i, 3, "[!]") == 0) {
      i += 2;
      continue;
    }
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|') continue;
    if (cell[i] == '[' || cell[i] == ']' || cell[i] == '|')
      spaced += std::string(" ") + cell[i] + " ";
    else
      spaced += cell[i];
  }
  std::istringstream in(spaced);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

bool IsOptionToken(const std::string& token) {
  static const std::regex option("-[A-Z][A-Z0-9]*");
  return std::regex_match(token, option);
}

// The option words the cell names, with the values written after each: the words up to the
// next bracket, choice bar, "..." or option word. A bar between two values offers two spellings
// of one ("0\|C def"); the words of "-GETX / -SETX tag" both take the values after the last.
std::map<std::string, std::vector<int>> NamedOptions(const std::vector<std::string>& tokens,
                                                     const std::map<std::string, int>& table) {
  const auto isWord = [&](size_t k) {
    return k < tokens.size() && (IsOptionToken(tokens[k]) || table.count(tokens[k]));
  };
  const auto isValue = [&](size_t k) {
    if (k >= tokens.size() || isWord(k)) return false;
    const std::string& t = tokens[k];
    return t != "[" && t != "]" && t != "|" && t != "/" && t != "...";
  };
  std::map<std::string, std::vector<int>> named;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!isWord(i)) continue;
    size_t k = i + 1;
    while (k + 1 < tokens.size() && tokens[k] == "/" && isWord(k + 1)) k += 2;
    int values = 0;
    for (; isValue(k); ++k) {
      ++values;
      while (k + 2 < tokens.size() && tokens[k + 1] == "|" && isValue(k + 2)) k += 2;
    }
    named[tokens[i]].push_back(values);
  }
  return named;
}

// Each command id with its word.
std::vector<std::pair<uint16_t, std::string>> AllCommands() {
  return {
#define ORVEL_SCRIPT_COMMAND_PAIR(word, id) {id, #word},
      ORVEL_SCRIPT_COMMANDS(ORVEL_SCRIPT_COMMAND_PAIR)
#undef ORVEL_SCRIPT_COMMAND_PAIR
  };
}

// What the reference says wrong of the commands' options, one line a fault.
std::vector<std::string> OptionFaults(const std::string& text) {
  const std::map<std::string, Entry> entries = Entries(text);
  std::vector<std::string> faults;
  for (const auto& [id, command] : AllCommands()) {
    const auto documented = entries.find(command);
    if (documented == entries.end()) continue;  // the entries' own test names it
    std::map<std::string, int> table;
    for (const OptionWord& option : CommandOptionWords(id)) {
      if (!option.word) continue;
      auto [at, added] = table.emplace(option.word, option.values);
      if (!added && at->second < 0) at->second = option.values;
    }
    const auto named = NamedOptions(Tokens(documented->second.arguments), table);
    for (const auto& [word, counts] : named) {
      const auto rule = table.find(word);
      if (rule == table.end()) {
        faults.push_back(command + ": " + word + " is no option of the command");
        continue;
      }
      if (rule->second < 0) continue;
      for (int values : counts) {
        if (values != rule->second)
          faults.push_back(command + ": " + word + " shows " + std::to_string(values) +
                           " values, reads " + std::to_string(rule->second));
      }
    }
    if (documented->second.open) continue;
    for (const auto& [word, values] : table)
      if (!named.count(word)) faults.push_back(command + ": " + word + " is not named");
  }
  return faults;
}

TEST(ScriptReferenceTest, EveryEntryNamesItsCommandsOptionsWithTheirValues) {
  EXPECT_EQ(OptionFaults(testsupport::ScriptReferenceText()), std::vector<std::string>{});
}

// The reference with the first `from` in it replaced.
std::string Replaced(const std::string& from, const std::string& to) {
  return testsupport::ReplacedFirst(testsupport::ScriptReferenceText(), from, to);
}

TEST(ScriptReferenceTest, AFaultOfTheOptionsIsFound) {
  const testsupport::DocumentFault cases[] = {
      {"an option read by hand dropped", Replaced("tag [-NOT] [-ND] |", "tag [-NOT] |"),
       "Verify: -ND is not named"},
      {"an option given to a command that reads none",
       Replaced("| `Effect` | effect |", "| `Effect` | effect [-QUIET] |"),
       "Effect: -QUIET is no option of the command"},
      {"an option invented", Replaced("[-ENTER] [-EXIT]", "[-ENTER] [-QQQ] [-EXIT]"),
       "Teleport: -QQQ is no option of the command"},
      {"a fixed count of values shown wrong",
       Replaced("[-OFFSET dx dy] [-ENTER]", "[-OFFSET dx] [-ENTER]"),
       "Teleport: -OFFSET shows 1 values, reads 2"},
      {"an option of a table dropped",
       Replaced("[-NOFX] [-NOMESSAGE] [-SOUND] [-ZMVEHICLE]", "[-NOFX] [-SOUND] [-ZMVEHICLE]"),
       "Damage: -NOMESSAGE is not named"},
  };
  testsupport::ExpectFaultsFound(cases, OptionFaults);
}

// Each command that has option words, run with one it does not know after the arguments it needs
// first: the line that refuses it, as the command names itself there.
class ScriptReferenceUnknownOptionTest : public ::testing::Test, public cmdtest::DemoCommandGame {
 protected:
  ScriptReferenceUnknownOptionTest() {
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
    EXPECT_EQ(game.ChangeMap(1, 6, 7, 1), 1);
    game.npcAIOn = 0;
    game.zoomAttack = 1;  // EnterZM reads its options only where zoom battles are on
  }
};

// The village's innkeeper, the target; its boat, whose first cargo entry is chosen. The chest
// is the map's item 2.
constexpr int kTargetX = 12, kTargetY = 4, kBoatX = 3, kBoatY = 4;

TEST_F(ScriptReferenceUnknownOptionTest, EveryCommandWithOptionsRefusesAnUnknownOne) {
  const struct {
    // The command and the arguments before the option, which ends the line unless the line
    // holds it already.
    const char* line;
    const char* named;  // the command as its message names it
    // What the line prints instead, for a command that takes any word as a value: "" nothing
    // and success.
    const char* instead = nullptr;
  } cases[] = {
      {"WaitTime 1", "WaitTime", "SCRIPT ERROR (WaitTime): Ignoring invalid type: -ZZZ"},
      {"DoKeyInput", "DoKeyInput"},
      {"DoStringInput", "DoStringInput"},
      {"Verify 9", "Verify"},
      {"Pause", "Pause"},
      {"CMessage hi", "CMessage", "hi-ZZZ"},
      {"Sound 1", "Sound"},
      {"FX 1 1", "FX", ""},  // the word is the cell's x
      {"AlterPCTile 1", "AlterPCTile"},
      {"SetMapCreatures", "SetMapCreatures"},
      {"Flag 1", "Flag"},
      {"CheckDarkness 9", "CheckDarkness"},
      {"TakeItem 1 1 9", "TakeItem"},
      {"CCheckItem 1 < 0 9", "CCheckItem", ""},  // past the tag
      {"CheckVehicle PC -ZZZ 9", "CheckVehicle"},
      {"CheckScriptType NONE 9", "CheckScriptType"},
      {"SetRedraw 1", "SetRedraw"},
      {"SelectTargetEx", "SelectTargetEx"},
      {"TileFX 1 1", "TileFX"},
      {"DrawTiles 1 -NOREDRAW", "DrawTiles", ""},
      {"ScriptVal", "ScriptVal"},
      {"CreateFrame 900", "CreateFrame"},
      {"CreateTile 900", "CreateTile"},
      {"EditFrame 1", "EditFrame"},
      {"CreateSound 900", "CreateSound"},
      {"Script 7", "Script"},
      {"RunTemplateCommands", "RunTemplateCommands"},
      {"CreateCreatureDef 900", "CreateCreatureDef"},
      {"CreateNPCDef 900", "CreateNPCDef"},
      {"CreateVFrame 900", "CreateVFrame"},
      {"EditVFrame 10", "EditVFrame"},
      {"CreateVTile 900", "CreateVTile"},
      {"GivePointCM", "GivePointCM"},
      {"RemovePointCM", "RemovePointCM"},
      {"GiveCSpells", "GiveCSpells"},
      {"GiveCSpellsEx", "GiveCSpellsEx"},
      {"CheckSPCost 1 = 1 9", "CheckSPCost"},
      {"GivePCRes", "GivePCRes"},
      {"PCRes", "PCRes"},
      {"Give XP 1", "Give XP"},
      {"Set PCSP 1", "Set PCSP"},
      {"PlaceMapItem 1", "PlaceMapItem"},
      {"RemoveMapObj Creature 1", "RemoveMapObj"},
      {"MakeMapObj I 1 2 2", "MakeMapObj Item"},
      {"SetItem INV 1", "SetItem"},
      {"SetCreature 0", "SetCreature"},
      {"Teleport 1 2 2", "Teleport"},
      {"CCheckPos", "CCheckPos"},
      {"Pos PC", "Pos"},
      {"PosItem PC", "PosItem"},
      {"CAlterTiles 1 PC", "CAlterTiles"},
      {"CheckTile 1 PC 9", "CheckTile"},
      {"CheckPCTerrain 1 9", "CheckPCTerrain"},
      {"InitZMEnemies 1", "InitZMEnemies"},
      {"CreateZMEnemies", "CreateZMEnemies"},
      {"VerifyRE 9", "VerifyRE"},
      {"EnterZM", "EnterZM"},
      {"SetZMRetreat", "SetZMRetreat"},
      {"CheckVis 9", "CheckVis"},
      {"TurnResults", "TurnResults"},
      {"Util", "Util"},
      {"InventorySelect", "InventorySelect"},
      {"GiveItem 1 1", "GiveItem"},
      {"TakeItemEx 1", "TakeItemEx"},
      {"Pay 1 9", "Pay"},
      {"PMessage hi", "PMessage"},
      {"GiveCargo 1 1 9", "GiveCargo"},
      {"SellSelectedCargo 1 9", "SellSelectedCargo"},
      {"PartyIterator", "PartyIterator"},
      {"Party", "Party"},
      {"Trap 1 0 1", "Trap"},
      {"Damage 1", "Damage"},
      {"CreatureDamage 0 1", "CreatureDamage"},
      {"AbilCheck STR 1 9", "AbilCheck"},
      {"Heal 1", "Heal"},
      {"HealVehicle PC 1", "HealVehicle"},
      {"Cure", "Cure"},
      {"GiveSP 1", "GiveSP"},
      {"Move N", "Move"},
      {"View", "View"},
      {"Buy 1", "Buy"},
      {"Get", "Get"},
      {"UseContainer 2", "UseContainer"},
      {"DamageSelectedTarget 1d4", "DamageSelectedTarget"},
      {"DoEffectSelectedTarget 1", "DoEffectSelectedTarget"},
      {"CreateAlly 1", "CreateAlly"},
      {"CheckTarget 9", "CheckTarget"},
      {"FXCircleIterator PC 1", "FXCircleIterator"},
      {"FXCircleIteratorEx PC 1", "FXCircleIteratorEx"},
      {"StartSLineIterator PC N 2", "StartSLineIterator"},
  };
  std::map<std::string, const char*> named;
  for (const auto& c : cases) {
    std::istringstream words(c.line);
    std::string word;
    words >> word;
    named[word] = c.named;
    SCOPED_TRACE(c.line);
    game.scriptX = kTargetX;
    game.scriptY = kTargetY;
    game.scriptCreature = game.GetCreatureAt(kTargetX, kTargetY, false);
    game.scriptObject.SetVehicle(game.GetVehicleAt(kBoatX, kBoatY, false));
    game.scriptNumber = 1;
    const std::string given = std::string(c.line);
    const std::string text = "SCRIPT: 2\n1 " + given +
                             (given.find("-ZZZ") == std::string::npos ? " -ZZZ" : "") + "\nEND\n";
    // A core command's error leaves the script running.
    const bool core = GetScriptCommandID(word.c_str()) <= scmd::kPING;
    const std::vector<std::string> printed =
        cmdtest::RunScript5(game, dir, text, c.instead || core ? 1 : 0);
    if (c.instead) {
      EXPECT_EQ(printed,
                *c.instead ? std::vector<std::string>{c.instead} : std::vector<std::string>{});
      continue;
    }
    // The message may end a line that the command's own text began.
    const std::string refused = std::string("SCRIPT ERROR (") + c.named + "): Invalid option: -ZZZ";
    EXPECT_TRUE(std::any_of(printed.begin(), printed.end(), [&](const std::string& line) {
      return line.ends_with(refused);
    })) << testing::PrintToString(printed);
  }
  for (const auto& [id, command] : AllCommands()) {
    if (CommandOptionWords(id).empty()) continue;
    std::string words;
    for (const OptionWord& option : CommandOptionWords(id))
      if (option.word) words += std::string(" ") + option.word;
    EXPECT_EQ(named.count(command), 1u) << command << ":" << words;
  }
}

}  // namespace
