// CVPILinkedList: a singly linked list of untyped pointers with 16-bit IDs.
// It owns its nodes, never the data.
#pragma once

#include <cstdint>

struct CVPILinkedListNode {
  uint16_t id = 0;
  void* data = nullptr;
  CVPILinkedListNode* next = nullptr;
};

class CVPILinkedList {
 public:
  CVPILinkedList() = default;
  CVPILinkedList(const CVPILinkedList&) = delete;
  CVPILinkedList& operator=(const CVPILinkedList&) = delete;
  ~CVPILinkedList() { FreeLinkedNodes(); }

  // Appends at the tail.
  int Add(uint16_t id, void* data);
  // Unlinks the first node with the ID; its data, or null.
  void* RemoveByID(uint16_t id);
  void FreeLinkedNodes();
  // The nodes leave the list: the caller frees them.
  CVPILinkedListNode* DetachListHead();
  CVPILinkedListNode* GetHead() const { return head_; }

 private:
  CVPILinkedListNode* head_ = nullptr;
};

// The same list for data of one type.
template <class T>
class CVPILinkedListOf : public CVPILinkedList {
 public:
  int Add(uint16_t id, T* data) { return CVPILinkedList::Add(id, data); }
  T* RemoveByID(uint16_t id) { return static_cast<T*>(CVPILinkedList::RemoveByID(id)); }
};
