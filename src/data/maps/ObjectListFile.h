// The object lists of a map data file: one section per kind, headed "<kind>LIST: <capacity>"
// and ended by END, of entry lines that place an object and keyword lines that fill it.
#pragma once

#include <cstdint>
#include <memory>

#include "data/maps/MapObjects.h"

// The kind letter of each list's section.
constexpr char ObjectListLetter(const CCreatureObjList*) { return 'C'; }
constexpr char ObjectListLetter(const CLocationObjList*) { return 'L'; }
constexpr char ObjectListLetter(const CItemObjList*) { return 'I'; }
constexpr char ObjectListLetter(const CVehicleObjList*) { return 'V'; }

// List is one of the four object lists. Reads its section into a new list, handed out only on
// success: 0 when the file does not open, has no such section, or a line of it fails the load.
// A capacity above the most a list can hold is cut to it, with a warning.
// With itemDefs (item lists only; the other kinds pass it over), an item whose definition is
// no container (CONTAINER, ICONTAINER) keeps no INV: block, with a warning naming the file
// and the line.
template <class List>
int LoadObjectList(std::unique_ptr<List>* out, const char* path,
                   const CItemDefList* itemDefs = nullptr);
// DATA<n>\map<m>.dat.
template <class List>
int LoadObjectListFromDataDir(std::unique_ptr<List>* out, int scenario, uint16_t mapID,
                              const CItemDefList* itemDefs = nullptr);
// DATA<n>\<name>.dat; 0 for a name that would leave the folder.
template <class List>
int LoadObjectListFromNamedFile(std::unique_ptr<List>* out, int scenario, const char* name,
                                const CItemDefList* itemDefs = nullptr);
// save\Default<n>\map<m>.dat, which the engine writes whole: every list but the locations, each
// ended by END. A file without one of them, cut short inside it, or with a line that fails the
// load, is refused with an error line (-1); 0 when there is no such file.
template <class List>
int LoadObjectListFromSaveDir(std::unique_ptr<List>* out, int scenario, uint16_t mapID);
// save\Buffer<g>\map<m>.dat, written whole by the engine too: refused as the save folder's.
template <class List>
int LoadObjectListFromBufferDir(std::unique_ptr<List>* out, int buffer, uint16_t mapID);
