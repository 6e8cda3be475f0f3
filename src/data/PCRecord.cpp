#include "data/PCRecord.h"

#include "data/MapObjects.h"

CPCRecord::~CPCRecord() {
  if (!creature) return;
  // A private definition goes with the creature object itself.
  if (!(creature->stateFlags & kStatePrivateDef)) delete creature->def;
  delete creature;
}

void DeletePCRecord(CPCRecord* record) { delete record; }
