// The keys of the map modes on the demo: the keymap's override and unused keys around the
// built-in tables of the two play modes, the End Menu check after every key, the help keys, and
// the keys and paint of the view map and the picture screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "display/MDisplay.h"
#include "framework/Print.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "shell/app/Help.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

namespace {

using Lines = std::vector<std::string>;

// The codes of the function keys run on from F1, so key Fn is F1 + n - 1: F4 is F1 + 3 and F9 is
// F1 + 8.
constexpr uintptr_t kF1 = vk::F1, kF4 = vk::F1 + 3, kF9 = vk::F1 + 8;

// How often the endMenu hook has run since the last Play, which sets it back to 0 and installs the
// hook that counts here.
int g_endMenuRuns = 0;

// The display form of the help, as Help writes it on a display wide enough for every line.
Lines HelpLines() {
  // A display of its own, apart from the game's, so the help can be written a second time without
  // touching the text under test.
  TextDisplay wide;
  wide.SetWindow(GetMainWindow(), 0, 30000);
  wide.SetSize(120, 1);
  wide.InitBuffer(120);
  wide.SetDefaultFont(1);
  // Help is given no display, so it has to find this one through the global pointer. The old
  // pointer goes back before the function returns, because wide is a local and the global would
  // otherwise point at a dead object.
  TextDisplay* current = GetTextDisplay();
  SetTextDisplay(&wide);
  Help(nullptr);
  SetTextDisplay(current);
  return testsupport::RetainedLines(wide);
}

// Play builds a game and ends with Fresh, Press sends one key straight to the handler, and Main
// reads back what was printed. Play is called by the tests and not from a SetUp here, because the
// table test needs a new game, often with another keymap, for each row.
class KeyDispatchTest : public ShellTest {
 protected:
  // The demo with that keymap (none: the demo's own), its village a first-person map when
  // asked, and a new game with the scenario's hero in play; the main text display shows only
  // the prompt.
  void Play(const char* keymap = nullptr, bool firstPerson = false) {
    // Play can run many times within one test. The previous game goes first, before the platform
    // state and the files it was started from are reset under it.
    ui.reset();
    plat::headless::Reset();
    // Both directories are removed so that a keymap, an edited map set or a save from an earlier
    // Play cannot carry over into this one.
    std::filesystem::remove_all(dir.File("DATA1"));
    std::filesystem::remove_all(dir.File("save"));
    // A narrow sidebar leaves the main text display room for every line of the help.
    CopyDemo("SBSIZE: 10 4\n");
    // Written after CopyDemo so that it replaces the demo's own keymap, and before Start so that
    // the game never sees the other one.
    if (keymap) dir.Write("DATA1/keymap.dat", keymap);
    if (firstPerson) {
      // The FP line has to follow the village's own line, so it goes in at the place found plus
      // the 13 characters of that line, its newline included. The line must stand in the demo's
      // map set exactly as spelled here; the mode check further down shows whether the change took
      // hold.
      std::string mapSet = testsupport::ReadFile(dir.File("DATA1/MAPSET.dat"));
      const std::string village = "M: 1 ; 6 7 1\n";
      mapSet.insert(mapSet.find(village) + village.size(), "FP\n");
      dir.Write("DATA1/MAPSET.dat", mapSet);
    }
    // The ASSERT macros return without a value, so Play has to stay void. A failure leaves Play
    // alone, not the test that called it.
    ASSERT_EQ(Start(nullptr), 1);
    g_endMenuRuns = 0;
    // A counter stands in for the End Menu, so the tests can see that the check ran. It can be set
    // only once Start has made ui, and it is in place before the game begins.
    ui->endMenu = [](CGameUI&) { ++g_endMenuRuns; };
    ASSERT_EQ(ui->InitGame(), 1);
    ASSERT_EQ(NewGameDChar(*ui->game), 1);
    ASSERT_EQ(ui->StartGame(), 1);
    // Guards the rest of a first-person test: if the FP line had no effect, the keys would be
    // tried against the overhead table instead.
    ASSERT_EQ(ui->uiControl->uiMode, firstPerson ? uimode::FIRSTPERSON : uimode::OVERHEAD);
    // A mistake in a test's keymap or in the edited map set would show up as a message here. It
    // must be caught now, since Fresh wipes the text.
    for (const std::string& line : MainLines(*ui)) {
      EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
      EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
    }
    Fresh();
  }
  // Only the prompt on the main text display.
  void Fresh() {
    // The prompt is printed again after clearing because a command writes its words behind it:
    // Space turns "CMD:" into "CMD: PASS", with a new "CMD:" below.
    ui->mainText->Clear();
    ui->game->PromptCommand();
  }
  // A message through the application's handler, as the window delivers it.
  void Send(uint32_t message, uintptr_t key) {
    MessageResult result = 0;
    ui->HandleMessage(GetMainWindow(), message, key, 0, &result);
  }
  // The key through the application's handler, with Ctrl held when asked.
  void Press(uintptr_t key, bool ctrl = false) {
    // Ctrl goes down as a key message of its own, ahead of the key, and comes up after it so that
    // it is not still held for a later Press. Answers that a command reads while it runs therefore
    // arrive with Ctrl still down.
    if (ctrl) Send(plat::kMsgKeyDown, vk::Control);
    Send(plat::kMsgKeyDown, key);
    if (ctrl) Send(plat::kMsgKeyUp, vk::Control);
  }
  Lines Main() const { return MainLines(*ui); }
};

// Definitions for keys with a built-in meaning, which take their place in both play modes, and
// the demo's own unused key.
constexpr const char* kKeymap =
    "LIST: 4\n"
    "Q PASS\n"
    "H HYPERWARP\n"
    "T TALK\n"
    "5 PASS\n";

// The travel commands' codes on digits, which have no built-in meaning.
constexpr const char* kTravelKeymap =
    "LIST: 4\n"
    "6 ENTER\n"
    "7 KLIMB\n"
    "8 DESCEND\n"
    "9 JUMP\n";

// The vehicle commands' codes on digits.
constexpr const char* kVehicleKeymap = "LIST: 3\n1 BOARD\n2 LAUNCH\n3 EXIT\n";

// LOOK, UNLOCK and ATTACK on three digits.
constexpr const char* kLookUnlock = "LIST: 3\n7 LOOK\n8 UNLOCK\n9 ATTACK\n";
// The magic commands, the inventory and an object-state view on digits.
constexpr const char* kMagicKeymap =
    "LIST: 6\n"
    "1 CAST\n"
    "2 MAGIC\n"
    "3 NEGATE\n"
    "4 REST\n"
    "5 INVENTORY\n"
    "6 SGO\n";
// The item commands by keymap code.
constexpr const char* kItemKeymap =
    "LIST: 5\n"
    "1 DROP\n"
    "2 IGNITE\n"
    "3 READY\n"
    "4 WEAR\n"
    "5 GET\n";

// The interaction and use commands by keymap code.
constexpr const char* kUseKeymap =
    "LIST: 7\n"
    "1 STEAL\n"
    "2 VIEW\n"
    "3 FIRE\n"
    "4 USE\n"
    "5 USEINV\n"
    "6 USEVEH\n"
    "7 MOVENPC\n";

// Each row starts a new game, presses one key and compares three things: the text printed, the
// turns taken and the End Menu check. Most built-in keys are tried in both modes, and many
// commands a second time through a keymap code, which has to give the same text as the key.
TEST_F(KeyDispatchTest, EachKeyRunsTheCommandOfItsModeWithTheKeymapAroundTheBuiltInKeys) {
  // Each text ends with the prompt for the next command. kNothing is the first prompt left as it
  // was, so a key expected to give it printed neither a reply nor a second prompt. In kInventory
  // the total is the sum of the three lines above it: 0.5 + 0.12 + 2.5 = 3.12.
  const Lines kPassed = {"CMD: PASS", "CMD:"}, kIllegal = {"CMD: -ILLEGAL COMMAND!", "CMD:"},
              kNothing = {"CMD:"}, kBlocked = {"CMD: WEST--INVALID MOVE!", "CMD:"},
              kEast = {"CMD: EAST", "CMD:"}, kTurned = {"CMD: LEFT", "CMD:"},
              kAdvanced = {"CMD: ADVANCE", "CMD:"},
              kQuitAsked = {"CMD: QUIT", "Are you sure you want to quit? NO", "CMD:"},
              kSaveAsked = {"CMD: QUIT AND SAVE", "Do you wish to save the game? NO",
                            "Are you sure you want to quit? NO", "CMD:"},
              kEnterWhat = {"CMD: ENTER WHAT?", "CMD:"}, kKlimbWhat = {"CMD: KLIMB-WHAT?", "CMD:"},
              kDescendWhat = {"CMD: DESCEND-WHAT?", "CMD:"},
              kJumped = {"CMD: JUMP...WHEE...", "CMD:"},
              kLooked = {"CMD: LOOK -- HERE -- Path", "CMD:"},
              kLookedAhead = {"CMD: LOOK -- AHEAD -- Path", "CMD:"},
              kLookedRight = {"CMD: LOOK -- RIGHT -- Grass", "CMD:"},
              kUnlocked = {"CMD: UNLOCK DIRECTION-WEST", "NOTHING TO UNLOCK THERE!", "CMD:"},
              kUnlockedAhead = {"CMD: UNLOCK", "NOTHING TO UNLOCK THERE!", "CMD:"},
              kAttacked = {"CMD: ATTACK--NORTH--MISS", "CMD:"},
              kAttackedAhead = {"CMD: ATTACK--MISS", "CMD:"},
              kDropAsked = {"CMD: DROP",
                            "0: None",
                            "1: Torch (1)",
                            "2: Gold coin (12)",
                            "3: Rations (10)",
                            "Area security: Unsafe",
                            "WHICH?",
                            "None!",
                            "CMD:"},
              kIgnited = {"CMD: IGNITE A Torch", "CMD:"}, kNothingGot = {"CMD: GET WHAT?", "CMD:"},
              kBoardWhat = {"CMD: BOARD WHAT?", "CMD:"}, kExitWhat = {"CMD: X-IT WHAT?", "CMD:"},
              kLaunchWhat = {"CMD: LAUNCH--WHAT?", "CMD:"},
              kReadyAsked = {"CMD: READY WEAPON:", "0: Hands", "?", "CMD:"},
              kWearAsked = {"CMD: WEAR ARMOR:", "0: Skin", "?", "CMD:"},
              kStole = {"CMD: STEAL [NYI]", "CMD:"}, kViewWhat = {"CMD: VIEW WHAT?", "CMD:"},
              kFireWhat = {"CMD: FIRE WHAT?", "CMD:"}, kUsedHere = {"CMD: USE-HERE-WHAT?", "CMD:"},
              kUsedAhead = {"CMD: USE-AHEAD-WHAT?", "CMD:"},
              kUseInventory = {"CMD: USE-INVENTORY:", "(lists any quantity > 1, charges)", "None!",
                               "CMD:"},
              kUseVehicle = {"CMD: USE--WHAT?", "CMD:"},
              kMovedNobody = {"CMD: MOVE NPC -- NOT HERE!", "CMD:"},
              kInventory = {"CMD: INVENTORY:",
                            "C=Charges",
                            "W=Weight",
                            "Torch: 1 (W:0.5) (C:200/200)",
                            "Gold coin: 12 (W:0.12)",
                            "Rations: 10 (W:2.5)",
                            "",
                            "Weight: 3.12/50",
                            "",
                            "CMD:"},
              kRestRefused = {"CMD: REST", "NOT HERE!", "CMD:"},
              kNoSpells = {"CMD: CAST:", "You do not know any spells!", "CMD:"},
              kNoneReady = {"CMD: MAGIC SPELL READY #:", "SPELL READY => None", "CMD:"},
              kNoNegate = {"CMD: NEGATE TIME", "NONE OWNED!", "CMD:"};
  const struct {
    const char* what;
    const char* keymap;  // null: the demo's
    // The mode picks the built-in table: F asks what to fire overhead but is illegal in first
    // person. With ctrl set, the key is sent while Ctrl is held, which matters for some keys (L
    // launches, Ctrl+L looks) and not for others (J).
    bool firstPerson, ctrl;
    // A virtual-key code. For letters and digits that is the capital letter or the digit itself.
    uintptr_t key;
    // The keys for the questions the command asks, one "key" line for each. Q in first person
    // needs two: N to the save and N to quitting. Empty when the command asks nothing.
    const char* answers;
    int turns;  // of the world, as the food timer counts them
    // A reference to one of the texts above, which therefore have to outlive the table.
    const Lines& printed;
  } cases[] = {
      {"the wall west of the start", nullptr, false, false, vk::Left, "", 0, kBlocked},
      {"the path east, Ctrl not looked at", nullptr, false, true, vk::Right, "", 1, kEast},
      {"a turn in first person", nullptr, true, false, vk::Left, "", 1, kTurned},
      {"a step ahead in first person", nullptr, true, false, vk::Up, "", 1, kAdvanced},
      {"Space", nullptr, false, false, vk::Space, "", 1, kPassed},
      {"P without a party", nullptr, false, false, 'P', "", 1, kPassed},
      {"Ctrl+P without a party in first person", nullptr, true, true, 'P', "", 1, kPassed},
      {"F, which has no entry in first person", nullptr, true, false, 'F', "", 0, kIllegal},
      {"an unbound digit", nullptr, false, false, '6', "", 0, kIllegal},
      {"an unbound digit in first person", nullptr, true, false, '6', "", 0, kIllegal},
      {"the unused 5", nullptr, false, false, '5', "", 1, kPassed},
      {"the unused 5 in first person", nullptr, true, false, '5', "", 1, kPassed},
      {"F5", nullptr, false, false, vk::F1 + 4, "", 0, kNothing},
      {"Escape", nullptr, true, false, vk::Escape, "", 0, kNothing},
      {"the keypad", nullptr, false, false, vk::Numpad0 + 5, "", 0, kNothing},
      {"Home", nullptr, true, false, vk::Home, "", 0, kNothing},
      {"a comma", nullptr, false, false, vk::Comma, "", 0, kNothing},
      {"Ctrl+Q", nullptr, false, true, 'Q', "key N\n", 0, kQuitAsked},
      {"Q in first person", nullptr, true, false, 'Q', "key N\nkey N\n", 0, kSaveAsked},
      {"Q bound to PASS", kKeymap, false, false, 'Q', "", 1, kPassed},
      {"Q bound to PASS in first person", kKeymap, true, false, 'Q', "", 1, kPassed},
      {"Ctrl+Q bound to PASS too", kKeymap, false, true, 'Q', "", 1, kPassed},
      {"HYPERWARP", kKeymap, false, false, 'H', "", 0, kIllegal},
      {"HYPERWARP in first person", kKeymap, true, false, 'H', "", 0, kIllegal},
      {"TALK in first person", kKeymap, true, false, 'T', "", 0, kIllegal},
      {"E with nothing to enter", nullptr, false, false, 'E', "", 0, kEnterWhat},
      {"K in first person", nullptr, true, false, 'K', "", 0, kKlimbWhat},
      {"D", nullptr, false, false, 'D', "", 0, kDescendWhat},
      {"J, Ctrl not looked at", nullptr, false, true, 'J', "", 1, kJumped},
      {"ENTER", kTravelKeymap, false, false, '6', "", 0, kEnterWhat},
      {"KLIMB", kTravelKeymap, true, false, '7', "", 0, kKlimbWhat},
      {"DESCEND", kTravelKeymap, false, false, '8', "", 0, kDescendWhat},
      {"JUMP in first person", kTravelKeymap, true, false, '9', "", 1, kJumped},
      {"Ctrl+L", nullptr, false, true, 'L', "key SPACE\n", 0, kLooked},
      {"L alone, which launches", nullptr, false, false, 'L', "", 0, kLaunchWhat},
      {"L in first person", nullptr, true, false, 'L', "", 0, kLaunchWhat},
      {"B, Ctrl not looked at", nullptr, false, true, 'B', "", 0, kBoardWhat},
      {"B in first person", nullptr, true, false, 'B', "", 0, kBoardWhat},
      {"X", nullptr, false, false, 'X', "", 0, kExitWhat},
      {"X in first person, Ctrl not looked at", nullptr, true, true, 'X', "", 0, kExitWhat},
      {"BOARD", kVehicleKeymap, false, false, '1', "", 0, kBoardWhat},
      {"LAUNCH in first person", kVehicleKeymap, true, false, '2', "", 0, kLaunchWhat},
      {"EXIT", kVehicleKeymap, false, false, '3', "", 0, kExitWhat},
      // Ctrl, still held, would take the up arrow to scroll the text back.
      {"Ctrl+L in first person", nullptr, true, true, 'L', "key RIGHT\n", 0, kLookedRight},
      {"LOOK bound to a digit", kLookUnlock, false, false, '7', "key SPACE\n", 0, kLooked},
      {"LOOK bound, in first person", kLookUnlock, true, false, '7', "key UP\n", 0, kLookedAhead},
      {"U", nullptr, false, false, 'U', "key LEFT\n", 0, kUnlocked},
      {"U in first person", nullptr, true, false, 'U', "", 0, kUnlockedAhead},
      {"UNLOCK bound to a digit", kLookUnlock, false, false, '8', "key LEFT\n", 0, kUnlocked},
      {"A", nullptr, false, false, 'A', "key UP\n", 1, kAttacked},
      {"A in first person", nullptr, true, false, 'A', "", 1, kAttackedAhead},
      {"ATTACK bound to a digit", kLookUnlock, false, false, '9', "key UP\n", 1, kAttacked},
      {"ATTACK bound, in first person", kLookUnlock, true, false, '9', "", 1, kAttackedAhead},
      {"Ctrl+D", nullptr, false, true, 'D', "key ENTER\n", 0, kDropAsked},
      {"Ctrl+D in first person", nullptr, true, true, 'D', "key ENTER\n", 0, kDropAsked},
      {"I", nullptr, false, false, 'I', "", 1, kIgnited},
      {"I in first person", nullptr, true, false, 'I', "", 1, kIgnited},
      {"Ctrl+I, which is not IGNITE", nullptr, false, true, 'I', "", 0, kInventory},
      {"R", nullptr, false, false, 'R', "key ENTER\n", 0, kReadyAsked},
      {"R in first person", nullptr, true, false, 'R', "key ENTER\n", 0, kReadyAsked},
      {"Ctrl+R, which is not READY", nullptr, false, true, 'R', "", 0, kRestRefused},
      {"C", nullptr, false, false, 'C', "", 0, kNoSpells},
      {"CAST in first person", kMagicKeymap, true, false, '1', "", 0, kNoSpells},
      {"M", nullptr, false, false, 'M', "key ENTER\n", 1, kNoneReady},
      {"Ctrl+M in first person", nullptr, true, true, 'M', "key ENTER\n", 1, kNoneReady},
      {"MAGIC", kMagicKeymap, false, false, '2', "key ENTER\n", 1, kNoneReady},
      {"N", nullptr, false, false, 'N', "", 0, kNoNegate},
      {"NEGATE in first person", kMagicKeymap, true, false, '3', "", 0, kNoNegate},
      {"REST", kMagicKeymap, false, false, '4', "", 0, kRestRefused},
      {"INVENTORY in first person", kMagicKeymap, true, false, '5', "", 0, kInventory},
      {"SGO in first person", kMagicKeymap, true, false, '6', "", 0, kIllegal},
      {"W, Ctrl not looked at", nullptr, false, true, 'W', "key ENTER\n", 0, kWearAsked},
      {"W in first person", nullptr, true, false, 'W', "key ENTER\n", 0, kWearAsked},
      {"G", nullptr, false, false, 'G', "", 0, kNothingGot},
      {"G in first person, Ctrl not looked at", nullptr, true, true, 'G', "", 0, kNothingGot},
      {"GET in first person", kItemKeymap, true, false, '5', "", 0, kNothingGot},
      {"DROP", kItemKeymap, false, false, '1', "key ENTER\n", 0, kDropAsked},
      {"IGNITE in first person", kItemKeymap, true, false, '2', "", 1, kIgnited},
      {"READY", kItemKeymap, false, false, '3', "key ENTER\n", 0, kReadyAsked},
      {"WEAR in first person", kItemKeymap, true, false, '4', "key ENTER\n", 0, kWearAsked},
      {"S", nullptr, false, false, 'S', "", 0, kStole},
      {"S in first person", nullptr, true, false, 'S', "", 0, kIllegal},
      {"V, Ctrl not looked at", nullptr, false, true, 'V', "", 0, kViewWhat},
      // The demo's view map is for overhead maps only.
      {"V in first person", nullptr, true, false, 'V', "", 0, kNothing},
      {"F", nullptr, false, false, 'F', "", 0, kFireWhat},
      {"Ctrl+U", nullptr, false, true, 'U', "key SPACE\n", 0, kUsedHere},
      {"Ctrl+U in first person", nullptr, true, true, 'U', "key SPACE\n", 0, kUsedHere},
      {"STEAL", kUseKeymap, false, false, '1', "", 0, kStole},
      {"STEAL in first person", kUseKeymap, true, false, '1', "", 0, kIllegal},
      {"VIEW", kUseKeymap, false, false, '2', "", 0, kViewWhat},
      {"FIRE", kUseKeymap, false, false, '3', "", 0, kFireWhat},
      {"FIRE in first person", kUseKeymap, true, false, '3', "", 0, kIllegal},
      {"USE in first person", kUseKeymap, true, false, '4', "key UP\n", 0, kUsedAhead},
      {"USEINV", kUseKeymap, false, false, '5', "", 0, kUseInventory},
      {"USEVEH in first person", kUseKeymap, true, false, '6', "", 0, kUseVehicle},
      {"Ctrl+M", nullptr, false, true, 'M', "key SPACE\n", 0, kMovedNobody},
      {"MOVENPC in first person", kUseKeymap, true, false, '7', "key SPACE\n", 0, kMovedNobody},
  };
  // The label goes into the trace, so a failure names its row.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each row, because a step, a lit torch or a turn taken would change what the
    // next key prints.
    Play(c.keymap, c.firstPerson);
    // The keys of a scenario without a party: the demo allows one, and P is its menu there.
    ui->game->PARTY = 0;
    // Queued before the press, because the command reads its answers while Press is still running;
    // by the time Press returns, the whole exchange has been printed.
    if (*c.answers) Keys(c.answers);
    // Raised by hand so that the check has a request to act on. It must be back at 0 afterwards.
    ui->uiControl->endMenuRequest = 1;
    // The difference is compared and not the value, so the test does not depend on where the timer
    // stands in a new game. The wall to the west adds 0, the path to the east adds 1.
    const int foodTimer = ui->game->foodTimer;
    Press(c.key, c.ctrl);
    EXPECT_EQ(ui->game->foodTimer - foodTimer, c.turns);
    // Without the error line: no command answered 0.
    EXPECT_EQ(Main(), c.printed);
    // The rows that ask about quitting are answered with N, so no row may leave the application
    // quitting.
    EXPECT_EQ(IsQuitting(), 0);
    // The End Menu check ran after every key.
    EXPECT_EQ(g_endMenuRuns, 1);
    EXPECT_EQ(ui->uiControl->endMenuRequest, 0);
  }
}

// A failing command must not cut the key handling short: the error is reported, the prompt comes
// back, and the End Menu check still runs.
TEST_F(KeyDispatchTest, ACommandThatFailsIsReportedAfterTheEndMenuCheck) {
  Play();
  // The save that Q offers cannot write the village's map data.
  std::filesystem::create_directories(dir.File("save/Default1/map1.dat"));
  // Y answers the first question of Q, whether to save. The save then fails because a directory
  // has the name of the file it has to write.
  Keys("key Y\n");
  ui->uiControl->endMenuRequest = 1;
  Press('Q');
  const Lines printed = Main();
  // Three lines at least, so that the command's line, the error and the prompt are separate lines
  // and the step back from the end stays inside the list.
  ASSERT_GE(printed.size(), 3u);
  EXPECT_EQ(printed.front(), "CMD: QUIT AND SAVE");
  // Only the first line and the last two are fixed. Whatever the save itself reports in between is
  // left open.
  EXPECT_EQ(Lines(printed.end() - 2, printed.end()),
            (Lines{"ERROR (GAME UI): Error in game routine", "CMD:"}));
  // The failure did not skip the check: it ran once and took the request back.
  EXPECT_EQ(g_endMenuRuns, 1);
  EXPECT_EQ(ui->uiControl->endMenuRequest, 0);
}

// The arrows are followed through one walk around the centre, with an End Menu request left
// pending throughout to show that this mode does not act on it.
TEST_F(KeyDispatchTest, TheViewMapScrollsOnTheArrowsAndCentresOnSpaceWithoutTheEndMenu) {
  Play();
  ASSERT_EQ(ui->game->ShowViewMap(), 1);
  ASSERT_EQ(ui->uiControl->uiMode, uimode::VIEWMAP);
  // The position the map opens at is the centre that the steps are measured from, and the place
  // Space has to return to.
  int x = 0, y = 0;
  ui->vmDisplay->GetPosition(&x, &y);
  const int centreX = x, centreY = y;
  ui->uiControl->endMenuRequest = 1;
  // The offsets count from the centre, not from the step before. Left, Up, Right and Down go round
  // a square and end at 0, 0; the second Right then moves to 1, 0, so that Space has something to
  // undo.
  const struct {
    uintptr_t key;
    int dx, dy;  // from the centre
  } steps[] = {
      {vk::Left, -1, 0}, {vk::Up, -1, -1},  {vk::Right, 0, -1},
      {vk::Down, 0, 0},  {vk::Right, 1, 0}, {vk::Space, 0, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.key);
    Press(step.key);
    ui->vmDisplay->GetPosition(&x, &y);
    EXPECT_EQ(x, centreX + step.dx);
    EXPECT_EQ(y, centreY + step.dy);
  }
  // None of the six keys closed the map or printed anything: the text is still the one prompt that
  // Play left.
  EXPECT_EQ(ui->uiControl->uiMode, uimode::VIEWMAP);
  EXPECT_EQ(Main(), Lines{"CMD:"});
  // The request is still pending and the hook never ran, unlike after a key in the play modes.
  EXPECT_EQ(g_endMenuRuns, 0);
  EXPECT_EQ(ui->uiControl->endMenuRequest, 1);
}

// The closing key is used up. X overhead would print "X-IT WHAT?" and take no turn, but here it
// leaves a bare prompt and costs one.
TEST_F(KeyDispatchTest, AnyOtherKeyClosesTheViewMapAndTakesTheTurn) {
  // The casts give the three values one type, which the braced list needs.
  for (const uintptr_t key : {uintptr_t('X'), uintptr_t(vk::Escape), uintptr_t(vk::Return)}) {
    SCOPED_TRACE(key);
    Play();
    ASSERT_EQ(ui->game->ShowViewMap(), 1);
    // Cleared without a new prompt, unlike Fresh, so the "CMD:" expected below can only come from
    // the key that closes the map.
    ui->mainText->Clear();
    const int foodTimer = ui->game->foodTimer;
    Press(key);
    EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
    EXPECT_EQ(ui->game->foodTimer - foodTimer, 1);
    EXPECT_EQ(Main(), Lines{"CMD:"});
  }
}

// Notes at each key how many rows the main text display had, and whether it had the whole
// window.
struct TextAreaAtKeys : CMessageHandler {
  // Not owned. It has to be set before this handler is installed, since each message is passed on
  // through it.
  CGameUI* ui = nullptr;
  // One entry for each key-down message, in the order they came; textOnly has its entry for the
  // same key at the same index.
  std::vector<int> rows;
  std::vector<int> textOnly;
  int HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                    MessageResult* result) override {
    // Noted before the message is passed on, because the key may end the pause and give the text
    // area its old size back. Messages of other kinds are forwarded without a note.
    if (message == plat::kMsgKeyDown) {
      rows.push_back(ui->mainText->GetRows());
      textOnly.push_back(ui->textOnly);
    }
    return ui->HandleMessage(w, message, wParam, lParam, result);
  }
};

// Compares the help on the main display with HelpLines, and uses the recorder to tell whether the
// help waited for a key and how large the text area was while it did.
class HelpKeyTest : public KeyDispatchTest {
 protected:
  void SetUp() override {
    Play();
    keys.ui = ui.get();
    // The height of the text area in the ordinary layout, taken before a help key can change it.
    belowMap = ui->mainText->GetRows();
  }
  // The key pressed with every later key noted; the help then shown on the main text display.
  void PressNoting(uintptr_t key, bool ctrl) {
    // Press calls the application's handler directly and so passes the recorder by. Only keys
    // delivered through the installed handler are noted, which makes an empty list mean that the
    // help did not wait.
    SetMessageHandler(&keys);
    Press(key, ctrl);
    // The application's own handler goes back in, so that the recorder, a member of the fixture,
    // does not stay installed after the key it was meant for.
    SetMessageHandler(ui.get());
    // The first line of the help lands behind the prompt that was already there, and a new prompt
    // follows the last, so those two places differ from the plain help text.
    Lines expected = HelpLines();
    expected.front() = "CMD: " + expected.front();
    expected.push_back("CMD:");
    EXPECT_EQ(Main(), expected);
  }
  TextAreaAtKeys keys;
  int belowMap = 0;
};

TEST_F(HelpKeyTest, CtrlF1WritesTheHelpWhereTheTextIsAndPrompts) {
  // Bait: had the help paused, it would have taken this key and the recorder would hold an entry.
  Keys("key SPACE\n");  // never read
  PressNoting(kF1, true);
  EXPECT_TRUE(keys.rows.empty());
  EXPECT_EQ(ui->textOnly, 0);
}

TEST_F(HelpKeyTest, F1ShowsTheHelpOverTheWholeWindowUntilAKey) {
  // The key that ends the pause. It is the one entry expected in the recorder.
  Keys("key SPACE\n");
  PressNoting(kF1, false);
  int16_t cellWidth = 0, cellHeight = 0;
  ui->mainText->GetCellSize(&cellWidth, &cellHeight);
  // One entry means one key was waited for, and its value 1 means the text had the whole window at
  // that moment.
  EXPECT_EQ(keys.textOnly, std::vector<int>{1});
  // The rows that fit into the window's height of 650, a part row dropped, but no more than
  // tdRows. With cells 16 high, for example, 650 / 16 gives 40.
  EXPECT_EQ(keys.rows, std::vector<int>{std::min(650 / cellHeight, int(ui->tdRows))});
  // The whole window's height, where below the map it had a strip of it.
  EXPECT_GT(keys.rows[0], belowMap);
  // After the key the map and the sidebar are back and the text has its old strip again.
  EXPECT_EQ(ui->textOnly, 0);
  EXPECT_EQ(ui->displaysOn, 1);
  EXPECT_EQ(ui->mainText->GetRows(), belowMap);
}

TEST_F(HelpKeyTest, F1WithTheWholeWindowAlreadyNeitherPausesNorSwitchesBack) {
  // F9 gives the text the whole window before the help is asked for.
  Send(plat::kMsgKeyDown, kF9);
  ASSERT_EQ(ui->textOnly, 1);
  // PressNoting expects the help right behind a lone prompt, so anything printed up to now is
  // cleared away first.
  Fresh();
  Keys("key SPACE\n");  // never read
  PressNoting(kF1, false);
  EXPECT_TRUE(keys.rows.empty());
  // The help did not make this layout, so it leaves it alone.
  EXPECT_EQ(ui->textOnly, 1);
}

// Enter answers the question for the save. What is listed between the first line and the new
// prompt is left open.
TEST_F(KeyDispatchTest, F4AsksForTheSaveToLoad) {
  Play();
  Keys("key ENTER\n");
  Press(kF4);
  const Lines shown = Main();
  // With two lines or more, the command's line and the prompt cannot be one and the same.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front(), "CMD: Load Game");
  EXPECT_EQ(shown.back(), "CMD:");
}

TEST_F(KeyDispatchTest, PaintDrawsTheMapDisplayAndTheSidebarOnlyWhileTheDisplaysAreOn) {
  Play();
  int16_t cellWidth = 0, cellHeight = 0;
  ui->sideText->GetCellSize(&cellWidth, &cellHeight);
  // The map is 11 by 9 tiles of 32 pixels, 352 by 288. The sidebar's 10 columns and 4 rows are the
  // SBSIZE that Play gives the demo, so the two have to change together.
  const int mapWidth = 11 * 32, mapHeight = 9 * 32, sideWidth = 10 * cellWidth,
            sideHeight = 4 * cellHeight;
  // The frame as the game itself drew it is the pattern that a repaint has to match.
  const plat::headless::Frame drawn = plat::headless::ReadFrame(GetMainWindow());
  const uint64_t map = testsupport::RegionChecksum(drawn, 0, 0, mapWidth, mapHeight),
                 side = testsupport::RegionChecksum(drawn, ui->sbX, ui->sbY, sideWidth, sideHeight);
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    ui->displaysOn = uint8_t(on);
    // A flat colour over the whole window wipes the earlier drawing, so a region can match the
    // pattern only if the paint message drew it again.
    plat::FillRect(GetMainWindow(), 0, 0, 800, 650, 0x123456);
    Send(plat::kMsgPaint, 0);
    const plat::headless::Frame now = plat::headless::ReadFrame(GetMainWindow());
    // Compared with on == 1 so that one line checks both ways: with the displays on the region
    // must match, with them off it must not.
    EXPECT_EQ(testsupport::RegionChecksum(now, 0, 0, mapWidth, mapHeight) == map, on == 1);
    // Off, the text alone fills the window.
    EXPECT_EQ(testsupport::RegionChecksum(now, ui->sbX, ui->sbY, sideWidth, sideHeight) == side,
              on == 1);
  }
}

// The mode is set directly, without a picture being shown, as only the handling of its keys
// matters here.
TEST_F(KeyDispatchTest, ThePictureScreenQuitsAtOnceOnCtrlQAndIgnoresEveryOtherKey) {
  Play();
  ui->uiControl->uiMode = uimode::PICTURE;
  Fresh();
  // Q without Ctrl is among them, so it is the held Ctrl that makes the difference below.
  for (uintptr_t key : {uintptr_t('Q'), uintptr_t('X'), kF1, uintptr_t(vk::Escape)}) {
    Press(key);
    EXPECT_EQ(IsQuitting(), 0);
  }
  // Raised just before the key that quits, so the count of 0 below shows that even a pending
  // request is not acted on.
  ui->uiControl->endMenuRequest = 1;
  // No answer is queued, since this quit asks nothing, unlike Ctrl+Q in the play modes.
  Press('Q', true);
  EXPECT_EQ(IsQuitting(), 1);
  // No question, no save, and no End Menu.
  EXPECT_EQ(Main(), Lines{"CMD:"});
  EXPECT_EQ(g_endMenuRuns, 0);
}

}  // namespace
