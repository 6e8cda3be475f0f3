// Records of the game world that placed objects and definitions own: a container's contents
// and a party character. Defined and freed with the world's rules.
#pragma once

#include <memory>

#include "framework/DeletePtr.h"

class CIContainer;
class CPCRecord;

void DeleteIContainer(CIContainer* container);
void DeletePCRecord(CPCRecord* record);

using IContainerPtr = DeletePtr<CIContainer, DeleteIContainer>;
