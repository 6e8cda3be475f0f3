/*
 * Copies creature and NPC definitions and takes them out of their lists. A copy assigns the plain
 * values, clears the sub-records and duplicates the texts last, so a result of 0 from a failed
 * text leaves the target already changed. Removal empties the list position before it frees the
 * definition.
 */
#include "data/defs/ObjectDefs.h"

namespace {

// The head's values with copies of its texts; 0 when a copy cannot be made.
int CopyHead(const CObjectDef& source, CObjectDef& target) {
  target.id = source.id;
  target.kind = source.kind;
  target.tile = source.tile;
  target.vtile = source.vtile;
  // Both texts are tried before the result is formed, so a failed name does not keep the look text
  // from being copied.
  const int named = target.name.Replace(source.name.Get());
  const int looked = target.lookText.Replace(source.lookText.Get());
  return named && looked;
}

template <class T>
int RemoveDef(CVPListOf<T>* list, int id) {
  if (!list) return 0;
  T* def = list->Get(id);
  if (!def) return 0;
  list->Set(id, nullptr);
  delete def;
  return 1;
}

}  // namespace

CCreatureDef::~CCreatureDef() {
  power.reset();
  if (defFlags & kDefOwnsPCRecord) DeletePCRecord(pcRecord);
}

int CopyCreatureDef(const CCreatureDef* source, CCreatureDef* target) {
  if (!source || !target || source == target) return 0;
  // This has to precede the assignment, which overwrites the target's defFlags.
  if (target->defFlags & kDefOwnsPCRecord) DeletePCRecord(target->pcRecord);
  static_cast<CreatureDefValues&>(*target) = *source;
  target->power.reset();
  // The party character stays with the one definition that stands for it.
  target->pcRecord = nullptr;
  // The assignment brought the source's ownership bit along; if it stayed, flags 5 would not
  // become 1.
  target->defFlags &= uint8_t(~kDefOwnsPCRecord);
  return CopyHead(*source, *target);
}

int CopyNPCDef(const CNPCDef* source, CNPCDef* target) {
  if (!source || !target || source == target) return 0;
  static_cast<NPCDefValues&>(*target) = *source;
  target->talkText.Replace(nullptr);
  target->offer.reset();
  target->gift.reset();
  return CopyHead(*source, *target);
}

int RemoveCreatureDef(CCreatureDefList* list, int id) { return RemoveDef(list, id); }
int RemoveNPCDef(CNPCDefList* list, int id) { return RemoveDef(list, id); }
