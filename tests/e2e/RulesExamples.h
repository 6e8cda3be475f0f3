// The worked examples of docs/rules.md read from the document's text: each `### Example:`
// heading and the fenced blocks below it that build and check a play (file, grid, keys, screen,
// side, saved), with what is wrong in their form found on the text alone; and the page's list
// of the examples each section holds, held against the examples found, so that an example
// deleted from a section that keeps others is missed too.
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

// A row of the page's list of the examples each section holds.
struct Listed {
  std::string section;              // its heading, as "1. The turn"
  std::vector<std::string> titles;  // of its examples, in the page's order
};

struct Guide {
  std::vector<Example> examples;
  std::vector<Listed> listed;       // empty when the page has no list
  std::vector<std::string> faults;  // of the sections, the list, and every example's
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
