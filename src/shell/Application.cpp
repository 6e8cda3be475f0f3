/*
 * Holds the one CGameUI in a raw pointer; when its Start fails, the object stays allocated until
 * EndApplication deletes it, which does nothing on null.
 */
#include "shell/Application.h"

#include <new>

#include "framework/Random.h"
#include "framework/System.h"
#include "shell/GameUI.h"

namespace {
CGameUI* g_application = nullptr;
}  // namespace

int StartApplication(const char* commandLine) {
  SeedRandom();
  g_application = new (std::nothrow) CGameUI;
  if (!g_application) {
    ShowMessageBox("ERROR: Could not instantiate CGameUI object");
    return 0;
  }
  return g_application->Start(commandLine);
}

void EndApplication() {
  delete g_application;
  g_application = nullptr;
}
