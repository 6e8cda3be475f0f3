// The list of temporary changes that scripts make to the game's graphics, sounds and
// definitions: one entry per change, undone from the last to the first when the map changes.
#pragma once

#include <cstdint>

#include "data/defs/ObjectDefs.h"
#include "framework/SoundSet.h"
#include "framework/VPList.h"

class CBArraySet;
class CGame;
class CTileSet;
class CVFrameSet;
class CVTileSet;

// What an entry changed.
namespace tcrev {
enum : uint8_t {
  FRAME = 1,
  TILE = 2,
  SOUND = 3,
  CREATUREDEF = 4,
  NPCDEF = 5,
  VFRAME = 6,
  VTILE = 7
};
}
// How an entry is undone: the ID was new and goes, or the saved object goes back.
constexpr uint8_t kTCRevDelete = 1, kTCRevRestore = 2;

struct CTCRevEntry {
  uint8_t kind = 0;
  uint16_t id = 0;
  uint8_t reverseType = 0;
  // The object the change displaced, of the entry's kind; the entry's until it is processed.
  void* saved = nullptr;
};

// Entries and their saved objects go through the game (DisposeTempChange), which knows what
// else may still hold a saved sound or definition.
class CTCRevList : public CVPListOf<CTCRevEntry> {};

// The sets the entries are undone in; any of them may be missing.
struct CTCRevSets {
  CTileSet* tiles = nullptr;
  CBArraySet* frames = nullptr;
  CSoundSet* sounds = nullptr;
  CCreatureDefList* creatureDefs = nullptr;
  CNPCDefList* npcDefs = nullptr;
  CVFrameSet* vFrames = nullptr;
  CVTileSet* vTiles = nullptr;
};

// Every entry of the list from the last slot to the first: 1 when all were undone. An entry
// whose set is missing stays in its slot; every other one is freed whatever the outcome.
int ProcessTCRevList(CGame& game, CTCRevList* list, const CTCRevSets& sets);
