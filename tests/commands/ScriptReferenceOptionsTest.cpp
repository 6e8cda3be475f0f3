// The option words of each entry of docs/script.md against the option tables the command reads
// its options through. A row's Arguments cell, or the section of the command's own, names every
// word of the tables, each followed by as many values as the table reads after it; a cell that
// says "option ..." and has no section names only some. And each command with option words,
// run in the demo with one it does not know, refuses it with its "Invalid option" line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DemoCommandGame.h"
#include "MarkdownCells.h"
#include "ScriptRun.h"
#include "TestSupport.h"
#include "commands/CommandFamilies.h"
#include "script/CommandNames.h"

namespace {

using testsupport::Cells;

struct Entry {
  std::string arguments;
  bool open = false;  // names only some of the options
};

// The Arguments cell of every entry, by the words of its first cell; the first table that names
// a word is the reference, a later one lists its messages. A section headed by the word lists
// its options one a row, as the first cell of rows that begin with one.
std::map<std::string, Entry> Entries() {
  std::istringstream text(testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/script.md"));
  const std::regex word("`([A-Za-z]+)`");
  std::map<std::string, Entry> entries;
  Entry* section = nullptr;
  for (std::string line; std::getline(text, line);) {
    if (line.rfind("#", 0) == 0) {
      const auto found = entries.find(line.substr(line.find(' ') + 1));
      section = line.rfind("### ", 0) == 0 && found != entries.end() ? &found->second : nullptr;
      if (section) section->open = false;
      continue;
    }
    const std::vector<std::string> cells = Cells(line);
    if (section && line.rfind("| -", 0) == 0 && !cells.empty()) {
      section->arguments += " |" + cells[0];
      continue;
    }
    if (line.rfind("| `", 0) != 0 || cells.size() < 2) continue;
    for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), word), end; it != end; ++it) {
      const bool open = cells[1].find("option ...") != std::string::npos;
      entries.emplace((*it)[1], Entry{cells[1], open});
    }
  }
  return entries;
}

// A cell's words, with brackets and choice bars as words of their own.
std::vector<std::string> Tokens(std::string cell) {
  std::string spaced;
  for (size_t i = 0; i < cell.size(); ++i) {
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
// next bracket, choice bar, "..." or option word.
std::map<std::string, std::vector<int>> NamedOptions(const std::vector<std::string>& tokens,
                                                     const std::map<std::string, int>& table) {
  std::map<std::string, std::vector<int>> named;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!IsOptionToken(tokens[i]) && !table.count(tokens[i])) continue;
    int values = 0;
    for (size_t k = i + 1; k < tokens.size(); ++k) {
      const std::string& t = tokens[k];
      if (t == "[" || t == "]" || t == "|" || t == "/" || t == "..." || IsOptionToken(t) ||
          table.count(t))
        break;
      ++values;
    }
    named[tokens[i]].push_back(values);
  }
  return named;
}

TEST(ScriptReferenceTest, EveryEntryNamesItsCommandsOptionsWithTheirValues) {
  const std::map<std::string, Entry> entries = Entries();
  int checked = 0;
  for (auto family : GetCommandFamilies()) {
    for (const ScriptCommandEntry& entry : family) {
      if (entry.options.empty()) continue;
      const std::string command = GetScriptCommandWord(entry.id);
      SCOPED_TRACE(command);
      const auto documented = entries.find(command);
      ASSERT_NE(documented, entries.end());
      std::map<std::string, int> table;
      for (const OptionWord& option : entry.options) {
        if (!option.word) continue;
        auto [at, added] = table.emplace(option.word, option.values);
        if (!added && at->second < 0) at->second = option.values;
      }
      const std::vector<std::string> tokens = Tokens(documented->second.arguments);
      const auto named = NamedOptions(tokens, table);
      for (const auto& [word, counts] : named) {
        const auto rule = table.find(word);
        EXPECT_NE(rule, table.end()) << word << " is no option of the command";
        if (rule == table.end() || rule->second < 0) continue;
        for (int values : counts) EXPECT_EQ(values, rule->second) << word << "'s values";
      }
      if (!documented->second.open) {
        for (const auto& [word, values] : table)
          EXPECT_EQ(named.count(word), 1u) << word << " is not named";
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);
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
    const char* line;   // the command and the arguments before the option
    const char* named;  // the command as its message names it
    // What the line prints instead, for a command that takes any word as a value: "" nothing
    // and success.
    const char* instead = nullptr;
  } cases[] = {
      {"CMessage hi", "CMessage", "hi-ZZZ"},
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
    const std::string text = std::string("SCRIPT: 2\n1 ") + c.line + " -ZZZ\nEND\n";
    const std::vector<std::string> printed =
        cmdtest::RunScript5(game, dir, text, c.instead ? 1 : 0);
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
  for (auto family : GetCommandFamilies()) {
    for (const ScriptCommandEntry& entry : family) {
      if (entry.options.empty()) continue;
      std::string words;
      for (const OptionWord& option : entry.options)
        if (option.word) words += std::string(" ") + option.word;
      EXPECT_EQ(named.count(GetScriptCommandWord(entry.id)), 1u)
          << GetScriptCommandWord(entry.id) << ":" << words;
    }
  }
}

}  // namespace
