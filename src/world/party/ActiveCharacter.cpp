// The active character made from a character file and bound to the scenario's definitions.
#include "world/party/ActiveCharacter.h"

#include <new>

#include "data/characters/PCFile.h"
#include "data/characters/PCRecord.h"
#include "data/items/IContainer.h"
#include "data/items/Inventory.h"
#include "data/rules/ClassDef.h"
#include "display/Tile.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// Builds the active character in two steps. LoadNewPCRecord makes a record and fills it from a
// character file; BindActiveChar then ties its class, inventory, vehicle and tile to the
// definitions the game holds. CreatePCFromFile runs both after dropping the previous character. A
// file that cannot be loaded only costs a warning, as a fresh record takes its place, while a
// record that cannot be made or a binding that fails gives 0.
std::unique_ptr<CPCRecord> MakeRecord() {
  std::unique_ptr<CPCRecord> pc(new (std::nothrow) CPCRecord);
  if (!pc || !pc->Init()) return nullptr;
  return pc;
}

// Class, inventory, vehicle and flag list of the new active character bound to the game's
// definitions.
int BindActiveChar(CGame& game) {
  CPCRecord& pc = *game.activeChar;
  if (pc.classID) {
    pc.classDef = game.classes ? game.classes->GetByID(pc.classID) : nullptr;
    if (!pc.classDef) {
      // Missing, refused or without that class, the file is the author's to mend.
      PrintLine("ERROR (Create PC): Class %d is not in %s", pc.classID,
                (GetScenarioDir(game.scenarioID) + "\\classes.dat").c_str());
      return 0;
    }
  } else {
    // Made at the first need, owned by the game and shared by later characters with class ID 0, so
    // that classDef points at a definition for them too.
    if (!game.noClass) {
      game.noClass.reset(new (std::nothrow) CClassDef);
      if (!game.noClass || !game.noClass->name.Replace("None")) return 0;
    }
    pc.classDef = game.noClass.get();
  }

  // Trouble with the inventory does not stop the binding, whereas a vehicle without its definition
  // does.
  if (!game.itemDefs)
    pc.inventory.reset();
  else if (!pc.inventory || !pc.inventory->InitList(game.itemDefs.get(), game.vehicleDefs.get()))
    PrintLine("WARNING (Create PC): Failed to initialize inventory");

  if (CVehicleObj* vehicle = pc.vehicle.get()) {
    CVehicleDef* def = AtPosition(game.vehicleDefs.get(), vehicle->defId);
    if (!def || !vehicle->Bind(vehicle->id, def)) return 0;
    game.stepSound = int16_t(def->moveSound);
    if (def->cargoCapacity > 0 && vehicle->cargo && vehicle->cargo->contents &&
        !InitLLInv(vehicle->cargo->contents.get(), game.itemDefs.get(), game.vehicleDefs.get()))
      return 0;
  }

  if (!pc.gameFlags) {
    pc.gameFlags.reset(new (std::nothrow) CBList);
    if (!pc.gameFlags) return 0;
  }
  // Needs a figure with a definition, which a new record brings along.
  game.pcTile = pc.creature->def->tile;
  return 1;
}

}  // namespace

std::unique_ptr<CPCRecord> LoadNewPCRecord(CGame& game, const char* path, int* loaded) {
  std::unique_ptr<CPCRecord> pc = MakeRecord();
  if (!pc) return nullptr;
  const auto items = uint16_t(game.itemDefs ? game.itemDefs->GetSize() : 0);
  *loaded = path ? LoadPC(*pc, path, items) : LoadPCFromSaveDir(*pc, game.scenarioID, items);
  if (*loaded) return pc;
  // What a failed load read before it stopped is not kept.
  pc = MakeRecord();
  if (pc) pc->baseMoveClass = kTerrainLand;
  return pc;
}

int CGame::CreatePC(bool* read) { return CreatePCFromFile(nullptr, read); }

int CGame::CreatePCFromFile(const char* path, bool* read) {
  SetActiveChar(nullptr);
  int loaded = 0;
  activeChar = LoadNewPCRecord(*this, path, &loaded);
  // Still 0 when no record could be made, because LoadNewPCRecord then returns without writing it.
  if (read) *read = loaded;
  if (!activeChar) return 0;
  if (!loaded && path) PrintLine("WARNING (Create PC): Could not load PC from %s", path);
  if (!loaded && !path) PrintLine("WARNING (Create PC): Could not load PC");
  return BindActiveChar(*this);
}
