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
  const std::string copy = dir.File("DATA1/" + name);
  std::filesystem::copy_file(built, copy);
  // A library stays loaded after its test, and the loader knows a file again by its inode: a
  // second name for every copy, kept as long as the program runs, lets no later copy reuse the
  // inode and so get an earlier test's library, its counts and all.
  static const testsupport::TempDir kept;
  static int copies = 0;
  std::filesystem::create_hard_link(copy, kept.File(std::to_string(++copies)));
}

bool PlugInTest::IsOpen(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library) dlclose(library);
  return library != nullptr;
}

}  // namespace plugintest
