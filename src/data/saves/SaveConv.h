// Save conversion: a save of an older save version made into one of the current version, as
// DATA<n>\saveconv.dat describes, and put in the place of the current save.
#pragma once

#include "data/saves/SaveConvList.h"
#include "data/saves/TrigSaveConv.h"

// The converted save of the source folder made afresh in the destination (a folder there is
// removed first): the trigger saves the list's TYPE TRIG blocks name, converted; the version
// file with the version; every other file of the source as it is. 1 on success; 0 on failure,
// also for a TYPE of another kind than TRIG and for a trigger save whose count is not the room
// of its list in the scenario (a VERLSIZE that matched none of the saved counts).
int ConvertSave(const CSaveConvList* list, const SaveConvFolders& folders, const char* version);
// Converts the save folder to the current version after the player agreed; the converted save
// becomes the current save save\Default<n>, the folder itself stays as it was. The save is shown
// under its own name when one is given (a combined file unpacked into the folder). 1 converted;
// 2 not converted (no folder, or the player declined); 3 nothing to convert (no current
// version, the save has it, or saveconv.dat has no commands for the save's version); 0 failure,
// the current save then as it was.
int CheckConvertSave(const char* folder, const char* current, int scenario,
                     const char* shown = nullptr);
