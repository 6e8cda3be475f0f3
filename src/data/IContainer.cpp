#include "data/IContainer.h"

#include <new>

#include "data/MapObjects.h"

CIContainer::~CIContainer() { FreeContents(); }

void CIContainer::FreeContents() {
  if (!contents) return;
  for (CVPLinkedListNode* node = contents->GetHead(); node; node = node->next)
    delete static_cast<CItemObj*>(node->data);
  contents.reset();
}

int CIContainer::Init() {
  FreeContents();
  contents.reset(new (std::nothrow) CItemObjLinkedList);
  return contents != nullptr;
}

void DeleteIContainer(CIContainer* container) { delete container; }
