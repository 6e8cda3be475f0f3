// The hand items' game for the item, money and cargo commands: the hero holds crowns (the
// CURRENCY) and a wand of 5 charges may be held; INT 14 and CHA 10 give a price factor of 0.94;
// flag bytes 1-8 hold stored values; a boat with a cargo hold lies two cells east.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HandItemsGame.h"
#include "KeyAnswers.h"
#include "PrintCapture.h"

namespace cmdtest {

using Lines = std::vector<std::string>;

constexpr int kFlagBytes = 8;

class ItemCommandsGame : public ::testing::Test, public worldtest::HandItemsGame {
 protected:
  ItemCommandsGame();

  // The lines run as a script, the keys typed at its questions; what it printed.
  Lines Run(const std::string& body, int expect = 1, const std::string& keys = "");
  // A line run with tag 10 after it: whether it jumped.
  bool Jumps(const std::string& command, const std::string& keys = "");

  int32_t Held(uint16_t id) { return pc().inventory->GetItemCount(id); }
  int32_t Money() { return Held(worldtest::kCrown); }
  int32_t Stored(int position);
  void Store(int position, int32_t value);
  // A creature spoken to, with a paid amount.
  CCreatureObj& Merchant(int16_t credit);

  CVehicleObj* boat = nullptr;

 private:
  std::unique_ptr<testsupport::PrintCapture> capture_;
  std::unique_ptr<worldtest::KeyAnswers> answers_;
};

}  // namespace cmdtest
