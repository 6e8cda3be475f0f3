// The conversation-count result list and its files: growth up to one entry for every id, counts
// held at the largest 16-bit count, and the result files read and written.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "shell/tools/ConvCountList.h"

namespace {

using Lines = std::vector<std::string>;
using Counts = std::vector<std::pair<uint16_t, int>>;

// Every id of the list with its count, ascending.
Counts CountsOf(const CGConvCountResultList& list) {
  // Looks up the ids one by one, so the result is ascending whatever the order in which the
  // entries were added. Id 0 is left out because it marks a free entry.
  Counts counts;
  for (int id = 1; id <= kMaxConvCountEntries; ++id) {
    if (const CGConvCountEntry* entry = list.Find(uint16_t(id)))
      counts.emplace_back(uint16_t(id), entry->count);
  }
  return counts;
}

class ConvCountListTest : public ::testing::Test {
 protected:
  // The temporary folder is the current one during a test, so the bare file names given to the
  // tool's functions match those written through dir.
  testsupport::TempDir dir;
  testsupport::ChangeDir cd{dir.path()};
  testsupport::PrintCapture cap;
};

TEST_F(ConvCountListTest, AFullListGrowsUpToOneEntryForEveryId) {
  CGConvCountResultList list;
  ASSERT_EQ(list.Init(kConvCountGrowth), 1);
  // Id 0 marks a free entry, so it can never be an entry of its own.
  EXPECT_EQ(list.FindOrAdd(0), nullptr);
  // A 16-bit size would wrap past 65503 entries and the entries be copied past the new end.
  for (int id = 1; id <= kMaxConvCountEntries; ++id) {
    CGConvCountEntry* entry = list.FindOrAdd(uint16_t(id));
    ASSERT_NE(entry, nullptr) << id;
    ASSERT_EQ(entry->id, id);
    // Gives counts from 1 to 7 that differ between neighbouring ids, so an entry lost or moved
    // while the list grows shows up below: 65503 gets 5 and 65504 gets 6.
    AddToConvCount(*entry, id % 7 + 1);
    if (id == 65504) {
      // 65504 is 2047 times 32, so the list is exactly full here. Another 32 would make 65536, one
      // more than there are ids, so the last growth has to stop at 65535.
      EXPECT_EQ(list.GetSize(), 65504);
    }
  }
  EXPECT_EQ(list.GetSize(), kMaxConvCountEntries);
  // Both ends of the id range, and the ids on either side of the first and the last growth.
  // FindOrAdd must return the entry already there, which is why the size is checked again
  // afterwards.
  for (int id : {1, 32, 33, 65503, 65504, 65505, 65535}) {
    ASSERT_NE(list.Find(uint16_t(id)), nullptr) << id;
    EXPECT_EQ(list.Find(uint16_t(id))->count, id % 7 + 1) << id;
    EXPECT_EQ(list.FindOrAdd(uint16_t(id)), list.Find(uint16_t(id))) << id;
  }
  EXPECT_EQ(list.GetSize(), kMaxConvCountEntries);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(ConvCountListTest, ASizeIsAtLeastOneAndAtMostOneEntryForEveryId) {
  CGConvCountResultList list;
  EXPECT_EQ(list.Init(0), 0);
  EXPECT_EQ(list.Init(-3), 0);
  // After a refused Init the list has no entries, and both lookups must answer null instead of
  // reading any.
  EXPECT_EQ(list.Find(1), nullptr);
  EXPECT_EQ(list.FindOrAdd(1), nullptr);
  EXPECT_EQ(cap.Lines(), (Lines{"ERROR (CGConvCountResultList::Init): Invalid list size 0",
                                "ERROR (CGConvCountResultList::Init): Invalid list size -3"}));
  ASSERT_EQ(list.Init(70000), 1);
  // Held at 65535; cut down to 16 bits, 70000 would have become 4464.
  EXPECT_EQ(list.GetSize(), kMaxConvCountEntries);
  // Init empties a list.
  ASSERT_NE(list.FindOrAdd(5), nullptr);
  ASSERT_EQ(list.Init(2), 1);
  // A second Init can also make the list smaller, and the entry for 5 is gone with the old
  // entries.
  EXPECT_EQ(list.GetSize(), 2);
  EXPECT_EQ(list.Find(5), nullptr);
}

TEST_F(ConvCountListTest, AResultFileIsAddedIn) {
  // The size in the file is raised to at least 32 and held at 65535: 3 gives 32, 40 stays 40.
  // Lines without an id, a colon and a blank are skipped, as 12 2 and 7:3 are. Without a LIST:
  // line the list is not set up and entries are ignored, yet the result is 1. In the failing cases
  // LIST: was read first, so the size is 32 while nothing was added.
  const struct {
    const char* what;
    std::string text;
    int result;
    Lines printed;
    int size;  // of the list afterwards, which was empty
    Counts counts;
    uint16_t smallest, largest;
  } cases[] = {
      {"entries", "LIST: 3\n12: 2\n4: 1\n", 1, {}, 32, {{4, 1}, {12, 2}}, 4, 12},
      {"the magic line, comments and other lines skipped",
       "QUENDALIRAFILE DATA V1\n\n# counted on the marsh\nLIST: 40\n12 2\n/*\n5: 5\n*/\nnote: 3\n"
       "12: 2 # two\n7:3\n",
       1,
       {},
       40,
       {{12, 2}},
       12,
       12},
      {"no count after LIST:", "LIST:\n12: 2\n", 1, {}, 32, {{12, 2}}, 12, 12},
      {"a size past the last id", "LIST: 70000\n12: 2\n", 1, {}, 65535, {{12, 2}}, 12, 12},
      {"no LIST:", "12: 2\n", 1, {}, 0, {}, 0, 0},
      {"no count",
       "LIST: 3\n12:\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Invalid entry"},
       32,
       {},
       0,
       0},
      {"blanks only",
       "LIST: 3\n12:   \n",
       0,
       {"ERROR(TotalAccumConvCountFile): Invalid entry"},
       32,
       {},
       0,
       0},
      {"a count of 0",
       "LIST: 3\n12: 0\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Invalid entry value \"0\""},
       32,
       {},
       0,
       0},
      {"a negative count",
       "LIST: 3\n12: -2\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Invalid entry value \"-2\""},
       32,
       {},
       0,
       0},
      {"a count past 16 bits",
       "LIST: 3\n12: 40000\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Invalid entry value \"40000\""},
       32,
       {},
       0,
       0},
      {"no number, printed as text",
       "LIST: 3\n12: %s%n lots\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Invalid entry value \"%s%n lots\""},
       32,
       {},
       0,
       0},
      {"id 0, which marks a free entry",
       "LIST: 3\n0: 4\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Could not add entry for 0"},
       32,
       {},
       0,
       0},
      {"an id past 16 bits",
       "LIST: 3\n70000: 4\n",
       0,
       {"ERROR(TotalAccumConvCountFile): Could not add entry for 70000"},
       32,
       {},
       0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::PrintCapture printed;
    dir.Write("count.txt", c.text);
    CGConvCountResultList list;
    // 0 stands for no id seen yet, and it stays 0 when a file adds nothing, as in the case without
    // LIST:.
    uint16_t smallest = 0, largest = 0;
    EXPECT_EQ(TotalAccumConvCountFile(&list, "count.txt", &smallest, &largest), c.result);
    EXPECT_EQ(printed.Lines(), c.printed);
    EXPECT_EQ(list.GetSize(), c.size);
    EXPECT_EQ(CountsOf(list), c.counts);
    // The range is compared only after a success; what a failed read leaves in it is not laid down
    // here.
    if (c.result) {
      EXPECT_EQ(smallest, c.smallest);
      EXPECT_EQ(largest, c.largest);
    }
  }
}

TEST_F(ConvCountListTest, LargeTotalsStopAtTheLargestCountAndReadBack) {
  // Id 12 comes to 60000 over the two files, past the 16-bit limit of 32767, while the ids 3 and
  // 20 each stand in one file.
  dir.Write("map1.txt", "LIST: 3\n12: 30000\n3: 1\n");
  dir.Write("map2.txt", "LIST: 50\n12: 30000\n20: 2\n");
  CGConvCountResultList list;
  uint16_t smallest = 0, largest = 0;
  ASSERT_EQ(TotalAccumConvCountFile(&list, "map1.txt", &smallest, &largest), 1);
  // The same list and range go into the second call, which adds to them: 3 to 12 after the first
  // file becomes 3 to 20.
  ASSERT_EQ(TotalAccumConvCountFile(&list, "map2.txt", &smallest, &largest), 1);
  EXPECT_EQ(list.GetSize(), 32);  // the first file's size
  EXPECT_EQ(smallest, 3);
  EXPECT_EQ(largest, 20);
  ASSERT_EQ(OutputCGConvCountResultList(&list, "total.txt", smallest, largest, 1), 1);
  EXPECT_EQ(testsupport::ReadFile(dir.File("total.txt")), "LIST: 32\n3: 1\n12: 32767\n20: 2\n");
  CGConvCountResultList back;
  // Set back to 0 because a read only widens the range it is given.
  smallest = largest = 0;
  ASSERT_EQ(TotalAccumConvCountFile(&back, "total.txt", &smallest, &largest), 1);
  EXPECT_EQ(CountsOf(back), (Counts{{3, 1}, {12, 32767}, {20, 2}}));
  // One set of lines only: the write with a last argument of 1 also shows the entries, while
  // reading them back prints nothing.
  EXPECT_EQ(cap.Lines(), (Lines{"3: 1", "12: 32767", "20: 2"}));
}

TEST_F(ConvCountListTest, OutputShowsAndWritesTheIdsOfItsRange) {
  CGConvCountResultList list;
  ASSERT_EQ(list.Init(3), 1);
  // Added out of order, with the largest id among them, to show that the output goes by id and not
  // by place in the list.
  for (uint16_t id : {9, 2, 65535}) AddToConvCount(*list.FindOrAdd(id), id == 9 ? 3 : 1);
  // The range leaves out id 2. Its end, 65535, is the value a 16-bit loop counter could not step
  // past without wrapping to 0.
  ASSERT_EQ(OutputCGConvCountResultList(&list, "out.txt", 3, 65535, 0), 1);
  EXPECT_EQ(testsupport::ReadFile(dir.File("out.txt")), "LIST: 3\n9: 3\n65535: 1\n");
  // Without a file name the entries are only shown, which counts as a success.
  EXPECT_EQ(OutputCGConvCountResultList(&list, nullptr, 1, 9, 1), 1);
  // The file is opened before anything is shown, so the entries appear once among the lines below
  // and not again for this call.
  EXPECT_EQ(OutputCGConvCountResultList(&list, "missing\\out.txt", 1, 9, 1), 0);
  EXPECT_EQ(OutputCGConvCountResultList(nullptr, nullptr, 1, 9, 1), 0);
  uint16_t smallest = 0, largest = 0;
  EXPECT_EQ(TotalAccumConvCountFile(&list, "none.txt", &smallest, &largest), 0);
  EXPECT_EQ(TotalAccumConvCountFile(nullptr, "out.txt", &smallest, &largest), 0);
  EXPECT_EQ(
      cap.Lines(),
      (Lines{"2: 1", "9: 3", "ERROR (OutputCGConvCountResultList): Could not open missing\\out.txt",
             "ERROR(OutputCGConvCountResultList): Missing param(s)",
             "ERROR(TotalAccumConvCountFile): Could not open none.txt",
             "ERROR(TotalAccumConvCountFile): Missing param(s)"}));
}

}  // namespace
