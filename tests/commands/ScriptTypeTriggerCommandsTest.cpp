// The commands that ask why a script runs and how the map was reached, and those that read and
// change the map's triggers, on a list of triggers 5 (on cell 2, 3) and 7 with an encounter
// table of two active encounters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ScriptCommandGame.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "data/zoom/EncTable.h"
#include "world/Game.h"

namespace {

using commandtest::Lines;

// Trigger 7 has no P: line, so it lies on no cell until a test places it. Its script tells how it
// was started: as a trigger it jumps from 10 to 20, otherwise it falls to 11 and stops at 12.
constexpr const char* kTriggers =
    "LIST: 8\n"
    "T: 5\nP: 2 3\nSCRIPT: 4\n10 CMessage five -NL\nEND\n"
    "T: 7\nSCRIPT: 4\n10 CheckScriptType TRIGGER 20\n11 CMessage \"seven, not a trigger\" -NL\n"
    "12 BREAK\n20 CMessage \"seven as a trigger\" -NL\nEND\n"
    "END\n";

// After the command: "on" when the script went on, "jumped" when it jumped to 20.
std::string Branch(const std::string& command) {
  // The BREAK on 3 keeps a script that went on from running into tag 20 as well, so just one of
  // the two words is printed. The command may bring further lines of its own after a line break.
  return "1 " + command + "\n2 CMessage on -NL\n3 BREAK\n20 CMessage jumped -NL\n";
}

class TriggerCommandsTest : public commandtest::ScriptCommandGame {
 protected:
  TriggerCommandsTest() {
    UseTriggers(kTriggers);
    game.encTable = std::make_unique<CEncTable>();
    EXPECT_EQ(game.encTable->Init(10, 50, 5), 1);
    // RemoveTrigger lowers this count, and starting at 2 leaves room to see it fall twice.
    game.encTable->SetEncCount(2);
  }
  // Reads the ID on the map's cell, which can differ from what the list knows: an ID may lie on a
  // cell without being in the list, and the other way round.
  uint16_t TriggerAt(int x, int y) const { return game.qmap->GetTriggerID(x, y); }
  // The ID must be in the list, as the result of the lookup is used unchecked.
  uint8_t Flags(uint16_t id) const { return game.triggers->GetByID(id)->flags; }
};

// The rows pair the type the game holds with the type asked for. A second -NOT does not cancel the
// first: with TRIGGER held, one or two of them both give "on".
TEST_F(TriggerCommandsTest, WhatStartedTheScript) {
  const struct {
    uint8_t type;
    const char* command;
    const char* branch;
  } cases[] = {
      {stype::TRIGGER, "CheckScriptType TRIGGER 20", "jumped"},
      {stype::TRIGGER, "CheckScriptType TRIGGER 20 -NOT", "on"},
      {stype::TRIGGER, "CheckScriptType TRIGGER 20 -NOT -NOT", "on"},
      {stype::CONV, "CheckScriptType TRIGGER 20", "on"},
      {stype::CONV, "CheckScriptType TRIGGER 20 -NOT", "jumped"},
      {stype::NONE, "CheckScriptType NONE 20", "jumped"},
      {stype::POWER, "CheckScriptType POWER 20", "jumped"},
      {stype::RENC, "CheckScriptType LOOK 20", "on"},
  };
  for (const auto& c : cases) {
    game.scriptType = c.type;
    EXPECT_EQ(Run(Branch(c.command)), Lines{c.branch}) << c.command;
  }
  // A trigger's script knows it is one.
  game.scriptType = stype::NONE;
  EXPECT_EQ(Run("1 Trigger 7\n"), Lines{"seven as a trigger"});
}

// NONE is a kind of its own and not a word for whatever is neither a load nor a new game: after
// MAPCHANGE the check for NONE does not jump.
TEST_F(TriggerCommandsTest, HowTheMapWasReached) {
  const struct {
    uint8_t arrival;
    const char* command;
    const char* branch;
  } cases[] = {
      {arrival::LOADED, "CheckMapLoadType LOADGAME 20", "jumped"},
      {arrival::LOADED, "CheckMapLoadType STARTGAME 20", "on"},
      {arrival::NEWGAME, "CheckMapLoadType STARTGAME 20", "jumped"},
      {arrival::NEWGAME, "CheckMapLoadType LOADGAME 20", "on"},
      {arrival::NONE, "CheckMapLoadType NONE 20", "jumped"},
      {arrival::MAPCHANGE, "CheckMapLoadType NONE 20", "on"},
  };
  for (const auto& c : cases) {
    game.arrivalKind = c.arrival;
    EXPECT_EQ(Run(Branch(c.command)), Lines{c.branch}) << c.command;
  }
}

TEST_F(TriggerCommandsTest, CheckTriggersHandlesTheArrivalAndRunsThePartysCell) {
  game.arrivalKind = arrival::MAPCHANGE;
  // The party stands on 4, 4, so placing trigger 5 there gives CheckTriggers something to run.
  EXPECT_EQ(Run("1 PlaceTriggers 5 4 4\n2 CheckTriggers\n"), Lines{"five"});
  EXPECT_EQ(game.arrivalKind, arrival::BORDER);
  game.arrivalKind = arrival::NEWGAME;
  // Trigger 5 still lies on 4, 4 from the run before, so this line depends on that order.
  // MAPCHANGE was turned into BORDER there, while NEWGAME stays as it is.
  EXPECT_EQ(Run("1 CheckTriggers\n"), Lines{"five"});
  EXPECT_EQ(game.arrivalKind, arrival::NEWGAME);
}

// The rows share one trigger list and must keep their order: the second needs the flag still
// clear, and the fourth clears what the third set. Trigger 99 is not in the list and counts as
// done.
TEST_F(TriggerCommandsTest, TheTriggersDoneFlag) {
  const struct {
    const char* body;
    const char* branch;
  } cases[] = {
      {"CheckTriggerDone 99 20", "jumped"},
      {"CheckTriggerDone 5 20", "on"},
      {"SetTrigger 5 DONE 1\n1 CheckTriggerDone 5 20", "jumped"},
      {"SetTrigger 5 DONE 0\n1 CheckTriggerDone 5 20", "on"},
      {"SetTrigger 5 DONE -4\n1 CheckTriggerDone 5 20", "jumped"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(Branch(c.body)), Lines{c.branch}) << c.body;
  // The last row gave -4, yet the flags equal the done bit alone: the number is taken as yes or no
  // and is not stored.
  EXPECT_EQ(Flags(5), kTriggerDone);
}

TEST_F(TriggerCommandsTest, TriggerIdsOnTheCells) {
  EXPECT_EQ(Run("1 RemoveTrigger PC\n"), Lines{});  // no trigger on 4, 4
  // Removing from a cell without a trigger succeeds but costs no encounter, so the count stays 2.
  EXPECT_EQ(game.encTable->GetEncCount(), 2);
  EXPECT_EQ(Run("1 RemoveTrigger 2 3\n"), Lines{});
  EXPECT_EQ(TriggerAt(2, 3), 0);
  EXPECT_EQ(game.encTable->GetEncCount(), 1);
  ASSERT_NE(game.triggers->GetByID(5), nullptr);  // still in the list

  // The four numbers are two corners, both included: 2, 3 to 4, 5 makes three by three cells.
  EXPECT_EQ(Run("1 PlaceTriggers 7 2 3 4 5\n"), Lines{});
  std::string marked;
  // Scans one cell beyond the rectangle on each side, row by row, so the string reads as a picture
  // of the map and shows a spill over an edge too.
  for (int y = 2; y <= 6; ++y)
    for (int x = 1; x <= 5; ++x) marked += TriggerAt(x, y) == 7 ? '7' : '.';
  EXPECT_EQ(marked,
            "....."
            ".777."
            ".777."
            ".777."
            ".....");
  // With the party's y still 4, this puts it on 3, 4, inside the rectangle just placed.
  game.pcX = 3;
  EXPECT_EQ(Run("1 RemoveTrigger PC\n"), Lines{});
  EXPECT_EQ(TriggerAt(3, 4), 0);
  EXPECT_EQ(game.encTable->GetEncCount(), 0);
  EXPECT_EQ(Run("1 PlaceTriggers 8 0 0\n"), Lines{});  // an id the list does not know
  EXPECT_EQ(TriggerAt(0, 0), 8);
}

TEST_F(TriggerCommandsTest, ErrorsOfTheTriggerCommands) {
  // Trigger 7 stays in the list without a script, so the last row passes the lookup and fails only
  // when it is run.
  game.triggers->GetByID(7)->script.reset();
  // Some rows lean on the state of a new game: the checks for NONE with tag 77 must hold, or the
  // missing tag would not matter. CheckTriggerDone 6 77 gets as far as its tag because an unknown
  // trigger counts as done.
  const struct {
    const char* command;
    Lines error;
  } cases[] = {
      {"CheckScriptType TRIGGER", {"SCRIPT ERROR (CheckScriptType): Argument underrun"}},
      {"CheckScriptType trigger 20", {"SCRIPT ERROR (CheckScriptType): Unknown type: trigger"}},
      {"CheckScriptType 2 20", {"SCRIPT ERROR (CheckScriptType): Unknown type: 2"}},
      {"CheckScriptType NONE 20 -NOT -X", {"SCRIPT ERROR (CheckScriptType): Invalid option: -X"}},
      {"CheckScriptType NONE 77", {"SCRIPT ERROR (CheckScriptType): Invalid tag 77"}},
      {"CheckMapLoadType NONE", {"SCRIPT ERROR (CheckMapLoadType): Argument underrun"}},
      {"CheckMapLoadType START 20", {"SCRIPT ERROR (CheckMapLoadType): Unknown type: START"}},
      {"CheckMapLoadType NONE 77", {"SCRIPT ERROR (CheckMapLoadType): Invalid tag 77"}},
      {"CheckTriggerDone 5", {"SCRIPT ERROR (CheckTriggerDone): Argument underrun"}},
      {"CheckTriggerDone 6 77", {"SCRIPT ERROR (CheckTriggerDone): Invalid tag 77"}},
      {"RemoveTrigger", {"SCRIPT ERROR (RemoveTrigger): Argument underrun"}},
      {"RemoveTrigger 2", {"SCRIPT ERROR (RemoveTrigger): Argument underrun"}},
      {"SetTrigger 5 DONE", {"SCRIPT ERROR (SetTrigger): Argument underrun"}},
      {"SetTrigger 5 DONEX 1", {"SCRIPT ERROR (SetTrigger): Unknown type: DONEX"}},
      {"SetTrigger 6 DONE 1", {"SCRIPT ERROR (SetTrigger): Invalid trigger"}},
      {"PlaceTriggers 7 2", {"SCRIPT ERROR (PlaceTriggers): Argument underrun"}},
      {"PlaceTriggers 7 2 3 4", {"SCRIPT ERROR (PlaceTriggers): Argument underrun"}},
      {"PlaceTriggers 7 20 3",
       {"SCRIPT ERROR (PlaceTriggers): Setting ID 7 onto qualities map failed (20 3 -1 -1)"}},
      {"PlaceTriggers 7 1 1 3 12",
       {"SCRIPT ERROR (PlaceTriggers): Setting ID 7 onto qualities map failed (1 1 3 12)"}},
      {"Trigger", {"SCRIPT ERROR (Trigger): Argument underrun"}},
      {"Trigger 6", {"SCRIPT ERROR (Trigger): Invalid trigger 6"}},
      {"Trigger 7",
       {"ERROR (CheckPosTriggers): Script does not exist (incorrectly deleted after a load?)",
        "SCRIPT ERROR (Trigger): Trigger 7 failed to run normally"}},
  };
  for (const auto& c : cases) {
    Lines expected = c.error;
    expected.push_back("SCRIPT ERROR: Line 0");
    EXPECT_EQ(Run(std::string("1 ") + c.command + "\n2 CMessage never -NL\n", 0), expected)
        << c.command;
  }
}

TEST_F(TriggerCommandsTest, WithoutATriggerListOnlyTheTypeChecksAndCheckTriggersRun) {
  game.triggers.reset();
  for (const char* command : {"CheckTriggerDone 5 20", "RemoveTrigger 2 3", "SetTrigger 5 DONE 1",
                              "PlaceTriggers 7 2 3", "Trigger 5"}) {
    // Takes the command's name up to the first space, "Trigger" from "Trigger 5". Each command in
    // the list needs a space, since the end pointer comes straight from strchr.
    const std::string word(command, std::strchr(command, ' '));
    EXPECT_EQ(
        Run(std::string("1 ") + command + "\n", 0),
        (Lines{"SCRIPT ERROR (" + word + "): Trigger list undefined", "SCRIPT ERROR: Line 0"}))
        << command;
  }
  EXPECT_EQ(Run("1 CheckScriptType NONE 20\n2 CheckMapLoadType NONE 30\n3 CheckTriggers\n"
                "20 CMessage type -NL\n21 CheckMapLoadType NONE 30\n30 CheckTriggers\n"
                "31 CMessage done -NL\n"),
            (Lines{"type", "done"}));
}

}  // namespace
