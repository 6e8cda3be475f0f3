// CPCRecord: one player character.
#pragma once

#include "data/HeldRecords.h"

class CPCRecord {
 public:
  CPCRecord() = default;
  CPCRecord(const CPCRecord&) = delete;
  CPCRecord& operator=(const CPCRecord&) = delete;
};
