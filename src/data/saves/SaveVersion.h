// Version files: each save folder is tagged with the save version of the scenario it was
// written for (version.dat, "MAIN: <version>"), and a save of another version is warned of when
// it is loaded.
#pragma once

#include "framework/HeapString.h"

// The magic line, an empty line and, with a version, "MAIN: <version>"; 0 when the file cannot
// be created.
int SaveVersionFile(const char* path, const char* version);
// save\Default<n>\version.dat.
int SaveSaveDirVersionFile(int scenario, const char* version);
// <folder>\version.dat.
int SaveFolderVersionFile(const char* folder, const char* version);
// The word after the last "MAIN:" of <folder>\version.dat into *version (when given); a file
// that is missing or names no version leaves it. Always 1.
int LoadSaveVersion(const char* folder, HeapStringPtr* version);
// The warning for a save whose version is not the current one: 2 when the player then cancels,
// else 1; 1 at once without both.
int CheckSaveVersion(const char* folder, const char* current);
