#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>

#include "platform/Platform.h"

namespace plat {

namespace {

std::string g_refused;       // the error text of a file not handed to the loader
std::string g_trialVerdict;  // why the child refused it

struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool ReadAt(FILE* file, long offset, void* out, size_t size) {
  return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(out, 1, size, file) == size;
}

// The system's loader maps a library's segments straight from the file and faults on a part
// the file lacks; a FIFO or a device would stop it reading. So only a regular file whose ELF
// header, program headers and segments all lie inside it is handed on. Why one is not; null
// for a whole one.
const char* WholeLibraryRefusal(const std::string& native) {
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return "no such file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const auto length = static_cast<unsigned long long>(st.st_size);
  std::unique_ptr<FILE, CloseFile> file(std::fopen(native.c_str(), "rb"));
  ElfW(Ehdr) header;
  if (!file) return "not readable";
  const char* noLibrary = "not a library file";
  if (length < sizeof header || !ReadAt(file.get(), 0, &header, sizeof header)) return noLibrary;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_phentsize != sizeof(ElfW(Phdr)))
    return noLibrary;
  const char* cut = "cut short: a part it names lies past the end of the file";
  const unsigned long long tableEnd =
      header.e_phoff + static_cast<unsigned long long>(header.e_phnum) * sizeof(ElfW(Phdr));
  if (header.e_phnum == 0) return noLibrary;
  if (header.e_phoff > length || tableEnd > length) return cut;
  for (unsigned index = 0; index < header.e_phnum; ++index) {
    ElfW(Phdr) segment;
    if (!ReadAt(file.get(), long(header.e_phoff + index * sizeof segment), &segment,
                sizeof segment))
      return cut;
    if (segment.p_offset > length || segment.p_filesz > length - segment.p_offset) return cut;
  }
  return nullptr;
}

// The loader also trusts the library's dynamic section, and damage there faults inside it, in
// whatever process runs it: as it opens the library, as a name is looked up, or as the library
// is closed and its fini code runs. So a library not yet in this one is first tried by a child,
// which opens it, looks up its entry points and closes it again, and dies in its place. An
// entry point whose symbol was damaged would be called wherever it points, so one outside the
// library's code is refused without a call. The child says which stage it enters before it does,
// and its verdict at the end: one that ends within a stage, by an exit or a signal that is no
// fault, was ended by the library's own code run there (the loader's faults are signals).
enum class Trial : char {
  kPassed,
  kLoaderRefused,
  kEntryOutsideCode,
  kFailed,
  kTimedOut,
  kStartCodeCrashed,
  kFiniCodeCrashed,
  kStartCodeEnded,  // also: the stage of opening
  kFiniCodeEnded,   // also: the stage of closing
  kLookingUp,       // a stage only: the library's own code does not run there
};

bool IsStage(Trial said) {
  return said == Trial::kStartCodeEnded || said == Trial::kFiniCodeEnded ||
         said == Trial::kLookingUp;
}

// Long enough for a library on a slow disk under a sanitized build, short enough that a start-up
// code that never returns costs the engine no more than a pause.
constexpr int kTrialSeconds = 5;

// Addresses looked for in the executable segments of the library loaded under a name (at a
// base, when one is given).
struct CodeSearch {
  const char* name;
  const uintptr_t* base;
  void* const* addresses;
  int count;
  bool inCode;
};

int FindInCode(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<CodeSearch*>(data);
  if ((search->base && info->dlpi_addr != *search->base) ||
      std::strcmp(info->dlpi_name, search->name) != 0)
    return 0;
  for (unsigned i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
    if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
    for (int a = 0; a < search->count; ++a) {
      const auto address = reinterpret_cast<uintptr_t>(search->addresses[a]);
      if (address >= start && address - start < segment.p_memsz) search->inCode = true;
    }
  }
  return 1;
}

// Whether the address lies in one of the library's own executable segments.
bool IsInCode(void* library, void* address) {
  link_map* map = nullptr;
  if (::dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map) return false;
  CodeSearch search = {map->l_name, &map->l_addr, &address, 1, false};
  ::dl_iterate_phdr(FindInCode, &search);
  return search.inCode;
}

// A fault in the child while the loader runs the library's own start-up or fini code is the
// library's, not the loader's: the author is told so. The handler looks for that code among the
// frames of the stack that faulted.
enum class Stage : int { kOther, kOpening, kClosing };

volatile sig_atomic_t g_stage = int(Stage::kOther);
const char* g_tried = nullptr;  // the library's full path, as the loader names it
int g_verdictFd = -1;
constexpr int kFaultFrames = 64;
// A constructor that recurses without end faults with no stack left to handle it on.
alignas(16) char g_faultStack[64 * 1024];

void OnTrialFault(int fault) {
  void* frames[kFaultFrames];
  const int count = ::backtrace(frames, kFaultFrames);
  CodeSearch search = {g_tried, nullptr, frames, count, false};
  const Stage stage = Stage(int(g_stage));
  if (stage != Stage::kOther && g_tried) ::dl_iterate_phdr(FindInCode, &search);
  if (search.inCode) {
    const char verdict =
        char(stage == Stage::kOpening ? Trial::kStartCodeCrashed : Trial::kFiniCodeCrashed);
    ::_exit(::write(g_verdictFd, &verdict, 1) == 1 ? 0 : 1);
  }
  // Anyone else's fault ends the child by its signal once the handler returns.
  ::signal(fault, SIG_DFL);
  ::raise(fault);
}

void Say(Trial said) {
  const char byte = char(said);
  if (::write(g_verdictFd, &byte, 1) != 1) ::_exit(1);
}

void HandleTrialFaults(const char* native, int verdictFd) {
  g_tried = native;
  g_verdictFd = verdictFd;
  // The first backtrace loads the unwinder, which a fault must not have to do.
  void* frame = nullptr;
  ::backtrace(&frame, 1);
  stack_t own = {};
  own.ss_sp = g_faultStack;
  own.ss_size = sizeof g_faultStack;
  ::sigaltstack(&own, nullptr);
  struct sigaction action = {};
  action.sa_handler = OnTrialFault;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::sigaction(fault, &action, nullptr);
}

Trial TryInChild(const std::string& native, std::initializer_list<const char*> entries) {
  Say(Trial::kStartCodeEnded);
  g_stage = int(Stage::kOpening);
  void* library = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  g_stage = int(Stage::kOther);
  Say(Trial::kLookingUp);
  if (!library) return Trial::kLoaderRefused;
  for (const char* name : entries) {
    // One the library lacks is for the caller to name.
    void* entry = ::dlsym(library, name);
    if (entry && !IsInCode(library, entry)) return Trial::kEntryOutsideCode;
  }
  Say(Trial::kFiniCodeEnded);
  g_stage = int(Stage::kClosing);
  const int closed = ::dlclose(library);
  g_stage = int(Stage::kOther);
  return closed == 0 ? Trial::kPassed : Trial::kFailed;
}

bool IsFault(int signal) {
  for (int fault : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGSYS, SIGTRAP})
    if (signal == fault) return true;
  return false;
}

// The child's verdict; kFailed when it died before giving one (a fault, or damaged fini code that
// ended it some other way), kTimedOut when it gave none in time, after which it is killed.
Trial AwaitChild(pid_t child, int verdictPipe) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kTrialSeconds);
  char said = char(Trial::kFailed);  // the last word of the child
  bool ended = false, timedOut = false;
  while (!ended) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd ready = {verdictPipe, POLLIN, 0};
    const int polled = left.count() > 0 ? ::poll(&ready, 1, int(left.count())) : 0;
    if (polled < 0 && errno == EINTR) continue;
    timedOut = polled == 0;
    if (polled <= 0) break;
    char words[16];
    const ssize_t got = ::read(verdictPipe, words, sizeof words);
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) said = words[got - 1];
    // Its verdict given, or all it wrote read: it has ended, or closed the pipe.
    ended = got <= 0 || !IsStage(Trial(said));
  }
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return Trial::kFailed;
  if (timedOut) return Trial::kTimedOut;
  if (!ended) return Trial::kFailed;
  if (IsStage(Trial(said)))
    return said == char(Trial::kLookingUp) || (WIFSIGNALED(status) && IsFault(WTERMSIG(status)))
               ? Trial::kFailed
               : Trial(said);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Trial(said) : Trial::kFailed;
}

Trial TryLibrary(const std::string& native, std::initializer_list<const char*> entries) {
  if (void* open = ::dlopen(native.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
    ::dlclose(open);
    return Trial::kPassed;
  }
  ::dlerror();  // "not open yet" is no error to report
  int verdictPipe[2];
  if (::pipe2(verdictPipe, O_CLOEXEC) != 0) return Trial::kPassed;  // no child: opened here
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(verdictPipe[0]);
    ::close(verdictPipe[1]);
    return Trial::kPassed;  // no child to ask: opened here, as without one
  }
  if (child == 0) {
    ::close(verdictPipe[0]);
    // A fault ends the child, without a core, never in a handler of this process.
    HandleTrialFaults(native.c_str(), verdictPipe[1]);
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const char verdict = char(TryInChild(native, entries));
    ::_exit(::write(verdictPipe[1], &verdict, 1) == 1 ? 0 : 1);
  }
  ::close(verdictPipe[1]);
  const Trial verdict = AwaitChild(child, verdictPipe[0]);
  ::close(verdictPipe[0]);
  return verdict;
}

}  // namespace

void* OpenLibrary(const char* path, std::initializer_list<const char*> entries) {
  if (!path) return nullptr;
  // By its full path: a name without a folder would be looked for along the system's library
  // path, and the loader knows an open library by the name it was given, so a relative one
  // would find a library of that name opened in another working folder.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  if (error) return nullptr;
  g_refused.clear();
  g_trialVerdict.clear();
  if (const char* refusal = WholeLibraryRefusal(full.string())) {
    g_trialVerdict = refusal;
    g_refused = full.string() + ": " + g_trialVerdict;
    return nullptr;
  }
  switch (TryLibrary(full.string(), entries)) {
    case Trial::kPassed:
    case Trial::kLoaderRefused:  // left to the loader here to say why
      return ::dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
    case Trial::kEntryOutsideCode:
      g_trialVerdict = "an entry point lies outside the library's code";
      break;
    case Trial::kFailed:
    case Trial::kLookingUp:  // never a verdict
      g_trialVerdict = "the system's loader fails on it";
      break;
    case Trial::kTimedOut:
      g_trialVerdict = "not loaded within " + std::to_string(kTrialSeconds) + " seconds";
      break;
    case Trial::kStartCodeCrashed:
      g_trialVerdict = "its own start-up code crashed (a static initialiser or constructor)";
      break;
    case Trial::kFiniCodeCrashed:
      g_trialVerdict = "its own fini code crashed as it was closed (a static destructor)";
      break;
    case Trial::kStartCodeEnded:
      g_trialVerdict =
          "its own start-up code ended the process (an exit or a signal in a static initialiser "
          "or constructor)";
      break;
    case Trial::kFiniCodeEnded:
      g_trialVerdict =
          "its own fini code ended the process as it was closed (an exit or a signal in a static "
          "destructor)";
      break;
  }
  g_refused = full.string() + ": " + g_trialVerdict;
  return nullptr;
}

void* FindSymbol(void* library, const char* name) {
  return library && name ? ::dlsym(library, name) : nullptr;
}

std::string LibraryError() {
  const char* e = ::dlerror();
  return e ? e : g_refused;
}

std::string LibraryTrialVerdict() { return g_trialVerdict; }

}  // namespace plat
