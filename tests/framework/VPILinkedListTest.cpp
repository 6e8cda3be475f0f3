/*
 * Checks a singly linked list whose nodes carry an ID and a data pointer. Nodes are added at the
 * tail, searched from the head, and either freed by the list or handed over whole. The data
 * pointers lead to static integers, which the list must not delete.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/VPILinkedList.h"

namespace {

int data[4];

std::vector<uint16_t> IDs(const CVPILinkedList& list) {
  std::vector<uint16_t> ids;
  for (const CVPILinkedListNode* node = list.GetHead(); node; node = node->next)
    ids.push_back(node->id);
  return ids;
}

TEST(VPILinkedListTest, AddAppendsAtTheTail) {
  CVPILinkedList list;
  EXPECT_EQ(list.GetHead(), nullptr);
  EXPECT_EQ(list.Add(5, &data[0]), 1);
  EXPECT_EQ(list.Add(6, &data[1]), 1);
  EXPECT_EQ(list.Add(5, &data[2]), 1);
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{5, 6, 5}));
  EXPECT_EQ(list.GetHead()->data, &data[0]);
}

TEST(VPILinkedListTest, RemoveByIDUnlinksTheFirstMatch) {
  CVPILinkedList list;
  list.Add(5, &data[0]);
  list.Add(6, &data[1]);
  list.Add(5, &data[2]);
  // ID 5 is held twice; the one nearest the head goes first, and a second call takes the other.
  EXPECT_EQ(list.RemoveByID(5), &data[0]);
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{6, 5}));
  EXPECT_EQ(list.RemoveByID(5), &data[2]);
  EXPECT_EQ(list.RemoveByID(5), nullptr);
  EXPECT_EQ(IDs(list), (std::vector<uint16_t>{6}));
}

TEST(VPILinkedListTest, FreeAndDetach) {
  CVPILinkedList list;
  list.Add(1, &data[0]);
  list.Add(2, &data[1]);
  // Detaching empties the list and passes the nodes to the caller, who must delete each one.
  CVPILinkedListNode* nodes = list.DetachListHead();
  EXPECT_EQ(list.GetHead(), nullptr);
  ASSERT_NE(nodes, nullptr);
  EXPECT_EQ(nodes->next->id, 2);
  delete nodes->next;
  delete nodes;

  list.Add(3, &data[2]);
  list.FreeLinkedNodes();
  EXPECT_EQ(list.GetHead(), nullptr);
  // Freeing an already empty list does nothing.
  list.FreeLinkedNodes();
}

TEST(VPILinkedListTest, TypedListGivesTheDataType) {
  CVPILinkedListOf<int> list;
  list.Add(9, &data[3]);
  EXPECT_EQ(list.RemoveByID(9), &data[3]);
}

}  // namespace
