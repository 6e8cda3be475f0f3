// The container block of object lists and character files: "INV: <weight>" with the first
// entries on its line, further "INVEX:" lines of entries, the lines that an entry needs of its
// own (CHARGES:, its vehicle, SECCHECK) after it, and END. An entry is "<item object id>
// <item definition id> <count>"; entries on one line are parted by semicolons.
#pragma once

#include <cstdio>

#include "data/HeldRecords.h"
#include "data/items/IContainer.h"
#include "data/maps/MapObjects.h"

class CDataFileReader;

// The block after its "INV:" keyword, into a new container; null on any failure.
IContainerPtr LoadContainerEntries(CDataFileReader* reader);
// The entries on the rest of the current line and the lines after it up to END (the reader
// stays on END's line) or the end of the file, appended to the contents.
int LoadLLInventoryOpenFile(CDataFileReader* reader, CItemObjLinkedList* contents);
// The entries on the rest of the current line, each inserted after *current, which then moves
// to it; *last is the last one read, null for none.
int LoadLLInventoryEntry(FILE* file, CItemObjLinkedList* contents, CItemObj** last,
                         CVPLinkedListNode** current);
// One line of the last entry (CHARGES:, V:, VNAME:, SECCHECK); 1 for a token of no such line.
int LoadInventorySecEntries(const char* token, FILE* file, CItemObj* last);

// The text of the next entry on the current line: after at least one blank or semicolon, up to
// the next semicolon or the line end, in the shared value buffer; null when the line holds no
// more. Only a text of at most kEntryTextLimit characters is read as an entry; a longer one is
// no entry, whatever it begins with ("65535 65535 -2147483648" needs 23).
const char* FReadEntryText(FILE* file);
constexpr size_t kEntryTextLimit = 255;
bool EntryTextFits(const char* text);

int SaveContainerEntries(FILE* file, const CIContainer* container);
// The entries, continuing a line already begun, and END; nothing for a null list.
int SaveLLInventoryEntries(FILE* file, const CItemObjLinkedList* contents);
// One entry: on the open line after "; ", else on a new "INVEX: " line; *lineOpen says
// whether the line is still open after it.
int SaveLLInventoryEntry(bool* lineOpen, FILE* file, const CItemObj* entry);
