#include <dlfcn.h>

#include "platform/Platform.h"

namespace plat {

void* OpenLibrary(const char* path) {
  return path ? ::dlopen(NativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
}

void* FindSymbol(void* library, const char* name) {
  return library && name ? ::dlsym(library, name) : nullptr;
}

std::string LibraryError() {
  const char* e = ::dlerror();
  return e ? e : "";
}

}  // namespace plat
