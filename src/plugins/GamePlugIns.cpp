#include "plugins/GamePlugIns.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "plugins/PlugInManager.h"
#include "world/Game.h"
#include "world/game/PlugInService.h"

namespace {

// A game's manager, with the libraries it tried: a library stays loaded, and loading it again
// would run its main a second time.
class GameManager : public CPlugInManager {
 public:
  explicit GameManager(CGame& owner) : game(owner) {}

  CGame& game;
  std::vector<std::string> tried;
};

CPlugInManager* Create(CGame& game, int capacity) {
  auto* manager = new (std::nothrow) GameManager(game);
  if (!manager) return nullptr;
  manager->Init(capacity);
  SetAPIContext(&game);
  return manager;
}

int Load(CPlugInManager& manager, const char* library) {
  auto& own = static_cast<GameManager&>(manager);
  const uint16_t scenario = own.game.GetDataID();
  const std::string path = PlugInPath(scenario, library);
  if (!path.empty()) {
    // Two spellings of one file are one library.
    auto same = [&path](const std::string& tried) {
      return tried == path || plat::IsSameFile(tried, path);
    };
    if (std::any_of(own.tried.begin(), own.tried.end(), same)) return 2;
    own.tried.push_back(path);
  }
  return own.Load(library, scenario);
}

const char* SendCommand(CPlugInManager& manager, const char* command) {
  return manager.SendCommand(command);
}

void Release(CPlugInManager* manager, CGame& game) {
  if (GetAPIContext() == &game) SetAPIContext(nullptr);
  delete static_cast<GameManager*>(manager);
}

constexpr PlugInService kService = {Create, Load, SendCommand, Release};

}  // namespace

const PlugInService& GamePlugIns() { return kService; }
