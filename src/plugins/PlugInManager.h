// The plug-in manager: the command functions of the loaded plug-ins in slots, offered every
// command in slot order; and the game the exported interface acts on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "plugins/PlugInAPI.h"

class CGame;

// The native path of a library that scenario n names: inside DATA<n>, always with a folder part,
// so that the system's library search never takes part; empty for a name that would leave the
// folder (a drive, a leading separator, "..").
std::string PlugInPath(uint16_t scenario, const char* name);

// Opens the library of scenario n's folder and runs its APIPlugInMain; the library, or null
// (printed why). A library once opened is never closed.
void* PlugInLoad(const char* file, uint16_t scenario);

class CPlugInManager {
 public:
  // n empty slots.
  int Init(int n);
  // Loads the library into the first empty slot; 1 when it is there.
  int Load(const char* file, uint16_t scenario);
  // The first reply other than null, in slot order; null when no plug-in answers.
  const char* SendCommand(const char* text) const;

  uint32_t GetCapacity() const { return count_; }
  APIPlugInCommandFn GetSlot(uint32_t i) const { return i < count_ ? slots_[i] : nullptr; }

 private:
  uint32_t count_ = 0;
  std::unique_ptr<APIPlugInCommandFn[]> slots_;
};

// The game the exported functions act on; null withdraws it.
void SetAPIContext(CGame* game);
CGame* GetAPIContext();
