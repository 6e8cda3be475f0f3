// objdefs.dat: the definitions of a scenario's creatures, NPCs, locations, vehicles and items,
// one "<letter>LIST: <size>" section per kind.
#pragma once

#include <memory>

#include "data/defs/ObjectDefs.h"

// Each reads its kind's section of DATA<scenarioId>\objdefs.dat into a new list (the kind
// letter C, N, L, V or I goes with the list type): 1 with the list given to outList; 0, and
// outList as it was, on failure.
int LoadCreateDefs(std::unique_ptr<CCreatureDefList>* outList, int scenarioId);
int LoadCreateDefs(std::unique_ptr<CNPCDefList>* outList, int scenarioId);
int LoadCreateDefs(std::unique_ptr<CLocationDefList>* outList, int scenarioId);
int LoadCreateDefs(std::unique_ptr<CVehicleDefList>* outList, int scenarioId);
int LoadCreateDefs(std::unique_ptr<CItemDefList>* outList, int scenarioId);
