/*
 * Loads plug-in libraries from a scenario's folder and passes commands to them. Load finds an
 * empty slot, PlugInLoad opens the library and runs its main, and the library's command function
 * then fills the slot, where SendCommand finds it. Init has to come first, since a manager starts
 * without slots. The game that the exported functions act on is kept apart from the managers, as
 * one pointer for the whole process.
 */
#include "plugins/PlugInManager.h"

#include <new>
#include <string>

#include "framework/Debug.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "platform/Platform.h"

namespace {
CGame* g_context = nullptr;

// Both names go to OpenLibrary with the path and are looked up again by FindSymbol, so they must
// match the functions declared in PlugInAPI.h.
constexpr const char* kMainEntry = "APIPlugInMain";
constexpr const char* kCommandEntry = "APIPlugInCommand";
}  // namespace

std::string PlugInPath(uint16_t scenario, const char* name) {
  if (!StaysInsideFolder(name)) return "";
  return plat::NativePath(JoinPath(GetScenarioDir(scenario), name));
}

// Failure at any step gives null, but the library stays open if it was opened, even when its main
// is missing or returns 0.
void* PlugInLoad(const char* file, uint16_t scenario) {
  const std::string path = PlugInPath(scenario, file);
  void* library =
      path.empty() ? nullptr : plat::OpenLibrary(path.c_str(), {kMainEntry, kCommandEntry});
  if (!library) {
    PrintLine("ERROR (PlugInLoad): Failed to load plugin %s", file ? file : "");
    if (path.empty()) return nullptr;
    // What the checks found the author can mend; what the system's loader says is for debugging.
    if (const std::string verdict = plat::LibraryTrialVerdict(); !verdict.empty())
      PrintLine("ERROR (PlugInLoad): %s: %s", file, verdict.c_str());
    else
      DBGMessage("%s", plat::LibraryError().c_str());
    return nullptr;
  }
  auto main = reinterpret_cast<APIPlugInMainFn>(plat::FindSymbol(library, kMainEntry));
  if (!main) {
    PrintLine("ERROR (PlugInLoad): APIPlugInMain undefined");
    DBGMessage("%s", plat::LibraryError().c_str());
    return nullptr;
  }
  // Plug-in code runs here, before its command function has a slot, so SendCommand cannot reach it
  // yet.
  if (!main()) {
    PrintLine("ERROR (PlugInLoad): plugin main routine failed");
    return nullptr;
  }
  return library;
}

// Drops any slots from before. A negative n or a failed allocation leaves a capacity of 0 and
// returns 0; n = 0 succeeds, and then every Load reports an overrun.
int CPlugInManager::Init(int n) {
  // The trailing () sets the slots to null, which is how Load and SendCommand recognize an empty
  // one.
  slots_.reset(n < 0 ? nullptr : new (std::nothrow) APIPlugInCommandFn[size_t(n)]());
  count_ = slots_ ? uint32_t(n) : 0;
  if (!slots_) {
    PrintLine("ERROR (CPlugInManager/Init): Failed to allocate command function array");
    return 0;
  }
  return 1;
}

int CPlugInManager::Load(const char* file, uint16_t scenario) {
  // A slot is sought before the library is opened, so that a full manager does not run the main of
  // a plug-in it cannot keep.
  uint32_t slot = 0;
  while (slot < count_ && slots_[slot]) ++slot;
  if (slot == count_) {
    PrintLine("ERROR (CPlugInManager/Load): Command list overrun");
    return 0;
  }
  void* library = PlugInLoad(file, scenario);
  if (!library) return 0;
  auto command = reinterpret_cast<APIPlugInCommandFn>(plat::FindSymbol(library, kCommandEntry));
  if (!command) {
    PrintLine("ERROR (CPlugInManager/Load): APIPlugInCommand undefined");
    DBGMessage("%s", plat::LibraryError().c_str());
    return 0;
  }
  // Written only after all checks passed, so a failed load leaves the slot empty for the next one.
  slots_[slot] = command;
  return 1;
}

// Asking stops at the first reply, so plug-ins in later slots do not see a command that an earlier
// one answered.
const char* CPlugInManager::SendCommand(const char* text) const {
  for (uint32_t i = 0; i < count_; ++i)
    if (const char* reply = slots_[i] ? slots_[i](text) : nullptr) return reply;
  return nullptr;
}

// Keeps the bare pointer without owning the game, so it must be withdrawn before the game is
// destroyed.
void SetAPIContext(CGame* game) { g_context = game; }

CGame* GetAPIContext() { return g_context; }
