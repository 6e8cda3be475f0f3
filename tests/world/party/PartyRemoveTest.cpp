// A member removed from the party stays on the map as a creature that owns its record: saved
// into its pcid file with the map, back as a creature when the map is loaded again, and freed
// once with the map it stands on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LocationGame.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "framework/VPList.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;

// The hero and Tamsin, who joined later as character 7 and is of the rats' kind, on a map that is
// saved and where creatures go for the closest figure.
class PartyRemoveTest : public ::testing::Test, public LocationGame {
 protected:
  PartyRemoveTest() {
    fs::create_directories("save/Default1");
    WriteMapData(kFrom, "SAVE: 1\nAIATTACKTYPE: CLOSEST\n");
    StartAt(kFrom, 5, 5);
    game.PARTY = 2;
    EXPECT_EQ(game.CreateParty(), 1);
    auto* tamsin = new CPCRecord;
    EXPECT_EQ(tamsin->Init(), 1);
    tamsin->charID = 7;
    tamsin->creature->def->name.Replace("Tamsin");
    tamsin->creature->defId = kRat;
    tamsin->creature->hp = 10;
    game.party->Set(2, tamsin);
  }
  // The creature standing at x, y; null for none.
  const CCreatureObj* CreatureAt(int x, int y) const {
    for (int slot = 1; slot <= game.creatures->GetSize(); ++slot) {
      const CCreatureObj* creature = game.creatures->GetAt(slot - 1);
      if (creature && creature->x == x && creature->y == y) return creature;
    }
    return nullptr;
  }
};

TEST_F(PartyRemoveTest, TheRemovedMemberIsKeptWithTheMap) {
  ASSERT_EQ(game.attackClosest, 1);
  Keys("key O\nkey R\ntext 2\nkey ENTER\nkey Y\n");
  ASSERT_EQ(game.PartyMenu(), 1);
  EXPECT_TRUE(cap.HasLine("Done")) << cap.Text();
  EXPECT_EQ(CountPartyMembers(game.party, 1), 1);
  const CCreatureObj* creature = CreatureAt(5, 5);
  ASSERT_NE(creature, nullptr);
  ASSERT_NE(creature->def->pcRecord, nullptr);
  EXPECT_STREQ(MemberName(creature->def->pcRecord), "Tamsin");

  // Away and back: the map saved with the record's file, and loaded from the save.
  ASSERT_EQ(game.ChangeMap(kAbove, 4, 4, 0), 1) << cap.Text();
  EXPECT_NE(testsupport::ReadFile("save/Default1/pcid7.dat").find("\nNAME: Tamsin\n"),
            std::string::npos);
  ASSERT_EQ(game.ChangeMap(kFrom, 4, 4, 0), 1) << cap.Text();
  creature = CreatureAt(5, 5);
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(creature->defId, kRat);
  EXPECT_NE(creature->stateFlags & kStateSaveSPC, 0);
  EXPECT_NE(creature->stateFlags & kStateMet, 0);
  for (const std::string& line : cap.Lines()) EXPECT_NE(line.rfind("ERROR", 0), 0u) << line;
}

}  // namespace
}  // namespace worldtest
