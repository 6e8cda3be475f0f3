/*
 * Appends and unlinks by walking a pointer to the link itself, so the head and later nodes take
 * the same path.
 */
#include "framework/VPILinkedList.h"

#include <new>
#include <utility>

#include "framework/NodeChain.h"
#include "framework/Print.h"

int CVPILinkedList::Add(uint16_t id, void* data) {
  auto* node = new (std::nothrow) CVPILinkedListNode;
  if (!node) {
    PrintLine("ERROR (CVPILinkedList::Add): Could not allocate new node");
    return 0;
  }
  node->id = id;
  node->data = data;
  CVPILinkedListNode** link = &head_;
  while (*link) link = &(*link)->next;
  *link = node;
  return 1;
}

// Null also comes back when the removed node held null data.
void* CVPILinkedList::RemoveByID(uint16_t id) {
  for (CVPILinkedListNode** link = &head_; *link; link = &(*link)->next) {
    CVPILinkedListNode* node = *link;
    if (node->id != id) continue;
    *link = node->next;
    void* data = node->data;
    delete node;
    return data;
  }
  return nullptr;
}

void CVPILinkedList::FreeLinkedNodes() { FreeNodeChain(head_); }

// Clearing the head keeps the destructor from freeing the nodes handed out.
CVPILinkedListNode* CVPILinkedList::DetachListHead() { return std::exchange(head_, nullptr); }
