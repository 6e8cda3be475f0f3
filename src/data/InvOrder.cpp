#include "data/InvOrder.h"

#include <algorithm>
#include <cstdint>

#include "framework/Print.h"

std::unique_ptr<CInvOrderList> LoadInvOrder(FILE* file, const CItemDefList* definitions) {
  // Without a size of its own the reader would take one from the line.
  const int size = definitions ? std::min<int>(definitions->GetSize(), UINT16_MAX) : 0;
  std::unique_ptr<CInvOrderList> list = size > 0 ? LoadCreateWListSWOpenFile(file, size) : nullptr;
  if (!list) PrintLine("ERROR (LoadInvOrder): Failed to load or create list");
  return list;
}
