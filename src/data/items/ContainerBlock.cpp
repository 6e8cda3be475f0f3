/*
 * Reads and writes the item stacks of a container as text lines. Loading makes an empty container,
 * reads its weight, takes the entries on the first line and then goes on token by token: INVEX:
 * adds more entries, other known keywords fill in the entry read last. The last item and the
 * current node are carried from line to line, so an entry's own lines must come before the next
 * entry. Saving keeps that order by closing the line after an entry that has such lines.
 */
#include "data/items/ContainerBlock.h"

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/maps/VehicleEntry.h"
#include "framework/DataFileReader.h"
#include "framework/FileScan.h"
#include "framework/KeywordRule.h"
#include "framework/LineScan.h"
#include "framework/Print.h"

namespace {

int EntryError(const char* text) {
  PrintLine("ERROR (LoadLLInventoryEntry): %s", text);
  return 0;
}

// "<object id> <definition id> <count>"; null after the message.
std::unique_ptr<CItemObj> ReadEntry(const char* text) {
  std::unique_ptr<CItemObj> item(new (std::nothrow) CItemObj);
  if (!item) {
    EntryError("Could not create object");
    return nullptr;
  }
  CLineScan line(text, CLineScan::kFormatted);
  // Only the object id has to be readable here; a missing count leaves the item's initial one,
  // while a definition id of 0 is refused below.
  if (!EntryTextFits(text) || !line.Short(&item->id)) {
    PrintLine("ERROR (LoadLLInventoryEntry): Invalid syntax: %s", text);
    return nullptr;
  }
  line.Short(&item->defId);
  line.Decimal(&item->count);
  if (!item->defId) {
    EntryError("Must define type ID");
    return nullptr;
  }
  return item;
}

struct SecLoad {
  FILE* file;
  CItemObj& entry;
};

int ReadCharges(SecLoad& l) { return CLineScan::FromFile(l.file).Short(&l.entry.charges); }

int ReadVehicle(SecLoad& l) { return LoadVehicleEntry(l.file, &l.entry.vehicle); }

int ReadVehicleName(SecLoad& l) {
  std::string name;
  // The name goes into the vehicle made by an earlier V: line, so VNAME: fails for an entry that
  // has none yet.
  if (!l.entry.vehicle || !CLineScan::FromFile(l.file).Quoted(&name)) return 0;
  l.entry.vehicle->name.Replace(TextOrNone(name));
  return 1;
}

// The line of the next item of the same container.
constexpr KeywordWord kNextItem{"INVEX:", KeywordReads::kLine};

// INVEX: is not in this table because it needs the list and the insertion node, which SecLoad does
// not carry.
const KeywordRule<SecLoad> kSecRules[] = {
    {"CHARGES:", KeywordReads::kLine, ReadCharges},
    {"V:", KeywordReads::kLine, ReadVehicle},
    {"VNAME:", KeywordReads::kLine, ReadVehicleName},
    {"SECCHECK", KeywordReads::kNothing,
     [](SecLoad& l) {
       l.entry.itemFlags |= kItemObjSecCheck;
       return 1;
     }},
};

// An entry with lines of its own closes the line, and the next one opens another. With weight 500,
// a first entry 3 7 1 whose 4 charges are written and a second entry 4 8 2, the lines are INV:
// 500; 3 7 1, then CHARGES: 4, then INVEX: 4 8 2, then END.
int WriteContents(FILE* file, const CVPLinkedListNode* node) {
  bool lineOpen = true;  // the INV: line
  int written = 1;
  for (; node; node = node->next)
    written &= SaveLLInventoryEntry(&lineOpen, file, static_cast<const CItemObj*>(node->data));
  if (lineOpen) written &= std::fputc('\n', file) != EOF;
  return written & (std::fputs("END\n", file) >= 0);
}

}  // namespace

const char* FReadEntryText(FILE* file) {
  int c;
  int passed = 0;
  while ((c = std::getc(file)) == ' ' || c == ';') ++passed;
  if (c != EOF) std::ungetc(c, file);
  return passed ? FReadToSemicolon(file) : nullptr;
}

bool EntryTextFits(const char* text) { return std::strlen(text) <= kEntryTextLimit; }

IContainerPtr LoadContainerEntries(CDataFileReader* reader) {
  IContainerPtr container(new (std::nothrow) CIContainer);
  if (!container) {
    PrintLine("ERROR (LoadContainerEntries): Could not create object");
    return nullptr;
  }
  if (!container->Init()) {
    PrintLine("ERROR (LoadContainerEntries): Could not init object");
    return nullptr;
  }
  if (!reader || !reader->ReadInt(&container->weight)) {
    PrintLine("ERROR (LoadContainerEntries): Could not read weight");
    return nullptr;
  }
  if (!LoadLLInventoryOpenFile(reader, container->contents.get())) return nullptr;
  return container;
}

int LoadLLInventoryOpenFile(CDataFileReader* reader, CItemObjLinkedList* contents) {
  const char* missing = !reader              ? "Missing parameter (loader object)"
                        : !contents          ? "Missing parameter (inventory list)"
                        : !reader->GetFile() ? "File not opened"
                                             : nullptr;
  if (missing) {
    PrintLine("ERROR (LoadLLInventoryOpenFile): %s", missing);
    return 0;
  }
  FILE* file = reader->GetFile();
  // Starting at the tail puts the new entries after those already held; in an empty list it is
  // null and the first entry becomes the head.
  CVPLinkedListNode* current = contents->GetTail();
  CItemObj* last = nullptr;
  if (!LoadLLInventoryEntry(file, contents, &last, &current)) return 0;
  while (const char* token = reader->NextToken()) {
    if (std::strcmp(token, "END") == 0) return 1;
    const bool read = std::strcmp(token, kNextItem.keyword) == 0
                          ? LoadLLInventoryEntry(file, contents, &last, &current)
                          : LoadInventorySecEntries(token, file, last);
    if (!read) return 0;
    // Drops what is left of the line, including the values of an unknown keyword, so that they are
    // not taken for tokens.
    reader->SkipLine();
  }
  return 1;
}

int LoadLLInventoryEntry(FILE* file, CItemObjLinkedList* contents, CItemObj** last,
                         CVPLinkedListNode** current) {
  if (!file) return EntryError("Missing parameter (file handle)");
  if (!contents) return EntryError("Missing parameter (inventory list)");
  if (!last) return EntryError("Missing parameter (last item pointer)");
  if (!current) return EntryError("Missing parameter (current node pointer)");
  *last = nullptr;
  while (const char* text = FReadEntryText(file)) {
    std::unique_ptr<CItemObj> item = ReadEntry(text);
    if (!item) return 0;
    // The unique_ptr still owns the item if this fails and lets go only once the list has it, so
    // the item is neither lost nor freed twice.
    if (!contents->AddPos(item.get(), *current)) return EntryError("Could not add item to list");
    CItemObj* added = item.release();  // the list's now
    // Looks up the node just made: the one after the old current node, or the head when there was
    // none. It becomes the place for the next entry, which keeps the file's order.
    CVPLinkedListNode* node = *current ? (*current)->next : contents->GetHead();
    if (!node || node->data != added) return EntryError("AddPos did not generate a new node");
    *current = node;
    *last = added;
  }
  return 1;
}

int LoadInventorySecEntries(const char* token, FILE* file, CItemObj* last) {
  const KeywordRule<SecLoad>* rule = FindKeywordRule<SecLoad>(kSecRules, token);
  if (!rule) return 1;
  // A known keyword with no entry before it is an error, as when CHARGES: follows an INVEX: line
  // that held no entries and so left last null.
  if (last && file) {
    SecLoad load{file, *last};
    if (rule->handle(load)) return 1;
  }
  PrintLine("ERROR (LoadInventorySecEntries): Failed");
  return 0;
}

int SaveContainerEntries(FILE* file, const CIContainer* container) {
  if (!file) {
    PrintLine("ERROR (SaveContainerEntries): Missing parameter (file handle)");
    return 0;
  }
  if (!container) {
    PrintLine("ERROR (SaveContainerEntries): Missing parameter (container object)");
    return 0;
  }
  const int written = std::fprintf(file, "INV: %d", container->weight) >= 0;
  // A container never given its list still closes its block.
  return WriteContents(file, container->contents ? container->contents->GetHead() : nullptr) &
         written;
}

int SaveLLInventoryEntries(FILE* file, const CItemObjLinkedList* contents) {
  if (!contents) return 1;
  return WriteContents(file, contents->GetHead());
}

int SaveLLInventoryEntry(bool* lineOpen, FILE* file, const CItemObj* entry) {
  if (!lineOpen || !file || !entry) return 0;
  bool written = std::fputs(*lineOpen ? "; " : "INVEX: ", file) >= 0 &&
                 std::fprintf(file, "%d %d %d", entry->id, entry->defId, entry->count) >= 0;
  *lineOpen = true;
  // Each further block begins on a line of its own and ends its line.
  auto block = [&]() {
    written &= std::fputc('\n', file) != EOF;
    *lineOpen = false;
  };
  // An entry not yet bound to its definition keeps whatever charges it has.
  if (entry->charges && (!entry->def || entry->charges != entry->def->maxCharges)) {
    block();
    written &= std::fprintf(file, "CHARGES: %d\n", entry->charges) >= 0;
  }
  if (entry->vehicle) {
    block();
    // The vehicle comes before its name, because ReadVehicleName needs it to exist.
    written &=
        SaveVehicleEntry(file, entry->vehicle.get()) && SaveVehicleName(file, entry->vehicle.get());
  }
  if (entry->itemFlags & kItemObjSecCheck) {
    block();
    written &= std::fputs("SECCHECK\n", file) >= 0;
  }
  return written;
}

std::vector<KeywordWord> ContainerBlockKeywords() {
  return KeywordWordsOf(std::initializer_list<KeywordWord>{kNextItem}, kSecRules);
}
