/*
 * Frees a character's stacks; GetAt counts from 0, Set from 1.
 */
#include "data/Inventory.h"

void CGInventory::DeleteEntries() {
  if (!entries) return;
  for (int position = 1; position <= entries->GetSize(); ++position) {
    delete entries->GetAt(position - 1);
    entries->Set(position, nullptr);
  }
}
