// Counts how often its main ran and how many commands it was offered; "COUNT" replies both.
#include <string>

#include "PlugInAPI.h"

namespace {
int g_runs = 0, g_offers = 0;
std::string g_reply;
}  // namespace

int APIPlugInMain(void) {
  ++g_runs;
  return 1;
}

const char* APIPlugInCommand(const char* command) {
  ++g_offers;
  if (std::string(command) != "COUNT") return nullptr;
  g_reply = "main ran " + std::to_string(g_runs) + ", offered " + std::to_string(g_offers);
  return g_reply.c_str();
}
