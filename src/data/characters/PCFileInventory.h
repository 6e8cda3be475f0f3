// The inventory section of a character file: "INV: <size>" with the first entries on its line,
// "INVEX:" lines with further entries, and after an entry the lines of its own (CHARGES:, its
// vehicle, SECCHECK). An entry is "<entry id> <item definition id> <count>"; entries on one line
// are parted by semicolons, and each sits in the slot of its item, the two ids the same in every
// file the engine writes (one whose ids differ is kept as its item's, with a warning).
#pragma once

#include <cstdint>
#include <cstdio>

#include "data/maps/MapObjects.h"

class CGInventory;

// After "INV:": a new item list of the size given, at least minimum slots (at most 65535), in
// place of the inventory's list, with the entries on the rest of the line.
int LoadPCInventoryList(FILE* file, CGInventory* inventory, CItemObj** last, uint16_t minimum);
// The entries on the rest of the line; *last is the last one stored, null for none. An entry
// whose item's slot is outside the list or taken is refused and reading goes on.
int LoadInventoryEntry(FILE* file, CItemObjList* list, CItemObj** last);
// "INV: <size>" with the entries in slot order, and the line end; a null list is of size 0.
int SavePCInventory(FILE* file, const CItemObjList* list);
