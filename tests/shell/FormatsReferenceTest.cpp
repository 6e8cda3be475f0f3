// docs/formats.md, the reference of the files the engine reads, against the readers: every
// keyword a reader knows stands in its file's section, in backticks in the first cell of a row of
// a keyword table (one whose header begins "Key" and then "Values"), and no such row names a word
// the reader does not know. A section whose file has parts read by readers of their own (a map's
// object lists, a character's pack) holds each part's rows against its own readers. A keyword
// that takes nothing has its Values cell empty and one that reads values has it filled. And a
// section's example that is a whole file loads.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentFaults.h"
#include "MarkdownCells.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "data/FileKeywords.h"
#include "data/treasure/TreasureExFile.h"
#include "data/zoom/EGroup.h"
#include "display/FileKeywords.h"
#include "framework/FileKeywords.h"
#include "shell/FileKeywords.h"
#include "world/FileKeywords.h"

namespace {

using Keywords = std::vector<KeywordWord> (*)();

// Rows of a section read by readers of their own, from the line that holds `start` (the line
// above a table, or a row of one) to the next part's.
struct Part {
  const char* start;
  std::vector<Keywords> readers;
};

struct FileReference {
  const char* heading;            // the title of the file's section begins with it
  std::vector<Keywords> readers;  // of the rows before the first part
  std::vector<Part> parts = {};
};

const FileReference kFiles[] = {
    {"main.cfg", {MainConfigKeywords}},
    {"scenario1.dat", {ScenarioConfigKeywords}},
    {"version.dat", {VersionFileKeywords}},
    {"C: a creature", {CreatureDefKeywords}},
    {"N: an NPC", {NPCDefKeywords}},
    {"L: a location", {LocationDefKeywords}},
    {"V: a vehicle", {VehicleDefKeywords}},
    {"I: an item", {ItemDefKeywords}},
    {"TILESET.dat", {FrameSetFileKeywords, TileSetFileKeywords}},
    {"MAPSET.dat", {MapSetFileKeywords}},
    {"VFSET.dat", {VFrameSetFileKeywords}},
    {"VTSET.dat", {VTileSetFileKeywords}},
    {"VConfig.dat", {VConfigFileKeywords}},
    {"map<n>.dat",
     {MapDatFileKeywords},
     {{"In every list", {ObjectSectionKeywords}},
      {"A creature (CLIST:)", {CreatureObjectKeywords}},
      {"A location (LLIST:)", {LocationObjectKeywords}},
      {"A vehicle (VLIST:)", {VehicleObjectKeywords}},
      {"An item (ILIST:)", {ItemObjectKeywords, ContainerBlockKeywords}}}},
    {"Zoom battles: zoommapdef0.dat", {ZoomMapDefFileKeywords}},
    {"enctab<k>.dat", {EncTableFileKeywords}},
    {"egroup<k>.dat", {EGroupFileKeywords}},
    {"dynmapdef0.dat", {DynMapDefFileKeywords}},
    {"triglist<n>.dat", {TriggerListFileKeywords}},
    {"pc.dat",
     {PCCharacterKeywords},
     {{"| `!INVENTORY` |", {PCPackKeywords, ContainerBlockKeywords}}}},
    {"stores.dat", {StoresFileKeywords}},
    {"classes.dat", {ClassFileKeywords}},
    {"cspells.dat", {CSpellFileKeywords}},
    {"treasure.dat", {TreasureFileKeywords}},
    {"treasureex.dat", {TreasureExFileKeywords}},
    {"effects.dat", {EffectsFileKeywords}},
    {"TerrainInfo.dat", {TerrainInfoFileKeywords}},
    {"resistance.dat", {ResistanceFileKeywords}},
    {"Terrain.dat", {TerrainGroupFileKeywords}},
    {"space.dat", {SpaceFileKeywords}},
    {"DefaultsLast.dat", {DefaultsLastFileKeywords}},
    {"saveconv.dat", {SaveConvFileKeywords}},
    {"SSET.dat", {SoundSetFileKeywords}},
    {"save.dat", {SaveDatKeywords}},
    {"party.dat", {PartyDatKeywords}},
    {"version.dat of a save", {SaveVersionFileKeywords}},
    {"qmstack<m>.dat", {StackOrderFileKeywords}},
    {"trigsave<k>.dat", {TriggerSaveFileKeywords}},
    {"egsave<m>.dat", {EGSaveFileKeywords}},
    {"game.dat", {GameStateFileKeywords}},
    {"VFDisplay.cfg", {VFDisplayConfigKeywords}},
    {"DFStrip.cfg", {DFStripConfigKeywords}},
};

using testsupport::Cells;

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

std::string Reference() {
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/formats.md");
}

// The lines of the section whose title begins with heading, up to the next heading of the same
// level or above; false when there is no such section.
bool SectionLines(const std::string& text, const std::string& heading,
                  std::vector<std::string>* lines) {
  std::istringstream in(text);
  size_t level = 0;  // of the section being read; 0 before it
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) {
      const size_t hashes = line.find_first_not_of('#');
      if (level && hashes <= level) break;
      if (!level && line.compare(hashes + 1, heading.size(), heading) == 0) level = hashes;
    } else if (level) {
      lines->push_back(line);
    }
  }
  return level != 0;
}

struct Documented {
  bool hasValues = false;
};

using Rows = std::map<std::string, Documented>;

// The keywords of the keyword tables of a section, by part: the rows before the first part, then
// each part's.
std::vector<Rows> SectionKeywords(const std::vector<std::string>& lines,
                                  const std::vector<Part>& parts) {
  const std::regex quoted("`([^`]+)`"), rule("[-| ]+");
  std::vector<Rows> words(parts.size() + 1);
  size_t part = 0;
  std::vector<std::string> header, previous;
  for (const std::string& line : lines) {
    for (size_t k = 0; k < parts.size(); ++k)
      if (line.find(parts[k].start) != std::string::npos) part = k + 1;
    if (line.rfind('|', 0) != 0) {
      previous.clear();
      continue;
    }
    const std::vector<std::string> cells = Cells(line);
    if (std::regex_match(line, rule)) {
      header = previous;
      continue;
    }
    previous = cells;
    // A table of keys without values explains keys that a keyword table lists.
    if (header.size() < 2 || header[0].find("Key") != 1 || header[1].find("Values") != 1 ||
        cells.size() < 2)
      continue;
    for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), quoted), end; it != end; ++it) {
      std::istringstream span((*it)[1].str());
      std::string word;
      span >> word;
      words[part][word] = Documented{!Blank(cells[1])};
    }
  }
  return words;
}

// What a part's rows say wrong of its readers, each fault named by where it stands.
void ReaderFaults(const std::string& where, const std::vector<Keywords>& readers,
                  const Rows& documented, std::vector<std::string>* faults) {
  std::map<std::string, KeywordReads> known;
  for (Keywords reader : readers)
    for (const KeywordWord& word : reader()) known.emplace(word.keyword, word.reads);
  // A reader that cuts the key at its colon knows "KEY" where the file has "KEY: value".
  const auto spelt = [&](const std::string& word, KeywordReads reads) {
    if (reads == KeywordReads::kNothing || word.back() == ':' || known.count(word + ":"))
      return word;
    return word + ":";
  };
  for (const auto& [word, reads] : known) {
    auto row = documented.find(word);
    if (row == documented.end()) row = documented.find(spelt(word, reads));
    if (row == documented.end())
      faults->push_back(where + ": " + word + " is not in its section");
    else if (row->second.hasValues != (reads != KeywordReads::kNothing))
      faults->push_back(where + ": " + word +
                        (row->second.hasValues ? " takes no value" : " takes values"));
  }
  std::set<std::string> spellings;
  for (const auto& [word, reads] : known) spellings.insert({word, spelt(word, reads)});
  for (const auto& [word, row] : documented)
    if (!spellings.count(word)) faults->push_back(where + ": " + word + " is no keyword");
}

std::vector<std::string> FormatFaults(const std::string& text) {
  std::vector<std::string> faults;
  for (const FileReference& file : kFiles) {
    std::vector<std::string> lines;
    if (!SectionLines(text, file.heading, &lines)) {
      faults.push_back(std::string(file.heading) + ": no section");
      continue;
    }
    const std::vector<Rows> rows = SectionKeywords(lines, file.parts);
    ReaderFaults(file.heading, file.readers, rows[0], &faults);
    for (size_t k = 0; k < file.parts.size(); ++k)
      ReaderFaults(std::string(file.heading) + " (" + file.parts[k].start + ")",
                   file.parts[k].readers, rows[k + 1], &faults);
  }
  return faults;
}

TEST(FormatsReferenceTest, EveryFileSectionNamesTheKeywordsOfItsReaderAndNoOthers) {
  EXPECT_EQ(FormatFaults(Reference()), std::vector<std::string>{});
}

// The reference with the first `from` in it replaced.
std::string Replaced(const std::string& from, const std::string& to) {
  return testsupport::ReplacedFirst(Reference(), from, to);
}

// The reference with a row taken out and put in before the first `before`.
std::string Moved(const std::string& row, const std::string& before) {
  std::string text = Reference();
  const size_t at = text.find(row);
  if (at == std::string::npos) return "";
  text.erase(at, row.size());
  const size_t to = text.find(before);
  return to == std::string::npos ? "" : text.insert(to, row);
}

TEST(FormatsReferenceTest, AFaultOfAKeywordTableIsFound) {
  const std::string vehicleDefender = "| `VDEFENDER:` | group | its defenders |\n";
  const testsupport::DocumentFault cases[] = {
      {"the vehicle's INV: deleted, the item's stays",
       Replaced("| `INV:` | weight; ... `END` | its cargo, as a container's INV: |\n", ""),
       "map<n>.dat (A vehicle (VLIST:)): INV: is not in its section"},
      {"the item's V: deleted, the vehicle's stays",
       Replaced("| `V:` | ... | a vehicle carried", "| x"),
       "map<n>.dat (An item (ILIST:)): V: is not in its section"},
      {"the location's DOTRIGGERS deleted, the map's stays",
       Replaced("| `DOTRIGGERS` | | the arrival counts", "| x"),
       "map<n>.dat (A location (LLIST:)): DOTRIGGERS is not in its section"},
      {"the pack's INV: deleted, the character's stays",
       Replaced("| `INV:` | room; id item count; ... |", "| x |"),
       "pc.dat (| `!INVENTORY` |): INV: is not in its section"},
      {"a key deleted that a table of meanings explains", Replaced("| `NOFOODDAMAGE:` |", "| x |"),
       "scenario1.dat: NOFOODDAMAGE is not in its section"},
      {"a row moved to another object's table", Moved(vehicleDefender, "| `MET` |"),
       "map<n>.dat (A creature (CLIST:)): VDEFENDER: is no keyword"},
      {"the same, seen from the table it left", Moved(vehicleDefender, "| `MET` |"),
       "map<n>.dat (A vehicle (VLIST:)): VDEFENDER: is not in its section"},
      {"a keyword that reads values shown without",
       Replaced("| `VDEFENDER:` | group |", "| `VDEFENDER:` | |"),
       "map<n>.dat (A vehicle (VLIST:)): VDEFENDER: takes values"},
  };
  testsupport::ExpectFaultsFound(cases, FormatFaults);
}

// A section's first indented block that is a whole file, not a form with its placeholders
// ("<id>", "..."); empty when it has none.
std::string WholeFileExample(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) {
    if (line.rfind("    ", 0) == 0) {
      block += line.substr(4) + "\n";
      continue;
    }
    if (!block.empty() && block.find('<') == std::string::npos &&
        block.find("...") == std::string::npos)
      return block;
    block.clear();
  }
  return "";
}

struct ExampleFile {
  const char* heading;
  const char* file;  // where the example is written, in the working folder
  bool (*loads)();
};

const ExampleFile kExamples[] = {
    {"egroup<k>.dat", "DATA1/egroup1.dat", [] { return LoadEGroup(1, 1, 1, 0) != nullptr; }},
    {"treasureex.dat", "DATA1/treasureex.dat", [] { return LoadTreasureExDat(1) != nullptr; }},
};

TEST(FormatsReferenceTest, EveryExampleThatIsAWholeFileLoadsWithoutAFault) {
  const std::string text = Reference();
  for (const ExampleFile& example : kExamples) {
    std::vector<std::string> lines;
    SectionLines(text, example.heading, &lines);
    const std::string body = WholeFileExample(lines);
    if (body.empty()) {
      ADD_FAILURE() << example.heading << ": no example";
      continue;
    }
    testsupport::TempDir dir;
    testsupport::ChangeDir cd(dir.path());
    dir.Write(example.file, body);
    testsupport::PrintCapture printed;
    EXPECT_TRUE(example.loads()) << example.heading << ": its example does not load";
    if (printed.Text().find("ERROR") != std::string::npos)
      ADD_FAILURE() << example.heading << ": " << printed.Text();
  }
}

}  // namespace
