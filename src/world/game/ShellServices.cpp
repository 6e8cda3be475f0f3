/*
 * Keeps one borrowed pointer to the shell's service table, null until set.
 */
#include "world/game/ShellServices.h"

namespace {
const ShellServices* g_services = nullptr;
}  // namespace

void SetShellServices(const ShellServices* services) { g_services = services; }

const ShellServices* GetShellServices() { return g_services; }
