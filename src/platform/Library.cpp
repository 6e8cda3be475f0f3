#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/Platform.h"

namespace plat {

void* OpenLibrary(const char* path) {
  if (!path) return nullptr;
  // By its full path: a name without a folder would be looked for along the system's library
  // path, and the loader knows an open library by the name it was given, so a relative one
  // would find a library of that name opened in another working folder.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  if (error) return nullptr;
  return ::dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(void* library, const char* name) {
  return library && name ? ::dlsym(library, name) : nullptr;
}

std::string LibraryError() {
  const char* e = ::dlerror();
  return e ? e : "";
}

}  // namespace plat
