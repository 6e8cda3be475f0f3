/*
 * Owns the one CGameUI and the command line it is configured from; CreateGameUI reads the kept
 * copy.
 */
#include "shell/app/Application.h"

#include <memory>
#include <new>
#include <string>

#include "framework/Random.h"
#include "framework/System.h"
#include "shell/app/GameUI.h"

namespace {
std::string g_commandLine;
std::unique_ptr<CGameUI> g_gameUI;
}  // namespace

int StartApplication(const char* commandLine) {
  g_commandLine = commandLine ? commandLine : "";
  SeedRandom();
  return CreateGameUI();
}

int CreateGameUI() {
  // On a repeated call the new object is constructed before the old one is destroyed.
  g_gameUI.reset(new (std::nothrow) CGameUI);
  if (!g_gameUI) {
    ShowMessageBox("ERROR: Could not instantiate CGameUI object");
    return 0;
  }
  // An empty command line is passed as null.
  g_gameUI->SetConfigPath(g_commandLine.empty() ? nullptr : g_commandLine.c_str());
  return g_gameUI->Start();
}

void EndApplication() { g_gameUI.reset(); }
