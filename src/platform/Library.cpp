#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Platform.h"

namespace plat {

namespace {

std::string g_refused;  // the error text of a file not handed to the loader

struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool ReadAt(FILE* file, long offset, void* out, size_t size) {
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

// The system's loader maps a library's segments straight from the file and faults on a part
// the file lacks; a FIFO or a device would stop it reading. So only a regular file whose ELF
// header, program headers and segments all lie inside it is handed on.
bool IsWholeLibraryFile(const std::string& native) {
  struct stat st;
  if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto length = static_cast<unsigned long long>(st.st_size);
  std::unique_ptr<FILE, CloseFile> file(std::fopen(native.c_str(), "rb"));
  ElfW(Ehdr) header;
  if (!file || length < sizeof header || !ReadAt(file.get(), 0, &header, sizeof header))
    return false;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_phentsize != sizeof(ElfW(Phdr)))
    return false;
  const unsigned long long tableEnd =
      header.e_phoff + static_cast<unsigned long long>(header.e_phnum) * sizeof(ElfW(Phdr));
  if (header.e_phnum == 0 || header.e_phoff > length || tableEnd > length) return false;
  for (unsigned index = 0; index < header.e_phnum; ++index) {
    ElfW(Phdr) segment;
    if (!ReadAt(file.get(), long(header.e_phoff + index * sizeof segment), &segment, sizeof segment))
      return false;
    if (segment.p_offset > length || segment.p_filesz > length - segment.p_offset) return false;
  }
  return true;
}

// The loader also trusts the library's dynamic section, and damage there faults inside it, in
// whatever process runs it. So a library not yet in this one is first opened by a child, which
// does nothing else and dies in its place; a loader that only says no is left to say so here.
constexpr int kChildRefused = 3;

bool LoadsInChild(const std::string& native) {
  if (void* open = ::dlopen(native.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    ::dlclose(open);
    return true;
  }
  ::dlerror();  // "not open yet" is no error to report
  const pid_t child = ::fork();
  if (child < 0) return true;  // no child to ask: opened here, as without one
  if (child == 0) {
    // A fault ends the child by its signal, without a core, not in a handler of this process.
    for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::signal(fault, SIG_DFL);
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::_exit(::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL) ? 0 : kChildRefused);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kChildRefused);
}

}  // namespace

void* OpenLibrary(const char* path) {
  if (!path) return nullptr;
  // By its full path: a name without a folder would be looked for along the system's library
  // path, and the loader knows an open library by the name it was given, so a relative one
  // would find a library of that name opened in another working folder.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  if (error) return nullptr;
  g_refused.clear();
  if (!IsWholeLibraryFile(full.string())) {
    g_refused = full.string() + ": not a whole library file";
    return nullptr;
  }
  if (!LoadsInChild(full.string())) {
    g_refused = full.string() + ": the system's loader fails on it";
    return nullptr;
  }
  return ::dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(void* library, const char* name) {
  return library && name ? ::dlsym(library, name) : nullptr;
}

std::string LibraryError() {
  const char* e = ::dlerror();
  return e ? e : g_refused;
}

}  // namespace plat
