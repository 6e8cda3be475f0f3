#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/maps/MapObjects.h"
#include "data/maps/QMap.h"
#include "data/maps/StackOrderFile.h"
#include "framework/DataFileReader.h"
#include "framework/FileOps.h"

namespace {

template <class T>
T* Place(OwnedVPList<T>& list, int slot, int x, int y) {
  auto* object = new T;
  object->id = uint16_t(slot);
  object->x = int16_t(x);
  object->y = int16_t(y);
  list.Set(slot, object);
  return object;
}

// The (kind, object id, mark) of a cell's nodes from the top down.
std::vector<std::vector<int>> Stack(const CQMap& qmap, int x, int y) {
  std::vector<std::vector<int>> out;
  for (const CQNode* node : qmap.GetStack(x, y))
    out.push_back({node->kind, node->objectId, node->mark});
  return out;
}

class StackOrderFileTest : public ::testing::Test {
 protected:
  StackOrderFileTest() {
    qmap.Init(6, 6, 16);
    creatures.Init(4);
    items.Init(4);
    // A rat on coins at (2, 2), a torch alone at (4, 1), the coins' twin under a ghost at (0, 5).
    Place(items, 1, 2, 2);
    qmap.AddObject(2, 2, kObjectItem, 1);
    Place(creatures, 1, 2, 2);
    qmap.AddObject(2, 2, kObjectCreature, 1)->mark = 1;
    Place(items, 2, 4, 1);
    qmap.AddObject(4, 1, kObjectItem, 2);
    Place(items, 3, 0, 5);
    qmap.AddObject(0, 5, kObjectItem, 3);
    Place(creatures, 2, 0, 5)->stateOff = 1;
    qmap.AddObject(0, 5, kObjectCreature, 2);
  }

  // What the list writer puts into a file.
  std::string Written(const CVPList* list, int kind, int* result) {
    FilePtr file(std::tmpfile());
    *result = SaveQMapStackOrderList(file.get(), qmap, list, kind);
    std::rewind(file.get());
    std::string text;
    for (int c; (c = std::fgetc(file.get())) != EOF;) text.push_back(char(c));
    return text;
  }

  // Reads the text as a stack order file against the grid.
  int Read(const std::string& text, std::vector<QMapStack>* stacks) {
    dir.Write("qmstack1.dat", text);
    CDataFileReader reader;
    if (!reader.Open(dir.File("qmstack1.dat").c_str())) return -1;
    return ReadQMapStackOrder(reader, qmap, stacks);
  }

  testsupport::TempDir dir;
  testsupport::PrintCapture cap;
  CQMap qmap;
  CCreatureObjList creatures;
  CItemObjList items;
};

TEST_F(StackOrderFileTest, EachStackIsWrittenOnceByItsTopObject) {
  int result = 0;
  EXPECT_EQ(Written(&creatures, kObjectCreature, &result),
            "STACK: 2 2\n"
            "E: 1 1 1\n"
            "E: 4 1 0\n");
  EXPECT_EQ(result, 1);
  // The coins lie under the rat and the torch alone: the items write nothing.
  EXPECT_EQ(Written(&items, kObjectItem, &result), "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(StackOrderFileTest, TempDefCreaturesArePassedOver) {
  creatures.Get(1)->stateFlags = kStateTempDef;
  int result = 0;
  EXPECT_EQ(Written(&creatures, kObjectCreature, &result), "");
  EXPECT_EQ(result, 1);
}

TEST_F(StackOrderFileTest, TheListWriterNeedsAFileAListAndAKind) {
  EXPECT_EQ(SaveQMapStackOrderList(nullptr, qmap, &items, kObjectItem), 0);
  int result = 1;
  Written(nullptr, kObjectItem, &result);
  EXPECT_EQ(result, 0);
  Written(&items, 5, &result);
  EXPECT_EQ(result, 0);
  Written(&items, 0, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>{
                             "ERROR (SaveQMapStackOrder): File handle cannot be NULL",
                             "ERROR (SaveQMapStackOrder): List cannot be NULL",
                             "ERROR (SaveQMapStackOrder): Invalid object type 5",
                             "ERROR (SaveQMapStackOrder): Invalid object type 0",
                         }));
}

TEST_F(StackOrderFileTest, AStackReadBackPutsItsNodesInTheFilesOrder) {
  std::vector<QMapStack> stacks;
  ASSERT_EQ(Read("# the coins on top\n"
                 "STACK: 2 2\n"
                 "E: 4 1 0\n"
                 "E: 1 1 1\n"
                 "OTHER: 1 2\n"
                 "STACK: 0 5\n"
                 "E: 1 2 0\n"
                 "E: 4 3 0\n",
                 &stacks),
            1);
  ASSERT_EQ(stacks.size(), 2u);
  EXPECT_EQ(stacks[0].x, 2);
  EXPECT_EQ(stacks[0].entries.size(), 2u);
  // Reading changes nothing yet.
  EXPECT_EQ(Stack(qmap, 2, 2), (std::vector<std::vector<int>>{{1, 1, 1}, {4, 1, 0}}));
  ApplyQMapStackOrder(qmap, stacks);
  EXPECT_EQ(Stack(qmap, 2, 2), (std::vector<std::vector<int>>{{4, 1, 0}, {1, 1, 1}}));
  EXPECT_EQ(Stack(qmap, 0, 5), (std::vector<std::vector<int>>{{1, 2, 0}, {4, 3, 0}}));
  EXPECT_EQ(cap.Text(), "");
}

// A cell may hold more than its saved stack (a location hidden at the save is back): the named
// objects go on top in the file's order, the others keep theirs, and the other stacks apply.
TEST_F(StackOrderFileTest, AStackNamingFewerObjectsThanItsCellPutsTheNamedOnTop) {
  Place(creatures, 3, 2, 2);
  qmap.AddObject(2, 2, kObjectCreature, 3)->mark = 2;  // now bat, rat, coins
  using Nodes = std::vector<std::vector<int>>;
  const struct {
    const char* what;
    const char* text;
    Nodes cell, other;
  } cases[] = {
      {"one E: fewer",
       "STACK: 2 2\nE: 4 1 0\nE: 1 1 1\nSTACK: 0 5\nE: 4 3 0\nE: 1 2 0\n",
       {{4, 1, 0}, {1, 1, 1}, {1, 3, 2}},
       {{4, 3, 0}, {1, 2, 0}}},
      {"one E: fewer at the end",
       "STACK: 0 5\nE: 4 3 0\nE: 1 2 0\nSTACK: 2 2\nE: 1 1 1\nE: 4 1 0\n",
       {{1, 1, 1}, {4, 1, 0}, {1, 3, 2}},
       {{4, 3, 0}, {1, 2, 0}}},
      {"two E: fewer",
       "STACK: 2 2\nE: 4 1 0\n",
       {{4, 1, 0}, {1, 3, 2}, {1, 1, 1}},
       {{1, 2, 0}, {4, 3, 0}}},
      {"a STACK: with no E:",
       "STACK: 2 2\nSTACK: 0 5\nE: 4 3 0\n",
       {{1, 3, 2}, {1, 1, 1}, {4, 1, 0}},
       {{4, 3, 0}, {1, 2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QMapStack> stacks;
    ASSERT_EQ(Read(c.text, &stacks), 1);
    for (const QMapStack& stack : stacks) EXPECT_FALSE(stack.entries.empty());
    // Each case starts from the grid as placed: apply, check, then put it back.
    const std::vector<QMapStack> placed = {{2, 2, {{1, 3, 2}, {1, 1, 1}, {4, 1, 0}}},
                                           {0, 5, {{1, 2, 0}, {4, 3, 0}}}};
    ApplyQMapStackOrder(qmap, stacks);
    EXPECT_EQ(Stack(qmap, 2, 2), c.cell);
    EXPECT_EQ(Stack(qmap, 0, 5), c.other);
    ApplyQMapStackOrder(qmap, placed);
  }
  EXPECT_EQ(cap.Text(), "");
}

// A stack that does not name its cell's objects is passed over alone: the stacks before and
// after it still take the file's order.
TEST_F(StackOrderFileTest, AStackThatDoesNotNameItsCellsObjectsIsPassedOver) {
  Place(creatures, 3, 4, 1);
  qmap.AddObject(4, 1, kObjectCreature, 3);  // a bat over the torch
  using Nodes = std::vector<std::vector<int>>;
  const std::string before = "STACK: 0 5\nE: 4 3 0\nE: 1 2 0\n";
  const std::string after = "STACK: 4 1\nE: 4 2 0\nE: 1 3 0\n";
  const std::string between[] = {
      "STACK: 2 2\nE: 4 1 0\nE: 1 1 1\nE: 4 1 0\n",  // one E: more than the stack
      "STACK: 2 2\nE: 4 1 0\nE: 4 2 0\n",             // an object of another cell
      "STACK: 2 2\nE: 4 1 0\nE: 4 1 0\n",             // an object named twice
      "STACK: 2 2\nE: 2 1 0\nE: 1 1 0\n",             // another kind
      "STACK: 2 2\nE: 4 1\nE: 1 1 1\n",               // a short E: line
      "STACK: 3 3\nE: 4 1 0\n",                        // an empty cell
      "STACK: 9 2\nE: 4 1 0\n",                        // a cell off the map
      "STACK: 2\nE: 4 1 0\nE: 1 1 1\n",               // a short STACK: line
  };
  std::vector<std::string> texts;
  for (const std::string& bad : between) texts.push_back(before + bad + after);
  texts.push_back("E: 4 1 0\n" + before + after);  // an E: before any stack
  const std::vector<QMapStack> placed = {{0, 5, {{1, 2, 0}, {4, 3, 0}}},
                                         {4, 1, {{1, 3, 0}, {4, 2, 0}}}};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    std::vector<QMapStack> stacks;
    EXPECT_EQ(Read(text, &stacks), 0);
    ASSERT_EQ(stacks.size(), 2u);
    ApplyQMapStackOrder(qmap, stacks);
    EXPECT_EQ(Stack(qmap, 0, 5), (Nodes{{4, 3, 0}, {1, 2, 0}}));
    EXPECT_EQ(Stack(qmap, 4, 1), (Nodes{{4, 2, 0}, {1, 3, 0}}));
    EXPECT_EQ(Stack(qmap, 2, 2), (Nodes{{1, 1, 1}, {4, 1, 0}}));
    ApplyQMapStackOrder(qmap, placed);
  }
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
