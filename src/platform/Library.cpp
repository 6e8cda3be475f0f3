#include <dlfcn.h>

#include "platform/Platform.h"

namespace plat {

void* OpenLibrary(const char* path) {
  if (!path) return nullptr;
  // A name without a folder would be looked for along the system's library path.
  std::string native = NativePath(path);
  if (native.find('/') == std::string::npos) native = "./" + native;
  return ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(void* library, const char* name) {
  return library && name ? ::dlsym(library, name) : nullptr;
}

std::string LibraryError() {
  const char* e = ::dlerror();
  return e ? e : "";
}

}  // namespace plat
