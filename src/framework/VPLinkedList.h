// CVPLinkedList: a singly linked list of untyped pointers, indexed from 0.
// It owns its nodes, never the data.
#pragma once

struct CVPLinkedListNode {
  void* data = nullptr;
  CVPLinkedListNode* next = nullptr;
};

class CVPLinkedList {
 public:
  CVPLinkedList() = default;
  CVPLinkedList(const CVPLinkedList&) = delete;
  CVPLinkedList& operator=(const CVPLinkedList&) = delete;
  ~CVPLinkedList() { RemoveAll(); }

  int AddHead(void* data);
  // A new node after the given one (meant to be the tail), or at the head
  // for null; a node that has a successor gets a warning, and the new node
  // goes in between.
  int AddPos(void* data, CVPLinkedListNode* node);
  // Index 0 or less is the head; the node is freed and its data returned.
  void* RemoveAt(int index);
  void* GetAt(int index) const;
  CVPLinkedListNode* GetTail() const;
  // Index 0 or less is the head; with unlink set the node leaves the list
  // and belongs to the caller.
  CVPLinkedListNode* GetNodeAt(int index, int unlink);
  // Links a node after the given one, or at the head; returns after when
  // given, else the node.
  CVPLinkedListNode* InsertNode(CVPLinkedListNode* node, CVPLinkedListNode* after);
  // The nodes leave the list: the caller frees them.
  CVPLinkedListNode* DetachListHead();
  // Frees every node, not the data.
  void RemoveAll();
  CVPLinkedListNode* GetHead() const { return head_; }

 private:
  CVPLinkedListNode* head_ = nullptr;
};

// The same list for data of one type.
template <class T>
class CVPLinkedListOf : public CVPLinkedList {
 public:
  int AddHead(T* data) { return CVPLinkedList::AddHead(data); }
  int AddPos(T* data, CVPLinkedListNode* node) { return CVPLinkedList::AddPos(data, node); }
  T* RemoveAt(int index) { return static_cast<T*>(CVPLinkedList::RemoveAt(index)); }
  T* GetAt(int index) const { return static_cast<T*>(CVPLinkedList::GetAt(index)); }
};
