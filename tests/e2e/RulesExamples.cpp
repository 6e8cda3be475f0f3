/*
 * Turns the text of a rules page into a Guide in one pass over its lines. Reader::Read follows the
 * fences: lines outside a block go to ListLine and Heading, and a closed block of a known kind
 * goes to BlockRead, which fills the example that example_ points to. Form faults don't stop the
 * reading; they gather on the example and are copied to the guide when the next heading or the end
 * of the text closes it. The list of examples is checked last, since it needs every section and
 * example of the page.
 */
#include "RulesExamples.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

namespace rules {

namespace {

const std::string kData = "DATA1\\";
const std::string kSave = "save\\";

// The cast matters: std::isspace is undefined for a negative char, which a byte above 127 can be.
std::string TrimmedRight(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

std::string Trimmed(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  return TrimmedRight(text.substr(at));
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

// The empty text counts as no number, so the std::stoi calls behind this check get at least one
// digit.
bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

size_t Backticks(const std::string& line) {
  size_t n = 0;
  while (n < line.size() && line[n] == '`') ++n;
  return n;
}

// "A level-up waits" gives "ALevelUpWaits": letters and digits, each word capitalised; an
// apostrophe joins the letters around it.
std::string WordsRunTogether(const std::string& title) {
  // "It's dark at dusk" gives "ItsDarkAtDusk": the apostrophe is dropped without starting a word,
  // while the blanks are dropped and start one.
  std::string name;
  bool wordStart = true;
  for (char c : title) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? char(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else if (c != '\'') {
      wordStart = true;
    }
  }
  return name;
}

// The number of a heading "3. Light and sight", or 0.
int SectionNumber(const std::string& heading) {
  const size_t dot = heading.find('.');
  // The limit on dot allows two digits at most and is tested before std::stoi runs: "22. Death"
  // gives 22, "100. More" gives 0.
  return dot != std::string::npos && AllDigits(heading.substr(0, dot)) && dot < 3
             ? std::stoi(heading.substr(0, dot))
             : 0;
}

// The shots the keys take, by name.
std::vector<std::string> ShotsTaken(const std::string& keys) {
  // A shot taken twice stays in twice; EndExample finds repeats by it.
  std::vector<std::string> shots;
  std::istringstream lines(keys);
  for (std::string line; std::getline(lines, line);)
    if (const std::string name = ShotName(line); !name.empty()) shots.push_back(name);
  return shots;
}

// A fenced block: kind is the first word after the opening backticks, arg the rest, and line the
// number of the opening fence.
struct Block {
  std::string kind, arg;
  int line = 0;
  std::vector<std::string> lines;
};

// Holds the state of one page and is not reset between pages, so each text needs a Reader of its
// own, as ReadGuide gives it.
class Reader {
 public:
  Guide Read(const std::string& text);

 private:
  void Heading(const std::string& line, int number);
  void ListLine(const std::string& line, int number);
  void CheckList();
  void EndExample();
  void BlockRead(const Block& block);
  void FileBlock(const Block& block);
  void GridBlock(const Block& block);
  // Needs an open example, and copies its name as it stands now; Heading therefore settles the
  // name before it reports a fault.
  void Fault(const std::string& fault) {
    example_->faults.push_back(example_->name + ": " + fault);
  }

  Guide guide_;
  std::string section_;  // the heading of the current "##" section
  int sectionNumber_ = 0;
  int sectionExamples_ = 0;
  // Points into guide_.examples, whose growth may move the elements. Heading calls EndExample,
  // which clears the pointer, before it adds the next example.
  Example* example_ = nullptr;
  // The names given so far on the whole page, not just in the current section.
  std::set<std::string> names_;
  int keysBlocks_ = 0;
  std::set<std::string> sections_;  // every "##" heading
  int listRow_ = 0;                 // of the list of examples being read: 1 its header, or 0
};

const std::string kListHeader = "| Section | Its examples |";

// The cells of a table row "| a | b |", each trimmed.
std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  // Dropping the first bar keeps an empty cell from leading, and std::getline gives none after the
  // last bar, so "| a | b |" has two cells. The row must hold more than blanks, or substr(1)
  // throws; ListLine passes rows that start with a bar.
  std::istringstream text(Trimmed(row).substr(1));
  for (std::string cell; std::getline(text, cell, '|');) cells.push_back(Trimmed(cell));
  return cells;
}

Guide Reader::Read(const std::string& text) {
  static const std::set<std::string> kKinds = {"file", "grid", "keys", "screen", "side", "saved"};
  std::istringstream lines(text);
  int number = 0;
  Block block;
  size_t fence = 0;  // the backticks of the open block, or 0
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // Text with CRLF line ends reads the same as text with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (fence) {
      const std::string closing = TrimmedRight(line);
      // A block closes on a line of backticks alone, at least as many as opened it. One opened
      // with four can thus hold a line of three as text.
      if (Backticks(closing) >= fence && Backticks(closing) == closing.size()) {
        fence = 0;
        // Blocks of other kinds are passed over without a fault, inside an example or outside.
        if (!kKinds.count(block.kind)) continue;
        if (example_) {
          BlockRead(block);
        } else {
          guide_.faults.push_back("line " + std::to_string(block.line) + ": a " + block.kind +
                                  " block outside an example");
        }
      } else {
        block.lines.push_back(line);
      }
    } else if (Backticks(line) >= 3) {
      listRow_ = 0;
      fence = Backticks(line);
      // "screen dark.png" splits into kind "screen" and arg "dark.png"; without a blank the whole
      // text is the kind and arg is empty.
      const std::string info = Trimmed(line.substr(fence));
      const size_t blank = info.find(' ');
      block = {info.substr(0, blank),
               blank == std::string::npos ? "" : Trimmed(info.substr(blank)),
               number,
               {}};
    } else {
      ListLine(line, number);
      // Only these two levels count. A "#" or "####" line leaves the open section and example as
      // they are.
      if (StartsWith(line, "## ") || StartsWith(line, "### ")) Heading(line, number);
    }
  }
  // The lines of a block left open are dropped: they reach no example.
  if (fence)
    guide_.faults.push_back("line " + std::to_string(block.line) + ": the block is not closed");
  // An empty heading past the end closes the last example and lets the last section be checked for
  // having one. It must come before CheckList.
  Heading("## ", number + 1);
  CheckList();
  return guide_;
}

void Reader::ListLine(const std::string& line, int number) {
  if (TrimmedRight(line) == kListHeader) {
    // The test of listRow_ catches a second header before any row was read. The second list's rows
    // are still added to the first's.
    if (!guide_.listed.empty() || listRow_)
      guide_.faults.push_back("line " + std::to_string(number) + ": a second list of examples");
    listRow_ = 1;
    return;
  }
  if (!listRow_) return;
  if (!StartsWith(line, "|")) {
    listRow_ = 0;
    return;
  }
  // The header is row 1, so the line after it is row 2 and is skipped whatever it holds.
  if (++listRow_ == 2) return;  // the row under the header
  const std::vector<std::string> cells = Cells(line);
  Listed row{cells.empty() ? "" : cells[0], {}};
  // Semicolons part the titles and empty pieces are dropped, so "A ration; ; A torch" lists two.
  std::istringstream titles(cells.size() > 1 ? cells[1] : "");
  for (std::string title; std::getline(titles, title, ';');)
    if (!Trimmed(title).empty()) row.titles.push_back(Trimmed(title));
  if (cells.size() != 2 || row.section.empty() || row.titles.empty())
    guide_.faults.push_back("line " + std::to_string(number) +
                            ": a row of the list of examples is no \"| <section> | <title>; "
                            "<title> |\"");
  // A malformed row is kept too, so CheckList can add faults of its own about the same row.
  guide_.listed.push_back(row);
}

// The list against the page: each section's examples, no more and no fewer.
void Reader::CheckList() {
  if (guide_.listed.empty()) return;
  std::set<std::string> rows;
  for (const Listed& row : guide_.listed) {
    if (!rows.insert(row.section).second)
      guide_.faults.push_back("the list of examples gives \"" + row.section + "\" twice");
    if (!sections_.count(row.section))
      guide_.faults.push_back("the list of examples names \"" + row.section +
                              "\", which is no section of the page");
    for (const std::string& title : row.titles) {
      const bool found = std::any_of(
          guide_.examples.begin(), guide_.examples.end(),
          [&](const Example& e) { return e.section == row.section && e.title == title; });
      // Titles under an unknown section are passed over here, as the section itself has been
      // reported above.
      if (!found && sections_.count(row.section))
        guide_.faults.push_back("## " + row.section + ": no example \"" + title +
                                "\", which the list of examples names");
    }
  }
  // The other direction: an example counts as listed if any row of its own section has its exact
  // title.
  for (const Example& example : guide_.examples) {
    const bool listed =
        std::any_of(guide_.listed.begin(), guide_.listed.end(), [&](const Listed& row) {
          return row.section == example.section &&
                 std::find(row.titles.begin(), row.titles.end(), example.title) != row.titles.end();
        });
    if (!listed)
      guide_.faults.push_back("## " + example.section + ": the example \"" + example.title +
                              "\" is not in the list of examples");
  }
}

void Reader::Heading(const std::string& line, int number) {
  // Every "##" or "###" heading ends the open example, even one like "### Notes"; blocks below
  // that belong to no example.
  EndExample();
  if (StartsWith(line, "## ")) {
    // A section is judged when the next one begins. The empty name stands for the text before the
    // first section.
    if (!section_.empty() && sectionExamples_ == 0)
      guide_.faults.push_back("## " + section_ + ": no example");
    section_ = Trimmed(line.substr(3));
    if (!section_.empty()) sections_.insert(section_);
    sectionNumber_ = SectionNumber(section_);
    sectionExamples_ = 0;
    return;
  }
  const std::string kExample = "### Example:";
  if (!StartsWith(line, kExample)) return;
  Example& example = guide_.examples.emplace_back();
  example_ = &example;
  keysBlocks_ = 0;
  ++sectionExamples_;
  example.section = section_;
  example.title = Trimmed(line.substr(kExample.size()));
  example.line = number;
  char prefix[8];
  // The number has at most two digits, so section 3 gives "S03_" and a heading without a number
  // "S00_"; both fit the buffer with its end mark.
  std::snprintf(prefix, sizeof prefix, "S%02d_", sectionNumber_);
  example.name = prefix + WordsRunTogether(example.title);
  if (section_.empty()) Fault("an example outside a ## section");
  if (example.title.empty()) Fault("an example without a title");
  // A repeated name gets its heading's line number, so the faults of the two examples can be told
  // apart. The name changes before Fault, which puts it into the message.
  if (!names_.insert(example.name).second) {
    example.name += "_" + std::to_string(number);
    Fault("a second example of this name");
  }
}

void Reader::EndExample() {
  if (!example_) return;
  // These checks wait for the end of the example because its blocks may come in any order.
  if (keysBlocks_ == 0) Fault("no keys block");
  if (example_->quotes.empty()) Fault("no screen, side or saved block");
  const std::vector<std::string> shots = ShotsTaken(example_->keys);
  for (const Quote& quote : example_->quotes)
    if (quote.kind != "saved" && std::find(shots.begin(), shots.end(), quote.where) == shots.end())
      Fault(quote.kind + " " + quote.where + ": the keys take no shot " + quote.where);
  // The second set makes a shot taken three times one fault instead of two.
  std::set<std::string> taken, twice;
  for (const std::string& shot : shots)
    if (!taken.insert(shot).second && twice.insert(shot).second)
      Fault("the keys take " + shot + " twice");
  guide_.faults.insert(guide_.faults.end(), example_->faults.begin(), example_->faults.end());
  example_ = nullptr;
}

void Reader::BlockRead(const Block& block) {
  const std::string what = block.kind + (block.arg.empty() ? "" : " " + block.arg);
  if (block.kind == "file") return FileBlock(block);
  if (block.kind == "grid") return GridBlock(block);
  if (block.kind == "keys") {
    // A name after "keys" is a fault, yet the lines are still taken; those of a second keys block
    // are added after the first's.
    if (!block.arg.empty()) Fault("keys " + block.arg + ": keys take no name");
    if (++keysBlocks_ > 1) Fault("a second keys block");
    for (const std::string& line : block.lines) example_->keys += line + "\n";
    return;
  }
  Quote quote{block.kind, block.arg, {}};
  // Trailing blanks go because MissingLine compares whole lines exactly.
  for (const std::string& line : block.lines) quote.lines.push_back(TrimmedRight(line));
  if (quote.lines.empty()) Fault(what + ": no line");
  if (block.kind == "saved") {
    for (char& c : quote.where)
      if (c == '\\') c = '/';
    // A saved path must be relative, and ".." is refused anywhere in it, even inside a name. A
    // refused quote is not added, so the example may also be reported as having none.
    if (quote.where.empty() || quote.where[0] == '/' || quote.where.find("..") != std::string::npos)
      return Fault(what + ": no path in the play folder");
  } else if (quote.where.size() <= 4 || quote.where.find(' ') != std::string::npos ||
             quote.where.compare(quote.where.size() - 4, 4, ".png") != 0) {
    return Fault(what + ": no shot <name>.png");
  }
  example_->quotes.push_back(quote);
}

// A name of one folder or file: no separator, blank or way up.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/ ") == std::string::npos && name != "." &&
         name != "..";
}

// "DATA1\\<file>" gives "<file>" for the scenario, "save\\<folder>\\<file>" gives
// "<folder>/<file>" for a save; "" for any other path.
std::string FilePlace(const std::string& path, bool* save) {
  *save = StartsWith(path, kSave);
  if (!*save)
    return StartsWith(path, kData) && IsPlainName(path.substr(kData.size()))
               ? path.substr(kData.size())
               : "";
  // Only the first backslash parts folder and file. In "save\old\a\pc.dat" the file part is
  // "a\pc.dat", which IsPlainName refuses.
  const std::string rest = path.substr(kSave.size());
  const size_t slash = rest.find('\\');
  if (slash == std::string::npos || !IsPlainName(rest.substr(0, slash)) ||
      !IsPlainName(rest.substr(slash + 1)))
    return "";
  return rest.substr(0, slash) + "/" + rest.substr(slash + 1);
}

void Reader::FileBlock(const Block& block) {
  bool save = false;
  const std::string name = FilePlace(block.arg, &save);
  if (name.empty())
    return Fault("file " + block.arg + ": no file of DATA1\\ or of a folder of save\\");
  // Two lists, so "DATA1\pc.dat" and "save\old\pc.dat" don't count as one file given twice.
  std::vector<ScenarioFile>& files = save ? example_->saves : example_->files;
  for (const ScenarioFile& file : files)
    if (file.name == name) return Fault("file " + block.arg + ": given twice");
  ScenarioFile file{name, ""};
  for (const std::string& line : block.lines) file.text += line + "\n";
  files.push_back(file);
}

void Reader::GridBlock(const Block& block) {
  const std::string what = "grid " + block.arg;
  const std::string name = StartsWith(block.arg, kData) ? block.arg.substr(kData.size()) : "";
  // The size test comes first, so taking four from the size can't wrap. A path outside DATA1 has
  // become "" and fails here too.
  if (name.size() <= 4 || !AllDigits(name.substr(0, name.size() - 4)) ||
      name.compare(name.size() - 4, 4, ".map") != 0)
    return Fault(what + ": no DATA1\\<id>.map");
  for (const Grid& grid : example_->grids)
    if (grid.name == name) return Fault(what + ": given twice");
  if (block.lines.empty() || !StartsWith(block.lines[0], "legend:"))
    return Fault(what + ": no legend line");
  Grid grid{name, {}, {}};
  std::istringstream legend(block.lines[0].substr(7));
  // The words are read in pairs, "." then "1". Reading by words means a blank can't be a legend
  // character, so a row with a blank in it is refused below.
  for (std::string cell, tile; legend >> cell;) {
    // The length is tested before std::stoi, which keeps the number in an int's range; the last
    // test keeps it within uint16_t.
    if (!(legend >> tile) || cell.size() != 1 || !AllDigits(tile) || tile.size() > 5 ||
        std::stoi(tile) > 65535)
      return Fault(what + ": the legend pairs a character with a tile number, not '" + cell + " " +
                   tile + "'");
    grid.legend[cell[0]] = uint16_t(std::stoi(tile));
  }
  grid.rows.assign(block.lines.begin() + 1, block.lines.end());
  if (grid.rows.empty()) return Fault(what + ": no row");
  for (size_t y = 0; y < grid.rows.size(); ++y) {
    const std::string& row = grid.rows[y];
    // Widths count every character, trailing blanks included, and must equal that of row 0.
    if (row.size() != grid.rows[0].size())
      return Fault(what + ": row " + std::to_string(y) + " is " + std::to_string(row.size()) +
                   " wide, row 0 " + std::to_string(grid.rows[0].size()));
    for (char c : row)
      if (!grid.legend.count(c))
        return Fault(what + ": row " + std::to_string(y) + " has '" + std::string(1, c) +
                     "', which the legend has not");
  }
  // Reached only by a grid without a fault, so a refused one doesn't make a later grid of its name
  // "given twice".
  example_->grids.push_back(grid);
}

}  // namespace

Guide ReadGuide(const std::string& text) { return Reader().Read(text); }

std::string ShotName(const std::string& step) {
  const std::string line = Trimmed(step);
  return StartsWith(line, "shot ") ? Trimmed(line.substr(5)) : "";
}

// Name, section, title, line and faults are left out: they tell where an example stands, not what
// it plays.
bool SamePlay(const Example& a, const Example& b) {
  return a.files == b.files && a.saves == b.saves && a.grids == b.grids && a.keys == b.keys &&
         a.quotes == b.quotes;
}

const std::string* MissingLine(const std::vector<std::string>& lines,
                               const std::vector<std::string>& quoted) {
  // Each search starts after the line found last, so one line can't answer for two quoted ones.
  // The result points into quoted and lives no longer than it does.
  auto at = lines.begin();
  for (const std::string& line : quoted) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return &line;
    ++at;
  }
  return nullptr;
}

// GoogleTest finds this by its name and namespace and prints an Example with it.
void PrintTo(const Example& example, std::ostream* out) {
  *out << example.name << " (line " << example.line << ")";
}

}  // namespace rules
