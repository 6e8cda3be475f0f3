/*
 * Rests on two operations: InsertNode links a node at the head or after another, and GetNodeAt
 * walks to an index and can unlink what it finds. The add methods allocate a node and insert it;
 * RemoveAt unlinks one and frees it. No count is kept, so an index past the end shows only as
 * null.
 */
#include "framework/VPLinkedList.h"

#include <new>
#include <utility>

#include "framework/NodeChain.h"
#include "framework/Print.h"

int CVPLinkedList::AddHead(void* data) { return AddPos(data, nullptr); }

int CVPLinkedList::AddPos(void* data, CVPLinkedListNode* node) {
  auto* fresh = new (std::nothrow) CVPLinkedListNode;
  if (!fresh) {
    PrintLine("ERROR (CVPLinkedList::AddHead): Could not allocate new node");
    return 0;
  }
  fresh->data = data;
  if (node && node->next) PrintLine("WARNING (CVPLinkedList::AddPos): Next exists");
  InsertNode(fresh, node);
  return 1;
}

void* CVPLinkedList::RemoveAt(int index) {
  CVPLinkedListNode* node = GetNodeAt(index, 1);
  if (!node) return nullptr;
  void* data = node->data;
  delete node;
  return data;
}

// A negative index gives null here, while RemoveAt takes it as the head.
void* CVPLinkedList::GetAt(int index) const {
  if (index < 0) return nullptr;
  CVPLinkedListNode* node = head_;
  for (; node && index > 0; --index) node = node->next;
  return node ? node->data : nullptr;
}

CVPLinkedListNode* CVPLinkedList::GetTail() const {
  CVPLinkedListNode* node = head_;
  while (node && node->next) node = node->next;
  return node;
}

CVPLinkedListNode* CVPLinkedList::GetNodeAt(int index, int unlink) {
  CVPLinkedListNode** link = &head_;
  for (; *link && index > 0; --index) link = &(*link)->next;
  CVPLinkedListNode* node = *link;
  if (node && unlink) {
    *link = node->next;
    node->next = nullptr;
  }
  return node;
}

CVPLinkedListNode* CVPLinkedList::InsertNode(CVPLinkedListNode* node, CVPLinkedListNode* after) {
  if (!node) return nullptr;
  // A reference to the link itself, so its old value must go into node->next before it is
  // overwritten: X after A in A, B gives A, X, B.
  CVPLinkedListNode*& link = after ? after->next : head_;
  node->next = link;
  link = node;
  return after ? after : node;
}

CVPLinkedListNode* CVPLinkedList::DetachListHead() { return std::exchange(head_, nullptr); }

void CVPLinkedList::RemoveAll() { FreeNodeChain(head_); }
