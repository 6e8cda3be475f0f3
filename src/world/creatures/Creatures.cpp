// Placed creatures made while the game runs, put on the map and taken off it again; what a
// creature that carried a vehicle leaves behind.
#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "data/maps/QMap.h"
#include "data/zoom/ZMEncList.h"
#include "framework/Print.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

// A creature's id is the 16-bit number of its slot, and 0 names none.
constexpr int kMaxCreatureSlots = 65535;
constexpr int kCreatureListGrowth = 10;

// The vehicle's hull points scaled by the share of hit points the creature kept.
int16_t ScaledHullPoints(int16_t hullPoints, double share) {
  const double scaled = std::trunc(hullPoints * share);
  return int16_t(std::clamp(scaled, double(std::numeric_limits<int16_t>::min()),
                            double(std::numeric_limits<int16_t>::max())));
}

// Allocated, the owner's message when that fails, and set up by the NPC and the creature
// definition; null, nothing left allocated, on failure.
std::unique_ptr<CCreatureObj> NewCreature(CGame& game, const char* owner, uint16_t defId,
                                          uint16_t npcId) {
  std::unique_ptr<CCreatureObj> creature(new (std::nothrow) CCreatureObj);
  if (!creature) {
    PrintLine("ERROR (%s): Could not create creature object", owner);
    return nullptr;
  }
  if ((npcId && !game.SetUpNPC(creature.get(), npcId)) ||
      !game.SetUpCreature(creature.get(), defId))
    return nullptr;
  return creature;
}

}  // namespace

std::unique_ptr<CCreatureObj> CGame::CreateCreature(uint16_t defId, uint16_t npcId) {
  return NewCreature(*this, "CreateCreature", defId, npcId);
}

int CGame::SetUpNPC(CCreatureObj* creature, uint16_t npcId) {
  if (!npcDefs) {
    PrintLine("ERROR (SetUpNPC): Undefined NPC definition list");
    return 0;
  }
  if (!AtPosition(npcDefs.get(), npcId)) {
    PrintLine("ERROR (SetUpNPC): Could not get definition %d", npcId);
    return 0;
  }
  creature->npcId = npcId;
  return ApplyNPCDef(creature);
}

int CGame::SetUpCreature(CCreatureObj* creature, uint16_t defId) {
  if (!creatureDefs) {
    PrintLine("ERROR (SetUpCreature): Undefined creature definition list");
    return 0;
  }
  CCreatureDef* def = AtPosition(creatureDefs.get(), defId);
  if (!def) {
    PrintLine("ERROR (SetUpCreature): Could not get definition %d", defId);
    return 0;
  }
  if (!creature->Bind(0, def)) {
    PrintLine("ERROR (SetUpCreature): Init failed");
    return 0;
  }
  SetCreatureDefaults(creature);
  return 1;
}

CCreatureObj* CGame::CreateApplyCreature(uint16_t defId, int x, int y, uint16_t npcId) {
  std::unique_ptr<CCreatureObj> creature = NewCreature(*this, "CreateApplyCreature", defId, npcId);
  if (!creature) return nullptr;
  SetCreaturePos(creature.get(), x, y);
  if (!creatures) {
    PrintLine("ERROR (CreateApplyCreature): Undefined creature list");
    return nullptr;
  }
  const int slot = AddCreatureToList(creature.get());
  if (!slot) {
    PrintLine("ERROR (CreateApplyCreature): Could not add creature to list");
    return nullptr;
  }
  if (!PushCreatureToMap(creature.get())) {
    PrintLine("ERROR (CreateApplyCreature): Could not push creature to map");
    creatures->Set(slot, nullptr);
    return nullptr;
  }
  return creature.release();
}

int CGame::AddCreatureToList(CCreatureObj* creature) {
  if (!creatures) return 0;
  int slot = 0;
  const int growth = std::min(kCreatureListGrowth, kMaxCreatureSlots - creatures->GetSize());
  if (!creatures->AddGrow(&slot, creature, growth)) return 0;
  creature->id = uint16_t(slot);
  return slot;
}

int CGame::SetCreaturePos(CCreatureObj* creature, int x, int y) {
  if (!creature) return 0;
  creature->x = creature->anchorX = int16_t(x);
  creature->y = creature->anchorY = int16_t(y);
  return 1;
}

int CGame::RemoveCreature(CCreatureObj* creature) {
  // A creature of another map (a target creature kept across a map change) shares its id with
  // one of this map's, which its removal must not take.
  if (!creature || !creatures || AtPosition(creatures.get(), creature->id) != creature) return 0;
  // Its own node, wherever it lies in the cell's stack: what lies on top keeps its node.
  const int onCell = RemoveCellObject(creature->x, creature->y, kObjectCreature, creature->id);
  creatures->Set(creature->id, nullptr);
  // A group the party fled from is not met again once its leader is gone.
  RemoveZMEncInfo(zmEncList.get(), creature->id);
  DropScriptReferences(creature);
  delete creature;
  if (encTable) encTable->DecEncCount();
  return onCell;
}

int CGame::RemoveCreatureLeaveVehicle(CCreatureObj* creature, CVehicleObj** vehicle) {
  if (vehicle) *vehicle = nullptr;
  if (!creature) return 0;
  const int x = creature->x, y = creature->y;
  const int16_t hp = creature->hp;
  const CCreatureDef* def = creature->def;
  // The definition may be the creature's own, which goes with it.
  const bool leavesVehicle = def && (def->boardFlags & kBoardLeavesVehicle);
  const uint16_t vehicleDef = leavesVehicle ? def->boardValue1 : 0;
  const int16_t maxHP = leavesVehicle ? def->maxHP : 0;
  if (!RemoveCreature(creature)) return 0;
  if (!leavesVehicle || hp <= 0) return 1;
  // Without a maximum there is no share to scale by: the vehicle stays whole.
  const double share = maxHP > 0 ? double(hp) / maxHP : 1.0;
  CVehicleObj* left = CreateApplyVehicle(vehicleDef, x, y);
  if (!left) return 0;
  left->hp = ScaledHullPoints(left->hp, share);
  if (vehicle) *vehicle = left;
  return 1;
}

int CGame::RemoveAllCreatures() {
  if (!creatures) return 0;
  for (int slot = 1; slot <= creatures->GetSize(); ++slot) {
    CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (creature && !RemoveCreature(creature)) {
      PrintLine("ERROR (RemoveAllCreatures): Could not remove object %d", slot);
      return 0;
    }
  }
  redrawPending = 1;
  return 1;
}

int CGame::VerifyCreatureList() {
  for (int slot = 1; creatures && slot <= creatures->GetSize(); ++slot) {
    CCreatureObj* creature = AtPosition(creatures.get(), slot);
    if (!creature || creature->def) continue;
    PrintLine("ERROR (VerifyCreatureList): Creature %d missing definition; deleting creature",
              slot);
    RemoveCreature(creature);
  }
  return 1;
}
