// The demo's thorn wand and Reedbind in the marsh: the wand's thorns strike the rat picked with
// the target cursor, and the reeds bind the rats within two steps that the caster sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DemoCommandGame.h"
#include "KeyAnswers.h"
#include "data/maps/MapObjects.h"
#include "script/RunScript.h"
#include "script/ScriptHost.h"
#include "world/PlacedObjects.h"

namespace {

// The marsh's own two rats, a step north-east of the party's cell and two east and one south
// of it; its wisp far off to the east.
constexpr int kPartyX = 6, kPartyY = 7;
constexpr int kNearRatX = kPartyX + 1, kNearRatY = kPartyY - 1;
constexpr int kFarRatX = kPartyX + 2, kFarRatY = kPartyY + 1;

class DemoReedbindTest : public ::testing::Test, public cmdtest::DemoCommandGame {
 protected:
  DemoReedbindTest() {
    EXPECT_EQ(game.CreatePCFromFile("DATA1\\pc.dat"), 1);
    EXPECT_EQ(game.ChangeMap(2, kPartyX, kPartyY, 1), 1);
    game.npcAIOn = 0;  // the creatures stay where the map puts them
  }

  CCreatureObj* NearRat() { return game.GetCreatureAt(kNearRatX, kNearRatY, false); }
  CCreatureObj* FarRat() { return game.GetCreatureAt(kFarRatX, kFarRatY, false); }
  const CCreatureObj* Wisp() const {
    for (int slot = 0; slot < game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = game.creatures->GetAt(slot);
      if (creature && std::string(creature->GetName()) == "Marsh wisp") return creature;
    }
    return nullptr;
  }

  worldtest::KeyAnswers answers;
};

TEST_F(DemoReedbindTest, TheReedsBindTheRatsWithinTwoSteps) {
  CCreatureObj* nearRat = NearRat();
  CCreatureObj* farRat = FarRat();
  ASSERT_NE(nearRat, nullptr);
  ASSERT_NE(farRat, nullptr);
  ASSERT_NE(Wisp(), nullptr);
  answers.Type("text reeds\nkey ENTER\n");
  ASSERT_EQ(RunScriptFPNamed(game, "-spell-2", stype::NONE, 0), 1) << cap.Text();
  EXPECT_TRUE(cap.HasLine("The reeds rustle and knot together at your word.")) << cap.Text();
  EXPECT_GT(nearRat->legsParalysed, 0);
  EXPECT_GT(farRat->legsParalysed, 0);
  EXPECT_EQ(Wisp()->legsParalysed, 0);
  EXPECT_TRUE(game.scriptObject.IsEmpty());  // the walk let its iterator go
}

TEST_F(DemoReedbindTest, TheThornWandStrikesTheRatPicked) {
  // The cursor starts on the party: one step east and one north is the near rat.
  const CCreatureObj* near = NearRat();
  ASSERT_NE(near, nullptr);
  const uint16_t nearId = near->id;
  answers.Type("key RIGHT\nkey UP\nkey ENTER\n");
  ASSERT_EQ(RunScriptByID(game, 68, stype::USE), 1) << cap.Text();
  // The blow's line follows the cursor's open prompt.
  const std::vector<std::string> lines = cap.Lines();
  const auto hit = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("CMD: --HIT!!! (");
  });
  ASSERT_NE(hit, lines.end()) << cap.Text();
  EXPECT_EQ(*(hit - 2), "CMD: NORTH");
  const CCreatureObj* rat = AtPosition(game.creatures.get(), nearId);
  EXPECT_TRUE(!rat || rat->hp < rat->def->maxHP);
}

TEST_F(DemoReedbindTest, AThornShotGivenUpFallsShort) {
  answers.Type("key ESCAPE\n");
  ASSERT_EQ(RunScriptByID(game, 68, stype::USE), 1) << cap.Text();
  EXPECT_EQ(cap.Lines().back(), "CMD: The thorns fall short.");
  EXPECT_EQ(game.scriptResult, sstate::ABORT);
}

}  // namespace
