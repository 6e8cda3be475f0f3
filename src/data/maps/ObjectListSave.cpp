/*
 * Writes a map's object lists as text, one section per list, in a file that CreateOLSaveFile must
 * have started with the magic line. SaveObjectList then opens it for appending, writes the header,
 * passes each occupied slot to the WriteObject overload for its type and closes the section with
 * END. A CLineWriter carries the outcome of the writes, which is joined with that of closing the
 * file.
 */
#include "data/maps/ObjectListSave.h"

#include <cstdio>

#include "data/KeywordValues.h"
#include "data/LineWriter.h"
#include "data/items/ContainerBlock.h"
#include "data/maps/MapDataPaths.h"
#include "data/maps/ObjectListFile.h"
#include "data/maps/VehicleEntry.h"
#include "data/treasure/TreasureExFile.h"
#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"

namespace {

// Brings a mask down to 0 or 1 for the file: flags 6 with bit 4 gives 4, written as 1.
int Bit(uint8_t flags, uint8_t bit) { return (flags & bit) ? 1 : 0; }

void WriteObject(CLineWriter& w, const CCreatureObj& c) {
  w.Line("C: %d %d %d %d; %d %d %d", c.id, c.defId, c.x, c.y, c.hp, c.npcId, c.aiState);
  w.Word("CSTATEOFF", c.stateOff);
  // The anchor is written if the creature wanders, has a distance of its own or has an NPC record
  // with one. It may then read 0 0, and in other cases it is left out.
  if (c.aiState == aistate::WANDER || c.aiDist || (c.npc && c.npc->anchorDistance))
    w.Line("ANCHOR: %d %d", c.anchorX, c.anchorY);
  w.NonZero("AIDIST", c.aiDist);
  // Tied to the state, not to the value: a retreat of 0 is written in this state, and a leftover
  // value is dropped in others.
  if (c.aiState == aistate::RETREAT) w.Line("RETREAT: %d", c.retreat);
  w.NonZero("AIDIR", c.aiDir);
  w.NonZero("DELAY", c.delay);
  // One set condition brings out all four, since a value is told only by its place in the line.
  if (c.armsParalysed || c.legsParalysed || c.poisoned || c.asleep)
    w.Line("CONDITION: %d %d %d %d", c.armsParalysed, c.legsParalysed, c.poisoned, c.asleep);
  w.NonZero("POISON", c.poisonTimer);
  w.NonZero("GROUPID", c.groupId);
  w.NonZero("TARGETGROUP", c.targetGroup);
  w.NonZero("CREDIT", c.credit);
  const uint8_t t = c.attackTargets;
  // Depends on the set bit alone, so targets set to nothing give "0 0 0 0", which differs from no
  // line at all.
  if (t & kAttackTargetsSet)
    w.Line("ATTACKTARGET: %d %d %d %d", Bit(t, kAttacksPCs), Bit(t, kAttacksAll),
           Bit(t, kAttacksPCEnemies), Bit(t, kAttacksDefenders));
  w.Word("DEFENDER", c.creatureFlags & kCreatureDefender);
  w.Word("AGROLOS", c.creatureFlags & kCreatureAgroLOS);
  w.Word("PEACEFUL", c.stateFlags & kStatePeaceful);
  w.Word("NOGROUPREWARDS", c.stateFlags & kStateNoGroupRewards);
  w.Word("TEMPDEF", c.stateFlags & kStateTempDef);
  w.Word("TEMPREPDEF", c.stateFlags & kStateTempRepDef);
  w.Word("MET", c.stateFlags & kStateMet);
  w.Word("SAVESPC", c.stateFlags & kStateSaveSPC);
}

// Locations are read from the scenario's file every time.
void WriteObject(CLineWriter&, const CLocationObj&) {}

void WriteObject(CLineWriter& w, const CItemObj& i) {
  w.Line("I: %d %d %d %d; %d %d", i.id, i.defId, i.x, i.y, i.count, i.charges);
  w.Word("ISTATEOFF", i.stateOff);
  if (i.refType) w.Line("IREFTYPE: %s", GetItemRefTypeText(i.refType).c_str());
  w.NonZero("IREFID", i.refId);
  w.NonZero("IREFID2", i.refId2);
  w.Word("SECCHECK", i.itemFlags & kItemObjSecCheck);
  w.Word("USED", i.itemFlags & kItemObjUsed);
  w.Word("LOOKSCRIPT", i.itemFlags & kItemObjLookScript);
  w.NonZero("IDEFENDER", i.defenderGroup);
  w.NonZero("BPARAM", i.param);
  // What the item holds, whatever its definition's type says now: a script may have changed
  // the definition, and a CONTAINER item may hold a block of another kind.
  if (i.treasure) w.Track(SaveTreasureExTable(w.File(), i.treasure.get(), "TRTAB"));
  // The name is tried only after the entry was written.
  if (i.vehicle)
    w.Track(SaveVehicleEntry(w.File(), i.vehicle.get()) &&
            SaveVehicleName(w.File(), i.vehicle.get()));
  if (i.contents) w.Track(SaveContainerEntries(w.File(), i.contents.get()));
}

// The entry must come first: ReadVehicle makes the vehicle at V:, and the lines after it fill that
// vehicle.
void WriteObject(CLineWriter& w, const CVehicleObj& v) {
  w.Track(SaveVehicleEntry(w.File(), &v));
  w.NonZero("VDEFENDER", v.defenderGroup);
  w.Track(SaveVehicleCargo(w.File(), &v));
  w.NonZero("AMMO", v.ammo);
  if (const char* name = v.name.Get()) w.Line("NAME: \"%s\"", name);
}

}  // namespace

int CreateOLSaveFile(const char* path) {
  DBGMessage("Creating map save file: %s", path ? path : "");
  FilePtr file(AOpenFile(path, "w"));
  if (!file) {
    PrintLine("ERROR (CreateOLSaveFile): Could not open file: %s", path ? path : "");
    return 0;
  }
  CLineWriter w(file.get());
  w.Line("%s", kDataFileMagicLine);
  // Buffered text may reach the disk only now, so a failed close counts as a failed save.
  // release() keeps FilePtr from closing the file a second time, and closing before the test below
  // does it even after a failed write.
  const bool closed = std::fclose(file.release()) == 0;
  return w.ok() && closed;
}

int CreateBufferDirOLSaveFile(int buffer, uint16_t mapID) {
  return CreateOLSaveFile(MakeBufferDirMapPath(buffer, mapID).c_str());
}

template <class List>
int SaveObjectList(const char* path, const List* list) {
  if (!list) return 1;
  const char letter = ObjectListLetter(list);
  DBGMessage("Saving %c list", letter);
  // Append mode keeps the sections already there; "w" would leave just the last list.
  FilePtr file(AOpenFile(path, "a"));
  if (!file) {
    PrintLine("ERROR (SaveObjectList): Could not open file: %s", path ? path : "");
    return 0;
  }
  CLineWriter w(file.get());
  // The size counts slots, empty ones included: a list of 10 slots with 3 objects says 10 and has
  // 3 entries.
  w.Line("%cLIST: %d", letter, list->GetSize());
  for (int slot = 0; slot < list->GetSize(); ++slot)
    if (const auto* object = list->GetAt(slot)) WriteObject(w, *object);
  w.Line("END");
  const bool closed = std::fclose(file.release()) == 0;
  return w.ok() && closed;
}

template <class List>
int SaveObjectListToSaveDir(const List* list, int scenario, uint16_t mapID) {
  return SaveObjectList(MakeSaveDirMapPath(scenario, mapID).c_str(), list);
}

template <class List>
int SaveObjectListToBufferDir(const List* list, int buffer, uint16_t mapID) {
  return SaveObjectList(MakeBufferDirMapPath(buffer, mapID).c_str(), list);
}

// The templates are defined in this source file, so other files can link only to the list types
// instantiated here. A new type needs a line below, a WriteObject overload and an
// ObjectListLetter.
#define ORVEL_OBJECT_LIST_SAVERS(List)                              \
  template int SaveObjectList(const char*, const List*);            \
  template int SaveObjectListToSaveDir(const List*, int, uint16_t); \
  template int SaveObjectListToBufferDir(const List*, int, uint16_t);

ORVEL_OBJECT_LIST_SAVERS(CCreatureObjList)
ORVEL_OBJECT_LIST_SAVERS(CLocationObjList)
ORVEL_OBJECT_LIST_SAVERS(CItemObjList)
ORVEL_OBJECT_LIST_SAVERS(CVehicleObjList)
#undef ORVEL_OBJECT_LIST_SAVERS
