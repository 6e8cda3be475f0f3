// The saved state of a trigger list, save\Default<n>\trigsave<k>.dat: which triggers have
// fired, which were removed, and the trigger ids of the map's cells. Zones are never saved.
#pragma once

#include <cstdint>

class CQMap;
class CTriggerList;

// 1, writing nothing, for list number 0; 0 without list or grid or when the file cannot be
// created.
int SaveTriggerList(int scenario, uint16_t listNumber, const CTriggerList* list, const CQMap* qmap);
// Applies the save to a list just loaded from the scenario and to its grid. A T: or REMOVE line
// that does not match the list ends the load (0), keeping the flags applied before it. The
// grid's trigger cells change only when every P: line of the save is good. 1 for list number 0
// and for a missing save.
int LoadSavedTriggerList(int scenario, uint16_t listNumber, CTriggerList* list, CQMap* qmap);
