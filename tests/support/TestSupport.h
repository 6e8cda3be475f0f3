// Helpers shared by the tests: temporary folders, PNG reading, running the host.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/Headless.h"

namespace testsupport {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// Changes the working folder for the life of the object.
class ChangeDir {
 public:
  explicit ChangeDir(const std::string& path);
  ~ChangeDir();

 private:
  std::string old_;
};

bool ReadPng(const std::string& path, plat::headless::Frame* out);
std::string ReadFile(const std::string& path);

// Runs the host program in a folder with extra environment variables; the exit status.
int RunHost(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& env,
            const std::vector<std::string>& args = {});

}  // namespace testsupport
