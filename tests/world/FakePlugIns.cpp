/*
 * Records plug-in traffic in whichever FakePlugIns object current points to. The service table is
 * registered during static initialization, with the default recorder in place, so a game can use
 * it from the first test on. Create and Release keep the counts and the context, while Send logs
 * each command and returns the recorder's reply.
 */
#include "FakePlugIns.h"

#include <gtest/gtest.h>

namespace worldtest {

namespace {

CPlugInManager* Create(CGame& game, int capacity) {
  EXPECT_EQ(capacity, 256);
  ++FakePlugIns::current->created;
  FakePlugIns::current->context = &game;
  auto* manager = new CPlugInManager;
  manager->game = &game;
  return manager;
}

int Load(CPlugInManager& manager, const char* library) {
  // A name already loaded answers 2 and is not added again; a new one answers 1.
  for (const std::string& name : manager.loaded)
    if (name == library) return 2;
  manager.loaded.push_back(library);
  return 1;
}

const char* Send(CPlugInManager&, const char* command) {
  FakePlugIns::current->commands.push_back(command);
  return FakePlugIns::current->reply;
}

void Release(CPlugInManager* manager, CGame& game) {
  ++FakePlugIns::current->released;
  // The context is cleared only while it is still this game's, so a game created later keeps its
  // own.
  if (FakePlugIns::current->context == &game) FakePlugIns::current->context = nullptr;
  delete manager;
}

// Before any test runs.
const bool kRegistered = [] {
  // The null that current is defined with below is set before dynamic initialization, so it cannot
  // overwrite this pointer.
  FakePlugIns::current = FakePlugIns::Default();
  SetPlugInService(&kFakePlugIns);
  return true;
}();

}  // namespace

FakePlugIns* FakePlugIns::current = nullptr;

// A local static is built on first use, which makes it ready even when called during static
// initialization.
FakePlugIns* FakePlugIns::Default() {
  static FakePlugIns recorder;
  return &recorder;
}

const PlugInService kFakePlugIns = {Create, Load, Send, Release};

}  // namespace worldtest
