// The engine's exports as plug-ins call them: the queries of APICommand, one script command
// through APIScriptCommand, calls the exports refuse, the game they act on, and the names the
// engine library exports.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleSupport.h"
#include "ItemFixture.h"
#include "PlugInFixture.h"
#include "data/characters/PCRecord.h"
#include "data/maps/MapGameData.h"
#include "plugins/PlugInAPI.h"
#include "plugins/PlugInManager.h"

namespace {

using plugintest::Lines;
using plugintest::PlugInTest;
using Args = std::vector<const char*>;

// Calls the engine's exports directly, through two small wrappers, and compares both the reply and
// the lines printed, since some refusals print an error and others are silent. The game acted on
// is a single context for the whole process: tests set it by SetAPIContext or by reading a
// scenario's configuration, and it is withdrawn before it could outlive its game. The last two
// tests go through the dynamic loader instead, to call a real plug-in and to look up names in the
// built engine library.
constexpr uint16_t kTorch = 1, kRope = 2;

// The count is taken from the list, so the two agree here; calls with a wrong count or a null list
// go to the export directly.
const char* Command(const char* word, const Args& args = {}) {
  return APICommand(word, int(args.size()), args.data());
}

// The result is 1 for a command that ran or a condition that holds, and 0 for a word that is not
// known.
int Script(const char* word, const Args& args = {}) {
  return APIScriptCommand(word, int(args.size()), args.data());
}

// A hero with three game flags, five torches and a map of darkness 4, the plug-ins' game.
class APITest : public PlugInTest {
 protected:
  APITest() {
    game.itemDefs = testsupport::MakeItemDefs(
        2, {{kTorch, "Torch", kItemTypeLight}, {kRope, "Rope", testsupport::kItemTypeTool}});
    game.activeChar = std::make_unique<CPCRecord>();
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_EQ(game.activeChar->Init(), 1);
    game.activeChar->inventory = testsupport::MakeInventory(game.itemDefs.get());
    testsupport::Hold(*game.activeChar->inventory, kTorch, 5);
    game.activeChar->gameFlags = std::make_unique<CBList>();
    EXPECT_EQ(game.activeChar->gameFlags->Init(3), 1);
    // Flags count from 1, so with three of them 3 is the last valid number and 0 is refused like
    // 999.
    game.activeChar->gameFlags->Set(3, 7);
    game.curMapData = std::make_unique<CMapGameData>();
    game.curMapData->DARK = 4;
    SetAPIContext(&game);
  }
};

// Command words are matched with their letter case, so "input" is unknown. Texts with percent
// signs must come out unchanged, which shows they are never used as a format. RandomInt from 5 to
// 5 has one possible reply and can be compared exactly.
TEST_F(APITest, QueriesReplyFromTheGame) {
  struct Case {
    const char* word;
    Args args;
    const char* reply;  // null for none
    Lines lines;
  } cases[] = {
      {"GetFlag", {"3"}, "7", {}},
      {"GetFlag", {"0"}, nullptr, {}},
      {"GetFlag", {"999"}, nullptr, {}},
      {"GetFlag", {}, nullptr, {"ERROR (APICommand): Argument underrun"}},
      {"GetDarkness", {}, "4", {}},
      {"GetItemCount", {"1"}, "5", {}},
      {"GetItemCount", {"2"}, "0", {}},  // the entry made on demand
      {"GetItemCount", {}, nullptr, {"ERROR (APICommand): Argument underrun"}},
      {"GetWorkDir", {}, "save\\Default1", {}},
      {"GetDataDir", {}, "DATA1", {}},
      {"GetScriptState", {}, "NORM", {}},
      {"GetScriptTag", {}, "0", {}},
      {"RandomInt", {"5", "5"}, "5", {}},
      {"RandomInt", {"1"}, nullptr, {"ERROR (APICommand): Argument underrun"}},
      {"Message", {"100% %s"}, nullptr, {"100% %s"}},
      {"Message", {}, nullptr, {"ERROR (APICommand): Argument underrun"}},
      {"input", {}, nullptr, {"ERROR (APICommand): Invalid command (input)"}},
      {"%s%n", {}, nullptr, {"ERROR (APICommand): Invalid command (%s%n)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    // A new capture for each case, so that its lines are compared without those of earlier cases.
    testsupport::PrintCapture lines;
    const char* reply = Command(c.word, c.args);
    // The null branch streams the reply, which happens only on failure, when the reply is not
    // null.
    if (c.reply)
      EXPECT_STREQ(reply, c.reply);
    else
      EXPECT_EQ(reply, nullptr) << reply;
    EXPECT_EQ(lines.Lines(), c.lines);
  }
  EXPECT_EQ(game.activeChar->inventory->GetCreateItemObj(kRope)->count, 0);
}

TEST_F(APITest, RandomIntReadsSaturatedNumbers) {
  // The upper bound does not fit an int and is read as INT_MAX, giving the range 1 to 2147483647.
  // The reply is random, so only its limits can be checked.
  const char* reply = Command("RandomInt", {"1", "99999999999"});
  ASSERT_NE(reply, nullptr);
  const long value = std::strtol(reply, nullptr, 10);
  EXPECT_GE(value, 1);
  EXPECT_LE(value, INT_MAX);
  EXPECT_EQ(cap.Lines(), Lines{});
}

TEST_F(APITest, WithoutAnInventoryEntryGetItemCountHasNoReply) {
  // The inventory goes with the hero. The reply is then null, not "0", which would mean a known
  // item of which none is held.
  game.activeChar.reset();
  EXPECT_EQ(Command("GetItemCount", {"1"}), nullptr);
  EXPECT_EQ(cap.Lines(), Lines{"ERROR (GetInvItemObj): Could not get item: 1"});
}

TEST_F(APITest, ScriptCommandsRunInTheMainInstance) {
  // A condition that holds with no script attached keeps its tag for the plug-in.
  EXPECT_EQ(Script("CheckState", {"NORM", "12"}), 1);
  EXPECT_STREQ(Command("GetScriptTag"), "12");
  EXPECT_STREQ(Command("GetScriptState"), "NORM");

  // A failing core command leaves ERROR; the next command clears the tag.
  Script("GOTO");
  EXPECT_STREQ(Command("GetScriptState"), "ERROR");
  EXPECT_STREQ(Command("GetScriptTag"), "0");

  testsupport::PrintCapture lines;
  EXPECT_EQ(Script("NoSuchWord", {"x"}), 0);
  EXPECT_EQ(Script("Message", {"100% %d"}), 1);
  EXPECT_EQ(lines.Lines(),
            (Lines{"SCRIPT ERROR: Invalid command (0)", "SCRIPT ERROR: Line 0", "100% %d"}));
}

TEST_F(APITest, CallsThatCannotBeMadeDoNothing) {
  // The list is there but its one entry is null, which is refused just as a null list is.
  const char* none[] = {nullptr};
  const char* one[] = {"7"};
  EXPECT_EQ(APICommand(nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(APICommand("Message", -1, one), nullptr);
  // The count must be refused before any argument is read, since the list holds a single entry and
  // reading on would leave the array.
  EXPECT_EQ(APICommand("Message", 40000, one), nullptr);
  EXPECT_EQ(APICommand("Message", 1, nullptr), nullptr);
  EXPECT_EQ(APICommand("Message", 1, none), nullptr);
  EXPECT_EQ(APIScriptCommand(nullptr, 0, nullptr), 0);
  EXPECT_EQ(APIScriptCommand("Message", -1, one), 0);
  EXPECT_EQ(APIScriptCommand("Message", 40000, one), 0);
  EXPECT_EQ(APIScriptCommand("Message", 1, nullptr), 0);
  EXPECT_EQ(APIScriptCommand("Message", 1, none), 0);
  EXPECT_EQ(APIMessage(nullptr, 1), 0);
  // The fixture's game is set, so these refusals come from the arguments alone, and unlike an
  // argument underrun they print nothing.
  EXPECT_EQ(cap.Lines(), Lines{});
}

// Keys typed for the plug-in's questions.
class APIInputTest : public consoletest::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SetAPIContext(&game);
  }
  void TearDown() override {
    // The context is withdrawn here because the game member is destroyed only after TearDown.
    SetAPIContext(nullptr);
    InputTest::TearDown();
  }
  CGame game;
};

TEST_F(APIInputTest, InputRepliesTheTypedLineAndInputKeyTheKey) {
  // The line is cut to 512 of its 600 characters. The other 88 must not be left waiting, or
  // InputKey would reply with an "a" instead of the code of the A key, 65.
  Keys("text " + std::string(600, 'a') + "\nkey ENTER\nkey A\n");
  const char* line = Command("Input");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::string(line), std::string(512, 'a'));
  EXPECT_STREQ(Command("InputKey"), "65");
}

// This fixture sets no context, so commands are refused, while APIAppTest and APIMessage need no
// game.
TEST_F(PlugInTest, WithoutAGameOnlyPrintingWorks) {
  EXPECT_EQ(Command("GetDataDir"), nullptr);
  EXPECT_EQ(Script("Message", {"not run"}), 0);
  EXPECT_EQ(APIAppTest(), 1);
  // A second argument of 0 leaves the line open, so the next message continues it and both arrive
  // as one line.
  EXPECT_EQ(APIMessage("open ", 0), 1);
  EXPECT_EQ(APIMessage("100% %s", 1), 1);
  EXPECT_EQ(APIMessage("next", 1), 1);
  EXPECT_EQ(cap.Lines(), (Lines{"APIAppTest", "open 100% %s", "next"}));
}

TEST_F(PlugInTest, TheContextIsTheLastGameThatConfiguredPlugInsWhileItLives) {
  Install(ORVEL_PLUGIN_CALLER, "caller.so");
  dir.Write("DATA1/scenario1.dat", "PLUGIN: caller.so\nPLUGINCMD: CALL\n");
  {
    CGame configured;
    configured.scenarioID = 1;
    EXPECT_EQ(ReadConfigFile(configured), 1);
    EXPECT_EQ(GetAPIContext(), &configured);
  }
  // The game's end must clear the context, or a plug-in still loaded would reach a destroyed game.
  EXPECT_EQ(GetAPIContext(), nullptr);
  // The caller, still loaded, calls the engine for a game that is gone.
  void* caller = dlopen(dir.File("DATA1/caller.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD gives a handle only to a library already in the process, so this also proves that
  // the caller stayed loaded.
  ASSERT_NE(caller, nullptr);
  auto command = reinterpret_cast<APIPlugInCommandFn>(dlsym(caller, "APIPlugInCommand"));
  ASSERT_NE(command, nullptr);
  EXPECT_STREQ(command("CALL"), "test=1 message=1 command=null script=0");
  // Gives back just the reference taken by the dlopen above; the library remains loaded for the
  // second reading.
  dlclose(caller);

  EXPECT_EQ(ReadConfigFile(game), 1);
  EXPECT_EQ(GetAPIContext(), &game);
  // Four lines from the first reading, two from the direct call and four from the second reading.
  // The direct call has no "from a script" because its script command was refused, and its reply
  // was returned, not printed.
  EXPECT_EQ(cap.Lines(),
            (Lines{"APIAppTest", "caller", "from a script",
                   "test=1 message=1 command=DATA1 script=1", "APIAppTest", "caller", "APIAppTest",
                   "caller", "from a script", "test=1 message=1 command=DATA1 script=1"}));
}

TEST(EngineLibraryTest, ExportsTheEntryAndThePlugInInterfaceAlone) {
  const std::string host = ORVEL_HOST;
  // The engine library is expected beside the host program: "bin/host" gives "bin/liborvel.so".
  // Without a slash, rfind gives npos, adding 1 wraps to 0, and the bare name remains.
  const std::string path = host.substr(0, host.rfind('/') + 1) + "liborvel.so";
  // Looking names up through this handle searches the library and what it depends on, so the test
  // program's own copies of these functions cannot answer for it.
  void* engine = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(engine, nullptr) << dlerror();
  for (const char* name : {"ExeMain", "APIAppTest", "APIMessage", "APICommand", "APIScriptCommand"})
    EXPECT_NE(dlsym(engine, name), nullptr) << name;
  // RandomInt, PrintLine, SetAPIContext and GetAPIContext by their linker names.
  for (const char* name : {"_Z9RandomIntii", "_Z9PrintLinePKcz", "_Z13SetAPIContextP5CGame",
                           "_Z13GetAPIContextv", "RandomInt"})
    EXPECT_EQ(dlsym(engine, name), nullptr) << name;
  dlclose(engine);
}

}  // namespace
