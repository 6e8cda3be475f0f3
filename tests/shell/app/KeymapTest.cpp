#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "shell/app/Keymap.h"

namespace {

using Lines = std::vector<std::string>;

std::string Fixture(const std::string& name) {
  return std::string(ORVEL_SOURCE_DIR) + "/tests/fixtures/keymap/" + name;
}

struct Def {
  int key, modifiers, command;
  bool operator==(const Def&) const = default;
};

// The definitions of a list in position order, empty slots left out.
std::vector<Def> Defs(const CKeyDefList* list) {
  std::vector<Def> defs;
  for (int position = 1; list && position <= list->GetSize(); ++position)
    if (const CKeyDef* def = list->Get(position))
      defs.push_back({def->key, def->modifiers, def->command});
  return defs;
}

std::unique_ptr<CKeyDefList> Load(const std::string& name) {
  return LoadKeymap(Fixture(name).c_str());
}

TEST(KeymapTest, TheFileReadsIntoDefinitionsOrFailsWhole) {
  struct Case {
    const char* file;
    bool loads;
    std::vector<Def> defs;
    Lines printed;
  } cases[] = {
      // A lowercase key passes its line over in silence.
      {"lowercase-key.dat", true, {{'B', 0, 6}}, {}},
      // A word that is no command binds the illegal-command reply.
      {"unknown-command.dat", true, {{'A', 0, 0}}, {}},
      {"modifier-x.dat",
       false,
       {},
       {"ERROR (LoadKeymap): Invalid token: x", "ERROR (LoadKeymap): Failed"}},
      // A longer modifier word is passed over.
      {"modifier-word.dat", true, {{'Z', kKeyNeedsShift | kKeyNeedsCtrl, 40}}, {}},
      {"line-beyond-list.dat",
       false,
       {},
       {"ERROR (LoadKeymap): Could not add object to list", "ERROR (LoadKeymap): Failed"}},
      // A count no list can take leaves the list without slots, so its first line fails.
      {"list-negative.dat",
       false,
       {},
       {"ERROR (LoadKeymap): Could not add object to list", "ERROR (LoadKeymap): Failed"}},
      {"list-huge.dat",
       false,
       {},
       {"ERROR (LoadKeymap): Could not add object to list", "ERROR (LoadKeymap): Failed"}},
      // Without a count the keymap is empty.
      {"no-list.dat", true, {}, {}},
      {"command-missing.dat",
       false,
       {},
       {"ERROR (LoadKeymap): Could not read command token", "ERROR (LoadKeymap): Failed"}},
      // The magic line, comments and blocks are passed over; the words stand for their keys.
      {"key-words.dat",
       true,
       {{' ', 0, 24}, {'\t', 0, 12}, {'\b', kKeyNeedsShift, 19}, {'\r', 0, 10}},
       {}},
      // No file, no message.
      {"missing.dat", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::PrintCapture capture;
    std::unique_ptr<CKeyDefList> list = Load(c.file);
    EXPECT_EQ(list != nullptr, c.loads);
    EXPECT_EQ(Defs(list.get()), c.defs);
    Lines printed = c.printed;
    // A file that fails is named.
    if (!printed.empty())
      printed.push_back("WARNING (LoadKeymap): " + Fixture(c.file) +
                        " not loaded, the built-in keys hold");
    EXPECT_EQ(capture.Lines(), printed);
  }
}

TEST(KeymapTest, CommandWordsAreTheirCodesInCapitalsOnly) {
  const char* words[] = {
      "LEFT",      "RIGHT",      "UP",     "DOWN",        "ATTACK",     "BOARD",     "CAST",
      "DESCEND",   "DROP",       "ENTER",  "FIRE",        "GET",        "HYPERWARP", "IGNITE",
      "INVENTORY", "JUMP",       "KLIMB",  "LAUNCH",      "LOOK",       "MAGIC",     "MOVENPC",
      "NEGATE",    "OFFER",      "PASS",   "QUITSAVE",    "QUITNOSAVE", "READY",     "REST",
      "STEAL",     "TALK",       "UNLOCK", "USE",         "USEINV",     "USEVEH",    "VIEW",
      "WEAR",      "EXIT",       "YELL",   "STATS",       "STATSLIST",  "SGO",       "SGOSELECT",
      "SGONMET",   "SGONATTACK", "SGOHP",  "SGODISABLED", "SGODELAY",   "SGOALLY",   "SGOCREATURE"};
  for (int code = 1; code <= 49; ++code)
    EXPECT_EQ(GetKeymapCommandCode(words[code - 1]), code) << words[code - 1];
  for (const char* other : {"attack", "Attack", "ATTACKS", "", "HELP"})
    EXPECT_EQ(GetKeymapCommandCode(other), 0) << other;
  EXPECT_EQ(GetKeymapCommandCode(nullptr), 0);
}

TEST(KeymapTest, TheSplitSendsKeysWithABuiltInMeaningToTheOverrideList) {
  std::unique_ptr<CKeyDefList> defs = Load("split.dat");
  ASSERT_NE(defs, nullptr);
  std::unique_ptr<CKeyDefList> unused, overrides;
  ASSERT_EQ(CreateKMLists(defs.get(), &unused, &overrides), 1);
  EXPECT_EQ(Defs(overrides.get()), (std::vector<Def>{{'A', 0, 5},
                                                     {' ', 0, 24},
                                                     {vk::Tab, 0, 12},
                                                     {vk::Return, 0, 10},
                                                     {vk::Minus, 0, 20},
                                                     {vk::Equals, 0, 7},
                                                     {'Z', 0, 39}}));
  EXPECT_EQ(Defs(unused.get()), (std::vector<Def>{{'0', 0, 24},
                                                  {vk::Back, 0, 19},
                                                  {vk::Quote, 0, 30},
                                                  {vk::Comma, 0, 23},
                                                  {vk::Period, 0, 29},
                                                  {vk::Slash, 0, 35},
                                                  {vk::Semicolon, 0, 38},
                                                  {vk::LeftBracket, 0, 3},
                                                  {vk::Backslash, 0, 4},
                                                  {vk::RightBracket, 0, 1},
                                                  {vk::Backquote, 0, 2},
                                                  {'9', 0, 28}}));
  // Exactly as many slots as definitions; the loaded list keeps none of them.
  EXPECT_EQ(overrides->GetSize(), 7);
  EXPECT_EQ(unused->GetSize(), 12);
  EXPECT_TRUE(Defs(defs.get()).empty());
}

TEST(KeymapTest, AListWithoutDefinitionsIsNotMade) {
  for (const char* file : {"plain-first.dat", "no-list.dat"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<CKeyDefList> defs = Load(file);
    ASSERT_NE(defs, nullptr);
    std::unique_ptr<CKeyDefList> unused, overrides;
    ASSERT_EQ(CreateKMLists(defs.get(), &unused, &overrides), 1);
    EXPECT_EQ(unused, nullptr);
    EXPECT_EQ(overrides != nullptr, !Defs(overrides.get()).empty());
  }
  testsupport::PrintCapture capture;
  std::unique_ptr<CKeyDefList> unused;
  EXPECT_EQ(CreateKMLists(nullptr, &unused, &unused), 0);
  EXPECT_EQ(capture.Lines(), Lines{"ERROR (CreateKMLists): Missing param(s)"});
}

TEST(KeymapTest, TheFirstDefinitionWhoseModifiersAreHeldWins) {
  TextInputHandler input;
  auto Hold = [&input](int key, bool down) {
    input.HandleMessage(down ? plat::kMsgKeyDown : plat::kMsgKeyUp, uintptr_t(key));
  };
  struct Case {
    const char* file;
    int plainZ, ctrlZ;  // the command found for Z and for Ctrl+Z
  } cases[] = {
      // The plain definition also takes Ctrl+Z, so the second never acts.
      {"plain-first.dat", 39, 39},
      {"ctrl-first.dat", 39, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::unique_ptr<CKeyDefList> defs = Load(c.file);
    std::unique_ptr<CKeyDefList> unused, overrides;
    ASSERT_EQ(CreateKMLists(defs.get(), &unused, &overrides), 1);
    const CKeyDef* def = FindKeyDef(overrides.get(), 'Z', &input);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->command, c.plainZ);
    Hold(vk::Control, true);
    def = FindKeyDef(overrides.get(), 'Z', &input);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->command, c.ctrlZ);
    // More held than required does not matter.
    Hold(vk::Shift, true);
    EXPECT_EQ(FindKeyDef(overrides.get(), 'Z', &input), def);
    Hold(vk::Shift, false);
    Hold(vk::Control, false);
    EXPECT_EQ(FindKeyDef(overrides.get(), 'Y', &input), nullptr);
    EXPECT_EQ(FindKeyDef(unused.get(), 'Z', &input), nullptr);
  }
  // Shift is required only by S.
  std::unique_ptr<CKeyDefList> defs = Load("key-words.dat");
  std::unique_ptr<CKeyDefList> unused, overrides;
  ASSERT_EQ(CreateKMLists(defs.get(), &unused, &overrides), 1);
  EXPECT_EQ(FindKeyDef(unused.get(), vk::Back, &input), nullptr);
  Hold(vk::Shift, true);
  ASSERT_NE(FindKeyDef(unused.get(), vk::Back, &input), nullptr);
  EXPECT_EQ(FindKeyDef(overrides.get(), vk::Space, &input)->command, 24);
}

// Each definition has one owner at every step: a split that stops halfway leaves the moved
// ones in the new lists and the rest in the loaded one, and ASan sees each freed once.
TEST(KeymapTest, ASplitThatFailsHalfwayFreesEveryDefinitionOnce) {
  std::unique_ptr<CKeyDefList> defs = Load("split.dat");
  ASSERT_NE(defs, nullptr);
  auto unused = std::make_unique<CKeyDefList>();
  auto overrides = std::make_unique<CKeyDefList>();
  ASSERT_TRUE(unused->Init(12));
  ASSERT_TRUE(overrides->Init(2));  // room for A and SB, not for TAB
  testsupport::PrintCapture capture;
  EXPECT_EQ(MoveKMDefinitions(defs.get(), unused.get(), overrides.get()), 0);
  EXPECT_EQ(capture.Lines(),
            Lines{"ERROR (CreateKMLists): Could not add def object to override key list object at "
                  "position 3"});
  EXPECT_EQ(Defs(overrides.get()), (std::vector<Def>{{'A', 0, 5}, {' ', 0, 24}}));
  EXPECT_EQ(Defs(unused.get()), (std::vector<Def>{{'0', 0, 24}, {vk::Back, 0, 19}}));
  // TAB, the one that found no room, is still the loaded list's.
  const std::vector<Def> left = Defs(defs.get());
  ASSERT_EQ(left.size(), 19u - 4u);
  EXPECT_EQ(left.front(), (Def{'\t', 0, 12}));
  // Without a list to take them, none moves.
  EXPECT_EQ(MoveKMDefinitions(defs.get(), unused.get(), nullptr), 0);
  EXPECT_EQ(Defs(defs.get()).size(), 15u);
}

TEST(KeymapTest, NoKeymapOrOneThatFailsToLoadGivesNoListsAndSucceeds) {
  testsupport::TempDir dir;
  testsupport::ChangeDir here(dir.path());
  struct Case {
    const char* file;  // DATA1's keymap.dat, or none; "" for a FIFO
    Lines printed;
  } cases[] = {
      {nullptr, {}},
      {"line-beyond-list.dat",
       {"ERROR (LoadKeymap): Could not add object to list", "ERROR (LoadKeymap): Failed",
        "WARNING (LoadKeymap): DATA1\\keymap.dat not loaded, the built-in keys hold"}},
      // There, but never read: named as a file that cannot be opened.
      {"", {"WARNING: Could not open file: DATA1\\keymap.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "none");
    std::filesystem::remove("DATA1/keymap.dat");
    if (c.file && !*c.file)
      ASSERT_EQ(mkfifo("DATA1/keymap.dat", 0600), 0);
    else if (c.file)
      dir.Write("DATA1/keymap.dat", testsupport::ReadFile(Fixture(c.file)));
    testsupport::PrintCapture capture;
    std::unique_ptr<CKeyDefList> unused, overrides;
    EXPECT_EQ(LoadKMLists(1, &unused, &overrides), 1);
    EXPECT_EQ(unused, nullptr);
    EXPECT_EQ(overrides, nullptr);
    EXPECT_EQ(capture.Lines(), c.printed);
  }
}

TEST(KeymapTest, TheDemoBindsTheDigitFiveToPassAfterTheBuiltInKeys) {
  testsupport::ChangeDir demo(ORVEL_SCENARIO_DIR);
  testsupport::PrintCapture capture;
  std::unique_ptr<CKeyDefList> unused, overrides;
  ASSERT_EQ(LoadKMLists(1, &unused, &overrides), 1);
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(overrides, nullptr);
  EXPECT_EQ(Defs(unused.get()), (std::vector<Def>{{'5', 0, 24}}));
}

}  // namespace
