// Map start options: the words a map applies when the party arrives through a location. Side
// letters select the arrivals the later words act on; once selected, an arrival stays so.
#include <cstdlib>
#include <cstring>

#include "data/maps/TriggerList.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "world/Game.h"
#include "world/PlacedObjects.h"

namespace {

constexpr int kMaxWords = 64;
constexpr size_t kWordSize = 4097;  // ParseStringArg's longest word and its terminator
constexpr const char kSideLetters[] = "NESWUD";
constexpr uint8_t kSideOther = 255;

// The arrival side a letter names (O: every arrival but the six), or -1 for another word.
int SideOfLetter(const char* word) {
  if (std::strcmp(word, "O") == 0) return kSideOther;
  const char* letter = word[0] && !word[1] ? std::strchr(kSideLetters, word[0]) : nullptr;
  return letter ? int(letter - kSideLetters) : -1;
}

// The creatures from slot 1 up to the first empty slot leave the map and the list.
int RemoveLeadingCreatures(CGame& game) {
  for (int slot = 1; game.creatures && slot <= game.creatures->GetSize(); ++slot) {
    CCreatureObj* creature = AtPosition(game.creatures.get(), slot);
    if (!creature) break;
    // The creature's own node: the stack order may have put an item over it.
    if (!creature->stateOff &&
        !game.RemoveCellObject(creature->x, creature->y, kObjectCreature, uint16_t(slot))) {
      PrintLine("ERROR (ProcessMapStartString CRA): Could not remove creature %d from map", slot);
      return 0;
    }
    if (!game.creatures->Set(slot, nullptr)) {
      PrintLine("ERROR (ProcessMapStartString CRA): Could not remove creature %d from list", slot);
      return 0;
    }
    delete creature;
  }
  return 1;
}

int MarkTriggerDone(CGame& game, const char* idText) {
  if (!game.triggers) return 1;
  const int id = std::atoi(idText);
  CTrigger* trigger = id > 0 && id <= 0xFFFF ? game.triggers->GetByID(uint16_t(id)) : nullptr;
  if (!trigger) {
    PrintLine("ERROR (ProcessMapStartString TD): Invalid trigger %d", id);
    return 0;
  }
  trigger->flags |= kTriggerDone;
  return 1;
}

}  // namespace

int ProcessMapStartString(CGame& game, const char* text, uint8_t side) {
  const char* cursor = text;
  char word[kWordSize];
  bool selected = false;
  for (int words = 0; words < kMaxWords; ++words) {
    if (!ParseStringArg(&cursor, word, sizeof word)) return 0;
    if (!word[0]) return 1;
    if (const int letterSide = SideOfLetter(word); letterSide >= 0) {
      selected = selected || letterSide == side;
    } else if (std::strcmp(word, "CRA") == 0) {
      if (selected && !RemoveLeadingCreatures(game)) return 0;
    } else if (std::strcmp(word, "TD") == 0) {
      if (!ParseStringArg(&cursor, word, sizeof word)) return 0;
      ++words;
      if (!word[0]) {
        PrintLine("ERROR (ProcessMapStartString TD): Missing param");
        return 0;
      }
      if (selected && !MarkTriggerDone(game, word)) return 0;
    } else {
      PrintLine("ERROR (ProcessMapStartString): Invalid option: %s", word);
      return 0;
    }
  }
  return 1;
}
