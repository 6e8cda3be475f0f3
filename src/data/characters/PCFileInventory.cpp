#include "data/characters/PCFileInventory.h"

#include <memory>
#include <new>

#include "data/items/ContainerBlock.h"
#include "data/items/Inventory.h"
#include "framework/FileScan.h"
#include "framework/LineScan.h"
#include "framework/ListSize.h"
#include "framework/Print.h"

namespace {

int MissingParameters(const char* operation) {
  PrintLine("ERROR (%s): Missing parameter(s)", operation);
  return 0;
}

// "%d" from the rest of this line only: the entries after it are read from the same place.
bool ReadLineInt(FILE* file, int* value) {
  FSkipBlanks(file);
  const int c = std::getc(file);
  if (c != EOF) std::ungetc(c, file);
  return c != '\n' && c != '\r' && FReadInt(file, value);
}

}  // namespace

int LoadPCInventoryList(FILE* file, CGInventory* inventory, CItemObj** last, uint16_t minimum) {
  if (!file || !inventory || !last) return MissingParameters("LoadPCInventoryList");
  int size = 0;
  ReadLineInt(file, &size);
  // Slots are item ids, 16-bit: a larger size is a damaged file, not memory to zero.
  if (size > kMaxListSize) {
    PrintLine("ERROR (LoadPCInventoryList): Invalid list size %d", size);
    return 0;
  }
  if (size < minimum) size = minimum;
  std::unique_ptr<CItemObjList> list(new (std::nothrow) CItemObjList);
  if (!list || !list->Init(size)) {
    PrintLine("ERROR (LoadPCInventoryList): Could not create list");
    return 0;
  }
  inventory->entries = std::move(list);
  return LoadInventoryEntry(file, inventory->entries.get(), last);
}

int LoadInventoryEntry(FILE* file, CItemObjList* list, CItemObj** last) {
  if (!file || !list || !last) return MissingParameters("LoadInventoryEntry");
  *last = nullptr;
  while (const char* text = FReadEntryText(file)) {
    std::unique_ptr<CItemObj> item(new (std::nothrow) CItemObj);
    if (!item) {
      PrintLine("ERROR (LoadInventoryEntry): Could not create object");
      return 0;
    }
    CLineScan line(text, CLineScan::kFormatted);
    if (!EntryTextFits(text) || !line.Short(&item->id)) continue;  // no entry
    line.Short(&item->defId);
    line.Decimal(&item->count);
    if (!item->defId) {
      PrintLine("ERROR: Must define type ID");
      return 0;
    }
    // Entries are found by their item's id: one kept under another id would stand for the
    // item of that id (a store buying it would price it as that one).
    const int slot = item->defId;
    // A slot holds one stack: a second entry of the id would take the place of the first.
    if (slot > list->GetSize() || list->GetAt(slot - 1)) {
      PrintLine("ERROR (LoadInventoryEntry): Could not load item %d", slot);
      *last = nullptr;  // the lines of its own have no entry to go to
      continue;
    }
    if (item->id != slot) {
      PrintLine("WARNING (LoadInventoryEntry): Entry %d holds item %d; kept as entry %d", item->id,
                slot, slot);
      item->id = item->defId;
    }
    *last = item.get();
    list->Set(slot, item.release());
  }
  return 1;
}

int SavePCInventory(FILE* file, const CItemObjList* list) {
  if (!file) return MissingParameters("SavePCInventory");
  const int size = list ? list->GetSize() : 0;
  bool written = std::fprintf(file, "INV: %d", size) >= 0;
  bool lineOpen = true;  // the INV: line
  for (int slot = 0; slot < size; ++slot) {
    if (const CItemObj* entry = list->GetAt(slot))
      written = SaveLLInventoryEntry(&lineOpen, file, entry) && written;
  }
  return (!lineOpen || std::fputc('\n', file) != EOF) && written;
}
