/*
 * Builds the game the command tests share and turns script text into captured lines. Run writes
 * the body to disk, loads it back through the game's own loader and executes it, so parsing is
 * exercised too.
 */
#include "ScriptCommandGame.h"

#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "data/maps/TriggerList.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"

namespace commandtest {

ScriptCommandGame::ScriptCommandGame() {
  EXPECT_EQ(RegisterScriptCommands(game), 1);
  game.activeChar = std::make_unique<CPCRecord>();
  EXPECT_EQ(game.activeChar->Init(), 1);
  game.activeChar->creature->x = game.activeChar->creature->y = 4;
  game.pcX = game.pcY = 4;
  game.qmap = std::make_unique<CQMap>();
  EXPECT_EQ(game.qmap->Init(10, 10, 256), 1);
}

void ScriptCommandGame::WriteScript(int id, const std::string& body) const {
  // The body must end with a newline, or END would join its last line.
  dir.Write("DATA1/script" + std::to_string(id) + ".dat", "SCRIPT: 40\n" + body + "END\n");
}

Lines ScriptCommandGame::Run(const std::string& body, int expect, const std::string& keys) {
  WriteScript(5, body);
  answers.reset();
  // Reset first: plain assignment would build the new capture while the old one still existed.
  cap.reset();
  cap = std::make_unique<testsupport::PrintCapture>();
  answers = std::make_unique<worldtest::KeyAnswers>();
  if (!keys.empty()) answers->Type(keys);
  ScriptPtr script(LoadScriptByID(1, 5));
  EXPECT_NE(script, nullptr);
  EXPECT_EQ(RunScript(game, script.get()), expect) << body;
  return cap->Lines();
}

void ScriptCommandGame::UseTriggers(const std::string& text) {
  dir.Write("DATA1/triglist1.dat", text);
  std::unique_ptr<CTriggerZoneList> zones;
  // Clears the cells' earlier trigger marks before loading marks the new ones.
  EXPECT_EQ(game.qmap->ClearTriggerIDs(), 1);
  game.triggers = LoadTriggerListByID(1, 1, game.qmap.get(), &zones);
  game.zoneTriggers = std::move(zones);
  EXPECT_NE(game.triggers, nullptr);
}

}  // namespace commandtest
