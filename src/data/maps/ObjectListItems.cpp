// Item lists (ILIST:): I: entries, the lines that fill the item before them and the blocks of
// what an item holds: a vehicle (V:), a container (INV:) or a treasure table (TRTAB:), one at
// most, so that nothing held is lost under another.
#include <cstdio>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "data/FileKeywords.h"
#include "data/KeywordValues.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/ContainerBlock.h"
#include "data/maps/ObjectListLoad.h"
#include "data/maps/VehicleEntry.h"
#include "data/treasure/TreasureExFile.h"
#include "framework/FileLine.h"

namespace {

struct ItemLoad : ObjectLoad<CItemObj> {
  ItemLoad(CDataFileReader& r, CItemObjList& l, const char* p, const CItemDefList* d)
      : ObjectLoad<CItemObj>(r, l, "item"), path(p), defs(d) {}
  const char* path;
  const CItemDefList* defs;  // null: INV: is not checked
};

bool HoldsObject(const CItemObj& item) { return item.treasure || item.vehicle || item.contents; }

// "I: id definition x y; count charges"; the count is 1 when not given.
int ReadItem(ItemLoad& l) {
  std::unique_ptr<CItemObj> item(new (std::nothrow) CItemObj);
  if (!item) return 0;
  item->count = 1;
  uint16_t given = 0;
  CLineScan line = l.Line();
  line.Short(&given);
  line.Short(&item->defId);
  line.Short(&item->x);
  line.Short(&item->y);
  line.Literal(';');
  line.Short(&item->count);
  line.Short(&item->charges);
  if (!item->defId) {
    PrintLine("ERROR: Must define type ID");
    return 0;
  }
  l.Place(std::move(item), given);
  return 1;
}

// The keywords that set each reference type, by type.
constexpr const char* kReferenceKeywords[] = {"", "TRAP", "CONKEY", "CONSCRIPT"};

// TRAP:, CONKEY: and CONSCRIPT: take the reference field only while it is free.
template <uint8_t Type>
int ReadReference(ItemLoad& l) {
  static_assert(Type < std::size(kReferenceKeywords));
  CItemObj& item = *l.current;
  if (item.refType) {
    PrintLine("ERROR (LoadObjectList/%s): Reference field in use (%s)", kReferenceKeywords[Type],
              GetItemRefTypeText(item.refType).c_str());
    return 1;
  }
  l.Line().Short(&item.refId2);
  item.refType = Type;
  return 1;
}

int ReadVehicle(ItemLoad& l) {
  if (HoldsObject(*l.current)) return RefuseHeldObject();
  return LoadVehicleEntry(l.File(), &l.current->vehicle);
}

int ReadVehicleName(ItemLoad& l) {
  if (!l.current->vehicle) {
    PrintLine("ERROR (LoadObjectList): VNAME: without a vehicle");
    return 0;
  }
  std::string name;
  if (l.Line().Quoted(&name)) l.current->vehicle->name.Replace(TextOrNone(name));
  return 1;
}

bool IsContainerKind(uint16_t kind) {
  return kind == kItemTypeContainer || kind == kItemTypeIContainer;
}

int ReadContainer(ItemLoad& l) {
  if (HoldsObject(*l.current)) return RefuseHeldObject();
  const long at = std::ftell(l.File());
  IContainerPtr contents = LoadContainerEntries(&l.reader);
  if (!contents) return 0;
  // Only a container shows what it holds; anything else would carry it hidden into the pack,
  // which saves none of it.
  const CItemDef* def = l.defs ? l.defs->GetAt(l.current->defId - 1) : nullptr;
  if (def && !IsContainerKind(def->kind)) {
    PrintLine(
        "WARNING (LoadObjectList): %s line %d: INV: of item %d ignored: definition %d is "
        "no container",
        l.path, FLineAt(l.File(), at), l.current->id, l.current->defId);
    return 1;
  }
  l.current->contents = std::move(contents);
  return 1;
}

int ReadTreasure(ItemLoad& l) {
  if (HoldsObject(*l.current)) return RefuseHeldObject();
  l.current->treasure = LoadTreasureExTable(&l.reader);
  return l.current->treasure != nullptr;
}

using L = ItemLoad;
using I = CItemObj;
using KeywordReads::kBlock;
using KeywordReads::kLine;
using KeywordReads::kNothing;
constexpr ObjNeed kObject = ObjNeed::kObject;
constexpr ObjNeed kStrict = ObjNeed::kObjectStrict;

const ObjRule<L> kItemRules[] = {
    {"I:", kLine, ObjNeed::kNothing, ReadItem},
    {"ISTATEOFF", kNothing, kObject, SetOne<L, &I::stateOff>},
    {"IREFTYPE:", kLine, kObject, ReadKeywordValue<L, &I::refType, ParseItemRefType>},
    {"IREFID:", kLine, kObject, ReadShorts<L, &I::refId>},
    {"ITREASURE:", kLine, kObject, ReadShorts<L, &I::refId>},
    {"IREFID2:", kLine, kObject, ReadShorts<L, &I::refId2>},
    {"TRAP:", kLine, kObject, ReadReference<kItemRefTrap>},
    {"CONKEY:", kLine, kObject, ReadReference<kItemRefKey>},
    {"CONSCRIPT:", kLine, kObject, ReadReference<kItemRefScript>},
    {"IDEFENDER:", kLine, kStrict, ReadShorts<L, &I::defenderGroup>},
    {"V:", kLine, kStrict, ReadVehicle},
    {"VNAME:", kLine, kStrict, ReadVehicleName},
    {"INV:", kBlock, kStrict, ReadContainer},
    {"TRTAB:", kBlock, kStrict, ReadTreasure},
    {"SECCHECK", kNothing, kStrict, SetBits<L, &I::itemFlags, kItemObjSecCheck>},
    {"USED", kNothing, kStrict, SetBits<L, &I::itemFlags, kItemObjUsed>},
    {"LOOKSCRIPT", kNothing, kStrict, SetBits<L, &I::itemFlags, kItemObjLookScript>},
    {"BPARAM:", kLine, kObject, ReadShorts<L, &I::param>},
};

}  // namespace

int ReadObjectSection(CDataFileReader& reader, CItemObjList& list, const char* path,
                      const CItemDefList* defs) {
  ItemLoad load(reader, list, path, defs);
  return ReadObjectLines(load, kItemRules);
}

std::vector<KeywordWord> ItemObjectKeywords() { return KeywordWordsOf(kItemRules); }
