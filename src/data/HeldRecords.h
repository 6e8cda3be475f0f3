// Records of the game world that placed objects and definitions own: a container's contents
// and a party character. Defined and freed with the world's rules.
#pragma once

#include <memory>

class CIContainer;
class CPCRecord;

void DeleteIContainer(CIContainer* container);
void DeletePCRecord(CPCRecord* record);

struct IContainerDeleter {
  void operator()(CIContainer* container) const { DeleteIContainer(container); }
};
using IContainerPtr = std::unique_ptr<CIContainer, IContainerDeleter>;
