// The inventory as the commands list it: every stack that holds units, in the player's order
// (item ids of a word list, 0 marking a free position) or, without one, in id order.
#pragma once

#include "data/items/Inventory.h"
#include "framework/TypedArrays.h"

// The INVENTORY listing with charges and, when asked, weights; "None!" without an inventory.
int DisplayInventory(const CGInventory* inventory, int showWeights, const CWList* order);
// The stacks of the category, numbered from 1, one per line in a style: 1 "n: name", 2 all on
// one line as "name-count ", 3 "n: name (count)", 4 "n: name" with the count above 1 and the
// charges, any other "n: count name". The number of stacks listed.
int ListInvEntries(const CGInventory* inventory, int style, int category, const CWList* order);
// The n-th (1-based) stack that ListInvEntries lists for the category.
CItemObj* GetListedInvEntry(const CGInventory* inventory, int category, int n, const CWList* order);
// "n: name" for every stack, in the order; the number of lines.
int ListInvOrderEntries(const CGInventory* inventory, const CWList* order);
// The n-th stack of ListInvOrderEntries and its 0-based position in the order; null and -1
// when there is none.
void GetListedInvOrderPos(const CGInventory* inventory, int n, CItemObj** entry,
                          const CWList* order, int* position);
