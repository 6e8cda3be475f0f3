// The host program: loads the engine library and runs it.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

std::string LibraryPath() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "liborvel.so";
  std::string path(self, size_t(n));
  return path.substr(0, path.rfind('/') + 1) + "liborvel.so";
}

}  // namespace

int main(int argc, char** argv) {
  std::string library = LibraryPath();
  // Global, so that the plug-ins the engine loads bind to its exports.
  void* engine = dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
  if (!engine) {
    std::fprintf(stderr, "orvel: cannot load %s: %s\n", library.c_str(), dlerror());
    return 1;
  }
  using ExeMainFn = int (*)(void*, void*, const char*);
  auto exeMain = reinterpret_cast<ExeMainFn>(dlsym(engine, "ExeMain"));
  if (!exeMain) {
    std::fprintf(stderr, "orvel: %s has no ExeMain\n", library.c_str());
    return 1;
  }
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine.push_back(' ');
    commandLine.append(argv[i]);
  }
  // The engine answers non-zero when it started; the shell wants 0 for that.
  int started = exeMain(engine, nullptr, commandLine.c_str());
  return started ? 0 : 1;
}
