// Singly linked nodes that keep their successor in `next`.
#pragma once

// Frees every node from head on (not what they point to); head ends null.
template <class Node>
void FreeNodeChain(Node*& head) {
  while (head) {
    Node* next = head->next;
    delete head;
    head = next;
  }
}
