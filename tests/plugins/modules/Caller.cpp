// "CALL" runs each of the engine's exports and replies with what they returned.
#include <string>

#include "PlugInAPI.h"

namespace {
std::string g_reply;
}  // namespace

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  if (std::string(command) != "CALL") return nullptr;
  const int test = APIAppTest();
  const int message = APIMessage("caller", 1);
  const char* dir = APICommand("GetDataDir", 0, nullptr);
  g_reply = "test=" + std::to_string(test) + " message=" + std::to_string(message) +
            " command=" + (dir ? dir : "null");
  const char* args[] = {"from a script"};
  g_reply += " script=" + std::to_string(APIScriptCommand("Message", 1, args));
  return g_reply.c_str();
}
