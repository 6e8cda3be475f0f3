/*
 * Checks what an effect entry holds against its type when it is destroyed, and finds an effect of
 * a wanted type in an entry or one level down.
 */
#include "data/rules/Effects.h"

#include "framework/Print.h"

CGEffect::~CGEffect() {
  if ((power && type != kEffectPOWER) || (members && type != kEffectMULTI))
    PrintLine("ERROR (CGEffect destructor): No delete for ref object with game ID %d", type);
}

int GetEffectByGID(CGEffect** outEntry, CGEffect* entry, uint16_t type, const CEffectList* list) {
  if (!outEntry) {
    PrintLine("ERROR (GetEffectByGID): Missing param(s)");
    return 0;
  }
  *outEntry = nullptr;
  if (!entry) return 1;
  if (entry->type == type) {
    *outEntry = entry;
    return 1;
  }
  if (entry->type != kEffectMULTI) return 1;
  if (!entry->members) {
    PrintLine("ERROR (GetEffectByGID): MULTI effect missing list");
    return 0;
  }
  const uint16_t* ids = entry->members->GetData();
  if (!ids) {
    PrintLine("ERROR (GetEffectByGID): MULTI effect missing list array");
    return 0;
  }
  // Without a list the loop never runs, so a MULTI entry then gives no match but still 1; ids that
  // yield no entry are passed over.
  for (int i = 0; list && i < entry->members->GetCount(); ++i) {
    CGEffect* member = list->Get(ids[i]);
    if (member && member->type == type) {
      *outEntry = member;
      break;
    }
  }
  return 1;
}
