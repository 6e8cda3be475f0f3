// Creature and NPC definitions taken out of their lists while placed creatures still point to
// them: the creatures of buffered maps and of the party outlive the map on which a definition
// was replaced, so they are bound again to what the list now holds, or the definition is kept
// until nothing points to it.
#include <memory>
#include <vector>

#include "world/Game.h"

namespace {

// Every placed creature in memory: the current map's, the buffered maps' and the party's.
template <class Visit>
void ForEachPlacedCreature(CGame& game, Visit visit) {
  auto visitList = [&](CCreatureObjList* list) {
    if (!list) return;
    for (int i = 0; i < list->GetSize(); ++i)
      if (CCreatureObj* creature = list->GetAt(i)) visit(*creature);
  };
  visitList(game.creatures.get());
  if (CMapBufferList* buffers = game.memBufferedMaps.get()) {
    for (int slot = 0; slot < buffers->GetCapacity(); ++slot)
      if (CMapBuffer* buffer = buffers->GetAt(slot)) visitList(buffer->creatures.get());
  }
  if (game.activeChar && game.activeChar->creature) visit(*game.activeChar->creature);
  for (int i = 0; game.party && i < game.party->GetSize(); ++i) {
    const auto* member = static_cast<const CPCRecord*>(game.party->GetAt(i));
    if (member && member->creature) visit(*member->creature);
  }
}

template <class Def>
Def* AtPosition(const CVPListOf<Def>* list, uint16_t position) {
  return list && position >= 1 && position <= list->GetSize() ? list->Get(position) : nullptr;
}

// The field of a creature that points to a definition of this kind, and its ID.
struct CreatureDefField {
  static CCreatureDef*& Of(CCreatureObj& creature) { return creature.def; }
  static uint16_t IDOf(const CCreatureObj& creature) { return creature.defId; }
  // A private copy belongs to the creature alone.
  static bool Shared(const CCreatureObj& creature) {
    return !(creature.stateFlags & kStatePrivateDef);
  }
};
struct NPCDefField {
  static CNPCDef*& Of(CCreatureObj& creature) { return creature.npc; }
  static uint16_t IDOf(const CCreatureObj& creature) { return creature.npcId; }
  static bool Shared(const CCreatureObj&) { return true; }
};

template <class Field, class Def>
bool IsPointedTo(CGame& game, const Def* def) {
  bool pointed = false;
  ForEachPlacedCreature(game, [&](CCreatureObj& creature) {
    pointed |= Field::Shared(creature) && Field::Of(creature) == def;
  });
  return pointed;
}

template <class Field, class Def>
void Dispose(CGame& game, Def* def, const CVPListOf<Def>* list,
             std::vector<std::unique_ptr<Def>>& retired) {
  if (!def) return;
  bool pointed = false;
  ForEachPlacedCreature(game, [&](CCreatureObj& creature) {
    if (!Field::Shared(creature) || Field::Of(creature) != def) return;
    Def* now = AtPosition(list, Field::IDOf(creature));
    if (now && now != def)
      Field::Of(creature) = now;
    else
      pointed = true;
  });
  if (pointed)
    retired.emplace_back(def);
  else
    delete def;
}

template <class Field, class Def>
void FreeUnused(CGame& game, std::vector<std::unique_ptr<Def>>& retired) {
  std::erase_if(retired, [&](const std::unique_ptr<Def>& def) {
    return !IsPointedTo<Field>(game, def.get());
  });
}

}  // namespace

void CGame::DisposeCreatureDef(CCreatureDef* def) {
  Dispose<CreatureDefField>(*this, def, creatureDefs.get(), retiredCreatureDefs);
}

void CGame::DisposeNPCDef(CNPCDef* def) {
  Dispose<NPCDefField>(*this, def, npcDefs.get(), retiredNPCDefs);
}

void CGame::FreeRetiredDefs() {
  FreeUnused<CreatureDefField>(*this, retiredCreatureDefs);
  FreeUnused<NPCDefField>(*this, retiredNPCDefs);
}
