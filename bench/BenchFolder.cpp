/*
 * Makes a uniquely named temp folder on construction and deletes it with its contents on
 * destruction; a failure leaves the path empty.
 */
#include "BenchFolder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace benchdemo {

namespace fs = std::filesystem;

BenchFolder::BenchFolder() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "orvel-bench-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern then holds the real name.
  if (!ec && mkdtemp(pattern.data()))
    path_ = pattern;
  else
    std::fprintf(stderr, "orvel_bench: no folder of its own in the temp folder\n");
}

BenchFolder::~BenchFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace benchdemo
