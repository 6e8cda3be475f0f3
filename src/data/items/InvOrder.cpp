/*
 * Maintains the player's own listing order as an array of item ids in which 0 marks a free
 * position. The array is read from a file or built from the definitions, and CheckInvOrderList
 * mends it in place against them. ReorderInventory lets the player pick stacks by their listed
 * numbers, turns those into positions in the array and moves ids there. The array has room for all
 * definitions, not just the items carried, so listed numbers and positions can differ.
 */
#include "data/items/InvOrder.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "data/items/InventoryListing.h"
#include "framework/Arithmetic.h"
#include "framework/Print.h"
#include "framework/Prompts.h"

namespace {

bool Defined(const CItemDefList& itemDefs, int id) { return itemDefs.GetAt(id - 1) != nullptr; }

// The 0-based order position of the stack the player names by its listed number; -1 for a
// number that names none, and for an empty answer, which sets done.
int AskPosition(const char* question, const CGInventory* inventory, const CInvOrderList* order,
                bool* done) {
  PrintNoNewLine("%s", question);
  uint16_t number = 0;
  if (!GetUShort(&number)) {
    *done = true;
    return -1;
  }
  // Stays -1 when the number names no stack; done is then left unset, so the player is asked
  // again.
  int position = -1;
  GetListedInvOrderPos(inventory, number, nullptr, order, &position);
  return position;
}

}  // namespace

std::unique_ptr<CInvOrderList> LoadInvOrder(FILE* file, const CItemDefList* definitions) {
  // Without a size of its own the reader would take one from the line.
  const int size = definitions ? std::min<int>(definitions->GetSize(), UINT16_MAX) : 0;
  std::unique_ptr<CInvOrderList> list = size > 0 ? LoadCreateWListSWOpenFile(file, size) : nullptr;
  if (!list) PrintLine("ERROR (LoadInvOrder): Failed to load or create list");
  return list;
}

std::unique_ptr<CInvOrderList> CreateInvOrderList(const CItemDefList* itemDefs) {
  if (!itemDefs) {
    PrintLine("ERROR (CreateInvOrderList): Missing param(s)");
    return nullptr;
  }
  std::unique_ptr<CInvOrderList> order(new (std::nothrow) CInvOrderList);
  if (!order) {
    PrintLine("ERROR (CreateInvOrderList): Failed to create object");
    return nullptr;
  }
  const int size = std::min<int>(itemDefs->GetSize(), UINT16_MAX);
  // The parentheses set every position to 0, so those left over by undefined ids count as free: of
  // 5 ids with 2 and 4 undefined, the order becomes 1, 3, 5, 0, 0.
  std::unique_ptr<uint16_t[]> ids(new (std::nothrow) uint16_t[size_t(size)]());
  if (!ids) {
    PrintLine("ERROR (CreateInvOrderList): Could not allocate list size %d", size);
    return nullptr;
  }
  int position = 0;
  for (int id = 1; id <= itemDefs->GetSize() && position < size; ++id)
    if (Defined(*itemDefs, id)) ids[size_t(position++)] = uint16_t(id);
  order->Attach(std::move(ids), uint16_t(size));
  return order;
}

int CheckInvOrderList(CInvOrderList* order, const CItemDefList* itemDefs) {
  if (!order) return 1;
  if (!itemDefs) {
    PrintLine("ERROR (CheckInvOrderList): Missing parameter(s)");
    return 0;
  }
  uint16_t* ids = order->GetData();
  if (!ids) {
    PrintLine("ERROR (CheckInvOrderList): Missing order list");
    return 0;
  }
  const int count = order->GetCount();
  if (count == 0) {
    PrintLine("ERROR (CheckInvOrderList): Invalid order list size 0");
    return 0;
  }
  const int size = itemDefs->GetSize();
  if (size <= 0) {
    PrintLine("ERROR (CheckInvOrderList): Invalid definitions list size %d", size);
    return 0;
  }
  // Ids run from 1 to the size of the definition list.
  std::vector<bool> seen(size_t(size) + 1);
  for (int position = 0; position < count; ++position) {
    const uint16_t id = ids[position];
    if (id == 0) continue;
    // The range test comes first because the id is the index into seen in the next one. Of
    // duplicates, the first stays.
    if (id > size) {
      PrintLine(
          "ERROR (CheckInvOrderList): Item ID %d invalid (out of range 0-%d); removing from order",
          id, size);
      ids[position] = 0;
    } else if (seen[id]) {
      PrintLine(
          "WARNING (CheckInvOrderList): Item ID %d order already defined; removing duplicate "
          "entry from order",
          id);
      ids[position] = 0;
    } else if (!Defined(*itemDefs, id)) {
      PrintLine("ERROR (CheckInvOrderList): Item ID %d undefined; removing from order", id);
      ids[position] = 0;
    } else {
      seen[id] = true;
    }
  }
  // The search only moves forward, since the positions before it are taken. With ids 1 to 4
  // defined, 3 9 3 0 1 is first cleared to 3 0 0 0 1, then takes in 2 and 4 and becomes 3 2 4 0 1.
  int free = 0;
  for (int id = 1; id <= size; ++id) {
    if (seen[size_t(id)] || !Defined(*itemDefs, id)) continue;
    while (free < count && ids[free] != 0) ++free;
    // Repairs made up to here stay in the order although the result is 0.
    if (free == count) {
      PrintLine(
          "ERROR (CheckInvOrderList): No open positions in the order list to automatically "
          "define item ID %d",
          id);
      return 0;
    }
    ids[free] = uint16_t(id);
  }
  return 1;
}

int ReorderInventory(const CGInventory* inventory, std::unique_ptr<CInvOrderList>* order,
                     const CItemDefList* itemDefs) {
  if (!order || !itemDefs) {
    PrintLine("ERROR (ReorderInventory): Missing parameter(s)");
    return 0;
  }
  if (!inventory || !inventory->entries) {
    PrintLine("Not allowed; no inventory");
    return 1;
  }
  bool changed = false;
  if (!*order) {
    PrintNoNewLine("No user list defined; create? ");
    if (!GetYesNo()) return 1;
    *order = CreateInvOrderList(itemDefs);
    if (!*order) return 0;
    // Creating the order counts as a change even if the player then moves nothing.
    changed = true;
  }
  CInvOrderList* list = order->get();
  if (!list->GetData()) {
    PrintLine("ERROR (ReorderInventory): Missing order list");
    return 0;
  }
  if (list->GetCount() == 0) {
    PrintLine("ERROR (ReorderInventory): Invalid order list size 0");
    return 0;
  }
  for (bool done = false; !done;) {
    ListInvOrderEntries(inventory, list);
    PrintLine("(<RETURN> to exit");
    const int from = AskPosition("Move which? ", inventory, list, &done);
    // Goes round again after a bad number but leaves the loop after an empty answer, because
    // continue still tests done.
    if (from < 0) continue;
    const int to = AskPosition("To where? ", inventory, list, &done);
    if (to < 0) continue;
    if (!MoveWordArrayItem(list->GetData(), list->GetCount(), uint16_t(from), uint16_t(to))) {
      PrintLine("ERROR (ReorderInventory): Reordering failed");
      return 0;
    }
    changed = true;
  }
  return changed ? 2 : 1;
}
