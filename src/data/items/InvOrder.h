// The user inventory order: the item ids in the order the player wants the inventory listed,
// one position for each item definition, 0 for a free position.
#pragma once

#include <cstdio>
#include <memory>

#include "data/defs/ObjectDefs.h"
#include "data/items/Inventory.h"
#include "framework/TypedArrays.h"

using CInvOrderList = CWList;

// The values of an INVORDER: line, from the file's position to the line end, sized by the
// number of item definitions (at most 65535); null on failure, also without definitions.
std::unique_ptr<CInvOrderList> LoadInvOrder(FILE* file, const CItemDefList* definitions);
// The ids of the defined items in id order, a position for each definition (at most 65535);
// null on failure.
std::unique_ptr<CInvOrderList> CreateInvOrderList(const CItemDefList* itemDefs);
// Repairs an order read from a save: an id out of range, given twice or undefined is cleared,
// then every defined id the order lacks takes the next free position. 1 for no order; 0 when
// the order cannot hold every defined id or either list is unusable.
int CheckInvOrderList(CInvOrderList* order, const CItemDefList* itemDefs);
// Lets the player move stacks within the order, making one first when asked: 0 on an error,
// 2 when the order changed, 1 otherwise.
int ReorderInventory(const CGInventory* inventory, std::unique_ptr<CInvOrderList>* order,
                     const CItemDefList* itemDefs);
