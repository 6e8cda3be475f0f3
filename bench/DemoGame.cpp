/*
 * Builds a playable demo game inside a temp folder. The scenario is copied there and filtered, the
 * process moves into the copy, and only then are tiles, display and game loaded, each step
 * depending on the one before. The current directory is shared by the whole process, so the
 * destructor puts it back.
 */
#include "DemoGame.h"

#include <fstream>
#include <sstream>
#include <string>

#include "display/TileSetFile.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace benchdemo {

namespace {

namespace fs = std::filesystem;

// DATA1 of the build's scenario with the map data lines that start with a dropped word left
// out.
void CopyScenario(const fs::path& to, bool keepBuffering) {
  fs::copy(fs::path(ORVEL_SCENARIO_DIR) / "DATA1", to / "DATA1", fs::copy_options::recursive);
  for (const char* name : {"map1.dat", "map2.dat"}) {
    const fs::path path = to / "DATA1" / name;
    std::ifstream in(path);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line);) {
      // rfind from position 0 matches only at the start of the line, so an indented keyword is
      // kept.
      if (line.rfind("SAVE:", 0) == 0 || (!keepBuffering && line.rfind("MBUFFER:", 0) == 0))
        continue;
      kept << line << '\n';
    }
    in.close();
    std::ofstream(path) << kept.str();
  }
}

}  // namespace

DemoGame::DemoGame(bool buffered) {
  plat::headless::Reset();
  CreateMainWindow(0, 0, 800, 800);
  old = fs::current_path();
  // Leaves ready false; old is already set, so the destructor still works.
  if (folder.Path().empty()) return;
  CopyScenario(folder.Path(), buffered);
  fs::current_path(folder.Path());
  ready = LoadFSTS(&tiles, &frames, 1, nullptr) && display.SetView(0, 0, 11, 9, 1) &&
          display.SetSets(tiles.get(), frames.get()) && display.SetFSBMode(1) &&
          game.Init(&control, &display, 1) && game.LoadMap(1) && game.RedrawAll();
  game.showParty = 1;
  game.pcTile = 6;
}

// Runs before the members are destroyed, so the process has left the folder by the time it is
// deleted.
DemoGame::~DemoGame() { fs::current_path(old); }

}  // namespace benchdemo
