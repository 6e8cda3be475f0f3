// objdefs.dat: the definitions of a scenario's creatures, NPCs, locations, vehicles and items,
// one "<letter>LIST: <size>" section per kind.
#pragma once

#include "data/ObjectDefs.h"

// Each reads its kind's section of DATA<scenarioId>\objdefs.dat into a new list (the kind
// letter C, N, L, V or I goes with the list type): 1 with the list stored through outList,
// which the caller frees with the list's delete function; 0 and no list on failure.
int LoadCreateDefs(CCreatureDefList** outList, int scenarioId);
int LoadCreateDefs(CNPCDefList** outList, int scenarioId);
int LoadCreateDefs(CLocationDefList** outList, int scenarioId);
int LoadCreateDefs(CVehicleDefList** outList, int scenarioId);
int LoadCreateDefs(CItemDefList** outList, int scenarioId);
