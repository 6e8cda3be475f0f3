// Character files: pc.dat of a game without a party, the party's files of the same form and the
// scenario's character template. Three sections: !GENERAL (the tiles and the position), then
// !CHARACTER (the record, its figure's values, its sub-lists, the vehicle aboard and the
// spells), then !INVENTORY. A file without a section keyword begins in the general section.
#pragma once

#include <cstdint>

class CPCRecord;

// A new file at the path; 0 when it cannot be made or written.
int SavePC(const CPCRecord& record, const char* path);
// save\Default<n>\pc.dat.
int SavePCToSaveDir(const CPCRecord& record, int scenario);

// Into an initialised record (its figure, the figure's definition and the inventory exist);
// what the file leaves out stays as it was. An item list gets at least minInventory slots
// (callers give the number of item definitions). 1 once the end of the file is reached; 0 when
// the file does not open or a line fails the load, the record keeping what was read before.
int LoadPC(CPCRecord& record, const char* path, uint16_t minInventory);
// save\Default<n>\pc.dat, which the engine writes whole: one that ends before its inventory's
// INV: line is refused with an error line (0).
int LoadPCFromSaveDir(CPCRecord& record, int scenario, uint16_t minInventory);
// The FLAGS: count of the scenario's character template DATA<n>\pc.dat: how many game flags
// the scenario uses now. 0 without a template or its line, or for a count no list can have.
int ReadTemplateFlagCount(int scenario);
