// Zoom map definitions (DATA<n>\zoommapdef<k>.dat): which prebuilt map a zoom battle in the
// overhead display is fought on, chosen by the circumstances of the encounter. Every field of an
// entry but MAP and DEDEF is a condition; 0 matches anything.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/OwnedList.h"

// Bits of CZoomMapDef::flags.
constexpr uint8_t kZoomDefEBMCol = 1;  // only when the enemy's own terrain blocks it

struct CZoomMapDef {
  uint16_t PTERRAIN = 0;
  uint16_t ETERRAIN = 0;
  uint16_t PTILE = 0;
  uint16_t ETILE = 0;
  uint16_t TTILE = 0;
  uint16_t EDEF = 0;
  uint8_t VTYPE = 0;
  uint8_t ETYPE = 0;
  uint8_t flags = 0;
  uint8_t RANDOM = 0;  // percent chance of being taken when all else matches; 0 always
  uint16_t MAP = 0;
  uint16_t DEDEF = 0;
};

using CZoomMapDefList = OwnedVPList<CZoomMapDef>;

// What an encounter is matched on.
struct ZoomEncounter {
  uint16_t partyTerrain = 0;
  uint16_t enemyTerrain = 0;
  uint16_t partyTile = 0;
  uint16_t enemyTile = 0;
  uint16_t targetTile = 0;
  uint16_t enemyDef = 0;
  uint8_t vehicleType = 0;
  uint8_t enemyType = 0;
  bool enemyBlocked = false;  // the enemy's terrain blocks its movement class (EBMCOL)
};

// DATA<scenario>\zoommapdef<file>.dat; null when it is missing or does not read.
std::unique_ptr<CZoomMapDefList> LoadZoomMapDefs(int scenarioID, int fileNumber);
// The first entry in slot order whose conditions all hold; an entry with RANDOM takes its roll
// only once everything else matched. Null for none.
CZoomMapDef* FindZoomMapDef(const CZoomMapDefList& list, const ZoomEncounter& encounter);
