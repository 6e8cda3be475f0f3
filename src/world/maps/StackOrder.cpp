/*
 * Keeps the order of objects sharing a cell across a save. Saving writes the stacks of creatures,
 * vehicles, locations and items in turn to one file per map. Loading reads them back against the
 * map, drops those that cannot be shown, reorders the rest and then sets each one's overlay tile.
 * The objects must already be on the map when loading starts.
 */
#include "world/maps/StackOrder.h"

#include <string>
#include <vector>

#include "data/maps/StackOrderFile.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "world/Game.h"

namespace {

// Needs a current map; both callers test for one first.
std::string StackOrderPath(const CGame& game) {
  return MakeSaveDirQMStackPath(game.scenarioID, game.curMap->mapID);
}

int LoadFailed() {
  PrintLine("ERROR (LoadQMapStackOrder): Load of stack order save file failed");
  return 0;
}

}  // namespace

int SaveQMapStackOrder(CGame& game) {
  if (!game.curMap) return 1;  // no map, no stacks
  const std::string path = StackOrderPath(game);
  int written = 1;
  {
    // The inner block closes the file, so its length below is read after everything is written
    // out.
    FilePtr file(AOpenFile(path.c_str(), "w"));
    if (!file) {
      PrintLine("ERROR (SaveQMapStackOrder): Could not open %s", path.c_str());
      return 0;
    }
    // Without a map grid the file stays empty and is removed below, and the save still succeeds.
    if (game.qmap) {
      const CQMap& qmap = *game.qmap;
      written = SaveQMapStackOrderList(file.get(), qmap, game.creatures.get(), kObjectCreature) &&
                SaveQMapStackOrderList(file.get(), qmap, game.vehicles.get(), kObjectVehicle) &&
                SaveQMapStackOrderList(file.get(), qmap, game.locations.get(), kObjectLocation) &&
                SaveQMapStackOrderList(file.get(), qmap, game.items.get(), kObjectItem);
    }
  }
  // A file of no stacks is no file: an older one must not be read back either.
  long length = 0;
  if (AGetFileLength(&length, path.c_str()) && length == 0) ARemoveFile(path.c_str());
  return written;
}

int LoadQMapStackOrder(CGame& game) {
  if (!game.curMap) return 1;
  const std::string path = StackOrderPath(game);
  CDataFileReader reader;
  if (!reader.Open(path.c_str())) {
    DBGMessage("Could not open %s", path.c_str());
    return 1;
  }
  std::vector<QMapStack> stacks;
  if (!game.qmap) return LoadFailed();
  bool whole = ReadQMapStackOrder(reader, *game.qmap, &stacks);
  // A stack whose top has no tile to show is passed over too; the others apply.
  std::vector<uint16_t> tiles;
  // Tiles and stacks must stay in step: if the second of three stacks is erased, no tile is pushed
  // for it, and tiles[1] belongs to the former third.
  for (auto stack = stacks.begin(); stack != stacks.end();) {
    const QMapStackEntry& top = stack->entries.front();
    uint16_t tile = 0;
    if (game.GetObjectDisplayTile(&tile, top.kind, top.objectId)) {
      tiles.push_back(tile);
      ++stack;
    } else {
      stack = stacks.erase(stack);
      whole = false;
    }
  }
  ApplyQMapStackOrder(*game.qmap, stacks);
  for (size_t i = 0; i < stacks.size(); ++i) {
    if (!game.SetOverlayTile(stacks[i].x, stacks[i].y, tiles[i])) whole = false;
  }
  return whole ? 1 : LoadFailed();
}
