/*
 * Moves the character into and out of craft. Boarding looks only at the top object on the party's
 * cell: a vehicle is boarded as it is, a creature that allows it is replaced by a new vehicle, and
 * bare ground or a creature that acts as a tile only shows its message. A craft already aboard
 * must first be stored in hand or in the new craft's cargo, and the player is asked before
 * anything is changed. Leaving puts the craft on the cell; launching hands it to the flight rule
 * for its type.
 */
#include "shell/commands/VehicleCommands.h"

#include <memory>

#include "data/items/IContainer.h"
#include "data/maps/QMap.h"
#include "data/rules/Effects.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"
#include "world/items/Containers.h"

namespace {

constexpr uint8_t kAircraft = 3, kSpaceship = 4;
constexpr uint8_t kPartySplitOnExit = 3, kPlaceOnSpot = 5;

// Where the craft aboard goes when another is boarded.
enum class Storage { NONE, INVENTORY, CARGO };

const char* NameOf(const CPCRecord& pc) {
  const CCreatureDef* def = pc.creature ? pc.creature->def : nullptr;
  return def && def->name.Get() ? def->name.Get() : "";
}

// The item needed to board (0: none) must be in hand; one unit goes when its uses cost
// charges.
bool TakeNeededItem(CGame& game, uint16_t id) {
  if (!id) return true;
  CGInventory* inventory = game.activeChar ? game.activeChar->inventory.get() : nullptr;
  CItemObj* entry = inventory ? inventory->GetItemObj(id) : nullptr;
  if (!entry || entry->count < 1) return false;
  // An item without useCharges only has to be carried and stays whole.
  if (entry->def && entry->def->useCharges) game.DecInvItem(entry);
  return true;
}

// The BOARD effect of the ground, or of the tile of a creature that shows it.
int BoardEffect(CGame& game, const CCreatureObj* creature, bool lineOpen) {
  // A creature is judged by the tile it currently shows, not by the ground beneath it.
  const CCreatureDef* def = creature ? creature->def : nullptr;
  const CGEffect* effect = def ? game.GetTileEffect(game.SelectDisplayTile(def->tile, def->vtile))
                               : game.GetCellEffect(game.pcX, game.pcY);
  const char* message = effect && effect->type == kEffectBOARD ? effect->message.Get() : nullptr;
  if (!message) return RefuseCommand(game, "WHAT?");
  if (lineOpen) PrintNewLine();
  PrintLine("%s", message);
  return EndCommand(game, false);
}

// Asks where the craft aboard goes: 0 on an internal failure, else 1 with the place, NONE
// and the refusal printed when it cannot be stored.
int AskStorage(CGame& game, CVehicleObj& candidate, uint16_t storageItem, Storage* storage) {
  *storage = Storage::NONE;
  if (game.mainText) game.mainText->SetAutoPause(0);
  PrintLine("Store craft:");
  PrintLine("I: Inventory");
  PrintLine("C: Cargo");
  PrintNoNewLine("Where? ");
  game.RestoreAutoPause();
  switch (GetKey()) {
    case 'C': {
      PrintLine("CARGO");
      const int32_t capacity = candidate.def ? candidate.def->cargoCapacity : 0;
      if (capacity <= 0) return RefuseCommand(game, "No cargo capacity");
      const CItemDef* def = AtPosition(game.itemDefs.get(), storageItem);
      if (!def) {
        PrintLine("ERROR (Board): Could not get item object for secondary vehicle");
        return 0;
      }
      const CIContainer* hold = GetVehicleContainer(&candidate);
      if (!hold) return 0;
      // Room is tested with one unit of the item that will stand for the old craft.
      if (hold->OverMaxItem(def, 1, capacity))
        return RefuseCommand(game, "There is not enough room");
      *storage = Storage::CARGO;
      return 1;
    }
    case 'I': {
      PrintLine("INVENTORY");
      CItemObj* entry = game.GetInvItemObj(storageItem);
      if (!entry) {
        PrintLine("ERROR (Board): Could not get item object for secondary vehicle");
        return 0;
      }
      // The storage is still NONE here, so Board stops with 1 and nothing has moved.
      if (game.OverMaxInvItem(entry, 1)) return Reprompt(game);
      *storage = Storage::INVENTORY;
      return 1;
    }
    default:
      PrintLine("NONE");
      return RefuseCommand(game, "Aborted!");
  }
}

// The craft aboard left and stored where the player chose: a unit of its item in hand, or a
// stack of one in the candidate's cargo, holding it.
int StoreCurrentCraft(CGame& game, Storage storage, uint16_t storageItem, CVehicleObj& candidate) {
  std::unique_ptr<CVehicleObj> stored;
  // A failed exit may still hand over the craft. It is stored before exited is tested, or the
  // unique_ptr would destroy it on return.
  const int exited = game.ExitVehicle(&stored);
  if (stored && storage == Storage::INVENTORY) {
    CItemObj* entry = game.GetInvItemObj(storageItem);
    if (!entry || !game.ApplyIncInvItem(entry, 1, 0, &stored)) {
      PrintLine("ERROR (Board): Could not apply inventory item");
      return 0;
    }
  } else if (stored && storage == Storage::CARGO) {
    CItemObj* stack =
        CreateContainerItem(game, GetVehicleContainer(&candidate),
                            candidate.def ? candidate.def->cargoCapacity : 0, storageItem, 1);
    if (!stack) {
      PrintLine("ERROR (Board): Could not create cargo item");
      return 0;
    }
    // The stack takes over the craft object itself, and UseItem can later set it down from there.
    stack->vehicle = std::move(stored);
  }
  if (!exited) {
    PrintLine("ERROR (Board): Exit failed");
    return 0;
  }
  return 1;
}

}  // namespace

int Board(CGame& game) {
  if (!StartCommand(game, "BOARD ")) return 1;
  CPCRecord* pc = game.activeChar.get();
  if (!pc) return RefuseCommand(game, "WHAT?");
  // Only tested here; the split is undone further down, after the last refusal.
  if (game.splitSlot && !game.UnsplitPartyValid()) {
    PrintNewLine();
    return RefuseCommand(game, "You must gather your party before you can board");
  }
  const CQNode* top = game.GetTopNodeAt(game.pcX, game.pcY, 0, false);
  CCreatureObj* creature = nullptr;
  CVehicleObj* candidate = nullptr;
  bool lineOpen = true;
  if (top && top->kind == kObjectCreature) {
    creature = game.GetNodeCreature(top);
    if (!creature) return RefuseCommand(game, "WHAT?");
  } else if (top && top->kind == kObjectVehicle) {
    candidate = game.GetNodeVehicle(top);
    if (!candidate) return RefuseCommand(game, "WHAT?");
    PrintLine("%s", candidate->GetName());
    lineOpen = false;
  }

  Storage storage = Storage::NONE;
  const CVehicleObj* current = pc->vehicle.get();
  const uint16_t storageItem = current && current->def ? current->def->portableItem : 0;
  // One craft can be changed only for another vehicle on the cell, and only if its definition
  // names a portableItem to store it as; 0 means it cannot be stored.
  if (current) {
    if (!candidate || !storageItem) {
      if (lineOpen) PrintNewLine();
      PrintLine("THINK AGAIN %s", NameOf(*pc));
      return Reprompt(game);
    }
    // Asked before any item is spent or creature removed, so a cancelled choice changes nothing.
    if (!AskStorage(game, *candidate, storageItem, &storage)) return 0;
    if (storage == Storage::NONE) return 1;
  }

  const bool showsTile = creature && creature->def && (creature->def->boardFlags & kBoardTile);
  // Bare ground and a creature marked kBoardTile have nothing to board, only a message to show.
  if (!top || showsTile) return BoardEffect(game, showsTile ? creature : nullptr, lineOpen);

  // A boarded creature becomes a vehicle of its own, which goes on every way out but the board.
  std::unique_ptr<CVehicleObj> made;
  if (creature) {
    const CCreatureDef* def = creature->def;
    // TakeNeededItem stands last because it may spend a unit; the other conditions must have
    // passed by then.
    if (!def || !def->boardValue1 || !(def->boardFlags & kBoardCreature) ||
        !TakeNeededItem(game, def->boardValue2))
      return RefuseCommand(game, "WHAT?");
    // Made before the creature is removed, so a failure leaves the creature in place.
    made = game.CreateVehicle(def->boardValue1);
    if (!made) return 0;
    PrintLine("%s", creature->GetName());
    if (!game.RemoveCreature(creature)) return 0;
  } else if (candidate) {
    if (!TakeNeededItem(game, candidate->def ? candidate->def->items[0] : 0))
      return RefuseCommand(game, "WHAT?");
  } else {
    return RefuseCommand(game, "WHAT?");
  }

  // A craft aboard implies a candidate here, since the test above sent the other cases away; the
  // dereference relies on that.
  if (current && !StoreCurrentCraft(game, storage, storageItem, *candidate)) return 0;
  if (game.splitSlot) {
    game.RestoreActiveChar();
    game.CollectPartyDelay();
  }
  // A map vehicle leaves its slot and cell before it is boarded, and comes back if refused.
  if (made ? !game.BoardVehicle(&made) : !game.BoardMapVehicle(candidate)) return 0;
  CVehicleObj* boarded = pc->vehicle.get();
  // The group is cleared after the theft is counted, so boarding the same craft again angers
  // nobody.
  if (boarded && boarded->defenderGroup) {
    game.AngerGroup(boarded->defenderGroup, 0);
    game.ChangeReputation(boarded->defenderGroup, -1);
    boarded->defenderGroup = 0;
  }
  game.redrawPending = 1;
  return EndCommand(game, false);
}

int ExitVehicleCommand(CGame& game) {
  if (!StartCommand(game, "X-IT")) return 1;
  if (!game.activeChar || !game.activeChar->vehicle) return RefuseCommand(game, " WHAT?");
  // The craft needs the cell to itself when it is set down.
  if (!game.qmap || !game.qmap->IsCellEmpty(game.pcX, game.pcY))
    return RefuseCommand(game, " NOT HERE!");
  PrintNewLine();
  // Asked while still aboard: a full vehicle list keeps the character in the vehicle.
  if (!game.CheckVehicleSlot()) return 0;
  std::unique_ptr<CVehicleObj> left;
  const int exited = game.ExitVehicle(&left);
  // The craft goes to the map even when the exit reported a failure, so it is not lost with left.
  if (!game.AddVehicleToMap(&left, game.pcX, game.pcY) || !exited) return 0;
  if (game.party && game.curMapData && game.curMapData->PARTYSPLIT == kPartySplitOnExit)
    game.SplitPartyAndRedraw(kPlaceOnSpot);
  game.redrawPending = 1;
  return EndCommand(game, false);
}

int LaunchCommand(CGame& game) {
  if (!StartCommand(game, "LAUNCH--")) return 1;
  CVehicleObj* vehicle = game.activeChar ? game.activeChar->vehicle.get() : nullptr;
  // With no vehicle the type is 0, which the next test refuses, so vehicle is not null after it.
  const uint8_t type = vehicle && vehicle->def ? vehicle->def->vehicleType : 0;
  if (type != kAircraft && type != kSpaceship) return RefuseCommand(game, "WHAT?");
  PrintLine("%s", vehicle->GetName());
  if (!(type == kAircraft ? game.FlyAircraft(vehicle) : game.LaunchSpaceship(vehicle))) return 0;
  // The flight may have ended play; then no turn is closed here.
  return game.inPlay ? EndCommand(game, false) : 1;
}
