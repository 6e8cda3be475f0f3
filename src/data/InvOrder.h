// The user inventory order: the item ids in the order the player wants the inventory listed,
// one position for each item definition, 0 for a free position.
#pragma once

#include <cstdio>
#include <memory>

#include "data/ObjectDefs.h"
#include "framework/TypedArrays.h"

using CInvOrderList = CWList;

// The values of an INVORDER: line, from the file's position to the line end, sized by the
// number of item definitions (at most 65535); null on failure, also without definitions.
std::unique_ptr<CInvOrderList> LoadInvOrder(FILE* file, const CItemDefList* definitions);
