// The saved state of a trigger list, save\Default<n>\trigsave<k>.dat: which triggers have
// fired, which were removed, and the trigger ids of the map's cells. Zones are never saved.
#pragma once

#include <cstdint>

class CQMap;
class CTriggerList;

// 1, writing nothing, for list number 0; 0 without list or grid or when the file cannot be
// created.
int SaveTriggerList(int scenario, uint16_t listNumber, const CTriggerList* list, const CQMap* qmap);
// Applies the save to a list just loaded from the scenario and to its grid. The whole save is
// read and checked first: it applies only when all of it matches the list and the grid, and
// otherwise nothing changes (0). 1 for list number 0 and for a missing save.
int LoadSavedTriggerList(int scenario, uint16_t listNumber, CTriggerList* list, CQMap* qmap);
