// What the four kinds of placed object share: the element at a position of its list, and the
// showing of a listed object on its cell with the messages of the list appliers.
#pragma once

#include <cstdint>

#include "framework/VPList.h"

class CGame;
class CIContainer;
class CMapObject;
class CObjectDef;
struct CQNode;

// The element at a 1-based position; null for an empty slot, a position outside the list or
// no list at all, without the list's range message.
template <class T>
T* AtPosition(const CVPListOf<T>* list, int position) {
  return list ? list->GetAt(position - 1) : nullptr;
}

// The tile into the overlay of the object's cell and a node of the kind for the slot on top of
// the cell, each failure reported as "ERROR (<owner>): Could not add game object ...". 0 when
// the tile could not be set; else 1, with the new node, or null when it could not be put, into
// *node when given.
int ShowListedObject(CGame& game, const char* owner, const CMapObject& object, uint16_t slot,
                     uint16_t kind, uint16_t tile, CQNode** node = nullptr);

// Shows the object as the Push operations of creatures and locations do: the definition's tile
// of the display mode (none when CLEAR) and a node of the kind for the object's id. The node, or
// null when either step fails.
CQNode* PushVisibleObject(CGame& game, const CMapObject& object, uint16_t kind,
                          const CObjectDef& def);

// Binds the contents of a container that the listed object at the slot holds, each failure
// reported as "ERROR (<owner>, item <slot>): ..."; 1 when bound.
int BindHeldContents(CGame& game, const char* owner, int slot, CIContainer& container);
