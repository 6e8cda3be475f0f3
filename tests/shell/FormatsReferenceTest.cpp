// docs/formats.md, the reference of the files the engine reads, against the readers: every
// keyword a reader knows stands in its file's section, in backticks in the first cell of a row of
// a keyword table (one whose header begins "Key"), and no such row names a word the reader does
// not know. Where the table has a Values column, a keyword that takes nothing has it empty and
// one that reads values has it filled. And a section's example that is a whole file loads.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

struct FileReference {
  const char* heading;  // the title of the file's section begins with it
  std::vector<Keywords> readers;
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
     {MapDatFileKeywords, ObjectSectionKeywords, CreatureObjectKeywords, LocationObjectKeywords,
      ItemObjectKeywords, VehicleObjectKeywords, ContainerBlockKeywords}},
    {"Zoom battles: zoommapdef0.dat", {ZoomMapDefFileKeywords}},
    {"enctab<k>.dat", {EncTableFileKeywords}},
    {"egroup<k>.dat", {EGroupFileKeywords}},
    {"dynmapdef0.dat", {DynMapDefFileKeywords}},
    {"triglist<n>.dat", {TriggerListFileKeywords}},
    {"pc.dat", {PCFileKeywords, ContainerBlockKeywords}},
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
  bool valuesShown = false;  // its table has a Values column
  bool hasValues = false;
};

// The keywords of a section's keyword tables.
std::map<std::string, Documented> SectionKeywords(const std::vector<std::string>& lines) {
  const std::regex quoted("`([^`]+)`"), rule("[-| ]+");
  std::map<std::string, Documented> words;
  std::vector<std::string> header, previous;
  for (const std::string& line : lines) {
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
    if (header.empty() || header[0].find("Key") != 1 || cells.size() < 2) continue;
    const bool valuesShown = header.size() > 1 && header[1].find("Values") == 1;
    for (std::sregex_iterator it(cells[0].begin(), cells[0].end(), quoted), end; it != end; ++it) {
      std::istringstream span((*it)[1].str());
      std::string word;
      span >> word;
      words[word] = Documented{valuesShown, !Blank(cells[1])};
    }
  }
  return words;
}

TEST(FormatsReferenceTest, EveryFileSectionNamesTheKeywordsOfItsReaderAndNoOthers) {
  const std::string text = Reference();
  for (const FileReference& file : kFiles) {
    std::vector<std::string> lines;
    EXPECT_TRUE(SectionLines(text, file.heading, &lines)) << file.heading << ": no section";
    const std::map<std::string, Documented> documented = SectionKeywords(lines);
    std::map<std::string, KeywordReads> known;
    for (Keywords readers : file.readers)
      for (const KeywordWord& word : readers()) known.emplace(word.keyword, word.reads);
    // A reader that cuts the key at its colon knows "KEY" where the file has "KEY: value".
    const auto spelt = [&](const std::string& word, KeywordReads reads) {
      if (reads == KeywordReads::kNothing || word.back() == ':' || known.count(word + ":"))
        return word;
      return word + ":";
    };
    for (const auto& [word, reads] : known) {
      auto row = documented.find(word);
      if (row == documented.end()) row = documented.find(spelt(word, reads));
      if (row == documented.end()) {
        ADD_FAILURE() << file.heading << ": " << word << " is not in its section";
      } else if (row->second.valuesShown &&
                 row->second.hasValues != (reads != KeywordReads::kNothing)) {
        ADD_FAILURE() << file.heading << ": " << word
                      << (row->second.hasValues ? " takes no value" : " takes values");
      }
    }
    std::set<std::string> spellings;
    for (const auto& [word, reads] : known) spellings.insert({word, spelt(word, reads)});
    for (const auto& [word, row] : documented)
      if (!spellings.count(word)) ADD_FAILURE() << file.heading << ": " << word << " is no keyword";
  }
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
