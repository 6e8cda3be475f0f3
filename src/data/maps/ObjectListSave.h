// Writing the object lists of a map data file: SaveMapGameDat (or CreateOLSaveFile) makes the
// file, and each list's section is appended to it.
#pragma once

#include <cstdint>

#include "data/maps/MapObjects.h"

// The magic line alone, the file made anew; 0 when it does not open.
int CreateOLSaveFile(const char* path);
// save\Buffer<g>\map<m>.dat.
int CreateBufferDirOLSaveFile(int buffer, uint16_t mapID);

// List is one of the four object lists. Appends its section; a null list writes nothing and
// gives 1. Locations are always read from the scenario's file: their section is only the
// header and END.
template <class List>
int SaveObjectList(const char* path, const List* list);
// save\Default<n>\map<m>.dat.
template <class List>
int SaveObjectListToSaveDir(const List* list, int scenario, uint16_t mapID);
// save\Buffer<g>\map<m>.dat.
template <class List>
int SaveObjectListToBufferDir(const List* list, int buffer, uint16_t mapID);
