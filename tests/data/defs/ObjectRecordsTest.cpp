/*
 * Checks how definition and map object records are filled, named, copied and freed. A definition
 * holds values that many objects can share; Bind ties an object to one, fills fields that are
 * still unset and stores a plain pointer. The tests build records by hand, bind, copy or remove
 * them, check the fields and then let destructors run, so a missed or doubled free shows up under
 * a memory checker rather than in an expectation. Stack definitions are declared ahead of the
 * objects bound to them, so they outlive those pointers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "PrintCapture.h"
#include "data/characters/PCRecord.h"
#include "data/defs/ObjectDefs.h"
#include "data/items/IContainer.h"
#include "data/maps/MapObjects.h"
#include "framework/HeapString.h"
#include "script/ScriptLine.h"

namespace {

TEST(ObjectRecordsTest, ConstructorDefaults) {
  CItemDef item;
  EXPECT_EQ(item.itemFlags, kItemGettable);
  EXPECT_EQ(item.useCharges, 1);
  EXPECT_EQ(item.damageMultiplier, 100);
  CVehicleDef vehicle;
  EXPECT_EQ(vehicle.speedFactor, 1.0f);
  EXPECT_EQ(vehicle.ac, -1);
  EXPECT_EQ(CItemRes().chance, 100);
  CLocationObj location;
  EXPECT_EQ(location.x, -1);
  EXPECT_EQ(location.y, -1);
  EXPECT_EQ(location.facing, 255);
  EXPECT_EQ(location.targetX, -1);
  EXPECT_EQ(location.targetY, -1);
  EXPECT_EQ(location.targetFacing, 255);
  // These defaults matter to Bind, which takes an anchor of -1 as unset. A default of 0 would read
  // as an anchor already placed at coordinate 0.
  CCreatureObj creature;
  EXPECT_EQ(creature.anchorX, -1);
  EXPECT_EQ(creature.anchorY, -1);
}

// Inputs come first, expected results after. The rows are positional initializers, so reordering
// or inserting a field shifts the meaning of the values after it.
struct CreatureBindCase {
  const char* what;
  int16_t hp;
  uint8_t aiState;
  int16_t x, y, anchorX, anchorY;
  uint8_t combatFlags, defFlags;
  // expected
  int16_t hpAfter;
  uint8_t aiAfter;
  int16_t anchorXAfter, anchorYAfter;
  uint8_t creatureFlagsAfter, stateFlagsAfter;
};

// Zero hp and zero aiState count as unset and are taken from the definition's maxHP and behavior,
// here 20 and 5; nonzero values stay.
TEST(ObjectRecordsTest, CreatureBindFillsWhatPlacementLeftUnset) {
  // Each anchor axis is handled separately: a creature at (4, 7) with anchor (9, -1) ends with (9,
  // 7). In the defender row kCombatFearless is set as well, to show that it adds nothing to
  // creatureFlags.
  const CreatureBindCase cases[] = {
      {"all unset", 0, 0, 4, 7, -1, -1, 0, 0, 20, 5, 4, 7, 0, 0},
      {"placed values kept", 5, 3, 4, 7, 1, 2, 0, 0, 5, 3, 1, 2, 0, 0},
      {"only y anchor unset", 0, 0, 4, 7, 9, -1, 0, 0, 20, 5, 9, 7, 0, 0},
      {"defender", 0, 0, 4, 7, -1, -1, kCombatDefender | kCombatFearless, 0, 20, 5, 4, 7,
       kCreatureDefender, 0},
      {"temp bits", 0, 0, 4, 7, -1, -1, 0, kDefTempRepDef, 20, 5, 4, 7, 0, kStateTempRepDef},
      {"both temp bits", 0, 0, 4, 7, -1, -1, 0, kDefTempRepDef | kDefTempDef, 20, 5, 4, 7, 0,
       kStateTempRepDef | kStateTempDef},
  };
  for (const CreatureBindCase& c : cases) {
    CCreatureDef def;
    def.id = 12;
    def.maxHP = 20;
    def.behavior = 5;
    def.combatFlags = c.combatFlags;
    def.defFlags = c.defFlags;
    CCreatureObj creature;
    creature.hp = c.hp;
    creature.aiState = c.aiState;
    creature.x = c.x;
    creature.y = c.y;
    creature.anchorX = c.anchorX;
    creature.anchorY = c.anchorY;
    // A failed ASSERT leaves the whole test, so later rows would not run; the streamed label tells
    // which row broke.
    ASSERT_EQ(creature.Bind(3, &def), 1) << c.what;
    EXPECT_EQ(creature.id, 3) << c.what;
    EXPECT_EQ(creature.defId, 12) << c.what;
    EXPECT_EQ(creature.def, &def) << c.what;
    EXPECT_EQ(creature.hp, c.hpAfter) << c.what;
    EXPECT_EQ(creature.aiState, c.aiAfter) << c.what;
    EXPECT_EQ(creature.anchorX, c.anchorXAfter) << c.what;
    EXPECT_EQ(creature.anchorY, c.anchorYAfter) << c.what;
    EXPECT_EQ(creature.creatureFlags, c.creatureFlagsAfter) << c.what;
    EXPECT_EQ(creature.stateFlags, c.stateFlagsAfter) << c.what;
  }
}

TEST(ObjectRecordsTest, OtherBindsFillHitPointsAndCharges) {
  CVehicleDef vehicleDef;
  vehicleDef.id = 2;
  vehicleDef.maxHP = 30;
  CVehicleObj vehicle;
  EXPECT_EQ(vehicle.Bind(1, &vehicleDef), 1);
  EXPECT_EQ(vehicle.hp, 30);
  // Same rule as for creatures: hp that was set before binding, such as 4 left of 30, must
  // survive, or damage would be undone by binding.
  CVehicleObj damaged;
  damaged.hp = 4;
  damaged.Bind(1, &vehicleDef);
  EXPECT_EQ(damaged.hp, 4);

  CItemDef itemDef;
  itemDef.id = 8;
  itemDef.maxCharges = 3;
  CItemObj item;
  EXPECT_EQ(item.Bind(6, &itemDef), 1);
  EXPECT_EQ(item.id, 6);
  EXPECT_EQ(item.defId, 8);
  EXPECT_EQ(item.charges, 3);

  CLocationDef locationDef;
  locationDef.id = 4;
  CLocationObj location;
  EXPECT_EQ(location.Bind(9, &locationDef), 1);
  EXPECT_EQ(location.id, 9);
  EXPECT_EQ(location.def, &locationDef);

  // A null definition is refused with 0, and the earlier binding stays in place.
  EXPECT_EQ(item.Bind(6, nullptr), 0);
  EXPECT_EQ(item.def, &itemDef);
}

TEST(ObjectRecordsTest, BindingAwayFromAPrivateDefinitionFreesIt) {
  CCreatureDef shared;
  CCreatureObj creature;
  creature.def = new CCreatureDef;
  // kStatePrivateDef marks the creature as owner of its definition. Bind has to free the old one
  // and clear this bit, since the destructor would otherwise delete the shared definition, which
  // lives on the stack. Unrelated bits such as kStateMet must pass through.
  creature.stateFlags = kStatePrivateDef | kStateMet;
  creature.Bind(1, &shared);
  EXPECT_EQ(creature.def, &shared);
  EXPECT_EQ(creature.stateFlags, kStateMet);  // the shared definition is not freed with it
}

struct NameCase {
  const char* npcName;  // null: the NPC has no name
  bool hasNPC, hideName, met;
  const char* name;
  const char* trueName;
};

// A hidden NPC name gives way to the definition's name until kStateMet is set, while GetTrueName
// ignores hiding: hidden, unmet Grub is "Orc" by GetName and "Grub" by GetTrueName. An NPC without
// a name falls back to the definition in both.
TEST(ObjectRecordsTest, CreatureNamesFollowHideNameAndMet) {
  const NameCase cases[] = {
      {nullptr, false, false, false, "Orc", "Orc"}, {"Grub", true, false, false, "Grub", "Grub"},
      {"Grub", true, true, false, "Orc", "Grub"},   {"Grub", true, true, true, "Grub", "Grub"},
      {nullptr, true, false, false, "Orc", "Orc"},  {nullptr, true, true, true, "Orc", "Orc"},
  };
  for (const NameCase& c : cases) {
    CCreatureDef def;
    def.name.Replace("Orc");
    CNPCDef npc;
    npc.name.Replace(c.npcName);
    if (c.hideName) npc.talkFlags = kTalkHideName;
    CCreatureObj creature;
    creature.Bind(1, &def);
    if (c.hasNPC) creature.npc = &npc;
    if (c.met) creature.stateFlags |= kStateMet;
    EXPECT_STREQ(creature.GetName(), c.name);
    EXPECT_STREQ(creature.GetTrueName(), c.trueName);
  }
  // With neither a definition nor an NPC there is no name to give, so callers must be ready for
  // null.
  EXPECT_EQ(CCreatureObj().GetName(), nullptr);
}

// The object's own name is looked up at each call, so setting it after Bind takes effect at once.
TEST(ObjectRecordsTest, OwnNamesOverrideDefinitionNames) {
  CLocationDef locationDef;
  locationDef.name.Replace("Door");
  CLocationObj location;
  location.Bind(1, &locationDef);
  EXPECT_STREQ(location.GetName(), "Door");
  location.name.Replace("Gate");
  EXPECT_STREQ(location.GetName(), "Gate");

  CVehicleDef vehicleDef;
  vehicleDef.name.Replace("Ship");
  CVehicleObj vehicle;
  vehicle.Bind(1, &vehicleDef);
  EXPECT_STREQ(vehicle.GetName(), "Ship");
  vehicle.name.Replace("Wave Dancer");
  EXPECT_STREQ(vehicle.GetName(), "Wave Dancer");
}

// Under ASan each of these would leak or double-free if an owned part were missed.
TEST(ObjectRecordsTest, ItemObjectsFreeWhatTheyHold) {
  CItemDef food;
  food.kind = 2;
  {
    CItemObj chest;  // a CONTAINER whose definition became another type
    chest.Bind(1, &food);
    chest.treasure = std::make_unique<CTreasureTable>();
  }
  {
    // Ownership is nested: the item frees the vehicle, which in turn frees its cargo and name.
    // Neither is bound, so destruction must also work without a definition.
    CItemObj boat;
    boat.vehicle = std::make_unique<CVehicleObj>();
    boat.vehicle->cargo.reset(new CIContainer);
    boat.vehicle->name.Replace("Skiff");
  }
  {
    CItemObj bag;
    bag.contents.reset(new CIContainer);
  }
  CItemObj emptyChest;  // nothing held, nothing freed
  emptyChest.Bind(1, &food);
}

TEST(ObjectRecordsTest, VehicleCargoIsFreedWhateverTheCapacity) {
  CVehicleDef noCargo;
  CVehicleObj vehicle;
  vehicle.Bind(1, &noCargo);
  vehicle.cargo.reset(new CIContainer);
}

TEST(ObjectRecordsTest, DefinitionsFreeTheirParts) {
  auto* creature = new CCreatureDef;
  creature->name.Replace("Dragon");
  creature->lookText.Replace("Scales.");
  creature->power = std::make_unique<CPowerDef>();
  // Must match the length of the array allocated on the next line.
  creature->power->idRangeCount = 2;
  creature->power->idRanges.reset(new CIdRange[2]);
  creature->power->script.reset(new CScript);
  ASSERT_EQ(creature->power->script->Init(2, 0), 1);
  creature->power->script->AppendIDSlot(10, new CScriptLine);
  creature->pcRecord = new CPCRecord;
  // pcRecord is a raw pointer, so this flag is what tells the destructor to delete it.
  creature->defFlags = kDefOwnsPCRecord;
  delete creature;

  // Without the flag the destructor must leave the record alone; deleting this stack object would
  // be undefined behavior.
  CPCRecord record;  // attached but not owned
  auto* attached = new CCreatureDef;
  attached->pcRecord = &record;
  delete attached;

  auto* npc = new CNPCDef;
  npc->talkText.Replace("Hello.");
  npc->offer = std::make_unique<CNPCOffer>();
  npc->offer->acceptedText.Replace("Thanks.");
  npc->offer->refusedText.Replace("No.");
  npc->gift = std::make_unique<CNPCGift>();
  npc->gift->giftText.Replace("Take it.");
  delete npc;

  auto* item = new CItemDef;
  item->useText.Replace("Click.");
  item->res = std::make_unique<CItemRes>();  // freed even without kItemHasRes
  item->spell = std::make_unique<CItemSpell>();
  delete item;

  auto* location = new CLocationDef;
  location->beforeText.Replace("Before.");
  location->afterText.Replace("After.");
  delete location;
}

TEST(ObjectRecordsTest, CopyCreatureDefCopiesValuesAndTexts) {
  CPCRecord record;
  CCreatureDef source;
  source.id = 7;
  source.tile = 40;
  source.name.Replace("Troll");
  source.lookText.Replace("Big.");
  source.maxHP = 33;
  source.types[1] = 4;
  source.experience = 500;
  source.defFlags = kDefTempDef | kDefOwnsPCRecord;
  source.power = std::make_unique<CPowerDef>();
  source.pcRecord = new CPCRecord;

  // The target starts with parts of its own, so the copy has to drop them as well as skip the
  // source's. Its record is attached without the ownership flag and must not be deleted.
  CCreatureDef target;
  target.power = std::make_unique<CPowerDef>();
  target.pcRecord = &record;
  ASSERT_EQ(CopyCreatureDef(&source, &target), 1);
  EXPECT_EQ(target.id, 7);
  EXPECT_EQ(target.tile, 40);
  EXPECT_EQ(target.maxHP, 33);
  EXPECT_EQ(target.types[1], 4);
  EXPECT_EQ(target.experience, 500);
  EXPECT_STREQ(target.name.Get(), "Troll");
  // Compares addresses, not characters: the text must be in a separate buffer, or both destructors
  // would free the same one.
  EXPECT_NE(target.name.Get(), source.name.Get());
  EXPECT_STREQ(target.lookText.Get(), "Big.");
  EXPECT_NE(target.lookText.Get(), source.lookText.Get());
  EXPECT_EQ(target.power, nullptr);
  EXPECT_EQ(target.pcRecord, nullptr);
  EXPECT_EQ(target.defFlags, kDefTempDef);  // the record stays owned by the source only
  target.name.Replace("Cave troll");
  target.lookText.Replace(nullptr);
  EXPECT_STREQ(source.name.Get(), "Troll");
  EXPECT_STREQ(source.lookText.Get(), "Big.");
  EXPECT_NE(source.pcRecord, nullptr);
}

TEST(ObjectRecordsTest, CopyNPCDefLeavesTalkOfferAndGiftBehind) {
  CNPCDef source;
  source.name.Replace("Mira");
  source.convScript = 14;
  source.talkFlags = kTalkHideName;
  source.talkText.Replace("Hi.");
  source.offer = std::make_unique<CNPCOffer>();
  source.gift = std::make_unique<CNPCGift>();
  CNPCDef target;
  // Old talk text in the target must be cleared, not merely left uncopied.
  target.talkText.Replace("Old.");
  ASSERT_EQ(CopyNPCDef(&source, &target), 1);
  EXPECT_STREQ(target.name.Get(), "Mira");
  EXPECT_EQ(target.convScript, 14);
  EXPECT_EQ(target.talkFlags, kTalkHideName);
  EXPECT_EQ(target.talkText.Get(), nullptr);
  EXPECT_EQ(target.offer, nullptr);
  EXPECT_EQ(target.gift, nullptr);
  target.name.Replace("Old Mira");
  EXPECT_STREQ(source.name.Get(), "Mira");
  EXPECT_NE(source.offer, nullptr);
}

// A shared definition is copied as a pointer, a private one is duplicated. Two creatures flagged
// as owners of the same definition would both delete it.
TEST(ObjectRecordsTest, CopiedCreatureOwnsItsOwnPrivateDefinition) {
  CCreatureDef shared;
  CCreatureObj plain;
  plain.Bind(2, &shared);
  plain.hp = 9;
  CCreatureObj plainCopy;
  ASSERT_EQ(CopyCreatureObj(&plain, &plainCopy), 1);
  EXPECT_EQ(plainCopy.def, &shared);
  EXPECT_EQ(plainCopy.hp, 9);
  EXPECT_EQ(plainCopy.id, 2);

  // Held on the heap so that the source can be destroyed before the copy is read again.
  auto source = std::make_unique<CCreatureObj>();
  source->def = new CCreatureDef;
  source->def->name.Replace("Former member");
  source->stateFlags = kStatePrivateDef | kStateSaveSPC;
  source->x = 3;
  auto copy = std::make_unique<CCreatureObj>();
  ASSERT_EQ(CopyCreatureObj(source.get(), copy.get()), 1);
  EXPECT_NE(copy->def, source->def);
  EXPECT_STREQ(copy->def->name.Get(), "Former member");
  EXPECT_EQ(copy->stateFlags, kStatePrivateDef | kStateSaveSPC);
  EXPECT_EQ(copy->x, 3);
  copy->def->name.Replace("Renamed");
  copy->def->maxHP = 40;
  EXPECT_STREQ(source->GetName(), "Former member");
  EXPECT_EQ(source->def->maxHP, 0);
  source.reset();  // each frees its own definition once
  EXPECT_STREQ(copy->GetName(), "Renamed");
}

TEST(ObjectRecordsTest, RemoveDefinitionFromItsList) {
  CCreatureDefList list;
  ASSERT_EQ(list.Init(3), 1);
  list.Set(2, new CCreatureDef);
  testsupport::PrintCapture cap;
  EXPECT_EQ(RemoveCreatureDef(&list, 1), 0);
  EXPECT_EQ(RemoveCreatureDef(&list, 2), 1);
  EXPECT_EQ(list.GetAt(1), nullptr);
  EXPECT_EQ(RemoveCreatureDef(&list, 2), 0);
  EXPECT_TRUE(cap.Lines().empty());
  // Positions count from 1, so a list of 3 accepts 1 to 3. The message gives the zero-based index:
  // position 4 is reported as 3. An empty position inside the range returns 0 without printing.
  EXPECT_EQ(RemoveCreatureDef(&list, 4), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (CVPList::Get): Position out of range: 3"));

  CNPCDefList npcs;
  ASSERT_EQ(npcs.Init(1), 1);
  npcs.Set(1, new CNPCDef);
  EXPECT_EQ(RemoveNPCDef(&npcs, 1), 1);
  EXPECT_EQ(RemoveNPCDef(nullptr, 1), 0);
}

TEST(ObjectRecordsTest, ListsFreeWhatTheyHoldAndSkipEmptyPositions) {
  CItemDefList items;
  ASSERT_EQ(items.Init(4), 1);
  items.Set(1, new CItemDef);
  items.Set(4, new CItemDef);
  ASSERT_EQ(items.CountUsed(), 2);
  items.DeleteAll();
  EXPECT_EQ(items.CountUsed(), 0);
  EXPECT_EQ(items.GetSize(), 0);

  CCreatureObjList creatures;
  ASSERT_EQ(creatures.Init(3), 1);
  // The list deletes the creature, and the creature deletes its private definition, so both levels
  // must be freed.
  auto* owner = new CCreatureObj;
  owner->def = new CCreatureDef;
  owner->stateFlags = kStatePrivateDef;
  creatures.Set(3, owner);
  creatures.DeleteAll();
  EXPECT_EQ(creatures.GetSize(), 0);

  // Going, a list frees what it still holds.
  CItemObjList objects;
  ASSERT_EQ(objects.Init(2), 1);
  auto* bag = new CItemObj;
  bag->contents.reset(new CIContainer);
  objects.Set(2, bag);
}

TEST(ObjectRecordsTest, StringObject) {
  CStringObject text;
  EXPECT_EQ(text.Replace("abc"), 1);
  EXPECT_STREQ(text.Get(), "abc");
  // Freeing the old buffer before reading the new text would lose the source here.
  EXPECT_EQ(text.Replace(text.Get()), 1);  // its own text
  EXPECT_STREQ(text.Get(), "abc");
  EXPECT_EQ(text.Replace(nullptr), 1);
  EXPECT_EQ(text.Get(), nullptr);

  CStringObject message;
  EXPECT_EQ(message.Alloc("Beware"), &message);
  EXPECT_STREQ(message.Get(), "Beware");
  testsupport::PrintCapture cap;
  // Unlike Replace, Alloc refuses to overwrite: it returns null, prints an error and keeps the
  // existing text.
  EXPECT_EQ(message.Alloc("Again"), nullptr);
  EXPECT_TRUE(cap.HasLine("ERROR (CStringObject::Alloc): Value already set"));
  EXPECT_STREQ(message.Get(), "Beware");
}

}  // namespace

namespace {

// The two ends must hold whatever the random numbers are. Repetition only raises the odds of
// catching a boundary slip: one wrong roll in 100 would show in 50 tries about 40% of the time.
TEST(ObjectRecordsTest, PowerChanceRolls) {
  CPowerDef power;
  power.chance = 0;
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(power.RollChance());
  power.chance = 100;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(power.RollChance());
}

}  // namespace
