#include "PlugInFixture.h"

#include <dlfcn.h>

#include <filesystem>

#include "plugins/GamePlugIns.h"
#include "plugins/PlugInManager.h"
#include "world/game/PlugInService.h"

namespace plugintest {

ShellPlugIns::ShellPlugIns() { SetPlugInService(&GamePlugIns()); }

ShellPlugIns::~ShellPlugIns() {
  SetPlugInService(nullptr);
  SetAPIContext(nullptr);
}

PlugInTest::PlugInTest() {
  std::filesystem::create_directory(dir.File("DATA1"));
  game.scenarioID = 1;
}

void PlugInTest::Install(const char* built, const std::string& name) const {
  std::filesystem::copy_file(built, dir.File("DATA1/" + name));
}

bool PlugInTest::IsOpen(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

}  // namespace plugintest
