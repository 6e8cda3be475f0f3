// The worked examples of docs/rules.md read from the document's text: each `### Example:`
// heading and the fenced blocks below it that build and check a play (file, grid, keys, screen,
// side, saved), with what is wrong in their form found on the text alone.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "TextMap.h"

namespace rules {

// A file of DATA1 written whole over the skeleton's, or of a save folder written before the
// play.
struct ScenarioFile {
  std::string name;
  std::string text;
  bool operator==(const ScenarioFile&) const = default;
};

// A map grid drawn in characters.
struct Grid {
  std::string name;  // "<id>.map"
  TileLegend legend;
  std::vector<std::string> rows;
  bool operator==(const Grid&) const = default;
};

// Lines that a shot's display, or a file of the play folder, shows in this order.
struct Quote {
  std::string kind;   // "screen", "side" or "saved"
  std::string where;  // the shot's name, or the file's path with '/' between its parts
  std::vector<std::string> lines;
  bool operator==(const Quote&) const = default;
};

struct Example {
  std::string name;  // the test's: S<two-digit section>_<title in words run together>
  std::string section, title;
  int line = 0;  // of its heading
  std::vector<ScenarioFile> files;
  std::vector<ScenarioFile> saves;  // named "<folder>/<file>" under the play folder's save
  std::vector<Grid> grids;
  std::string keys;
  std::vector<Quote> quotes;
  std::vector<std::string> faults;  // of its blocks, each "<name>: <fault>"
};

struct Guide {
  std::vector<Example> examples;
  std::vector<std::string> faults;  // of the sections, and every example's
};

Guide ReadGuide(const std::string& text);

// Whether two examples build and check the same play.
bool SamePlay(const Example& a, const Example& b);

// The quoted lines found in order among the lines, others between them allowed; the first that
// is missing, or null.
const std::string* MissingLine(const std::vector<std::string>& lines,
                               const std::vector<std::string>& quoted);

// The name of the shot a step of keys takes ("shot up.png" gives "up.png"), or "".
std::string ShotName(const std::string& step);

void PrintTo(const Example& example, std::ostream* out);

}  // namespace rules
