#include "world/saves/VisitedMaps.h"

#include <cctype>
#include <cstdint>
#include <cstring>

#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/ScenarioPaths.h"

namespace {

// The map id of prefix<id>suffix, the id in decimal digits as the engine writes it; 0 for
// any other name.
uint16_t MapIDOfName(const char* name, const char* prefix, const char* suffix) {
  const size_t length = std::strlen(name), before = std::strlen(prefix);
  const size_t after = std::strlen(suffix);
  if (length <= before + after || std::strncmp(name, prefix, before) != 0 ||
      std::strcmp(name + length - after, suffix) != 0)
    return 0;
  unsigned long id = 0;
  for (size_t at = before; at < length - after; ++at) {
    if (!std::isdigit(uint8_t(name[at])) || (id = id * 10 + unsigned(name[at] - '0')) > UINT16_MAX)
      return 0;
  }
  return uint16_t(id);
}

}  // namespace

std::string FindLostMapFile(int scenario) {
  CDirIterator dir;
  if (!dir.Open(MakeSaveDirPath(scenario).c_str())) return {};
  while (const char* name = dir.NextFile()) {
    uint16_t mapID = MapIDOfName(name, "qmstack", ".dat");
    if (!mapID) mapID = MapIDOfName(name, "", ".map");
    if (!mapID) continue;
    const std::string path = MakeSaveDirMapPath(scenario, mapID);
    if (!AFileExists(path.c_str())) return path;
  }
  return {};
}
