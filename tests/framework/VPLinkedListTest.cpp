/*
 * Checks a linked list of plain data pointers, with access by node and by index from 0. Nodes can
 * be inserted after a given node, taken out and put into another list, or handed over whole.
 * Whoever holds a node outside a list owns it, and the data itself belongs to the tests
 * throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "framework/VPLinkedList.h"

namespace {

int data[6];

std::vector<int*> Contents(const CVPLinkedList& list) {
  std::vector<int*> out;
  for (const CVPLinkedListNode* node = list.GetHead(); node; node = node->next) {
    out.push_back(static_cast<int*>(node->data));
  }
  return out;
}

TEST(VPLinkedListTest, AddHeadAndAppendAfterTheTail) {
  CVPLinkedList list;
  EXPECT_EQ(list.GetTail(), nullptr);
  EXPECT_EQ(list.AddHead(&data[1]), 1);
  EXPECT_EQ(list.AddHead(&data[0]), 1);
  EXPECT_EQ(list.AddPos(&data[2], list.GetTail()), 1);
  // A null node means the front of the list, so data[3] comes before the two added by AddHead.
  EXPECT_EQ(list.AddPos(&data[3], nullptr), 1);
  EXPECT_EQ(Contents(list), (std::vector<int*>{&data[3], &data[0], &data[1], &data[2]}));
  EXPECT_EQ(list.GetTail()->data, &data[2]);
}

TEST(VPLinkedListTest, AddPosInsideTheListWarnsAndKeepsTheRest) {
  CVPLinkedList list;
  list.AddHead(&data[2]);
  list.AddHead(&data[1]);
  list.AddHead(&data[0]);
  testsupport::PrintCapture cap;
  EXPECT_EQ(list.AddPos(&data[5], list.GetHead()), 1);
  // Inserting before an existing node only warns: the call succeeds and the nodes behind stay
  // linked.
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"WARNING (CVPLinkedList::AddPos): Next exists"});
  EXPECT_EQ(Contents(list), (std::vector<int*>{&data[0], &data[5], &data[1], &data[2]}));
}

TEST(VPLinkedListTest, IndexedAccess) {
  CVPLinkedList list;
  EXPECT_EQ(list.GetAt(0), nullptr);
  EXPECT_EQ(list.RemoveAt(0), nullptr);
  // AddHead reverses the order, so counting down leaves data[i] at index i.
  for (int i = 3; i >= 0; --i) list.AddHead(&data[i]);
  EXPECT_EQ(list.GetAt(0), &data[0]);
  EXPECT_EQ(list.GetAt(3), &data[3]);
  EXPECT_EQ(list.GetAt(4), nullptr);
  EXPECT_EQ(list.GetAt(-1), nullptr);

  // A negative index removes the head, although GetAt returns null for one. That leaves 1, 2, 3,
  // so index 1 is data[2], and afterwards index 2 is past the end.
  EXPECT_EQ(list.RemoveAt(-3), &data[0]);
  EXPECT_EQ(list.RemoveAt(1), &data[2]);
  EXPECT_EQ(list.RemoveAt(2), nullptr);
  EXPECT_EQ(Contents(list), (std::vector<int*>{&data[1], &data[3]}));
}

TEST(VPLinkedListTest, NodesCanMoveBetweenLists) {
  CVPLinkedList list;
  for (int i = 2; i >= 0; --i) list.AddHead(&data[i]);
  CVPLinkedListNode* middle = list.GetNodeAt(1, 0);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->data, &data[1]);
  EXPECT_EQ(list.GetNodeAt(3, 1), nullptr);

  // The second argument 1 unlinks the node as well; with 0 the list is only looked at. Its next is
  // cleared, so it can be linked elsewhere without dragging the old list along.
  CVPLinkedListNode* taken = list.GetNodeAt(1, 1);
  EXPECT_EQ(taken, middle);
  EXPECT_EQ(taken->next, nullptr);
  EXPECT_EQ(Contents(list), (std::vector<int*>{&data[0], &data[2]}));

  CVPLinkedList other;
  EXPECT_EQ(other.InsertNode(taken, nullptr), taken);
  // As with RemoveAt, a negative index takes the head.
  CVPLinkedListNode* head = list.GetNodeAt(-1, 1);
  EXPECT_EQ(other.InsertNode(head, taken), taken);
  EXPECT_EQ(Contents(other), (std::vector<int*>{&data[1], &data[0]}));
  EXPECT_EQ(Contents(list), (std::vector<int*>{&data[2]}));
  EXPECT_EQ(other.InsertNode(nullptr, nullptr), nullptr);
}

TEST(VPLinkedListTest, RemoveAllAndDetach) {
  CVPLinkedList list;
  list.AddHead(&data[0]);
  list.AddHead(&data[1]);
  CVPLinkedListNode* nodes = list.DetachListHead();
  EXPECT_EQ(list.GetHead(), nullptr);
  ASSERT_NE(nodes, nullptr);
  // The detached nodes are now the caller's; next must be read before its node is deleted.
  delete nodes->next;
  delete nodes;
  list.AddHead(&data[2]);
  list.RemoveAll();
  EXPECT_EQ(list.GetHead(), nullptr);
  list.RemoveAll();
}

TEST(VPLinkedListTest, TypedListGivesTheDataType) {
  CVPLinkedListOf<int> list;
  list.AddHead(&data[4]);
  list.AddPos(&data[5], list.GetTail());
  EXPECT_EQ(list.GetAt(1), &data[5]);
  EXPECT_EQ(list.RemoveAt(0), &data[4]);
}

}  // namespace
