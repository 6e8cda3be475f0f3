// The zoom-map encounter list of the current map: the groups the party fled from, counted when it
// leaves the zoom map, kept under their leaders and handed back when the party meets them again.
#include <cstdint>
#include <new>

#include "data/zoom/ZMEncListFile.h"
#include "framework/Print.h"
#include "world/Game.h"

int CGame::LoadMapZMEncList() {
  zmEncList = LoadZMEncList(scenarioID, curMap ? curMap->mapID : 0);
  return 1;
}

// Counts the hostile creatures still on the map by definition. It must run before the zoom map is
// left, while creatures is still the battle's list. Null means either that no enemy is left or
// that a step failed.
std::unique_ptr<ZMEncInfo> CGame::GetZMEncInfo() const {
  if (!creatures) return nullptr;
  std::unique_ptr<ZMSpecList> specs(new (std::nothrow) ZMSpecList);
  if (!specs) {
    PrintLine("ERROR (GetZMEncInfo): Could not create spec list");
    return nullptr;
  }
  if (!specs->Init(zoomKinds > 0 ? zoomKinds : 1)) {
    PrintLine("ERROR (GetZMEncInfo): Could not init spec list");
    return nullptr;
  }
  for (int slot = 0; slot < creatures->GetSize(); ++slot) {
    const CCreatureObj* creature = creatures->GetAt(slot);
    // Creatures on the party's side, which attack all its enemies, and peaceful ones are not part
    // of the group.
    if (!creature || (creature->attackTargets & kAttacksAll) || IsPeaceful(*creature) ||
        (creature->stateFlags & kStatePeaceful))
      continue;
    if (ZMEncSpec* spec = FindZMEncSpec(specs.get(), creature->defId)) {
      // The count stops at INT16_MAX instead of wrapping round.
      if (spec->count < INT16_MAX) ++spec->count;
      continue;
    }
    std::unique_ptr<ZMEncSpec> spec(new (std::nothrow) ZMEncSpec{creature->defId, 1});
    if (!spec) {
      PrintLine("ERROR (GetZMEncInfo): Could not create spec object");
      return nullptr;
    }
    if (!specs->AddGrow(nullptr, spec.get(), 1)) {
      PrintLine("ERROR (GetZMEncInfo): Could not add spec object to list");
      return nullptr;
    }
    // The list holds the object from here on; until then a failure frees it.
    spec.release();
  }
  if (!specs->CountUsed()) return nullptr;
  std::unique_ptr<ZMEncInfo> info(new (std::nothrow) ZMEncInfo);
  if (!info) {
    PrintLine("ERROR (GetZMEncInfo): Could not create ZMEncInfo object");
    return nullptr;
  }
  info->specs = std::move(specs);
  // The size at the start, not the survivors: if 6 of 10 are left, the next battle still works out
  // its retreat threshold from 10.
  info->origTotal = zoomOrigTotal;
  return info;
}

// Null info counts as success, so a retreat with nobody left to store goes on.
int CGame::StoreZMEncInfo(std::unique_ptr<ZMEncInfo> info) {
  if (!info) return 1;
  if (!zmEncList) zmEncList.reset(new (std::nothrow) CZMEncList);
  if (!zmEncList) {
    PrintLine("ERROR (StoreZMEncInfo): Could not create ZMEncInfo list");
    return 0;
  }
  if (!zmEncList->Add(zoomLeader, info.get())) {
    PrintLine("ERROR (StoreZMEncInfo): Could not add to ZMEncInfo list");
    return 0;
  }
  // Released only after Add succeeded, so a refused record is freed here.
  info.release();
  return 1;
}

int CGame::TakeZMEncInfo(ZMEncTaken* out) {
  // The record leaves the list for the caller to own, so a second call for the same leader finds
  // nothing and reports 0 remaining.
  out->info.reset(zmEncList && zoomLeader ? zmEncList->RemoveByID(zoomLeader) : nullptr);
  out->remaining = out->info ? SumZMEncSpecs(out->info->specs.get()) : 0;
  return 1;
}
