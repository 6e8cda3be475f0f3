// A folder of the temp folder that belongs to one benchmark run, made with a name no other run
// has and removed with the object, so that runs at the same time never meet.
#pragma once

#include <string>

namespace benchdemo {

class BenchFolder {
 public:
  BenchFolder();
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace benchdemo
