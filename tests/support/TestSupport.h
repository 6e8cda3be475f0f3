// Helpers shared by the tests: temporary folders, PNG reading, running the host.
#pragma once

#include <cstdint>
#include <map>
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
// A bitmap file's cells as the platform loads them, into a vector of their own.
bool LoadBitmapCells(const std::string& path, std::vector<uint8_t>* cells, int* width, int* height);
// Everything under a folder by its path relative to it: a file with its bytes, a folder as
// "<folder>" (empty when the folder is missing).
std::map<std::string, std::string> ReadTree(const std::string& folder);

// The picture a map display should draw for a view of columns x rows cells:
// cell (c, r) shows its frame (frameWidth x frameHeight pixels, blue, green,
// red, 0, bottom row first; null draws black), each pixel a scale x scale
// block. Top row first, 0x00RRGGBB, as ReadFrame gives it.
plat::headless::Frame ViewPicture(const std::vector<const uint8_t*>& cellFrames, int columns,
                                  int rows, int frameWidth, int frameHeight, int scale);
// FNV-1a over a rectangle of a picture, row by row.
uint64_t RegionChecksum(const plat::headless::Frame& f, int x, int y, int width, int height);

// Runs a program (args[0], looked for on the path) with extra environment variables, each in
// place of any of the same name, what it prints going to the file output when one is named; its
// exit status, -1 when it did not exit.
int RunProgram(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env,
               const std::string& output = "");

// Runs the host program in a folder with extra environment variables; the exit status.
int RunHost(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& env,
            const std::vector<std::string>& args = {});

}  // namespace testsupport
