/*
 * Gives tests a disk of their own to work on, reads files and pictures back from it, builds the
 * pictures they should match, and runs programs as children. ReadPng and ViewPicture both yield
 * frames in the same pixel form, so either can be compared directly or through RegionChecksum.
 * RunHost enters the folder with ChangeDir and hands the rest to RunProgram, which waits for the
 * child. The working folder belongs to the whole process, so nested ChangeDir objects must end in
 * reverse order to restore it.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Platform.h"

extern char** environ;

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so it needs a writable copy ending in a
  // null byte. On failure path_ stays empty.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back(0);
  path_ = mkdtemp(buf.data()) ? buf.data() : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  // An empty path means that no folder was made. The error_code form reports a failed removal
  // without throwing, which a destructor must not do.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
  // A name such as "save/a.dat" needs its folder first, since ofstream creates files but not
  // folders.
  std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
  std::ofstream(File(name), std::ios::binary) << text;
}

ChangeDir::ChangeDir(const std::string& path) : old_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

ChangeDir::~ChangeDir() { std::filesystem::current_path(old_); }

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool LoadBitmapCells(const std::string& path, std::vector<uint8_t>* cells, int* width,
                     int* height) {
  // The vector can be sized only once the loader knows the dimensions: 3 x 2 cells take 24 bytes.
  // The loader gets a pointer into the vector.
  return plat::LoadBitmapFile(path, [&](int w, int h) {
    cells->assign(size_t(w) * size_t(h) * 4, 0);
    *width = w;
    *height = h;
    return cells->data();
  });
}

std::map<std::string, std::string> ReadTree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  std::error_code ec;
  // With the error_code a missing folder gives an end iterator at once, and so an empty map.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    tree[name] = entry.is_directory() ? "<folder>" : ReadFile(entry.path().string());
  }
  return tree;
}

bool ReadPng(const std::string& path, plat::headless::Frame* out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(size_t(image.width) * image.height);
  // A row stride of 0 means rows packed without gaps, as the vector is sized. The output frame is
  // touched only after this read has succeeded.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  out->width = int(image.width);
  out->height = int(image.height);
  for (uint32_t& p : pixels) p &= 0xFFFFFF;  // BGRA bytes read as 0xAARRGGBB
  out->pixels = std::move(pixels);
  return true;
}

plat::headless::Frame ViewPicture(const std::vector<const uint8_t*>& cellFrames, int columns,
                                  int rows, int frameWidth, int frameHeight, int scale) {
  plat::headless::Frame f;
  f.width = columns * frameWidth * scale;
  f.height = rows * frameHeight * scale;
  f.pixels.assign(size_t(f.width) * size_t(f.height), 0);
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const int c = x / (frameWidth * scale), r = y / (frameHeight * scale);
      const uint8_t* frame = cellFrames[size_t(r) * size_t(columns) + size_t(c)];
      if (!frame) continue;
      // Screen rows run down while stored rows run up. With 4 x 4 frames at scale 2, the pixel x =
      // 13, y = 0 falls in column 1, px = 6 % 4 = 2, and line = 3, the last row stored.
      const int px = x / scale % frameWidth, line = frameHeight - 1 - y / scale % frameHeight;
      const uint8_t* p = frame + (size_t(line) * size_t(frameWidth) + size_t(px)) * 4;
      f.pixels[size_t(y) * size_t(f.width) + size_t(x)] =
          uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
  return f;
}

uint64_t RegionChecksum(const plat::headless::Frame& f, int x, int y, int width, int height) {
  uint64_t hash = 14695981039346656037ull;
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) {
      uint32_t pixel = f.At(column, row);
      // Bytes go in from the lowest up, so 0x00123456 feeds 56, 34, 12, 00 on any machine. The
      // product is meant to wrap at 64 bits.
      for (int i = 0; i < 4; ++i, pixel >>= 8) hash = (hash ^ (pixel & 0xFF)) * 1099511628211ull;
    }
  return hash;
}

int RunProgram(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env,
               const std::string& output) {
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const bool replaced = std::any_of(env.begin(), env.end(), [&](const auto& variable) {
      // The "=" keeps a variable named DISPLAY from also dropping one that merely starts with
      // those letters.
      return entry.rfind(variable.first + "=", 0) == 0;
    });
    if (!replaced) envText.push_back(entry);
  }
  for (const auto& [k, v] : env) envText.push_back(k + "=" + v);
  std::vector<char*> envp;
  // The pointers are taken only once envText is complete, because growing the vector could move
  // the strings. The same holds for argText below.
  for (auto& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = args;
  std::vector<char*> argv;
  for (auto& s : argText) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Error output is duplicated from descriptor 1 after that is opened on the file, so both
    // streams share one file position.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid;
  const int spawned =
      posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // When the spawn fails there is no valid pid, so the test of spawned must come before waitpid.
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunHost(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& env,
            const std::vector<std::string>& args) {
  std::vector<std::string> argText{ORVEL_HOST};
  argText.insert(argText.end(), args.begin(), args.end());
  // The child inherits the working folder at its start, so this object must exist before
  // RunProgram is called.
  ChangeDir here(folder);
  return RunProgram(argText, env);
}

}  // namespace testsupport
