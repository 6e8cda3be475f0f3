// docs/rules.md, the rules of play, holds its worked examples to the engine: each example is
// built from its own blocks on the skeleton scenario and played headless, and what it quotes of
// the screen and the saved files must be there. One test an example, named S<section>_<title>
// (RulesExamples.h), so that one may be run alone:
//   build/test/tests/test_e2e --gtest_filter='*RulesGuide*S03_*'
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "DocumentFaults.h"
#include "RulesExamples.h"
#include "ShotRun.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string RulesText() {
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/docs/rules.md");
}

const rules::Guide& Document() {
  static const rules::Guide guide = rules::ReadGuide(RulesText());
  return guide;
}

std::string Quoted(const std::string& line) { return "\"" + line + "\""; }

// The quote's fault, with every row or line there is to see, so that the example can be
// mended from it.
std::vector<std::string> Unquoted(const rules::Example& example, const rules::Quote& quote,
                                  const std::vector<std::string>& shown) {
  const std::string* missing = rules::MissingLine(shown, quote.lines);
  if (!missing) return {};
  std::string rows = quote.where + " shows:";
  for (const std::string& row : e2e::Tail(shown, shown.size())) rows += "\n  " + Quoted(row);
  return {example.name + ": " + quote.kind + " " + quote.where + " does not show " +
              Quoted(*missing) + " in its order",
          rows};
}

// The rows of the main text display on the shot; on the title screen and its menus, which that
// display does not show, those of the title's own text.
std::vector<std::string> ScreenRows(const e2e::DemoScreen& screen, const e2e::Shot& shot) {
  const bool blank = std::all_of(shot.main.begin(), shot.main.end(),
                                 [](const std::string& row) { return row.empty(); });
  return blank ? screen.full->Rows(shot.picture) : shot.main;
}

// The example built in a folder of its own on the skeleton and played from there, its shots
// left in `shots`; what it quotes and the play does not show.
std::vector<std::string> PlayFaults(const rules::Example& example, std::vector<e2e::Shot>* shots) {
  std::vector<std::string> faults;
  testsupport::TempDir built;
  const fs::path data = built.File("scenario/DATA1");
  fs::create_directories(data.parent_path());
  fs::copy(std::string(ORVEL_SKELETON_DIR) + "/DATA1", data, fs::copy_options::recursive);
  for (const rules::ScenarioFile& file : example.files)
    std::ofstream(data / file.name, std::ios::binary) << file.text;
  for (const rules::Grid& grid : example.grids)
    if (!SaveTextMap((data / grid.name).string(), grid.rows, grid.legend))
      faults.push_back(example.name + ": grid " + grid.name + " could not be written");

  const e2e::DemoScreen screen({}, built.File("scenario"));
  testsupport::TempDir play;
  fs::copy(data, play.File("DATA1"), fs::copy_options::recursive);
  for (const rules::ScenarioFile& file : example.saves) {
    const fs::path saved = play.File("save/" + file.name);
    fs::create_directories(saved.parent_path());
    std::ofstream(saved, std::ios::binary) << file.text;
  }
  testsupport::ChangeDir cd(play.path());
  const int result = e2e::RunKeysWithShots(example.keys, play.path(), screen, shots, &e2e::kNoon);
  plat::headless::Reset();
  if (result != 1)
    faults.push_back(example.name + ": the play failed (" + std::to_string(result) + ")");

  for (const rules::Quote& quote : example.quotes) {
    std::vector<std::string> shown;
    if (quote.kind == "saved") {
      if (!fs::is_regular_file(quote.where)) {
        faults.push_back(example.name + ": saved " + quote.where + ": no such file after the play");
        continue;
      }
      std::istringstream text(testsupport::ReadFile(quote.where));
      for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        shown.push_back(line);
      }
    } else {
      const e2e::Shot* shot = nullptr;
      for (const e2e::Shot& s : *shots)
        if (rules::ShotName(s.step) == quote.where) shot = &s;
      if (!shot || !shot->taken) {
        faults.push_back(example.name + ": " + quote.where + " was not taken");
        continue;
      }
      shown = quote.kind == "side" ? shot->side : ScreenRows(screen, *shot);
    }
    for (std::string& fault : Unquoted(example, quote, shown)) faults.push_back(std::move(fault));
  }
  return faults;
}

class RulesGuideTest : public testing::TestWithParam<rules::Example> {};

std::string ExampleName(const testing::TestParamInfo<rules::Example>& info) {
  return info.param.name;
}

TEST_P(RulesGuideTest, PlaysAsTheDocumentQuotes) {
  const rules::Example& example = GetParam();
  ASSERT_EQ(example.faults, std::vector<std::string>{});
  std::vector<e2e::Shot> shots;
  for (const std::string& fault : PlayFaults(example, &shots)) ADD_FAILURE() << fault;
  e2e::ExpectNoErrorRows(shots);
}

INSTANTIATE_TEST_SUITE_P(Document, RulesGuideTest, testing::ValuesIn(Document().examples),
                         ExampleName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RulesGuideTest);

TEST(RulesGuideDocumentTest, EverySectionHasAnExampleAndEveryBlockItsForm) {
  EXPECT_EQ(Document().faults, std::vector<std::string>{});
  // Without its list of examples the page could lose one of a section's several unnoticed.
  EXPECT_FALSE(Document().listed.empty());
}

// The faults of a changed document: those of its form, and those of the play of each example
// that differs from the document's own, which alone are played.
std::vector<std::string> ChangedDocumentFaults(const std::string& text) {
  const rules::Guide guide = rules::ReadGuide(text);
  std::vector<std::string> faults = guide.faults;
  const std::vector<rules::Example>& own = Document().examples;
  for (const rules::Example& example : guide.examples) {
    const bool unchanged = std::any_of(own.begin(), own.end(), [&](const rules::Example& e) {
      return e.name == example.name && rules::SamePlay(e, example);
    });
    if (unchanged || !example.faults.empty()) continue;
    std::vector<e2e::Shot> shots;
    for (std::string& fault : PlayFaults(example, &shots)) faults.push_back(std::move(fault));
  }
  return faults;
}

// The document without the example of that title, its heading to the next heading; empty when
// it has none.
std::string WithoutExample(const std::string& title) {
  std::string text = RulesText();
  const size_t at = text.find("### Example: " + title + "\n");
  if (at == std::string::npos) return "";
  const size_t end = std::min(text.find("\n## ", at), text.find("\n### ", at));
  return text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

// An example on the title's menu, which the main text display does not show, with a row it does
// not show.
constexpr const char* kMenuExample =
    "\n### Example: The advanced options menu\n\n"
    "```keys\nkey A\nshot menu.png\n```\n\n"
    "```screen menu.png\n          1: Convert and load from an old save\n```\n";

TEST(RulesGuideDocumentTest, AChangedNumberOrMessageAndADeletedExampleAreFound) {
  const testsupport::DocumentFault cases[] = {
      {"a row of a screen block of the title's menu that it does not show: its rows listed",
       RulesText() + kMenuExample,
       "menu.png shows:\n  \"\"\n  \"\"\n  \"\"\n  \"\"\n  \"\"\n"
       "  \"                Advanced Options Menu\"\n  \"\"\n"
       "  \"          1: Convert and load from old save\"\n  \"\"\n  \"          CHOICE:\""},
      {"a number of a file block changed: the mud costs 2 turns, not 3",
       testsupport::ReplacedFirst(RulesText(), "\nE: 101 3\n", "\nE: 101 2\n"),
       "S02_MudSlowsAWalkerOfTerrainGroup1000: screen mud.png does not show \"Tick.\" in its "
       "order"},
      {"a message of a screen block changed",
       testsupport::ReplacedFirst(RulesText(), "\nYou walk on the worn path.\nCMD:\n",
                                  "\nYou walk on the old path.\nCMD:\n"),
       "S00_AStepOntoTheSkeletonsPath: screen path.png does not show "
       "\"You walk on the old path.\" in its order"},
      {"the one example of a section deleted",
       WithoutExample("A torch of two points on a dark yard"), "## 3. Light and sight: no example"},
      {"one of two examples of a section deleted",
       WithoutExample("A trigger that sends the party away"),
       "## 4. Triggers: no example \"A trigger that sends the party away\", which the list of "
       "examples names"},
      {"an example added that the list does not name",
       testsupport::ReplacedFirst(RulesText(), "### Example: A ration every second turn\n",
                                  "### Example: A ration every other turn\n"),
       "## 1. The turn: the example \"A ration every other turn\" is not in the list of "
       "examples"},
  };
  testsupport::ExpectFaultsFound(cases, ChangedDocumentFaults);
}

}  // namespace
