// The demo's plug-in, the bell tower of Brindlemoor: "BELL" rings the bell; "BELL COUNT" tolls it
// through a script command and names the scenario folder.
#include <string>

#include "PlugInAPI.h"

namespace {
std::string g_reply;
}  // namespace

int APIPlugInMain(void) {
  APIMessage("The bell tower plug-in is listening.", 1);
  return 1;
}

const char* APIPlugInCommand(const char* command) {
  const std::string text = command ? command : "";
  if (text == "BELL") return "The bell of Brindlemoor rings.";
  if (text != "BELL COUNT") return nullptr;
  // The engine reuses the buffer of its reply: copied before the next call.
  const char* dir = APICommand("GetDataDir", 0, nullptr);
  const std::string folder = dir ? dir : "";
  const char* dong[] = {"Dong."};
  APIScriptCommand("Message", 1, dong);
  g_reply = "The bell tolls for " + folder;
  return g_reply.c_str();
}
