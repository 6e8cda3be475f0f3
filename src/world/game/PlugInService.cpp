/*
 * Keeps the caller's pointer, not a copy, so the service must outlive its use.
 */
#include "world/game/PlugInService.h"

namespace {
const PlugInService* g_service = nullptr;
}  // namespace

void SetPlugInService(const PlugInService* service) { g_service = service; }

const PlugInService* GetPlugInService() { return g_service; }
