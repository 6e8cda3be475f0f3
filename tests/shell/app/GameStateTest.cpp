#include <gtest/gtest.h>

#include <string>

#include "PrintCapture.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "shell/app/GameState.h"

namespace {

// A working folder with a save folder.
class GameStateTest : public ::testing::Test {
 protected:
  GameStateTest() : cd_(dir_.path()) { dir_.Write("save/keep", ""); }

  std::string Load(const std::string& text) {
    dir_.Write("save/game.dat", text);
    HeapStringPtr name;
    EXPECT_EQ(LoadGameState(&name), 1);
    return name ? name.get() : "<none>";
  }
  std::string Saved() { return testsupport::ReadFile(dir_.File("save/game.dat")); }

  testsupport::TempDir dir_;
  testsupport::ChangeDir cd_;
  testsupport::PrintCapture cap;
};

TEST_F(GameStateTest, TheFileHoldsTheMagicLineAnEmptyLineAndTheLoadName) {
  ASSERT_EQ(SaveGameState("alpha"), 1);
  EXPECT_EQ(Saved(), "QUENDALIRAFILE DATA V1\n\nLOADNAME: alpha\n");
  EXPECT_EQ(Load(Saved()), "alpha");
  ASSERT_EQ(SaveGameState(nullptr), 1);
  EXPECT_EQ(Saved(), "QUENDALIRAFILE DATA V1\n\n");
  EXPECT_EQ(Load(Saved()), "<none>");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameStateTest, TheLoadNameLines) {
  struct Case {
    const char* text;
    const char* name;
  };
  for (const Case& c : {
           Case{"QUENDALIRAFILE DATA V1\n\nLOADNAME: one\nLOADNAME: two\n", "two"},
           Case{"LOADNAME:          ten\n", "  ten"},
           Case{"LOADNAME: with blanks  inside\r\n", "with blanks  inside"},
           Case{"LOADNAME:\n", ""},
           Case{"# LOADNAME: a\nOTHER LOADNAME: b\n/*\nLOADNAME: c\n*/\n  LOADNAME: d\n", "d"},
           Case{"loadname: e\nLOADNAME:f\n", "<none>"},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(c.text), c.name);
  }
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameStateTest, WithoutTheFileTheLoadNameStaysAsItWas) {
  HeapStringPtr name(AllocString("kept"));
  EXPECT_EQ(LoadGameState(&name), 1);
  EXPECT_STREQ(name.get(), "kept");
  EXPECT_EQ(cap.Text(), "");
}

TEST_F(GameStateTest, AFileThatCannotBeMadeIsReported) {
  testsupport::TempDir empty;
  testsupport::ChangeDir here(empty.path());
  EXPECT_EQ(SaveGameState("alpha"), 0);
  EXPECT_EQ(cap.Text(), "ERROR (SaveGameState): Could not open save\\game.dat");
}

TEST_F(ShellTest, StartUpReadsTheLoadName) {
  dir.Write("save/game.dat", "QUENDALIRAFILE DATA V1\n\nLOADNAME: gamma\n");
  ASSERT_EQ(Start(nullptr), 1);
  ASSERT_TRUE(ui->loadName);
  EXPECT_STREQ(ui->loadName.get(), "gamma");
}

}  // namespace
