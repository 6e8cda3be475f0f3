// The files of the zoom battles on arbitrary bytes, the first byte choosing which: 0 a zoom map
// definition file, matched against a few encounters; 1 a dynamic map definition file, arenas
// built from it on a small parent map with every kind of border; 2 an encounter group file, its
// group rolled and placed in rows; 3 an encounter list save, written back and read again, which
// must give the same list.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "FuzzWork.h"
#include "data/zoom/DynMapBuilder.h"
#include "data/zoom/DynMapDefs.h"
#include "data/zoom/EGroup.h"
#include "data/zoom/ZMEncListFile.h"
#include "data/zoom/ZoomMapDefs.h"
#include "data/zoom/ZoomPlacement.h"
#include "display/TileMap.h"

namespace {

void ZoomMapDefs() {
  std::unique_ptr<CZoomMapDefList> list = LoadZoomMapDefs(1, 0);
  if (!list) return;
  const ZoomEncounter encounters[] = {{}, {6, 5, 1, 2, 3, 4, 1, 1, true}, {2, 2, 5, 5, 5, 1}};
  for (const ZoomEncounter& encounter : encounters) FindZoomMapDef(*list, encounter);
}

// A 4 x 3 parent map whose tiles are 0 to 11, beyond each side another fill.
std::unique_ptr<CTileMap> ParentMap() {
  auto map = std::make_unique<CTileMap>();
  if (!map->CreateArray() || !map->grid->Init(4, 3, 2)) std::abort();
  for (uint16_t cell = 0; cell < 12; ++cell) map->grid->SetCell(&cell, cell % 4, cell / 4);
  const uint8_t fills[] = {kBorderFillTile, kBorderFillWrap, kBorderFillEcho, kBorderFillNone};
  for (int side = 0; side < kSideCount; ++side) {
    auto* border = new CMapBorder;
    border->fillMode = fills[side % 4];
    border->fillTile = uint16_t(side + 2);
    map->SetBorder(side, border);
  }
  return map;
}

void DynMapDefs() {
  std::unique_ptr<CDynMapDefs> defs = LoadDynamicMapDefs(1, 0);
  // Arenas are small; a huge one would only measure the allocator.
  if (!defs || int64_t(defs->width) * defs->height > 1 << 16) return;
  std::unique_ptr<CTileMap> parent = ParentMap();
  for (int cell = 0; cell < 12; ++cell)
    for (uint8_t facing = 0; facing < 4; ++facing) {
      CDynMapBuilder builder;
      if (!builder.Init(defs.get(), parent.get())) return;
      builder.Build(cell % 4, cell / 4, facing);
      for (int side = 0; side < 4; ++side) CheckBlocked(builder.GetBlockedSides(), side);
      builder.SetStart(facing);
      if (!builder.TakeMap()) std::abort();
    }
}

void EncounterGroup(uint16_t id) {
  std::unique_ptr<CEGroup> group = LoadEGroup(1, 1, id, 0);
  if (!group) return;
  std::unique_ptr<ZMSpecList> kinds;
  int total = 0;
  if (!ProcessEGroup(&kinds, &total, *group, 1)) return;
  if (!kinds || total < 1) std::abort();
  CCreatureObjList creatures;
  if (!creatures.Init(256)) std::abort();
  int made = 0;
  PlaceZMRows(&creatures, 12, 9, total, 1, kinds.get(), 0, {false, 0}, &made);
  if (made > total || made != creatures.CountUsed()) std::abort();
}

// The saved groups with their specs, as the file keeps them.
std::vector<int> Saved(const CZMEncList& list) {
  std::vector<int> saved;
  for (const CVPILinkedListNode* node = list.GetHead(); node; node = node->next) {
    const auto* info = static_cast<const ZMEncInfo*>(node->data);
    if (!info || !info->specs) continue;
    saved.insert(saved.end(), {node->id, info->origTotal, info->specs->GetSize()});
    for (int slot = 1; slot <= info->specs->GetSize(); ++slot)
      if (const ZMEncSpec* spec = info->specs->Get(slot))
        saved.insert(saved.end(), {spec->id, spec->count});
  }
  return saved;
}

void EncounterList() {
  std::unique_ptr<CZMEncList> list = LoadZMEncList(1, 1);
  if (!list) return;
  if (!SaveZMEncList(1, 2, list.get())) std::abort();
  std::unique_ptr<CZMEncList> again = LoadZMEncList(1, 2);
  if (!again || Saved(*again) != Saved(*list)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzwork::Enter();
  std::filesystem::create_directories("save/Default1");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* file = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 4) {
    case 0:
      fuzzwork::Write("zoommapdef0.dat", file, length);
      ZoomMapDefs();
      break;
    case 1:
      fuzzwork::Write("dynmapdef0.dat", file, length);
      DynMapDefs();
      break;
    case 2:
      fuzzwork::Write("egroup1.dat", file, length);
      EncounterGroup(data[0] / 4);
      break;
    default:
      std::ofstream("save/Default1/egsave1.dat", std::ios::binary)
          .write(reinterpret_cast<const char*>(file), std::streamsize(length));
      EncounterList();
      break;
  }
  return 0;
}
