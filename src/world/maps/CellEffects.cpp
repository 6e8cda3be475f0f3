// The effects of cells and tiles: what the effects table holds for the base tile of a cell, for
// a tile of the current display's set, or for an id.
#include "world/Game.h"
#include "world/PlacedObjects.h"

uint16_t CGame::GetCellEffectID(int x, int y) {
  if (!effects || x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return 0;
  return GetTileValue(GetMapCellTile(x, y));
}

CGEffect* CGame::GetCellEffect(int x, int y) { return GetEffect(GetCellEffectID(x, y)); }

CGEffect* CGame::GetTileEffect(uint16_t tile) {
  return effects ? GetEffect(GetTileValue(tile)) : nullptr;
}

CGEffect* CGame::GetEffect(uint16_t id) const { return AtPosition(effects.get(), id); }

CPowerDef* CGame::GetEffectPower(uint16_t id) const { return GetEffectRecordPower(GetEffect(id)); }

CPowerDef* CGame::GetEffectRecordPower(CGEffect* entry) {
  return entry && entry->type == kEffectPOWER ? entry->power.get() : nullptr;
}
