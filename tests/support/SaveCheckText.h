// Save files written by hand in a test, with or without the check line the engine closes them
// with: a file of a save the engine checks must carry its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TestSupport.h"
#include "data/saves/SaveChecks.h"

namespace testsupport {

inline std::string Checked(const std::string& text) { return text + MakeCheckLine(text); }

// The text before the check line.
inline std::string Unchecked(const std::string& text) {
  size_t body = 0;
  ExamineFileCheck(text, &body);
  return text.substr(0, body);
}

// ReadTree with every file's check line left out.
inline std::map<std::string, std::string> UncheckedTree(const std::string& folder) {
  std::map<std::string, std::string> tree = ReadTree(folder);
  for (auto& [name, text] : tree) text = Unchecked(text);
  return tree;
}

// The save folder made as a release that wrote no checks would have left it.
inline void RemoveChecks(const std::string& folder) {
  for (const auto& [name, text] : ReadTree(folder)) {
    const std::string path = folder + "/" + name;
    if (name.ends_with(".chk"))
      std::filesystem::remove(path);
    else
      std::ofstream(path, std::ios::binary) << Unchecked(text);
  }
}

}  // namespace testsupport
