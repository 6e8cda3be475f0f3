// The player's inventory order: a word list of item ids in which every listing shows the
// inventory, one position per defined item, 0 marking a free position.
#pragma once

#include <memory>

#include "data/Inventory.h"
#include "framework/TypedArrays.h"

// The ids of the defined items in id order (at most 65535 of them); null on failure.
std::unique_ptr<CWList> CreateInvOrderList(const CItemDefList* itemDefs);
// Repairs an order read from a save: an id out of range, given twice or undefined is cleared,
// then every defined id the order lacks takes the next free position. 1 for no order; 0 when
// the order cannot hold every defined id or either list is unusable.
int CheckInvOrderList(CWList* order, const CItemDefList* itemDefs);
// Lets the player move stacks within the order, making one first when asked: 0 on an error,
// 2 when the order changed, 1 otherwise.
int ReorderInventory(const CGInventory* inventory, std::unique_ptr<CWList>* order,
                     const CItemDefList* itemDefs);
