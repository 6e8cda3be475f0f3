/*
 * Sets up the item tests' game and runs lines as script 60. Run writes the body to a file, runs it
 * and returns what was printed; Jumps builds on it and tells by the last line whether tag 10 was
 * reached. Stored and Store go past the script to the flag bytes, and Merchant sets the creature
 * whose credit Pay uses.
 */
#include "ItemCommandsGame.h"

#include "commands/CommandFamilies.h"
#include "data/characters/PCRecord.h"
#include "framework/TypedArrays.h"
#include "script/RunScript.h"

namespace cmdtest {

using namespace worldtest;

ItemCommandsGame::ItemCommandsGame() {
  EXPECT_EQ(RegisterScriptCommands(game), 1);
  pc().attrib[3] = 14;
  pc().attrib[5] = 10;
  pc().gameFlags = std::make_unique<CBList>();
  EXPECT_EQ(pc().gameFlags->Init(kFlagBytes), 1);
  Def(kCrown).maxCount = 100000;
  boat = Put(game.vehicles, 1, kBoat, kStart + 2, kStart);
  EXPECT_EQ(boat->Bind(1, game.vehicleDefs->Get(kBoat)), 1);
}

Lines ItemCommandsGame::Run(const std::string& body, int expect, const std::string& keys) {
  // The old answers go before the old capture, the reverse of the order in which the new ones are
  // made.
  answers_.reset();
  capture_.reset();
  capture_ = std::make_unique<testsupport::PrintCapture>();
  answers_ = std::make_unique<KeyAnswers>();
  if (!keys.empty()) answers_->Type(keys);
  dir.Write("DATA1/script60.dat", "SCRIPT: 40\n" + body + "END\n");
  EXPECT_EQ(RunScriptByID(game, 60, 1), expect) << body;
  return capture_->Lines();
}

bool ItemCommandsGame::Jumps(const std::string& command, const std::string& keys) {
  const Lines lines = Run("1 " + command + "\n2 BREAK\n10 Message \"jumped\"\n", 1, keys);
  return !lines.empty() && lines.back() == "jumped";
}

int32_t ItemCommandsGame::Stored(int position) {
  uint32_t value = 0;
  EXPECT_EQ(pc().gameFlags->GetDWord(position, &value), 1);
  return int32_t(value);
}

void ItemCommandsGame::Store(int position, int32_t value) {
  EXPECT_EQ(pc().gameFlags->SetDWord(position, uint32_t(value)), 1);
}

CCreatureObj& ItemCommandsGame::Merchant(int16_t credit) {
  CCreatureObj* merchant = Creature(1, kRat, kStart + 1, kStart + 1);
  merchant->credit = credit;
  game.scriptCreature = merchant;
  return *merchant;
}

}  // namespace cmdtest
