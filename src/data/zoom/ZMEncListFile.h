// The zoom-map encounter list of a map in the current save, save\Default<n>\egsave<m>.dat:
// after the magic line, each saved group as "EI: <leader id> <original total>", "SL: <slots>"
// and an "E: <creature id> <count>" line for each spec.
#pragma once

#include <cstdint>
#include <memory>

#include "data/zoom/ZMEncList.h"

// Writes nothing and gives 1 for no list; entries without info or spec list are left out.
int SaveZMEncList(int scenarioID, uint16_t mapID, const CZMEncList* list);
// Null for a missing file and after any fault of the file, which is printed.
std::unique_ptr<CZMEncList> LoadZMEncList(int scenarioID, uint16_t mapID);
