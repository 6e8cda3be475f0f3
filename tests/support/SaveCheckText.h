// Save files written by hand in a test, with or without the check line the engine closes them
// with: a file of a save the engine checks must carry its own.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "TestSupport.h"
#include "data/saves/SaveChecks.h"

namespace testsupport {

inline std::string Checked(const std::string& text) { return text + MakeCheckLine(text); }

// The text before the check line, without the lines of the save's list of its files (save.dat's
// SAVEFILE: lines).
inline std::string Unchecked(const std::string& text) {
  size_t body = 0;
  ExamineFileCheck(text, &body);
  std::string kept;
  for (size_t at = 0; at < body;) {
    const size_t end = std::min(text.find('\n', at), body - 1) + 1;
    if (text.compare(at, 10, "SAVEFILE: ") != 0) kept += text.substr(at, end - at);
    at = end;
  }
  return kept;
}

// ReadTree with every file's check line left out.
inline std::map<std::string, std::string> UncheckedTree(const std::string& folder) {
  std::map<std::string, std::string> tree = ReadTree(folder);
  for (auto& [name, text] : tree) text = Unchecked(text);
  return tree;
}

// The save folder made as a release that wrote no checks, nor the list, would have left it.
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
