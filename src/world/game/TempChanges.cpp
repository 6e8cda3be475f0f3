// The temporary changes that scripts make to frames, tiles, sounds and definitions, undone when
// the map changes.
#include "world/game/TempChanges.h"

#include <memory>
#include <new>
#include <string>
#include <type_traits>

#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/TileSet.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "framework/BArraySet.h"
#include "framework/Print.h"
#include "world/Game.h"

namespace {

// Given to Init for a new list and to AddGrow for each entry added.
constexpr int kListStep = 10;

struct KindTexts {
  const char* missing;
  const char* thing;  // as the unsupported reverse type names it
};

// The rows stand in the order of the kind numbers, which must run from 1: kind 3 reads kTexts[2],
// the sound row. Null marks a kind that ProcessTCRevList reports as unsupported.
const KindTexts* TextsOf(uint8_t kind) {
  static constexpr KindTexts kTexts[] = {
      {"Missing frameset param", "frame"},
      {"Missing tileset param", "tile"},
      {"Missing soundset param", "sound"},
      {"Missing creature defs param", "creature def"},
      {"Missing NPC defs param", "NPC def"},
      {"Missing vector frameset param", "vector frame"},
      {"Missing vector tileset param", "vector tile"},
  };
  return kind >= tcrev::FRAME && kind <= tcrev::VTILE ? &kTexts[kind - 1] : nullptr;
}

// The default stands for VTILE alone, because the caller asks only about kinds TextsOf accepts. A
// new kind without its own case here would be taken for a vector tile, as it would in Remove and
// Restore.
const void* SetOf(const CTCRevSets& sets, uint8_t kind) {
  switch (kind) {
    case tcrev::FRAME:
      return sets.frames;
    case tcrev::TILE:
      return sets.tiles;
    case tcrev::SOUND:
      return sets.sounds;
    case tcrev::CREATUREDEF:
      return sets.creatureDefs;
    case tcrev::NPCDEF:
      return sets.npcDefs;
    case tcrev::VFRAME:
      return sets.vFrames;
    default:
      return sets.vTiles;
  }
}

// One undo step: prints "ERROR (ProcessTCRevList): <text> <id>" when it fails.
bool Step(bool ok, const char* text, uint16_t id) {
  // Hands ok back unchanged, so steps can be chained with &&: the first failure prints its message
  // and the later steps are not tried.
  if (!ok) PrintLine("ERROR (ProcessTCRevList): %s %d", text, int(id));
  return ok;
}

template <class Def>
Def* DefAt(CVPListOf<Def>* list, uint16_t id) {
  // Definition ids are positions counted from 1: in a list of 40, ids 0 and 41 both give null, as
  // an empty position does.
  return id >= 1 && id <= list->GetSize() ? list->Get(id) : nullptr;
}

// The slot is looked up before the removal because the saved frame must go back into the same
// slot. False leaves the saved buffer to Restore, which disposes of it.
bool RestoreFrame(CBArraySet& frames, uint16_t id, uint8_t* saved) {
  int slot = 0;
  return Step(frames.FindIDSlot(id, &slot), "Could not find frame ID", id) &&
         Step(frames.RemoveAt(slot, 1), "Could not delete frame", id) &&
         Step(frames.SetAt(slot, id, saved), "Could not replace frame", id);
}

bool RestoreTile(CTileSet& tiles, uint16_t id, CTile* saved) {
  int slot = 0;
  return Step(tiles.FindIDSlot(id, &slot), "Could not find tile ID", id) &&
         Step(tiles.ClearAt(slot, 1), "Could not delete tile", id) &&
         Step(tiles.SetAt(slot, id, saved), "Could not replace tile", id);
}

bool RestoreSound(CGame& game, CSoundSet& sounds, uint16_t id, CWaveSound* saved) {
  int slot = 0;
  if (!Step(sounds.GetPos(id, &slot), "Could not find sound ID", id)) return false;
  // A replacement without a sound of its own leaves the slot empty: the saved one goes back.
  CWaveSound* now = sounds.GetAt(slot);
  if (!now) return Step(sounds.SetAt(slot, id, saved), "Could not replace sound", id);
  // The slot is cleared before the disposal: DisposeSound keeps a sound that the game's sound set
  // still holds, so the other order would leave the replacement undeleted.
  return Step(sounds.ClearAt(slot), "Could not remove sound", id) &&
         Step(game.DisposeSound(now), "Could not delete sound", id) &&
         Step(sounds.SetAt(slot, id, saved), "Could not replace sound", id);
}

// Passes the displaced definition back instead of disposing of it, since only the caller knows
// which dispose method fits. An empty position is a failure here, unlike an empty sound slot.
template <class Def>
bool RestoreDef(CVPListOf<Def>& list, uint16_t id, Def* saved, const char* get, const char* replace,
                Def** displaced) {
  *displaced = DefAt(&list, id);
  return Step(*displaced != nullptr, get, id) && Step(list.Set(id, saved), replace, id);
}

// Serves vector frames and vector tiles alike. The item type comes from what GetAt returns, so
// saved must really point to that class; the cast from void* checks nothing.
template <class Set>
bool RestoreVector(Set& set, uint16_t id, void* saved, const char* thing) {
  const std::string name(thing);
  int slot = 0;
  if (!Step(set.GetPos(id, &slot), ("Could not find " + name + " ID").c_str(), id)) return false;
  auto* now = set.GetAt(slot);
  if (!Step(now != nullptr, ("Could not get " + name).c_str(), id) ||
      !Step(set.ClearAt(slot), ("Could not remove " + name).c_str(), id))
    return false;
  // Deleted only once the slot is cleared, so the set does not keep a pointer to a destroyed item.
  delete now;
  using Item = std::remove_pointer_t<decltype(now)>;
  return Step(set.SetAt(slot, id, static_cast<Item*>(saved)), ("Could not replace " + name).c_str(),
              id);
}

// The thing added under the ID taken out and disposed of; 0 only for a refused frame or tile.
bool Remove(CGame& game, const CTCRevSets& sets, const CTCRevEntry& entry) {
  const uint16_t id = entry.id;
  switch (entry.kind) {
    case tcrev::FRAME:
      return Step(sets.frames->RemoveByID(id, 1), "Could not delete frame", id);
    case tcrev::TILE:
      return Step(sets.tiles->RemoveByID(id, 1), "Could not delete tile", id);
    case tcrev::SOUND:
      game.DisposeSound(TakeSoundByID(sets.sounds, id));
      return true;
    case tcrev::CREATUREDEF:
      if (CCreatureDef* def = DefAt(sets.creatureDefs, id)) {
        // The position is emptied before the definition is given up, so the list no longer names
        // it. An id without a definition leaves nothing to undo and counts as success.
        sets.creatureDefs->Set(id, nullptr);
        game.DisposeCreatureDef(def);
      }
      return true;
    case tcrev::NPCDEF:
      if (CNPCDef* def = DefAt(sets.npcDefs, id)) {
        sets.npcDefs->Set(id, nullptr);
        game.DisposeNPCDef(def);
      }
      return true;
    case tcrev::VFRAME:
      DeleteVFrameByID(sets.vFrames, id);
      return true;
    default:
      DeleteVTileByID(sets.vTiles, id);
      return true;
  }
}

// The saved object put back under the ID; on failure it is disposed of.
bool Restore(CGame& game, const CTCRevSets& sets, CTCRevEntry& entry) {
  const uint16_t id = entry.id;
  void* saved = entry.saved;
  // The entry gives up the object at once. Otherwise ProcessTCRevList, which disposes of whatever
  // an entry still saves, would destroy the object just put back, or dispose of it twice after a
  // failure.
  entry.saved = nullptr;
  bool ok = false;
  switch (entry.kind) {
    case tcrev::FRAME:
      ok = RestoreFrame(*sets.frames, id, static_cast<uint8_t*>(saved));
      break;
    case tcrev::TILE:
      ok = RestoreTile(*sets.tiles, id, static_cast<CTile*>(saved));
      break;
    case tcrev::SOUND:
      ok = RestoreSound(game, *sets.sounds, id, static_cast<CWaveSound*>(saved));
      break;
    case tcrev::CREATUREDEF: {
      CCreatureDef* displaced = nullptr;
      ok = RestoreDef(*sets.creatureDefs, id, static_cast<CCreatureDef*>(saved),
                      "Could not get creature def", "Could not replace creature def", &displaced);
      // Only after success has the displaced definition left the list; after a failure the list
      // may still name it, so it is left alone.
      if (ok) game.DisposeCreatureDef(displaced);
      break;
    }
    case tcrev::NPCDEF: {
      CNPCDef* displaced = nullptr;
      ok = RestoreDef(*sets.npcDefs, id, static_cast<CNPCDef*>(saved), "Could not get NPC def",
                      "Could not replace NPC def", &displaced);
      if (ok) game.DisposeNPCDef(displaced);
      break;
    }
    case tcrev::VFRAME:
      ok = RestoreVector(*sets.vFrames, id, saved, "vector frame");
      break;
    default:
      ok = RestoreVector(*sets.vTiles, id, saved, "vector tile");
      break;
  }
  if (!ok) game.DisposeTempChange(entry.kind, saved);
  return ok;
}

}  // namespace

int ProcessTCRevList(CGame& game, CTCRevList* list, const CTCRevSets& sets) {
  if (!list) {
    PrintLine("ERROR (ProcessTCRevList): Missing list parameter");
    return 0;
  }
  // A failed entry does not stop the walk; it only turns the result to 0.
  int result = 1;
  bool ohSetsChanged = false;
  // Newest first, so that repeated changes to one id unwind properly. If A was replaced by B and
  // then B by C, the entries save A and B in that order; walking back restores B, then A, while
  // walking forward would end with B.
  for (int position = list->GetSize(); position >= 1; --position) {
    CTCRevEntry* entry = list->Get(position);
    if (!entry) continue;
    const KindTexts* texts = TextsOf(entry->kind);
    // An entry whose set is absent stays in the list with its saved object, for a later pass or
    // FreeTCRevList.
    if (texts && !SetOf(sets, entry->kind)) {
      PrintLine("ERROR (ProcessTCRevList): %s", texts->missing);
      result = 0;
      continue;
    }
    // Emptied before the work starts, so a later pass cannot undo the entry twice and
    // DisposeSound, which searches the list, does not find this entry's own reference.
    list->Set(position, nullptr);
    const std::unique_ptr<CTCRevEntry> owned(entry);
    bool ok = false;
    if (!texts) {
      PrintLine("ERROR (ProcessTCRevList): Unsupported type %d for ID %d", int(entry->kind),
                int(entry->id));
    } else if (entry->reverseType == kTCRevDelete) {
      ok = Remove(game, sets, *entry);
    } else if (entry->reverseType == kTCRevRestore) {
      ok = Restore(game, sets, *entry);
    } else {
      PrintLine("ERROR (ProcessTCRevList): Unsupported reverse type %d for %s %d",
                int(entry->reverseType), texts->thing, int(entry->id));
    }
    if (!ok) result = 0;
    // The entry is freed below: whatever it still saves goes with it.
    if (entry->saved) game.DisposeTempChange(entry->kind, entry->saved);
    // Noted even when the undo failed, since the old frame or tile may already be gone by then.
    ohSetsChanged |= entry->kind == tcrev::FRAME || entry->kind == tcrev::TILE;
  }
  // The overhead display's cells still name the tiles and frames that were destroyed.
  if (ohSetsChanged && game.ohDisplay) game.ohDisplay->CreateSFMap();
  return result;
}

int CGame::CheckProcessTCRevList() {
  int result = 1;
  // The flag spares the changes for one call only: it is cleared here and the list kept, so the
  // next call undoes them unless the flag is set again.
  if (mapFlags & kMapFlagKeepTempChanges)
    mapFlags &= uint8_t(~kMapFlagKeepTempChanges);
  else
    result = CGProcessTCRevList();
  FreeRetiredDefs();
  return result;
}

int CGame::CGProcessTCRevList() {
  if (!tcRevList) return 1;  // nothing recorded
  CTCRevSets sets;
  sets.tiles = ohTileSet;
  sets.sounds = soundSet.get();
  sets.creatureDefs = creatureDefs.get();
  sets.npcDefs = npcDefs.get();
  sets.frames = ohDisplay ? ohDisplay->GetFrameSet() : nullptr;
  // Required even when no frame was changed; returning here leaves the list whole.
  if (!sets.frames) {
    PrintLine("ERROR (CGProcessTCRevList): Could not get frameset");
    return 0;
  }
  if (fpDisplay) {
    sets.vFrames = fpDisplay->GetFrameSet();
    if (!sets.vFrames) {
      PrintLine("ERROR (CGProcessTCRevList): Could not get vector frameset");
      return 0;
    }
    sets.vTiles = fpTileSet;
  }
  // After a failure the list stays, with the handled positions null and the skipped entries still
  // in place.
  if (!ProcessTCRevList(*this, tcRevList.get(), sets)) return 0;
  tcRevList.reset();
  return 1;
}

int CGame::CreateTCRevList() {
  if (tcRevList) return 1;
  std::unique_ptr<CTCRevList> list(new (std::nothrow) CTCRevList);
  if (!list || !list->Init(kListStep)) {
    PrintLine("ERROR (CreateTCRevList): Could not create list");
    return 0;
  }
  // Stored only after Init succeeded, so tcRevList is either null or ready for use.
  tcRevList = std::move(list);
  return 1;
}

// Takes over displaced in every case: the new entry saves it, or a failure disposes of it. Returns
// null on success, else the text of the failure for the caller.
const char* CGame::RecordTempChange(uint8_t kind, uint16_t id, void* displaced) {
  const char* failure = nullptr;
  std::unique_ptr<CTCRevEntry> entry;
  if (!CreateTCRevList()) {
    failure = "Could not initialize reverse list";
  } else {
    entry.reset(new (std::nothrow) CTCRevEntry);
    if (!entry)
      failure = "Could not create reversal record";
    else if (!tcRevList->AddGrow(nullptr, entry.get(), kListStep))
      failure = "Could not add reverse record to list";
  }
  if (failure) {
    DisposeTempChange(kind, displaced);
    return failure;
  }
  // The list holds a plain pointer, so the entry is released only once it has been added; until
  // then a failure frees it.
  CTCRevEntry* recorded = entry.release();
  recorded->kind = kind;
  recorded->id = id;
  // Nothing displaced means the id was unused before the change, so undoing it is a removal.
  recorded->reverseType = displaced ? kTCRevRestore : kTCRevDelete;
  recorded->saved = displaced;
  return nullptr;
}

// Drops the records without undoing them: the sets keep their temporary things and the saved
// objects are disposed of.
void CGame::FreeTCRevList() {
  if (!tcRevList) return;
  for (int position = 1; position <= tcRevList->GetSize(); ++position) {
    const std::unique_ptr<CTCRevEntry> entry(tcRevList->Get(position));
    if (!entry) continue;
    // Must come before the disposal, or DisposeSound would find the sound in this very entry and
    // keep it.
    tcRevList->Set(position, nullptr);
    DisposeTempChange(entry->kind, entry->saved);
  }
  tcRevList.reset();
}

// The kind alone tells the real type behind the pointer, so it must be the one the object was
// recorded with.
void CGame::DisposeTempChange(uint8_t kind, void* object) {
  if (!object) return;
  switch (kind) {
    case tcrev::FRAME:
      FreeGridBuffer(static_cast<uint8_t*>(object));
      break;
    case tcrev::TILE:
      delete static_cast<CTile*>(object);
      break;
    case tcrev::SOUND:
      DisposeSound(static_cast<CWaveSound*>(object));
      break;
    case tcrev::CREATUREDEF:
      DisposeCreatureDef(static_cast<CCreatureDef*>(object));
      break;
    case tcrev::NPCDEF:
      DisposeNPCDef(static_cast<CNPCDef*>(object));
      break;
    case tcrev::VFRAME:
      delete static_cast<CVFrame*>(object);
      break;
    case tcrev::VTILE:
      delete static_cast<CVTile*>(object);
      break;
    default:
      break;  // an entry of no kind saves nothing we could free
  }
}

// Deletes a sound only when its last holder is gone, as one sound may stand in several places.
// With two slots naming it, clearing one and calling this returns 1 and keeps it; after the second
// is cleared, the call deletes it. Callers therefore drop their own reference first.
int CGame::DisposeSound(CWaveSound* sound) {
  if (!sound) return 1;
  for (int slot = 0; soundSet && slot < soundSet->GetCapacity(); ++slot)
    if (soundSet->GetAt(slot) == sound) return 1;
  // Saved sounds count as holders too, since an undo still has to put them back. Positions here
  // start at 1, sound slots at 0.
  for (int position = 1; tcRevList && position <= tcRevList->GetSize(); ++position) {
    const CTCRevEntry* entry = tcRevList->Get(position);
    if (entry && entry->kind == tcrev::SOUND && entry->saved == sound) return 1;
  }
  return DeleteWaveSound(sound);
}
