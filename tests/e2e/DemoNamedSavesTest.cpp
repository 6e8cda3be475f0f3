// Named saves on the demo, which packs them into .cf files, where a name is held by a folder
// save too: saved over with F3 after the question and loaded back by the name
// (tests/e2e/keys/named-save-both-kinds.txt), and both left as a crash between the two leaves
// them, loaded during play (named-load-both-kinds.txt). A current save whose files are
// spelled in upper case, saved over by Q (upper-case-save.txt) and loaded (current-load.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "TestSupport.h"
#include "framework/CombinedFile.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

class DemoNamedSavesTest : public e2e::DemoPlayFixture {
 protected:
  DemoNamedSavesTest() { SaveNewGame(); }
  // save\alpha, a folder copy of the current save written an hour ago.
  void PutOldFolder() const {
    fs::remove_all(play_.File("save/alpha"));
    fs::copy(play_.File("save/Default1"), play_.File("save/alpha"), fs::copy_options::recursive);
    fs::last_write_time(play_.File("save/alpha"),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // The character file of the save packed in save\alpha.cf.
  std::string PackedCharacter() const {
    fs::remove_all(play_.File("unpacked"));
    EXPECT_EQ(CFUncombineDirFiles("save\\alpha.cf", "unpacked"), 1);
    return testsupport::ReadFile(play_.File("unpacked/pc.dat"));
  }
};

TEST_F(DemoNamedSavesTest, ANameHeldByAFolderLoadsTheCombinedFileConfirmedOverIt) {
  PutOldFolder();
  const std::string old = testsupport::ReadFile(play_.File("save/alpha/pc.dat"));
  EXPECT_EQ(Run("named-save-both-kinds.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_TRUE(e2e::Shows(After("key Y").main, "Save exists, overwrite? YES"))
      << testing::PrintToString(After("key Y").main);
  // The folder went once the file was whole; the load brought back the save confirmed.
  EXPECT_FALSE(fs::exists(play_.File("save/alpha")));
  const std::string saved = PackedCharacter();
  EXPECT_NE(saved, old);
  EXPECT_EQ(testsupport::ReadFile(Saved("pc.dat")), saved);
  EXPECT_EQ(e2e::Tail(After("key ENTER", 1).main, 1), Lines{"CMD:"});

  // Both kinds, as a crash after the file was written leaves them: the newer loads, and a line
  // says which.
  PutOldFolder();
  shots_.clear();
  EXPECT_EQ(Run("named-load-both-kinds.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_TRUE(e2e::Shows(After("key ENTER").main,
                         "Save alpha exists as a folder and as alpha.cf:"))
      << testing::PrintToString(After("key ENTER").main);
  EXPECT_EQ(testsupport::ReadFile(Saved("pc.dat")), saved);
}

TEST_F(DemoNamedSavesTest, ACurrentSaveSpelledInUpperCaseIsSavedOverAndLoads) {
  std::vector<std::string> spelled;
  for (const auto& entry : fs::directory_iterator(play_.File("save/Default1"))) {
    std::string name = entry.path().filename().string();
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    fs::rename(entry.path(), entry.path().parent_path() / name);
    spelled.push_back(name);
  }
  std::sort(spelled.begin(), spelled.end());
  const std::string before = testsupport::ReadFile(Saved("PC.DAT"));
  EXPECT_EQ(Run("upper-case-save.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  // Each file written over in its own spelling, none beside it.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(play_.File("save/Default1")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, spelled);
  EXPECT_NE(testsupport::ReadFile(Saved("PC.DAT")), before);

  shots_.clear();
  EXPECT_EQ(Run("current-load.txt"), 1);
  e2e::ExpectNoErrorRows(shots_);
  EXPECT_EQ(e2e::Tail(After("key 3").main, 1), Lines{"CMD:"})
      << testing::PrintToString(After("key 3").main);
}

}  // namespace
