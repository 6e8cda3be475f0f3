// The zoom-map encounter list: its file written and read back, the faults of the file, and the
// list's lookups and listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/zoom/ZMEncList.h"
#include "data/zoom/ZMEncListFile.h"

namespace {

using testsupport::PrintCapture;

// Builds an entry for the list. With slots 0 the spec list stays null, which the code under test
// treats differently from a spec list with empty slots. Each spec is copied to the heap because
// the list keeps the pointer, and slots must be at least the number of specs, as the result of
// AddToFreeSlot is not looked at here.
std::unique_ptr<ZMEncInfo> Info(int16_t origTotal, int slots, const std::vector<ZMEncSpec>& specs) {
  auto info = std::make_unique<ZMEncInfo>();
  info->origTotal = origTotal;
  if (slots) {
    info->specs = std::make_unique<ZMSpecList>();
    info->specs->Init(slots);
    for (const ZMEncSpec& spec : specs) info->specs->AddToFreeSlot(nullptr, new ZMEncSpec(spec));
  }
  return info;
}

void Add(CZMEncList* list, uint16_t id, std::unique_ptr<ZMEncInfo> info) {
  // A failed assertion returns from this helper alone, with the unique_ptr still owning the info.
  // Only after Add has returned 1 does the list own it, so release must come second, or the info
  // would be freed twice.
  ASSERT_EQ(list->Add(id, info.get()), 1);
  info.release();
}

class ZMEncListTest : public ::testing::Test {
 protected:
  // Changing into dir_ comes first, so the relative save folder is made inside the temporary
  // folder. Only Default1 exists; a test that needs a missing folder uses number 2.
  ZMEncListTest() : cd_(dir_.path()) { std::filesystem::create_directories("save/Default1"); }

  std::string SavedText() const {
    return testsupport::ReadFile(dir_.File("save/Default1/egsave3.dat"));
  }
  std::unique_ptr<CZMEncList> LoadText(const std::string& text) {
    dir_.Write("save/Default1/egsave3.dat", text);
    // The numbers 1 and 3 select the Default1 folder and egsave3.dat, the very path written just
    // before.
    return LoadZMEncList(1, 3);
  }

  // cd_ is built from dir_, so dir_ must be declared first; on destruction the order is reversed
  // and cd_ goes before the folder object.
  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  PrintCapture cap_;
};

TEST_F(ZMEncListTest, AListWrittenAndReadBackIsTheSame) {
  CZMEncList list;
  Add(&list, 4, Info(9, 3, {{12, 2}, {14, 5}}));
  // No spec list: nothing to meet again.
  Add(&list, 5, Info(3, 0, {}));
  Add(&list, 7, Info(1, 1, {{13, 1}}));
  ASSERT_EQ(SaveZMEncList(1, 3, &list), 1);
  // EI holds the id and original total, SL the number of slots and not of used ones, E a spec's id
  // and count. Entry 5 is left out altogether.
  EXPECT_EQ(SavedText(),
            "QUENDALIRAFILE DATA V1\n"
            "\nEI: 4 9\nSL: 3\nE: 12 2\nE: 14 5\n"
            "\nEI: 7 1\nSL: 1\nE: 13 1\n");

  std::unique_ptr<CZMEncList> loaded = LoadZMEncList(1, 3);
  ASSERT_NE(loaded, nullptr);
  const CVPILinkedListNode* node = loaded->GetHead();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->id, 4);
  const auto* first = static_cast<const ZMEncInfo*>(node->data);
  EXPECT_EQ(first->origTotal, 9);
  ASSERT_NE(first->specs, nullptr);
  // Three slots come back although two are filled, so the size survives on its own and
  // CountZMEncSpecs counts only the filled ones.
  EXPECT_EQ(first->specs->GetSize(), 3);
  EXPECT_EQ(CountZMEncSpecs(first->specs.get()), 2);
  // Slots count from 1, so slot 2 holds the second spec.
  EXPECT_EQ(first->specs->Get(2)->id, 14);
  EXPECT_EQ(first->specs->Get(2)->count, 5);
  EXPECT_EQ(SumZMEncSpecs(first->specs.get()), 7);
  // The assertion also moves node on. Entry 7 follows 4 directly because 5 was never written.
  ASSERT_NE(node = node->next, nullptr);
  EXPECT_EQ(node->id, 7);
  EXPECT_EQ(FindZMEncSpec(static_cast<const ZMEncInfo*>(node->data)->specs.get(), 13)->count, 1);
  EXPECT_EQ(node->next, nullptr);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(ZMEncListTest, NoListWritesNothingAndAMissingFileGivesNone) {
  // A null list counts as success, so a caller need not test for it before saving.
  EXPECT_EQ(SaveZMEncList(1, 3, nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists("save/Default1/egsave3.dat"));
  EXPECT_EQ(LoadZMEncList(1, 3), nullptr);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(ZMEncListTest, AnEmptyListWritesTheMagicLineAlone) {
  CZMEncList list;
  ASSERT_EQ(SaveZMEncList(1, 3, &list), 1);
  EXPECT_EQ(SavedText(), "QUENDALIRAFILE DATA V1\n");
  // An empty list comes back as a list without a head, which a caller can tell from the null of a
  // missing file.
  std::unique_ptr<CZMEncList> loaded = LoadZMEncList(1, 3);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetHead(), nullptr);
}

TEST_F(ZMEncListTest, AFolderThatIsNotThereIsReported) {
  CZMEncList list;
  EXPECT_EQ(SaveZMEncList(2, 3, &list), 0);
  EXPECT_EQ(cap_.Lines(),
            std::vector<std::string>{
                "ERROR (SaveZMEncList): Could not open file: save\\Default2\\egsave3.dat"});
}

// Each fault frees the whole list read so far, a good entry before it too; the sanitizers see
// that nothing is lost.
TEST_F(ZMEncListTest, FaultsOfTheFileFailTheWholeList) {
  // The one slot of this entry is already taken, which is why a further E line finds no room and a
  // further SL line finds a list already defined.
  const std::string good = "EI: 2 4\nSL: 1\nE: 5 4\n";
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {good + "EI: 0 4\n", "Invalid list ID 0"},
      {good + "EI: 3\n", "Invalid original total 0"},
      {good + "EI: 3 -2\n", "Invalid original total -2"},
      {"SL: 1\n" + good, "Spec list without encounter info"},
      {"E: 5 1\n" + good, "Spec without spec list"},
      {good + "EI: 3 4\nE: 5 1\n", "Spec without spec list"},
      {good + "EI: 3 4\nSL: 0\n", "Invalid spec list buffer size 0"},
      {good + "EI: 3 4\nSL: 100000000\n", "Invalid spec list buffer size 100000000"},
      {good + "SL: 2\n", "Spec list already defined"},
      {good + "EI: 3 4\nSL: 1\nE: 0 1\n", "Invalid spec ID 0"},
      {good + "EI: 3 4\nSL: 1\nE: 5 0\n", "Invalid spec amount 0"},
      {good + "E: 6 1\n", "Could not add spec object to list"},
  };
  // A new EI line starts without a spec list: the E after "EI: 3 4" fails although the good entry
  // before it had one. A missing total, as in "EI: 3", reads as 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A capture for each case keeps the messages of earlier cases out of the comparison.
    PrintCapture cap;
    EXPECT_EQ(LoadText(c.text), nullptr);
    EXPECT_EQ(cap.Lines(),
              std::vector<std::string>{"ERROR (LoadZMEncList): " + std::string(c.message)});
  }
}

TEST_F(ZMEncListTest, OtherLinesArePassedOver) {
  // Neither the comment, the unknown keyword nor the blank line stops the read, and no magic line
  // is needed. The surplus 7 and 1 are ignored, so the sum is 4.
  std::unique_ptr<CZMEncList> list = LoadText("# saved\nX: 1\n\nEI: 2 4 7\nSL: 2\nE: 5 4 1\n");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetHead(), nullptr);
  EXPECT_EQ(SumZMEncSpecs(static_cast<const ZMEncInfo*>(list->GetHead()->data)->specs.get()), 4);
  EXPECT_EQ(cap_.Text(), "");
}

TEST_F(ZMEncListTest, RemovingAnEntryFreesItsInfo) {
  CZMEncList list;
  Add(&list, 4, Info(2, 1, {{12, 2}}));
  Add(&list, 6, Info(3, 1, {{13, 3}}));
  Add(&list, 4, Info(5, 1, {{14, 5}}));
  EXPECT_EQ(RemoveZMEncInfo(&list, 5), 0);
  // The id 4 was added twice, and one call removes both entries, leaving 6 alone. An id that is
  // not in the list gives 0 and changes nothing.
  EXPECT_EQ(RemoveZMEncInfo(&list, 4), 1);
  ASSERT_NE(list.GetHead(), nullptr);
  EXPECT_EQ(list.GetHead()->id, 6);
  EXPECT_EQ(list.GetHead()->next, nullptr);
  EXPECT_EQ(RemoveZMEncInfo(nullptr, 6), 0);
}

TEST_F(ZMEncListTest, TheListingShowsEveryEntryWithItsSpecs) {
  CZMEncList list;
  Add(&list, 4, Info(9, 3, {{12, 2}, {14, 5}}));
  Add(&list, 7, Info(1, 0, {}));
  DisplayZMEncList(&list);
  DisplayZMEncList(nullptr);
  // The empty third slot of entry 4 prints nothing, and entry 7 without a spec list shows its
  // total only. A null list still prints the heading, then "Empty".
  EXPECT_EQ(cap_.Lines(),
            (std::vector<std::string>{"List:", "4:", "Orig Total: 9", "Spec 12: 2", "Spec 14: 5",
                                      "7:", "Orig Total: 1", "List:", "Empty"}));
  EXPECT_EQ(CountZMEncSpecs(nullptr), 0);
  EXPECT_EQ(SumZMEncSpecs(nullptr), 0);
}

}  // namespace
