// The working folder of a data-file fuzz target: a fresh DATA1 folder under the temporary
// folder, removed at exit, with the engine's messages sent nowhere.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzwork {

inline std::string& Folder() {
  static std::string folder;
  return folder;
}

inline void Remove() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

inline void Enter() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvel-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  Folder() = pattern;
  std::atexit(Remove);
  std::filesystem::current_path(pattern);
  std::filesystem::create_directory("DATA1");
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
}

// The input as DATA1\<name>.
inline void Write(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(std::string("DATA1/") + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace fuzzwork
