// The End Menu on the demo, raised after the key that ended the game: by the turn-loop guard,
// by a win or by the hero's death. It offers the save only after a win or a death, and no more
// after a load that failed once the game was reset; lets play go on only from a save that loads
// and does not end the game again (or, with CHEAT, on F12); and leaves for the title screen
// without asking.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "CommandGame.h"
#include "PrintCapture.h"
#include "SaveCheckText.h"
#include "TestSupport.h"
#include "data/characters/PCRecord.h"
#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"
#include "framework/FileOps.h"
#include "framework/FolderTree.h"
#include "framework/Print.h"
#include "framework/TypedArrays.h"
#include "framework/VPList.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "world/GameUIControl.h"
#include "world/party/Party.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The menu, its first line after what the line held (such as the prompt a save leaves).
Lines Menu(bool save, const std::string& before = "") {
  Lines lines = {before + "*** End Menu ***", "Q: Quit game", "M: Quit to main menu",
                 "R: Restart game (from current save)", "L: Load game"};
  if (save) lines.push_back("S: Save game");
  return lines;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

enum class Ending { kGuard, kWin, kDeath };
// What the current save holds, or what the scenario allows, before the game ends.
enum class Before { kNothing, kCheat, kOldVersionSave, kDamagedSave, kBrokenOldSave, kDeadSave };
enum class After { kTitleScreen, kPlay, kGameOver };

class EndMenuTest : public CommandGameTest {
 protected:
  // A new game in play on the village, with a current save of its own.
  void NewPlay() {
    ui->FreeGame();
    fs::remove_all(dir.File("save"));
    ASSERT_EQ(ui->InitGame(), 1);
    ASSERT_EQ(NewGameDChar(*ui->game), 1);
    ASSERT_EQ(ui->StartGame(), 1);
  }
  // A turn passed that ends the game; what was printed from the End Menu on, as it went on the
  // keys.
  Lines EndOn(Ending ending, const std::string& keys) {
    switch (ending) {
      case Ending::kGuard:  // as the guard leaves the bytes after the player's yes
        ui->uiControl->endMenuRequest = 1;
        ui->uiControl->saveAllowed = 0;
        game().inPlay = 0;
        break;
      case Ending::kWin:  // the quest's flag
        EXPECT_EQ(game().activeChar->gameFlags->Set(1, 1), 1);
        break;
      case Ending::kDeath:
        hero().hp = 0;
        break;
    }
    // The pause after the win or the death.
    Keys((ending == Ending::kGuard ? "" : "key SPACE\n") + keys);
    testsupport::PrintCapture cap;
    Key(vk::Space);
    const Lines printed = cap.Lines();
    for (size_t i = 0; i < printed.size(); ++i)
      if (printed[i].find("*** End Menu ***") != std::string::npos)
        return Lines(printed.begin() + long(i), printed.end());
    return printed;
  }
};

TEST_F(EndMenuTest, EachEndingOffersItsChoices) {
  const struct {
    const char* what;
    Ending ending;
    Before before;
    const char* keys;
    Lines printed;
    After after;
  } cases[] = {
      {"the guard: no save", Ending::kGuard, Before::kNothing, "key S\nkey M\n",
       Join({Menu(false), {">"}, Menu(false), {"> Main Menu"}}), After::kTitleScreen},
      {"a win: F12 without CHEAT", Ending::kWin, Before::kNothing, "key F12\nkey M\n",
       Join({Menu(true), {">"}, Menu(true), {"> Main Menu"}}), After::kTitleScreen},
      {"a win: F12 with CHEAT", Ending::kWin, Before::kCheat, "key F12\n",
       Join({Menu(true), {"> (DEBUG EXIT)"}}), After::kGameOver},
      {"a death: M asks nothing", Ending::kDeath, Before::kNothing, "key M\n",
       Join({Menu(true), {"> Main Menu"}}), After::kTitleScreen},
      {"a win: no name to load", Ending::kWin, Before::kNothing,
       "key L\nkey ENTER\nkey SPACE\nkey M\n",
       Join({Menu(true),
             {"> Load Game", "Please enter save name:", "Cancelled"},
             Menu(true),
             {"> Main Menu"}}),
       After::kTitleScreen},
      {"a win: the load of another version cancelled", Ending::kWin, Before::kOldVersionSave,
       "key L\ntext old\nkey ENTER\nkey Y\nkey SPACE\nkey M\n",
       Join({Menu(true),
             {"> Load Game", "Please enter save name: old",
              "WARNING: This save is version 1 but the current save version is 3.  This save may "
              "or may not function correctly in this version.  However, there is an option "
              "available to attempt to convert old saves to the current version (an advanced "
              "option in the main menu).",
              "Do you wish to cancel? YES"},
             Menu(true),
             {"> Main Menu"}}),
       After::kTitleScreen},
      // Refused before anything of the game was reset, which may still be saved.
      {"a death: the current save refused", Ending::kDeath, Before::kDamagedSave,
       "key R\nkey M\n",
       Join({Menu(true),
             {"> Restart", "ERROR (LoadCurrentGame): Save file save\\Default1\\pc.dat is damaged"},
             Menu(true),
             {"> Main Menu"}}),
       After::kTitleScreen},
      // Failed once the game was reset: what is left is not saved over the current save.
      {"a death: the current save does not load", Ending::kDeath, Before::kBrokenOldSave,
       "key R\nkey M\n",
       Join({Menu(true),
             {"> Restart", "ERROR (LoadPC): Could not open file: save\\Default1\\pc.dat",
              "WARNING (Create PC): Could not load PC",
              "WARNING (Create PC): Failed to initialize inventory"},
             Menu(false),
             {"> Main Menu"}}),
       After::kTitleScreen},
      {"a win: restarted", Ending::kWin, Before::kNothing, "key R\n",
       Join({Menu(true), {"> Restart", "Welcome back to Brindlemoor.", "CMD:"}}), After::kPlay},
      // Its start ends the game again.
      {"a death: restarted on a dead hero", Ending::kDeath, Before::kDeadSave,
       "key R\nkey SPACE\nkey M\n",
       Join({Menu(true),
             {"> Restart", "Welcome back to Brindlemoor.", "Wren is dead!"},
             Menu(true),
             {"> Main Menu"}}),
       After::kTitleScreen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewPlay();
    // The demo opens the developer aids; only one case wants them.
    game().CHEAT = c.before == Before::kCheat;
    switch (c.before) {
      case Before::kOldVersionSave:
        ASSERT_EQ(ACopyDir("save\\Default1", "save\\old"), 1);
        dir.Write("save/old/version.dat", "QUENDALIRAFILE DATA V1\n\nMAIN: 1\n");
        break;
      case Before::kDamagedSave:
        ASSERT_EQ(game().SaveGame(), 1);  // with its checks
        dir.Write("save/Default1/pc.dat",
                  "#" + testsupport::ReadFile(dir.File("save/Default1/pc.dat")));
        break;
      case Before::kBrokenOldSave:  // of a release that wrote no checks
        testsupport::RemoveChecks(dir.File("save/Default1"));
        fs::remove(dir.File("save/Default1/pc.dat"));
        break;
      case Before::kDeadSave:
        hero().hp = 0;
        ASSERT_EQ(game().SaveGame(), 1);
        break;
      case Before::kCheat:
      case Before::kNothing:
        break;
    }
    EXPECT_EQ(EndOn(c.ending, c.keys), c.printed);
    EXPECT_EQ(ui->uiControl->endMenuRequest, 0);
    EXPECT_EQ(IsQuitting(), 0);
    switch (c.after) {
      case After::kTitleScreen:
        EXPECT_EQ(ui->game, nullptr);
        EXPECT_EQ(ui->uiControl->uiMode, uimode::MAINMENU);
        break;
      case After::kPlay:
        ASSERT_NE(ui->game, nullptr);
        EXPECT_EQ(game().inPlay, 1);
        EXPECT_EQ(game().pcX * 100 + game().pcY, 607);
        EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
        break;
      case After::kGameOver:
        ASSERT_NE(ui->game, nullptr);
        EXPECT_EQ(game().inPlay, 0);
        break;
    }
  }
}

// Where the game ends: the hero alone or in a party of two, on the village, split there by the
// player, in a battle with a marsh rat's pack on its zoom map, which splits a party for its
// turns, or with the mine's warden on the arena built around the party in first person.
enum class Place { kAlone, kParty, kPlayerSplit, kZoomAlone, kZoomParty, kArenaAlone };

// Where the party stands as a battle begins, and the creature it attacks.
struct Battle {
  uint16_t map;
  int x, y;
  uint16_t foe;
  int foeX, foeY;
};
constexpr Battle kMarshRat = {2, 1, 7, 1, 2, 7}, kMineWarden = {3, 10, 2, 6, 10, 1};

// After a win or a death the game is saved under a name, also where the map forbids saving and
// after a death in a zoom battle: back where the battle began, together, as its end would have
// left the party, so that the save loads there. A party the player split is refused.
TEST_F(EndMenuTest, AfterAWinOrADeathTheGameIsSavedUnderAName) {
  const struct {
    const char* name;
    Ending ending;
    Place place;
    bool refused;
  } cases[] = {
      {"victory", Ending::kWin, Place::kAlone, false},
      {"fallen", Ending::kDeath, Place::kAlone, false},
      {"fellowship", Ending::kDeath, Place::kParty, false},
      {"scattered", Ending::kDeath, Place::kPlayerSplit, true},
      {"bitten", Ending::kDeath, Place::kZoomAlone, false},
      {"overrun", Ending::kDeath, Place::kZoomParty, false},
      {"buried", Ending::kDeath, Place::kArenaAlone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewPlay();
    const std::string name = c.name;
    const bool party = c.place == Place::kParty || c.place == Place::kPlayerSplit ||
                       c.place == Place::kZoomParty;
    const bool zoom = c.place == Place::kZoomAlone || c.place == Place::kZoomParty ||
                      c.place == Place::kArenaAlone;
    const Battle& battle = c.place == Place::kArenaAlone ? kMineWarden : kMarshRat;
    if (party) {
      CPCRecord* wren = game().activeChar.get();
      ASSERT_EQ(game().CreateParty(), 1);
      ASSERT_EQ(game().CreatePCFromFile("DATA1\\pc.dat"), 1);
      CPCRecord* tamsin = game().activeChar.get();
      tamsin->creature->def->name.Replace("Tamsin");
      ASSERT_EQ(game().party->Set(2, tamsin), 1);
      game().SetActiveChar(wren);
      game().pcTile = wren->creature->def->tile;
    }
    if (c.place == Place::kPlayerSplit) {
      ASSERT_EQ(game().SplitParty(4), 1);
    }
    if (zoom) {
      ASSERT_EQ(game().ChangeMap(battle.map, battle.x, battle.y, 1), 1);
      game().facing = 0;
      CCreatureObj* foe = game().CreateApplyCreature(battle.foe, battle.foeX, battle.foeY, 0);
      ASSERT_NE(foe, nullptr);
      ASSERT_EQ(game().StartZoomBattle(battle.foeX, battle.foeY, foe, 1), 1);
      ASSERT_NE(game().zoomProvoked, 0);
      EXPECT_EQ(game().splitSlot != 0, party);
    } else {
      // Even where the map would not let the game be saved.
      game().SetMapSaveAllowed(0);
    }
    if (party && c.ending == Ending::kDeath)
      for (int slot = 1; slot <= 2; ++slot) GetPartyMember(game().party, slot)->creature->hp = 0;
    const std::string named = c.refused ? "" : "text " + name + "\nkey ENTER\n";
    const auto current = testsupport::ReadTree(dir.File("save/Default1"));
    const Lines printed = EndOn(c.ending, "key S\n" + named + "key M\n");
    if (c.refused) {
      EXPECT_EQ(printed, Join({Menu(true),
                               {"> Save Game", "NOT WHEN PARTY SPLIT!"},
                               Menu(true, "CMD: "),
                               {"> Main Menu"}}));
      EXPECT_FALSE(fs::exists(dir.File("save/" + name + ".cf")));
      continue;
    }
    EXPECT_EQ(printed, Join({Menu(true),
                             {"> Save Game", "Please enter save name: " + name},
                             Menu(true, "CMD: "),
                             {"> Main Menu"}}));
    const std::string unpacked = "unpacked-" + name;
    ASSERT_EQ(AMakeDir(unpacked.c_str()), 1);
    EXPECT_EQ(CFUncombineDirFiles(("save\\" + name + ".cf").c_str(), unpacked.c_str()), 1);
    // After the win the named save is a copy of the current one; after a death it is written
    // beside it, and the current save, which R restarts from, stays as it was.
    if (c.ending == Ending::kWin) {
      EXPECT_EQ(CompareDirs(unpacked.c_str(), "save\\Default1"), 1);
      EXPECT_EQ(CompareDirs("save\\Default1", unpacked.c_str()), 1);
    } else {
      EXPECT_EQ(testsupport::ReadTree(dir.File("save/Default1")), current);
      EXPECT_NE(testsupport::ReadTree(dir.File(unpacked)), current);
    }
    // The load name and game.dat stay as they were.
    EXPECT_EQ(ui->loadName, nullptr);
    EXPECT_FALSE(fs::exists(dir.File("save/game.dat")));
    if (!zoom) continue;
    // The save loads on the map, at the cell where the fight began, the party together.
    const std::string hero = testsupport::ReadFile(dir.File(unpacked + "/pc.dat"));
    const std::string at = std::to_string(battle.x) + " " + std::to_string(battle.y);
    EXPECT_NE(hero.find("POS: " + std::to_string(battle.map) + " " + at + " "), std::string::npos)
        << hero;
    ASSERT_EQ(ui->InitGame(), 1);
    testsupport::PrintCapture loading;
    ASSERT_EQ(ui->game->LoadGame(unpacked.c_str()), 1) << loading.Text();
    EXPECT_EQ(game().curMap->mapID, battle.map);
    EXPECT_EQ(game().pcX * 100 + game().pcY, battle.x * 100 + battle.y);
    EXPECT_EQ(game().facing, 0);
    EXPECT_EQ(game().splitSlot, 0);
    EXPECT_EQ(game().party != nullptr, party);
    ui->FreeGame();
  }
}

TEST_F(EndMenuTest, TheDebugExitFromAScreenOfTheGameShowsThePlayScreenAgain) {
  game().CHEAT = 1;
  ui->uiControl->uiMode = uimode::NONE;
  ui->uiControl->endMenuRequest = 1;
  Keys("key F12\n");
  testsupport::PrintCapture cap;
  ui->CheckEndMenu();
  EXPECT_EQ(cap.Lines().back(), "> (DEBUG EXIT)");
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
  EXPECT_EQ(ui->uiControl->endMenuRequest, 0);
}

TEST_F(EndMenuTest, TheTitleScreenFollowsMAndTakesTheKeysOfTheMainMenu) {
  hero().hp = 0;
  Keys("key SPACE\nkey M\nkey ENTER\n");
  Key(vk::Space);
  EXPECT_EQ(ui->game, nullptr);
  EXPECT_EQ(ui->sideText, nullptr);
  EXPECT_EQ(GetTextDisplay(), ui->fullText.get());
  const Lines title = FullLines(*ui);
  ASSERT_FALSE(title.empty());
  EXPECT_NE(title.front().find("Orvel Engine"), std::string::npos);
  Key('1');
  ASSERT_NE(ui->game, nullptr);
  EXPECT_EQ(ui->uiControl->uiMode, uimode::OVERHEAD);
}

}  // namespace
