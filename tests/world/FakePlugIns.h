// The plug-in service as the world's tests stand in for the shell's: it records what the game asks
// of it and loads nothing. It is registered for the whole test program, since the demo's
// scenario1.dat names a plug-in and only the shell has the real service.
#pragma once

#include <string>
#include <vector>

#include "world/game/PlugInService.h"

class CGame;

// The plug-in manager as the game sees it: opaque, made and freed through the service.
class CPlugInManager {
 public:
  CGame* game = nullptr;
  std::vector<std::string> loaded;
};

namespace worldtest {

struct FakePlugIns {
  // What the service records into; one of the program's own when no test names another.
  static FakePlugIns* current;
  static FakePlugIns* Default();
  int created = 0;
  int released = 0;
  CGame* context = nullptr;
  std::vector<std::string> commands;
  const char* reply = nullptr;
};

extern const PlugInService kFakePlugIns;

}  // namespace worldtest
