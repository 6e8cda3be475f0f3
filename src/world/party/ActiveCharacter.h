// Character records read from files of the pc.dat form.
#pragma once

#include <memory>

class CGame;
class CPCRecord;

// A new record (its figure, the figure's definition and an empty inventory) loaded from the file
// with the game's item definition count; null reads save\Default<n>\pc.dat. When the file cannot
// be loaded, *loaded is 0 and the record is the constructed one with move class LAND. Null only
// when no record can be made.
std::unique_ptr<CPCRecord> LoadNewPCRecord(CGame& game, const char* path, int* loaded);
