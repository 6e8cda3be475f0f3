// The conversation-count tool on a map of its own: the placed creatures of NPC definitions with
// and without something to say counted and saved as Tool-ConvCount\map7.txt, and the saved maps
// totalled.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/defs/ObjectDefs.h"
#include "data/maps/MapObjects.h"
#include "shell/tools/ConvCountTool.h"

namespace {

using testsupport::RetainedLines;
using Lines = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

const Lines kMenu = {"*** Conv Count Tool ***", "1: Current map and display",
                     "2: Current map, display, and save", "3: Total and display",
                     "4: Total, display, and save"};
// The map's number goes into the name of the file saved for it, map7.txt.
constexpr uint16_t kMap = 7;

// What an NPC definition has to say.
enum class Says { NOTHING, TALK, CONV, STORE, GIFT };

class ConvCountToolTest : public consoletest::InputTest {
 protected:
  // An NPC definition that lives as long as the test.
  CNPCDef* Npc(uint16_t id, Says says) {
    // Held through pointers, so the address handed out stays good when the vector grows with later
    // definitions.
    npcs_.push_back(std::make_unique<CNPCDef>());
    CNPCDef& npc = *npcs_.back();
    npc.id = id;
    // One field is set for each kind, so a count that overlooked one of them would miss exactly
    // that definition.
    if (says == Says::TALK) npc.talkText.Replace("Well met.");
    if (says == Says::CONV) npc.convScript = 40;
    if (says == Says::STORE) npc.store = 2;
    if (says == Says::GIFT) npc.gift = std::make_unique<CNPCGift>();
    return &npc;
  }
  // One creature slot for each entry: a creature of that NPC definition; an empty slot for
  // null when empty is set, else a creature that is no NPC.
  void Place(const std::vector<CNPCDef*>& npcs, bool empty = false) {
    creatures_ = std::make_unique<CCreatureObjList>();
    // The list has as many slots as entries were given, none included. That number, not the number
    // of creatures, becomes the size in a saved file.
    ASSERT_EQ(creatures_->Init(int(npcs.size())), 1);
    for (size_t i = 0; i < npcs.size(); ++i) {
      // The slot stays unset but is still part of the list's size.
      if (!npcs[i] && empty) continue;
      auto* creature = new CCreatureObj;
      creature->npc = npcs[i];
      creature->npcId = npcs[i] ? npcs[i]->id : 0;
      // Slots are numbered from 1, the vector from 0.
      creatures_->Set(int(i + 1), creature);
    }
  }
  // The tool on the key; what it printed after its menu.
  Lines Choose(char key) {
    Keys(std::string("key ") + key + "\n");
    // The answer is 1 for an unknown key too, and for a total that stopped at a bad file, so the
    // tests have to go by the printed lines and the files.
    EXPECT_EQ(ConvCountTool(creatures_.get(), kMap), 1);
    Lines lines = RetainedLines(d);
    EXPECT_GE(lines.size(), kMenu.size());
    if (lines.size() < kMenu.size()) return lines;
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + long(kMenu.size())), kMenu);
    // Without this a second Choose in the same test would find the first one's menu and lines
    // before its own.
    d.Clear();
    return Lines(lines.begin() + long(kMenu.size()), lines.end());
  }
  Tree Files() const { return testsupport::ReadTree(dir.File("work")); }
  void Write(const std::string& name, const std::string& text) { dir.Write("work/" + name, text); }

  testsupport::TempDir dir;
  // Declared between dir and cd because the folder must exist when cd enters it, and members are
  // initialised in that order.
  bool made = std::filesystem::create_directory(dir.File("work"));
  testsupport::ChangeDir cd{dir.File("work")};
  std::vector<std::unique_ptr<CNPCDef>> npcs_;
  // Declared after the definitions and so destroyed before them, since the creatures point at
  // them.
  std::unique_ptr<CCreatureObjList> creatures_;
};

TEST_F(ConvCountToolTest, TheMapsCreaturesAreCountedByTheirNPCDefinition) {
  // Three creatures give LIST: 3 although one has nothing to say and only id 12 is listed. When
  // nobody has anything to say, key 2 saves no file and makes no folder.
  const struct {
    const char* what;
    std::vector<std::pair<uint16_t, Says>> npcs;  // id 0: a creature that is no NPC
    char key;
    Lines printed;
    Tree files;
  } cases[] = {
      {"two that talk and one that does not, saved with the list's size",
       {{12, Says::TALK}, {12, Says::TALK}, {30, Says::NOTHING}},
       '2',
       {"Which? 2", "Conv list:", "12: 2"},
       {{"Tool-ConvCount", "<folder>"}, {"Tool-ConvCount/map7.txt", "LIST: 3\n12: 2\n"}}},
      {"shown only",
       {{12, Says::TALK}, {12, Says::TALK}, {30, Says::NOTHING}},
       '1',
       {"Which? 1", "Conv list:", "12: 2"},
       {}},
      {"no creature has anything to say",
       {{30, Says::NOTHING}, {0, Says::NOTHING}},
       '2',
       {"Which? 2", "Conv list:"},
       {}},
      {"every kind of conversation, in the order of the ids",
       {{9, Says::GIFT}, {3, Says::TALK}, {0, Says::NOTHING}, {5, Says::STORE}, {4, Says::CONV}},
       '1',
       {"Which? 1", "Conv list:", "3: 1", "4: 1", "5: 1", "9: 1"},
       {}},
      {"the first and the last id",
       {{65535, Says::TALK}, {1, Says::TALK}},
       '1',
       {"Which? 1", "Conv list:", "1: 1", "65535: 1"},
       {}},
      {"any other key", {{12, Says::TALK}}, '9', {"Which? 9", "None"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes what the case before saved, so that a case expecting no files really tests for none.
    std::filesystem::remove_all("Tool-ConvCount");
    std::vector<CNPCDef*> npcs;
    // Id 0 becomes a null here, and Place turns that into a creature without a definition, not
    // into an empty slot.
    for (const auto& [id, says] : c.npcs) npcs.push_back(id ? Npc(id, says) : nullptr);
    Place(npcs);
    EXPECT_EQ(Choose(c.key), c.printed);
    EXPECT_EQ(Files(), c.files);
  }
}

TEST_F(ConvCountToolTest, EmptySlotsCountAsEntriesOfTheSavedList) {
  Place({Npc(12, Says::TALK), nullptr, nullptr, nullptr}, true);
  // The older text is replaced as a whole, not added to.
  Write("Tool-ConvCount/map7.txt", "an older count\n");
  // One creature in four slots: the line is 12: 1 while the file says LIST: 4.
  EXPECT_EQ(Choose('2'), (Lines{"Which? 2", "Conv list:", "12: 1"}));
  EXPECT_EQ(testsupport::ReadFile("Tool-ConvCount/map7.txt"), "LIST: 4\n12: 1\n");
}

TEST_F(ConvCountToolTest, AMapWithoutCreatureSlotsOrCreaturesCountsNothing) {
  Place({});
  testsupport::PrintCapture cap;
  // The heading is printed before the list of size 0 is refused, whereas a null list is refused
  // before the heading.
  EXPECT_EQ(ConvCountCreatureList(creatures_.get(), kMap), 0);
  EXPECT_EQ(ConvCountCreatureList(nullptr, kMap), 0);
  EXPECT_EQ(cap.Lines(), (Lines{"Conv list:",
                                "ERROR (CGConvCountResultList::Init): Invalid list "
                                "size 0",
                                "ERROR(ConvCountCreatureList): Missing param(s)"}));
  EXPECT_EQ(Files(), Tree{});
}

TEST_F(ConvCountToolTest, TheSavedMapsAreTotalled) {
  // This creature would make the sum for id 12 one higher if the current map were counted too. The
  // total comes from the saved files alone.
  Place({Npc(12, Says::TALK)});
  Write("Tool-ConvCount/map1.txt", "LIST: 3\n12: 2\n");
  Write("Tool-ConvCount/map2.txt", "LIST: 3\n4: 1\n12: 3\n");
  // These counts of 100, and the 50 in notes.txt, would show at once in the total of 2 + 3 = 5 if
  // a file not named for a map were read.
  Write("Tool-ConvCount/total.txt", "LIST: 3\n12: 100\n");
  Write("Tool-ConvCount/notes.txt", "LIST: 3\n12: 50\n");
  const Lines totalled = {"map1.txt", "map2.txt", "4: 1", "12: 5"};
  Lines printed = {"Which? 3"};
  printed.insert(printed.end(), totalled.begin(), totalled.end());
  EXPECT_EQ(Choose('3'), printed);
  // Key 3 only shows the total and leaves the saved one as it was.
  EXPECT_EQ(testsupport::ReadFile("Tool-ConvCount/total.txt"), "LIST: 3\n12: 100\n");
  // The total is not read back as a map: saving twice gives the same file.
  for (int run = 0; run < 2; ++run) {
    printed = {"Which? 4"};
    printed.insert(printed.end(), totalled.begin(), totalled.end());
    EXPECT_EQ(Choose('4'), printed);
    // The size is that of the first map file, 3, raised to the smallest list of 32.
    EXPECT_EQ(testsupport::ReadFile("Tool-ConvCount/total.txt"), "LIST: 32\n4: 1\n12: 5\n");
  }
}

TEST_F(ConvCountToolTest, AMapFileThatCannotBeReadStopsTheTotal) {
  Place({Npc(12, Says::TALK)});
  // A count of 0 is not valid. It stands in the first file, so the name of map2.txt must not be
  // printed after the error.
  Write("Tool-ConvCount/map1.txt", "LIST: 3\n12: 0\n");
  Write("Tool-ConvCount/map2.txt", "LIST: 3\n12: 3\n");
  EXPECT_EQ(Choose('4'), (Lines{"Which? 4", "map1.txt",
                                "ERROR(TotalAccumConvCountFile): Invalid entry value \"0\""}));
  // A total is saved only when the map files were all read, so no partial sum is left behind.
  EXPECT_FALSE(std::filesystem::exists("Tool-ConvCount/total.txt"));
}

TEST_F(ConvCountToolTest, WithoutTheFolderThereIsNothingToTotal) {
  Place({Npc(12, Says::TALK)});
  // Neither an error nor a new folder: only the choice is printed.
  EXPECT_EQ(Choose('4'), (Lines{"Which? 4"}));
  EXPECT_EQ(Files(), Tree{});
}

}  // namespace
