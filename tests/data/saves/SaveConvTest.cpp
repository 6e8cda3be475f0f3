// Save conversion: saveconv.dat, trigger saves rewritten by their blocks, whole saves converted
// and put in the place of the current save.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "data/saves/SaveConv.h"
#include "data/saves/SaveConvList.h"
#include "data/saves/TrigSaveConv.h"

namespace {

namespace fs = std::filesystem;

using Tree = std::map<std::string, std::string>;

// Five triggers, the fourth fired and removed, and their cells.
constexpr const char* kFiveTriggers =
    "QUENDALIRAFILE DATA V1\n"
    "\n"
    "TRIGGERS: 5\n"
    "T: 0 1 0\n"
    "T: 1 2 1\n"
    "T: 2 3 0\n"
    "T: 3 4 1\n"
    "REMOVE\n"
    "T: 4 5 1\n"
    "\n"
    "POSITIONS: 6 2\n"
    "P: 0 0 1\n"
    "P: 1 0 2\n"
    "P: 2 0 3\n"
    "P: 4 1 5\n";

// The members' order matters: cd_ takes its path from dir_, so dir_ must be declared first, and on
// destruction the capture ends first and the folder goes last. Relative paths such as save/Old in
// the tests then lead into the temporary folder.
class SaveConvTest : public ::testing::Test {
 protected:
  void WriteConv(const std::string& text) { dir_.Write("DATA1/saveconv.dat", text); }
  // The version selects the DEF: line by its second number, the version converted from; the first
  // number is how many commands the list has room for, the third the version converted to. A save
  // of version "0" thus takes "DEF: 4 0 1".
  std::unique_ptr<CSaveConvList> Load(const char* version = "0") {
    return LoadSaveConvList(version, 1);
  }
  // The kind and text of each command.
  static std::vector<std::string> Commands(const CSaveConvList& list) {
    std::vector<std::string> commands;
    // The list counts from 1, and a slot that no command filled gives null, shown here as "-" so
    // that a test can expect the gap.
    for (int i = 1; i <= list.GetSize(); ++i) {
      const CSaveConvCommand* c = list.Get(i);
      commands.push_back(c ? std::to_string(c->kind) + ":" + c->text : "-");
    }
    return commands;
  }
  std::string Converted(int k) const {
    return testsupport::ReadFile(dir_.File("save/Conv/trigsave" + std::to_string(k) + ".dat"));
  }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  testsupport::PrintCapture cap;
};

TEST_F(SaveConvTest, TheCommandsOfTheSavesVersionAreRead) {
  WriteConv(
      "QUENDALIRAFILE DATA V1\n"
      "# from 1 to 2\n"
      "DEF: 1 1 2\n"
      "TYPE TRIG 9\n"
      "DEF: 4 0 1\n"
      "TYPE TRIG 1\n"
      "VERLSIZE            5\n"  // blanks beyond eight belong to the text
      "OTHER 3\n"
      "DEF: 2 1 2\n"  // the commands go on across it
      "INSERT 3\n");
  std::unique_ptr<CSaveConvList> list = Load();
  ASSERT_NE(list, nullptr);
  // OTHER is skipped without taking a slot, so INSERT lands in slot 3 and the fourth of the four
  // slots announced stays empty. VERLSIZE is followed by twelve blanks, of which eight are dropped
  // and four kept before the 5.
  EXPECT_EQ(Commands(*list), (std::vector<std::string>{"1:TRIG 1", "2:    5", "3:3", "-"}));
  // A version that no DEF: line converts from gives no list and no message, unlike a damaged file.
  EXPECT_EQ(Load("7"), nullptr);
  EXPECT_EQ(cap.Text(), "");
  // The commands of a version run on to the end of the file: those of the later DEF: lines
  // overflow the one command given for version 1.
  EXPECT_EQ(Load("1"), nullptr);
  EXPECT_EQ(cap.Text(), "ERROR (LoadSaveConvList): Failed");
}

TEST_F(SaveConvTest, NoListWithoutCommandsOrForADamagedFile) {
  EXPECT_EQ(Load(), nullptr);  // no file
  // A DEF: that announces zero commands counts as having nothing to convert, not as an error,
  // although a command follows it.
  WriteConv("DEF: 0 0 1\nTYPE TRIG 1\n");
  EXPECT_EQ(Load(), nullptr);
  EXPECT_EQ(cap.Text(), "");
  // In turn: two commands where one was announced, a DEF: without its third number, and a count
  // that is no number. The last fails the load although a well-formed DEF: for another version
  // stands before it.
  for (const char* text : {"DEF: 1 0 1\nTYPE TRIG 1\nINSERT 2\n", "DEF: 1 0\nTYPE TRIG 1\n",
                           "DEF: 1 2 3\nDEF: x 0 1\n"}) {
    SCOPED_TRACE(text);
    WriteConv(text);
    EXPECT_EQ(Load(), nullptr);
    EXPECT_EQ(cap.Lines().back(), "ERROR (LoadSaveConvList): Failed");
  }
}

// Drives ConvertTrigSave on its own, one block at a time. The destination folder is made here
// beforehand, while the ConvertSave tests further down leave that to the conversion.
class TrigSaveConvTest : public SaveConvTest {
 protected:
  TrigSaveConvTest() {
    fs::create_directories("save/Conv");
    dir_.Write("save/Old/trigsave1.dat", kFiveTriggers);
  }
  // Converts trigsave1.dat with the commands; the result and where the block ended.
  std::pair<int, int> Convert(const std::string& commands) {
    WriteConv(commands);
    list = Load();
    EXPECT_NE(list, nullptr);
    // Command 1 is the block's TYPE, so the block's own commands start at 2. The call moves the
    // position on to the next TYPE, or to one past the end of the list: 4 for a list of three
    // commands.
    int position = 2;
    // Results seen in these tests are 1 for a finished block, 2 for a list size that does not
    // match and 0 for a failure. EXPECT_NE does not stop the helper, so -1 stands for a list that
    // did not load and keeps the null from being dereferenced.
    const int result =
        list ? ConvertTrigSave(*list, {"save\\Old", "save\\Conv", 1, shown}, 1, &position) : -1;
    return {result, position};
  }
  std::unique_ptr<CSaveConvList> list;
  // The name to print for the save instead of its source folder; null prints the folder. It
  // changes the message, not where the files are read from.
  const char* shown = nullptr;
};

TEST_F(TrigSaveConvTest, AnInsertedTriggerMovesTheOnesFromItsIdUp) {
  // INSERT takes the new trigger's id and its state. Old trigger 3 becomes 4, so its cell "P: 2 0
  // 3" turns into "P: 2 0 4"; ids 1 and 2 stay. REMOVE has no id of its own and must stay right
  // behind the trigger it belongs to, now number 5.
  EXPECT_EQ(Convert("DEF: 3 0 1\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 3 0\n"), std::make_pair(1, 4));
  EXPECT_EQ(Converted(1),
            "QUENDALIRAFILE DATA V1\n"
            "\n"
            "TRIGGERS: 6\n"
            "T: 0 1 0\n"
            "T: 1 2 1\n"
            "T: 2 3 0\n"
            "T: 3 4 0\n"
            "T: 4 5 1\n"
            "REMOVE\n"
            "T: 5 6 1\n"
            "\n"
            "POSITIONS: 6 2\n"
            "P: 0 0 1\n"
            "P: 1 0 2\n"
            "P: 2 0 4\n"
            "P: 4 1 6\n");
  EXPECT_EQ(cap.Text(), "Converting save\\Old\\trigsave1.dat");
}

// A save holds no cell of a trigger it did not know: the inserted one gets those the scenario's
// list gives it, the cells of the others as the save has them. The save is shown by its name.
TEST_F(TrigSaveConvTest, AnInsertedTriggerTakesItsCellsFromTheScenario) {
  // This is the list as it stands after the insert, with six triggers. "P: 3 0 5" is a run of
  // cells from x 3 to x 5 in row 0, so new trigger 3 gets three cells from it and a fourth from
  // "P: 5 1".
  dir_.Write("DATA1/triglist1.dat",
             "LIST: 6\nT: 1\nP: 0 0\nT: 2\nP: 1 0\nT: 3\nP: 3 0 5\nP: 5 1\nT: 4\nP: 2 0\n"
             "T: 5\nT: 6\nP: 4 1\nEND\n");
  shown = "save\\game1.cf";
  EXPECT_EQ(Convert("DEF: 3 0 1\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 3 0\n").first, 1);
  const std::string converted = Converted(1);
  EXPECT_EQ(converted.substr(converted.find("POSITIONS:")),
            "POSITIONS: 6 2\n"
            "P: 3 0 3\nP: 4 0 3\nP: 5 0 3\nP: 5 1 3\n"
            "P: 0 0 1\nP: 1 0 2\nP: 2 0 4\nP: 4 1 6\n");
  EXPECT_EQ(cap.Text(), "Converting save\\game1.cf\\trigsave1.dat");
}

TEST_F(TrigSaveConvTest, InsertsFollowEachOther) {
  // Two new triggers 2 and 3, and a list size checked again after the first insert.
  EXPECT_EQ(Convert("DEF: 6 0 1\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 2 1\nVERLSIZE 6\nINSERT 3\n"
                    "TYPE TRIG 2\n"),
            std::make_pair(1, 6));
  EXPECT_EQ(Converted(1),
            "QUENDALIRAFILE DATA V1\n\nTRIGGERS: 7\n"
            "T: 0 1 0\nT: 1 2 1\nT: 2 3 0\nT: 3 4 1\nT: 4 5 0\nT: 5 6 1\nREMOVE\nT: 6 7 1\n"
            "\nPOSITIONS: 6 2\nP: 0 0 1\nP: 1 0 4\nP: 2 0 5\nP: 4 1 7\n");
}

TEST_F(TrigSaveConvTest, AnotherListSizeCopiesTheFileOnFromThere) {
  // The save has five triggers, not four, so the INSERT is not applied and the result is 2. The
  // position still moves past the whole block, to 4.
  EXPECT_EQ(Convert("DEF: 3 0 1\nTYPE TRIG 1\nVERLSIZE 4\nINSERT 3 0\n"), std::make_pair(2, 4));
  EXPECT_EQ(Converted(1), kFiveTriggers);
}

TEST_F(TrigSaveConvTest, MissingNumbersFailTheConversion) {
  for (const char* commands :
       {"DEF: 2 0 1\nTYPE TRIG 1\nINSERT x\n", "DEF: 2 0 1\nTYPE TRIG 1\nVERLSIZE\n"}) {
    SCOPED_TRACE(commands);
    EXPECT_EQ(Convert(commands).first, 0);
    EXPECT_EQ(cap.Lines().back(), "ERROR (ConvertTrigSave): Failed");
  }
  // Here the commands have their numbers and it is the save that is short: its T: line lacks the
  // third one.
  dir_.Write("save/Old/trigsave1.dat", "TRIGGERS: 1\nT: 0 1\n");
  EXPECT_EQ(Convert("DEF: 2 0 1\nTYPE TRIG 1\nINSERT 5\n").first, 0);
  EXPECT_EQ(cap.Lines().back(), "ERROR (ConvertTrigSave): Failed");
}

TEST_F(TrigSaveConvTest, ASaveWithoutTheListWritesNothing) {
  fs::remove("save/Old/trigsave1.dat");
  // A missing trigger save is no failure: the result is 1, the block is passed over up to the next
  // TYPE at 3, and not even the "Converting" line is printed.
  EXPECT_EQ(Convert("DEF: 3 0 1\nTYPE TRIG 1\nINSERT 1\nTYPE TRIG 2\n"), std::make_pair(1, 3));
  EXPECT_FALSE(fs::exists("save/Conv/trigsave1.dat"));
  EXPECT_EQ(cap.Text(), "");
}

class ConvertSaveTest : public SaveConvTest {
 protected:
  ConvertSaveTest() {
    dir_.Write("save/Old/trigsave1.dat", kFiveTriggers);
    dir_.Write("save/Old/trigsave2.dat", "TRIGGERS: 1\nT: 0 1 1\n\nPOSITIONS: 2 2\nP: 1 1 1\n");
    dir_.Write("save/Old/save.dat", "BORDERDIR: 1\n");
  }
  int Convert(const std::string& commands) {
    WriteConv(commands);
    std::unique_ptr<CSaveConvList> list = Load();
    return ConvertSave(list.get(), {"save\\Old", "save\\Conv", 1}, "2");
  }
};

TEST_F(ConvertSaveTest, EveryBlockConvertsItsTriggerSave) {
  const Tree old = testsupport::ReadTree("save/Old");
  ASSERT_EQ(Convert("DEF: 6 0 2\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 6 1\n"
                    "TYPE TRIG 2\nVERLSIZE 1\nINSERT 1\n"),
            1);
  Tree converted = testsupport::UncheckedTree("save/Conv");
  EXPECT_EQ(converted["version.dat"], "QUENDALIRAFILE DATA V1\n\nMAIN: 2\n");
  EXPECT_EQ(converted["save.dat"], "BORDERDIR: 1\n");
  // The header line with its line end takes 23 characters and the blank line one more, so the
  // count stands at 24, directly behind them.
  EXPECT_EQ(converted["trigsave1.dat"].find("TRIGGERS: 6\n"), 24u);
  // The new trigger takes id 1 with state 0; the old one becomes 2, keeps its state 1, and its
  // cell follows it. This save had no header line and gets none.
  EXPECT_EQ(converted["trigsave2.dat"],
            "TRIGGERS: 2\nT: 0 1 0\nT: 1 2 1\n\nPOSITIONS: 2 2\nP: 1 1 2\n");
  EXPECT_EQ(converted.size(), 4u);
  EXPECT_EQ(testsupport::ReadTree("save/Old"), old);
}

TEST_F(ConvertSaveTest, AMismatchStopsTheBlocksButTheSaveIsTagged) {
  // Block 1 expects four triggers and finds five. Block 2 has no VERLSIZE and could have been
  // applied, yet it is left out too, as its inserts may build on what came before.
  ASSERT_EQ(Convert("DEF: 6 0 2\nTYPE TRIG 1\nVERLSIZE 4\nINSERT 6\nTYPE TRIG 2\nINSERT 1\n"), 1);
  Tree converted = testsupport::UncheckedTree("save/Conv");
  EXPECT_EQ(converted["trigsave1.dat"], kFiveTriggers);
  EXPECT_EQ(converted["trigsave2.dat"], testsupport::ReadFile("save/Old/trigsave2.dat"));
  EXPECT_EQ(converted["version.dat"], "QUENDALIRAFILE DATA V1\n\nMAIN: 2\n");
}

TEST_F(ConvertSaveTest, OnlyTriggerBlocksConvert) {
  // A block of another type, or a TRIG without its number, makes the conversion return 0 without a
  // message; the missing list below is reported.
  EXPECT_EQ(Convert("DEF: 2 0 2\nTYPE MAP 1\nINSERT 1\n"), 0);
  EXPECT_EQ(Convert("DEF: 2 0 2\nTYPE TRIG\nINSERT 1\n"), 0);
  EXPECT_EQ(cap.Text(), "");
  EXPECT_EQ(ConvertSave(nullptr, {"save\\Old", "save\\Conv", 1}, "2"), 0);
  EXPECT_EQ(cap.Lines().back(), "ERROR (ConvertSave): Missing param(s)");
}

// A save whose files carry checks: every file of the converted save gets one that holds, the
// rewritten trigger save too; a save whose check fails is not converted.
TEST_F(ConvertSaveTest, TheConvertedSaveIsCheckedAnewAndADamagedOneNotConverted) {
  const char* commands = "DEF: 3 0 2\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 6 1\n";
  for (const auto& [name, text] : testsupport::ReadTree("save/Old"))
    dir_.Write("save/Old/" + name, testsupport::Checked(text));
  ASSERT_EQ(Convert(commands), 1);
  // Read with the check lines still in place, since they are what is examined; the other tests
  // compare the text without them.
  const Tree converted = testsupport::ReadTree("save/Conv");
  EXPECT_EQ(converted.size(), 4u);
  for (const auto& [name, text] : converted) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ExamineFileCheck(text), FileCheck::kHolds) << text;
  }
  EXPECT_NE(converted.at("trigsave1.dat").find("TRIGGERS: 6\n"), std::string::npos);

  std::string damaged = testsupport::ReadFile("save/Old/trigsave2.dat");
  // The damage is in trigsave2.dat, which no block of these commands rewrites: a file that would
  // merely be copied must hold its check as well.
  damaged[damaged.find("T: 0 1 1")] = 'X';
  dir_.Write("save/Old/trigsave2.dat", damaged);
  // The first conversion left this folder, and the test below that it does not exist would fail
  // because of it.
  fs::remove_all("save/Conv");
  EXPECT_EQ(Convert(commands), 0);
  EXPECT_EQ(cap.Lines().back(),
            "ERROR (ConvertSave): Save file save\\Old\\trigsave2.dat is damaged");
  EXPECT_FALSE(fs::exists("save/Conv"));
}

// A folder left by a conversion that failed later holds files of another save.
TEST_F(ConvertSaveTest, ADestinationLeftBeforeIsMadeAfresh) {
  dir_.Write("save/Conv/save.dat", "of another save");
  dir_.Write("save/Conv/map7.dat", "of another save");
  // The single block names trigger save 3, which this save lacks, so the conversion amounts to
  // copying the save and tagging it.
  ASSERT_EQ(Convert("DEF: 1 0 2\nTYPE TRIG 3\n"), 1);
  Tree converted = testsupport::UncheckedTree("save/Conv");
  EXPECT_EQ(converted["save.dat"], "BORDERDIR: 1\n");
  EXPECT_EQ(converted.count("map7.dat"), 0u);
}

// Covers the whole path of CheckConvertSave: comparing versions, asking the player, converting
// into a folder beside the current save, and swapping that folder into its place. The capture is
// held by pointer so that it starts after the input set-up and ends before its tear-down.
class CheckConvertSaveTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    cap = std::make_unique<testsupport::PrintCapture>();
    dir_.Write("DATA1/saveconv.dat", "DEF: 3 0 2\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 3 0\n");
    dir_.Write("save/Default1/save.dat", "current");
    dir_.Write("save/Old/trigsave1.dat", kFiveTriggers);
    dir_.Write("save/Old/save.dat", "old");
  }
  void TearDown() override {
    cap.reset();
    InputTest::TearDown();
  }
  Tree Save() const { return testsupport::ReadTree(dir_.File("save")); }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_{dir_.path()};
  std::unique_ptr<testsupport::PrintCapture> cap;
};

TEST_F(CheckConvertSaveTest, TheConvertedSaveBecomesTheCurrentOne) {
  dir_.Write("save/Default1-conv/map9.dat", "left by a failed conversion");
  const Tree old = testsupport::ReadTree(dir_.File("save/Old"));
  // The answer has to be queued before the call, which asks its question and reads the key while
  // it runs.
  Keys("key Y");
  EXPECT_EQ(CheckConvertSave("save\\Old", "2", 1), 1);
  // The old save has no version.dat, so its version is shown as undefined and it is converted by
  // the commands for version 0.
  EXPECT_EQ(cap->Lines(),
            (std::vector<std::string>{"Version of save (source): [undefined]",
                                      "Current save version (target): 2", "Save: save\\Old",
                                      "Do you wish to continue? YES",
                                      "Converting save\\Old\\trigsave1.dat", "Done"}));
  Tree current = testsupport::UncheckedTree(dir_.File("save/Default1"));
  // The source text had no line end; the converted file has one.
  EXPECT_EQ(current["save.dat"], "old\n");
  EXPECT_EQ(current["version.dat"], "QUENDALIRAFILE DATA V1\n\nMAIN: 2\n");
  EXPECT_NE(current["trigsave1.dat"].find("TRIGGERS: 6"), std::string::npos);
  // The three files are save.dat, version.dat and trigsave1.dat, so the map9.dat left in the
  // staging folder did not come along.
  EXPECT_EQ(current.size(), 3u);
  EXPECT_EQ(testsupport::ReadTree(dir_.File("save/Old")), old);
  EXPECT_FALSE(fs::exists("save/Default1-conv"));
  EXPECT_FALSE(fs::exists("save/Default1.tmp"));
}

TEST_F(CheckConvertSaveTest, NothingIsConvertedWithoutCause) {
  dir_.Write("save/Tagged/version.dat", "MAIN: 2\n");
  dir_.Write("save/Other/version.dat", "MAIN: 1\n");
  const Tree before = Save();
  // One key is enough for all the cases, as the last is the one that gets as far as the question.
  // "Other" stops earlier: it is of version 1, and saveconv.dat converts from 0.
  Keys("key N");
  const struct {
    const char* folder;
    const char* current;
    int result;
    const char* said;
  } cases[] = {
      {nullptr, "2", 2, "No save name specified so no conversion possible"},
      {"save\\Old", nullptr, 3,
       "No current save version specified for scenario 1 so no conversion necessary"},
      {"save\\Tagged", "2", 3, "Versions match so no conversion necessary"},
      {"save\\Other", "2", 3, "Unabled to load conversion command list; conversion not possible"},
      {"save\\Old", "2", 2, "Do you wish to continue? NO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    EXPECT_EQ(CheckConvertSave(c.folder, c.current, 1), c.result);
    EXPECT_EQ(cap->Lines().back(), c.said);
  }
  EXPECT_EQ(Save(), before);
}

// The converted trigger save must have the room of the scenario's list: one that has not (no
// block matched its size, or the list has grown past what the blocks insert) would be refused
// at the load, and the state it keeps lost at the next save.
TEST_F(CheckConvertSaveTest, AConvertedTriggerSaveThatDoesNotFitItsListFailsTheConversion) {
  // The save has five triggers and a matching block makes them six. Room for 6 therefore passes,
  // room for 7 fails, and with VERLSIZE 4 the insert is left out, so that five meet a room of 6.
  const struct {
    const char* what;
    const char* conv;
    int room;
    std::string said;  // empty: converted
  } cases[] = {
      {"the list's room", "DEF: 3 0 2\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 3 0\n", 6, ""},
      {"a list grown past the insert", "DEF: 3 0 2\nTYPE TRIG 1\nVERLSIZE 5\nINSERT 3 0\n", 7,
       "ERROR (ConvertSave): Save file save\\Old\\trigsave1.dat converts to 6 triggers; its list "
       "has room for 7"},
      {"no block of the saved size", "DEF: 3 0 2\nTYPE TRIG 1\nVERLSIZE 4\nINSERT 3 0\n", 6,
       "ERROR (ConvertSave): Save file save\\Old\\trigsave1.dat converts to 5 triggers; its list "
       "has room for 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that converts puts the old save in the place of Default1, so the current save is set
    // up again for each one.
    fs::remove_all("save/Default1");
    dir_.Write("save/Default1/save.dat", "current");
    dir_.Write("DATA1/saveconv.dat", c.conv);
    // The trigger list is what gives the conversion a room to compare with; the test above that
    // converts without this file passes with no such comparison.
    dir_.Write("DATA1/triglist1.dat", "LIST: " + std::to_string(c.room) +
                                          "\nT: 3\nP: 1 1\nSCRIPT: 1\n10 Message \"x\"\nEND\nEND\n");
    const Tree before = testsupport::ReadTree(dir_.File("save/Default1"));
    testsupport::PrintCapture lines;
    Keys("key Y");
    EXPECT_EQ(CheckConvertSave("save\\Old", "2", 1), c.said.empty() ? 1 : 0);
    EXPECT_EQ(lines.Lines().back(), c.said.empty() ? "Done" : c.said);
    // Finding the list's room must not print the trigger loader's messages, even for a list that
    // holds a script.
    EXPECT_EQ(lines.Text().find("Trigger loader"), std::string::npos) << lines.Text();
    if (!c.said.empty()) {
      EXPECT_EQ(testsupport::ReadTree(dir_.File("save/Default1")), before);
    }
  }
}

TEST_F(CheckConvertSaveTest, AFailedConversionKeepsTheCurrentSave) {
  dir_.Write("save/Old/trigsave1.dat", "TRIGGERS: x\n");
  const Tree before = testsupport::ReadTree(dir_.File("save/Default1"));
  Keys("key Y");
  EXPECT_EQ(CheckConvertSave("save\\Old", "2", 1), 0);
  // The error of the trigger save is the last line: the callers pass the failure on as 0 without
  // adding a message of their own.
  EXPECT_EQ(cap->Lines().back(), "ERROR (ConvertTrigSave): Failed");
  EXPECT_EQ(testsupport::ReadTree(dir_.File("save/Default1")), before);
}

}  // namespace
