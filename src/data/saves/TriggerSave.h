// The saved state of a trigger list, save\Default<n>\trigsave<k>.dat: which triggers have
// fired, which were removed, and the trigger ids of the map's cells. Zones are never saved.
#pragma once

#include <cstdint>
#include <string>

class CQMap;
class CTriggerList;

// 1, writing nothing, for list number 0 and without a list (a map whose list did not load);
// 0 without grid or when the file cannot be created.
int SaveTriggerList(int scenario, uint16_t listNumber, const CTriggerList* list, const CQMap* qmap);
// Applies the save to a list just loaded from the scenario and to its grid. 0 when the save
// does not fit the list (another count, a T: line of another trigger, a cell off the grid) or
// is cut short (it, or one of its lines, ends before what a save always writes), keeping the
// flags given before that point; cutShort, when given, tells which. The grid's trigger cells
// change only when the whole save fits. 1 for list number 0 and for a missing save.
int LoadSavedTriggerList(int scenario, uint16_t listNumber, CTriggerList* list, CQMap* qmap,
                         bool* cutShort = nullptr);
// The TRIGGERS: count of the trigger save at path; false when it has none to read.
bool ReadTriggerSaveCount(const std::string& path, int* count);
