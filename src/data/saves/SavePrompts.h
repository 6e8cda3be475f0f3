// The prompts for the name of a named save: save\<name> is a folder, or one combined file
// save\<name>.cf.
#pragma once

#include <string>

#include "framework/HeapString.h"

// "Please enter save name: " with the slot's text (when there is a slot) offered for editing;
// the answer replaces the slot's text and *path becomes save\<answer>. 0 when cancelled, for a
// name that would reach outside save or onto the engine's own entries in it, and, with
// mustExist, for a save that is not there.
int PromptSaveName(std::string* path, bool mustExist, HeapStringPtr* slot);
// A name of a save of its own directly under save: not empty, not reaching outside save, not
// one of the engine's own entries there.
bool IsValidSaveName(const char* name);
// "Save name too long (at most <most> characters), cancelled"; 0.
int SaveNameTooLong(size_t most);
// Asks for a save to load. 1: *path is a save folder, for a combined file the folder it was
// unpacked into beside the current save; *chosen (when given) the save under its own name, the
// folder or the combined file. A name held by a folder save and by <name>.cf loads the one
// written last, the folder when both carry the same time, and a line says so. 0: cancelled or failed, also for a save that holds no file of a
// save but grids ("ERROR (PromptSetupLoad): Save <name> holds no save file") and for one of
// another scenario (CheckSaveScenario). The current save is never touched.
int PromptSetupLoad(std::string* path, HeapStringPtr* slot, int scenario,
                    std::string* chosen = nullptr);
