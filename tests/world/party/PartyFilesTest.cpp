// The party's files in the current save: party.dat and the members' pc<i>.dat written and read
// back into the same slots, the loads that fail and fall back to the single character, the
// files of a disbanded party cleaned up, and former members kept in their pcid files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "MapChangeGame.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "framework/VPList.h"
#include "world/party/Party.h"

namespace worldtest {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

// What a character file needs for its inventory to bind to the game's items.
constexpr const char* kInventory = "!INVENTORY\nINV: 4; 2 2 1\n";

// The lines of the file that begin with the keyword.
Lines LinesOf(const std::string& path, const std::string& keyword) {
  Lines lines;
  std::string text = testsupport::ReadFile(path);
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.rfind(keyword, 0) == 0) lines.push_back(line);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

std::unique_ptr<CPCRecord> Member(const char* name, int hp) {
  auto member = std::make_unique<CPCRecord>();
  EXPECT_EQ(member->Init(), 1);
  member->creature->def->name.Replace(name);
  member->creature->def->maxHP = 9;
  member->creature->hp = int16_t(hp);
  member->mapID = kMapA;
  return member;
}

class PartyFilesTest : public ::testing::Test, public MapChangeGame {
 protected:
  PartyFilesTest() {
    game.PARTY = 4;
    fs::create_directories("save/Default1");
  }

  // A party of the slots given, the one of active made the active character, saved.
  void SaveParty(const std::vector<int>& slots, int active, int deadSlot = 0) {
    FreeGameParty(game);
    game.activeChar.reset();
    auto* list = new CVPList;
    ASSERT_EQ(list->Init(game.PARTY), 1);
    for (int slot : slots) {
      const std::string name = "Member" + std::to_string(slot);
      list->Set(slot, Member(name.c_str(), slot == deadSlot ? 0 : 5).release());
    }
    game.party = list;
    game.activeChar.reset(GetPartyMember(list, active));
    ASSERT_EQ(::SaveParty(game, list), 1) << cap.Text();
    FreeGameParty(game);
  }
  // The single character of the current save, for the loads that fall back on it.
  void WriteSingleCharacter() const {
    dir.Write(
        "save/Default1/pc.dat",
        std::string("!GENERAL\nPOS: 1 5 4 2\n!CHARACTER\nNAME: Solo\nHP: 5 5\n") + kInventory);
  }
  // What was printed since the count of lines given.
  Lines Since(size_t printed) {
    const Lines lines = cap.Lines();
    return Lines(lines.begin() + long(std::min(printed, lines.size())), lines.end());
  }
  std::string Slots() const {
    std::string slots;
    for (int slot = 1; slot <= game.party->GetSize(); ++slot) {
      const CPCRecord* member = GetPartyMember(game.party, slot);
      slots += member ? MemberName(member) : std::string("-");
      slots += member == game.activeChar.get() ? "* " : " ";
    }
    return slots;
  }
};

TEST_F(PartyFilesTest, TheOccupiedSlotsAreSavedAndComeBackToTheirPlaces) {
  const struct {
    std::vector<int> slots;
    int active;
    const char* partyFile;
    std::vector<const char*> memberFiles;
    const char* loaded;
  } cases[] = {
      {{1, 2, 4},
       2,
       "QUENDALIRAFILE DATA V1\n\nLIST: 4\nPC: 1\nPC: 2\nACTIVE\nPC: 4\n",
       {"pc.dat", "pc2.dat", "pc4.dat"},
       "Member1 Member2* - Member4 "},
      // Slot 3's member keeps its number though slot 2 is empty.
      {{1, 3},
       1,
       "QUENDALIRAFILE DATA V1\n\nLIST: 4\nPC: 1\nACTIVE\nPC: 3\n",
       {"pc.dat", "pc3.dat"},
       "Member1* - Member3 - "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loaded);
    fs::remove_all("save/Default1");
    fs::create_directories("save/Default1");
    SaveParty(c.slots, c.active);
    EXPECT_EQ(testsupport::ReadFile("save/Default1/party.dat"), c.partyFile);
    for (const char* file : c.memberFiles)
      EXPECT_TRUE(fs::exists(std::string("save/Default1/") + file)) << file;
    EXPECT_EQ(testsupport::ReadTree("save/Default1").size(), c.memberFiles.size() + 1);

    ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
    ASSERT_NE(game.party, nullptr);
    EXPECT_EQ(Slots(), c.loaded);
    EXPECT_EQ(game.pcTile, game.activeChar->creature->def->tile);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PartyFilesTest, AMemberSavedDeadComesBackOffTheMap) {
  SaveParty({1, 2}, 1, 2);
  ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
  EXPECT_EQ(GetPartyMember(game.party, 2)->creature->stateOff, 1);
  EXPECT_EQ(GetPartyMember(game.party, 1)->creature->stateOff, 0);
  const size_t printed = cap.Lines().size();
  DisplayPartyList(game.party, 1);
  EXPECT_EQ(Since(printed), (Lines{"1: Member1  HP 5/9", "2: Member2  HP 0/9", "DEAD"}));
}

TEST_F(PartyFilesTest, APartyThatCannotBeLoadedLeavesTheSingleCharacter) {
  const struct {
    const char* partyFile;
    const char* message;
  } cases[] = {
      {"LIST: 4\nPC: 1\nPC:\n", "ERROR (LoadParty PC): Could not read line"},
      {"LIST: 4\nPC: 1\nPC: two\n", "ERROR (LoadParty PC): Argument underrun"},
      // A second member for a taken slot would lose the first one, and its ACTIVE mark with it.
      {"LIST: 4\nPC: 2\nACTIVE\nPC: 2\n",
       "ERROR (LoadParty PC): Failed to add to party character 2"},
      {"LIST: 4\nPC: 5\n", "ERROR (LoadParty PC): Failed to add to party character 5"},
      // Named no member: no party, and no message.
      {"QUENDALIRAFILE DATA V1\n\nLIST: 4\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partyFile);
    WriteSingleCharacter();
    dir.Write("save/Default1/pc2.dat",
              std::string("!CHARACTER\nNAME: Second\nHP: 4 4\n") + kInventory);
    dir.Write("save/Default1/pc5.dat",
              std::string("!CHARACTER\nNAME: Fifth\nHP: 4 4\n") + kInventory);
    dir.Write("save/Default1/party.dat", c.partyFile);
    const size_t printed = cap.Lines().size();
    ASSERT_EQ(LoadCurrentGame(game), 1);
    EXPECT_EQ(Since(printed), c.message ? Lines{c.message} : Lines{});
    EXPECT_EQ(game.party, nullptr);
    ASSERT_NE(game.activeChar, nullptr);
    EXPECT_STREQ(MemberName(game.activeChar.get()), "Solo");
    EXPECT_EQ(game.pcX * 10 + game.pcY, 54);
  }
}

// Slot numbers wider than a byte once read back as a slot of 0, and the member was freed twice.
TEST_F(PartyFilesTest, ASlotBeyondTheListOrThePartyMaximumIsRefused) {
  game.PARTY = 255;
  for (int listSize : {2, 300, 65535}) {
    for (int slot : {1, 2, 255, 256, 258, 512, 65535}) {
      SCOPED_TRACE("LIST: " + std::to_string(listSize) + " PC: " + std::to_string(slot));
      fs::remove_all("save/Default1");
      fs::create_directories("save/Default1");
      WriteSingleCharacter();
      if (slot > 1)
        dir.Write("save/Default1/pc" + std::to_string(slot) + ".dat",
                  std::string("!GENERAL\nPOS: 1 3 3 2\n!CHARACTER\nNAME: Member\nHP: 4 4\n") +
                      kInventory);
      dir.Write("save/Default1/party.dat", "LIST: " + std::to_string(listSize) +
                                               "\nPC: " + std::to_string(slot) + "\nACTIVE\n");
      const size_t printed = cap.Lines().size();
      ASSERT_EQ(LoadCurrentGame(game), 1) << cap.Text();
      ASSERT_NE(game.activeChar, nullptr);
      if (slot <= std::min(listSize, 255)) {
        EXPECT_EQ(Since(printed), Lines{});
        EXPECT_EQ(GetPartyMemberSlot(game.party, game.activeChar.get()), slot);
        EXPECT_LE(game.party->GetSize(), 255);
      } else {
        EXPECT_EQ(Since(printed),
                  Lines{"ERROR (LoadParty PC): Failed to add to party character " +
                        std::to_string(slot)});
        EXPECT_EQ(game.party, nullptr);
        EXPECT_STREQ(MemberName(game.activeChar.get()), "Solo");
      }
    }
  }
}

TEST_F(PartyFilesTest, WithoutPartyFileTheSingleCharacterLoadsSilently) {
  WriteSingleCharacter();
  ASSERT_EQ(LoadCurrentGame(game), 1);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(game.party, nullptr);
  EXPECT_STREQ(MemberName(game.activeChar.get()), "Solo");
}

TEST_F(PartyFilesTest, ADisbandedPartysFilesGoButTheSingleCharactersStays) {
  for (const char* file : {"party.dat", "pc.dat", "pc2.dat", "pc4.dat", "pc5.dat"})
    dir.Write(std::string("save/Default1/") + file, "x\n");
  game.partyFlags = kPartyDisbanded | kPartyFormerMembers;
  EXPECT_EQ(game.CleanUpPartyFiles(), 1);
  EXPECT_EQ(testsupport::ReadTree("save/Default1"), (Tree{{"pc.dat", "x\n"}, {"pc5.dat", "x\n"}}));
  EXPECT_EQ(game.partyFlags, kPartyFormerMembers);
  // Without a file to delete the bit goes all the same; while a party exists nothing goes.
  game.partyFlags = kPartyDisbanded;
  EXPECT_EQ(game.CleanUpPartyFiles(), 1);
  EXPECT_EQ(game.partyFlags, 0);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(PartyFilesTest, FormerMembersOnTheMapAreKeptInTheirPcidFiles) {
  Start(kMapA);
  // A former member of character 7 stands as a rat; a broken record, without figure, as a wisp
  // before it.
  std::unique_ptr<CPCRecord> former = Member("Orm", 5);
  former->charID = 7;
  CPCRecord broken;
  broken.charID = 8;
  for (const auto& [slot, def, record] :
       {std::tuple{1, kWisp, &broken}, std::tuple{2, kRat, former.get()}}) {
    CCreatureObj* creature = Put(game.creatures, slot, def, slot, 1);
    ASSERT_EQ(game.ApplyCreature(creature, game.creatureDefs->Get(def), uint16_t(slot)), 1);
    creature->def->pcRecord = record;
  }
  EXPECT_EQ(game.SaveCreaturePCData(), 1);  // without the bit nothing is written
  EXPECT_FALSE(fs::exists("save/Default1/pcid7.dat"));
  game.partyFlags = kPartyFormerMembers;
  EXPECT_EQ(game.SaveCreaturePCData(), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (SavePC): Missing parameter(s)",
                                "ERROR (SaveCreaturePCData): Save failed for "
                                "save\\Default1\\pcid8.dat"}));
  EXPECT_EQ(LinesOf("save/Default1/pcid7.dat", "NAME:"), Lines{"NAME: Orm"});
  EXPECT_EQ(game.partyFlags, kPartyFormerMembers);
  for (uint16_t def : {kWisp, kRat}) game.creatureDefs->Get(def)->pcRecord = nullptr;
}

}  // namespace
}  // namespace worldtest
