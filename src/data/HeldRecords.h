// Records that placed objects and definitions own: a container's contents and a party
// character. Declared here so that owners need not see them whole; defined in IContainer.h and
// PCRecord.h.
#pragma once

#include <memory>

#include "framework/DeletePtr.h"

class CIContainer;
class CPCRecord;

void DeleteIContainer(CIContainer* container);
void DeletePCRecord(CPCRecord* record);

using IContainerPtr = DeletePtr<CIContainer, DeleteIContainer>;
