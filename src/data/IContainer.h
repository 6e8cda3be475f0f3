// CIContainer: the contents of a chest, a bag or a cargo hold.
#pragma once

#include "data/HeldRecords.h"

class CIContainer {
 public:
  CIContainer() = default;
  CIContainer(const CIContainer&) = delete;
  CIContainer& operator=(const CIContainer&) = delete;
};
