#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/Platform.h"

namespace plat {

namespace {

struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};

bool Exists(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0;
}

// A name in the folder that equals the wanted one but for case; empty when none.
std::string MatchCase(const std::string& folder, const std::string& name) {
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d))
    if (strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  ::closedir(d);
  return found;
}

}  // namespace

namespace {

// creating: the last component is a file about to be made anew, taken as written when no entry
// has that name as written.
std::string NativePathOf(const std::string& enginePath, bool creating) {
  std::string path = enginePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  std::string out;
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    out.push_back('/');
    pos = 1;
  }
  bool matching = true;  // once a component is missing, the rest is new
  while (pos <= path.size()) {
    size_t slash = path.find('/', pos);
    if (slash == std::string::npos) slash = path.size();
    std::string comp = path.substr(pos, slash - pos);
    pos = slash + 1;
    if (comp.empty()) continue;
    std::string folder = out.empty() ? "" : out;
    std::string candidate = folder.empty() ? comp : (folder.back() == '/' ? folder + comp : folder + "/" + comp);
    const bool last = pos > path.size();
    if (matching && comp != "." && comp != ".." && !(creating && last) && !Exists(candidate)) {
      std::string real = MatchCase(folder.empty() ? "." : folder, comp);
      if (real.empty())
        matching = false;
      else
        candidate = folder.empty() ? real : (folder.back() == '/' ? folder + real : folder + "/" + real);
    }
    out = candidate;
  }
  return out;
}

}  // namespace

std::string NativePath(const std::string& enginePath) { return NativePathOf(enginePath, false); }

namespace {

int g_operationsCounted = 0;
int g_stopAtOperation = 0;

// Every operation that changes the disk passes here first.
void CountOperation() {
  if (++g_operationsCounted == g_stopAtOperation) ::_exit(kStoppedExitCode);
}

bool Writes(const char* mode) { return std::strpbrk(mode, "wa+") != nullptr; }

}  // namespace

void StopAtFileOperation(int operation) {
  g_operationsCounted = 0;
  g_stopAtOperation = operation;
}

int FileOperationsCounted() { return g_operationsCounted; }

namespace {

// Why a file of that kind and size is not read (an errno value), 0 when it is read.
int RefusalOf(const struct stat& st, uint64_t limit) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  return uint64_t(st.st_size) > limit ? EFBIG : 0;
}

// A file the system calls regular and empty may still read on and on (those of /proc, whose
// size is not known before they are read): such a file is read through once, up to the limit,
// and refused when it goes past it, or read from its start again when it ended before.
int RefusalOfUnsized(int fd, uint64_t limit) {
  char block[65536];
  uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    total += uint64_t(got);
    if (total > limit) return EFBIG;
  }
  return total && ::lseek(fd, 0, SEEK_SET) != 0 ? errno : 0;
}

// Only a regular file is read, a link followed to it: a FIFO would hold the open itself, a
// device or a FIFO the reads, for ever. Its kind is told before anything opens it, and again on
// the descriptor, opened without waiting, that it is then read through.
FILE* OpenForReading(const std::string& native, const char* mode) {
  const uint64_t limit = std::strchr(mode, 'b') ? kMaxBinaryFileBytes : kMaxTextFileBytes;
  struct stat st;
  if (::stat(native.c_str(), &st) != 0) return nullptr;
  if (const int refusal = RefusalOf(st, limit)) {
    errno = refusal;
    return nullptr;
  }
  const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  int error = ::fstat(fd, &st) == 0 ? RefusalOf(st, limit) : errno;
  if (!error && st.st_size == 0) error = RefusalOfUnsized(fd, limit);
  const int flags = ::fcntl(fd, F_GETFL);
  if (!error && (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
  FILE* f = error ? nullptr : ::fdopen(fd, mode);
  if (!f) {
    if (!error) error = errno;
    ::close(fd);
    errno = error;
  }
  return f;
}

}  // namespace

FILE* OpenFile(const std::string& enginePath, const char* mode) {
  if (!Writes(mode)) return OpenForReading(NativePath(enginePath), mode);
  CountOperation();
  // A file made new ("x") is taken as written: its folder is not searched for another case of it.
  const bool fresh = std::strchr(mode, 'x') != nullptr;
  FILE* f = std::fopen(NativePathOf(enginePath, fresh).c_str(), mode);
  struct stat st;
  if (f && ::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    errno = EISDIR;
    return nullptr;
  }
  return f;
}

bool FileExists(const std::string& enginePath) { return Exists(NativePath(enginePath)); }

bool IsFolder(const std::string& enginePath) {
  struct stat st;
  return ::stat(NativePath(enginePath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const std::string& enginePath) {
  CountOperation();
  return ::mkdir(NativePath(enginePath).c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& enginePath) {
  CountOperation();
  return ::unlink(NativePath(enginePath).c_str()) == 0;
}

bool RemoveFolder(const std::string& enginePath) {
  CountOperation();
  return ::rmdir(NativePath(enginePath).c_str()) == 0;
}

namespace {
unsigned g_renamesFailing = 0;

// Also counts the rename as a change of the disk; true when it is to fail.
bool RenameFails() {
  CountOperation();
  const bool fails = g_renamesFailing & 1u;
  g_renamesFailing >>= 1;
  return fails;
}
}  // namespace

void FailRenames(unsigned pattern) { g_renamesFailing = pattern; }

bool RenameFile(const std::string& from, const std::string& to) {
  if (RenameFails()) return false;
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool ExchangeFolders(const std::string& a, const std::string& b) {
  if (RenameFails()) return false;
  return ::renameat2(AT_FDCWD, NativePath(a).c_str(), AT_FDCWD, NativePath(b).c_str(),
                     RENAME_EXCHANGE) == 0;
}

namespace {
int g_copiesBeforeFailure = -1;
}  // namespace

void FailCopyAfter(int skip) { g_copiesBeforeFailure = skip; }

bool CopyFile(const std::string& from, const std::string& to) {
  CountOperation();
  if (g_copiesBeforeFailure >= 0 && g_copiesBeforeFailure-- == 0) return false;
  std::unique_ptr<FILE, CloseFile> in(std::fopen(NativePath(from).c_str(), "rb"));
  if (!in) return false;
  std::unique_ptr<FILE, CloseFile> out(std::fopen(NativePath(to).c_str(), "wb"));
  if (!out) return false;
  // Judged by the bytes moved: an empty file is a whole copy too.
  char block[16384];
  size_t read;
  do {
    read = std::fread(block, 1, sizeof block, in.get());
    if (std::fwrite(block, 1, read, out.get()) != read) return false;
  } while (read == sizeof block);
  return !std::ferror(in.get()) && std::fclose(out.release()) == 0;
}

bool SyncPath(const std::string& enginePath) {
  const int fd = ::open(NativePath(enginePath).c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

bool IsSameFile(const std::string& enginePath1, const std::string& enginePath2) {
  struct stat a, b;
  return ::stat(NativePath(enginePath1).c_str(), &a) == 0 &&
         ::stat(NativePath(enginePath2).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

EntryKind GetEntryKind(const std::string& enginePath, uint64_t* size) {
  if (size) *size = 0;
  struct stat st;
  if (::lstat(NativePath(enginePath).c_str(), &st) != 0) return EntryKind::kMissing;
  if (S_ISREG(st.st_mode)) {
    if (size) *size = uint64_t(st.st_size);
    return EntryKind::kFile;
  }
  if (S_ISDIR(st.st_mode)) return EntryKind::kFolder;
  if (S_ISLNK(st.st_mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

bool GetModifiedTime(const std::string& enginePath, int64_t* nanoseconds) {
  struct stat st;
  if (::stat(NativePath(enginePath).c_str(), &st) != 0) return false;
  *nanoseconds = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

EntryKind GetLinkTargetKind(const std::string& enginePath, const std::string& folder, bool* inside,
                            uint64_t* size) {
  if (size) *size = 0;
  *inside = false;
  char target[PATH_MAX], root[PATH_MAX];
  struct stat st;
  if (!::realpath(NativePath(enginePath).c_str(), target) || ::stat(target, &st) != 0)
    return EntryKind::kMissing;
  if (::realpath(NativePath(folder).c_str(), root)) {
    const size_t length = std::strlen(root);
    *inside = std::strncmp(target, root, length) == 0 && target[length] == '/';
  }
  if (S_ISREG(st.st_mode)) {
    if (size) *size = uint64_t(st.st_size);
    return EntryKind::kFile;
  }
  return S_ISDIR(st.st_mode) ? EntryKind::kFolder : EntryKind::kOther;
}

bool ListFolder(const std::string& enginePath, std::vector<std::string>* names) {
  DIR* d = ::opendir(NativePath(enginePath).c_str());
  if (!d) return false;
  names->clear();
  while (dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names->push_back(e->d_name);
  ::closedir(d);
  std::sort(names->begin(), names->end(), [](const std::string& a, const std::string& b) {
    int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
  });
  return true;
}

std::string SystemErrorText() { return std::strerror(errno); }

}  // namespace plat
