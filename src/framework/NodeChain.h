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

// Unlinks and frees the nodes that match (only the first one when asked), the others keeping
// their order; how many went.
template <class Node, class Match>
int FreeMatchingNodes(Node*& head, Match matches, bool onlyFirst = false) {
  int freed = 0;
  for (Node** link = &head; *link;) {
    Node* node = *link;
    if (!matches(*node)) {
      link = &node->next;
      continue;
    }
    *link = node->next;
    delete node;
    ++freed;
    if (onlyFirst) break;
  }
  return freed;
}
