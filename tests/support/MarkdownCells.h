// The cells of a row of a Markdown table in docs/, for the tests that hold a document against
// the code.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// "| a | b |" gives " a ", " b "; "\|" belongs to its cell.
inline std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  std::string cell;
  for (size_t i = 1; i < row.size(); ++i) {
    if (row[i] == '|' && row[i - 1] != '\\') {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += row[i];
    }
  }
  return cells;
}

}  // namespace testsupport
