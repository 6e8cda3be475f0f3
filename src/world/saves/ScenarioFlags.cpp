#include "world/saves/ScenarioFlags.h"

#include <memory>
#include <new>

#include "data/characters/PCFile.h"
#include "framework/TypedArrays.h"
#include "world/Game.h"
#include "world/party/Party.h"

namespace {

void GrowFlagList(CPCRecord* pc, int count) {
  if (!pc || !pc->gameFlags || pc->gameFlags->GetSize() >= count) return;
  std::unique_ptr<CBList> grown(new (std::nothrow) CBList);
  // Out of memory the flags stay as loaded: setting a new one then fails as it did before.
  if (!grown || !grown->Init(count)) return;
  for (int flag = 1; flag <= pc->gameFlags->GetSize(); ++flag) {
    uint8_t value = 0;
    pc->gameFlags->Get(flag, &value);
    grown->Set(flag, value);
  }
  pc->gameFlags = std::move(grown);
}

}  // namespace

void GrowSavedFlags(CGame& game) {
  const int count = ReadTemplateFlagCount(game.scenarioID);
  if (count <= 0) return;
  GrowFlagList(game.activeChar.get(), count);
  if (!game.party) return;
  for (int slot = 1; slot <= game.party->GetSize(); ++slot)
    GrowFlagList(GetPartyMember(game.party, slot), count);
}
