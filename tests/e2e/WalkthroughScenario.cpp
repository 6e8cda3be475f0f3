/*
 * Prepares what the walkthrough tests play and alters it for the traps. BuildScenario works in
 * layers: the skeleton, the fixture's files over it, then the frames and the four maps written
 * into the folder those copies made. Change edits one file by a path relative to the current
 * folder, so the play folder must be current by then.
 */
#include "WalkthroughScenario.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "TextMap.h"

namespace walkthrough {

namespace {

namespace fs = std::filesystem;

// The rows of authoring.md's map program.
const TileLegend kTiles = {{'.', 1}, {'#', 2}, {'=', 3}, {'~', 7}, {'G', 10}, {'C', 13}, {'_', 14}};
const std::vector<std::string> kYard = {"############", "#..........#", "#.....C....#",
                                        "#..======..G", "#..........#", "#..........#",
                                        "#..........#", "############"};
const std::vector<std::string> kField = {"..........", "..........", "..........", "==========",
                                         "..........", "....~~~~~~", "....~~~~~~"};
const std::vector<std::string> kArena = {"########", "#......#", "#......#",
                                         "#......#", "#......#", "########"};
const std::vector<std::string> kCellar = {"###", "#_#", "#_#", "#_#", "#_#", "###"};

// The frames of step 1, each copied from one of the skeleton's.
struct FrameCopy {
  int frame, from;
};
// Sources are 2 to 4 and targets 5 to 13, so no copy feeds another and the rows may stand in any
// order.
const FrameCopy kFrameCopies[] = {{5, 4},  {6, 4},  {7, 2},  {8, 4}, {9, 3},
                                  {10, 2}, {11, 3}, {12, 3}, {13, 2}};

}  // namespace

bool Shows(const e2e::Lines& rows, const std::string& text) {
  for (const std::string& row : rows)
    if (row == text) return true;
  return false;
}

std::string BuildScenario(const testsupport::TempDir& dir) {
  const fs::path data = dir.File("scenario/DATA1");
  fs::create_directories(data.parent_path());
  fs::copy(std::string(ORVEL_SKELETON_DIR) + "/DATA1", data, fs::copy_options::recursive);
  fs::copy(std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/walkthrough/DATA1", data,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Without an overwrite option copy_file throws if the target exists, so neither skeleton nor
  // fixture may bring frames 5 to 13.
  for (const FrameCopy& c : kFrameCopies)
    fs::copy_file(data / (std::to_string(c.from) + ".til"),
                  data / (std::to_string(c.frame) + ".til"));
  EXPECT_TRUE(SaveTextMap((data / "1.map").string(), kYard, kTiles));
  EXPECT_TRUE(SaveTextMap((data / "2.map").string(), kField, kTiles));
  EXPECT_TRUE(SaveTextMap((data / "3.map").string(), kArena, kTiles));
  EXPECT_TRUE(SaveTextMap((data / "4.map").string(), kCellar, kTiles));
  return dir.File("scenario");
}

void PrintTo(const Trap& trap, std::ostream* out) { *out << trap.name; }

// gtest needs these names unique and made of letters, digits and underscores.
std::string TrapName(const testing::TestParamInfo<Trap>& info) { return info.param.name; }

void Change(const Trap& trap) {
  const std::string path = "DATA1/" + std::string(trap.file);
  // Tested first, as a std::string must not be built from null.
  if (!trap.line) {
    ASSERT_TRUE(fs::remove(path)) << path;
    return;
  }
  std::string text = fs::exists(path) ? testsupport::ReadFile(path) : "";
  const std::string line = trap.line;
  // An empty line yields the end of the text, where replacing zero characters appends; otherwise
  // only the first match is replaced.
  const size_t at = line.empty() ? text.size() : text.find(line);
  ASSERT_NE(at, std::string::npos) << line;
  text.replace(at, line.size(), trap.replacement);
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace walkthrough
