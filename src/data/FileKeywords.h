// The keywords each reader of this layer knows, one list a file (or a part of one), for the
// file's reference in docs/formats.md to be held against.
#pragma once

#include <vector>

#include "framework/KeywordWord.h"

// objdefs.dat: a creature entry
std::vector<KeywordWord> CreatureDefKeywords();
// objdefs.dat: an NPC entry
std::vector<KeywordWord> NPCDefKeywords();
// objdefs.dat: a location entry
std::vector<KeywordWord> LocationDefKeywords();
// objdefs.dat: a vehicle entry
std::vector<KeywordWord> VehicleDefKeywords();
// objdefs.dat: an item entry
std::vector<KeywordWord> ItemDefKeywords();
// map<m>.dat: the map's settings
std::vector<KeywordWord> MapDatFileKeywords();
// map<m>.dat: every object section
std::vector<KeywordWord> ObjectSectionKeywords();
// map<m>.dat: creatures
std::vector<KeywordWord> CreatureObjectKeywords();
// map<m>.dat: locations
std::vector<KeywordWord> LocationObjectKeywords();
// map<m>.dat: items
std::vector<KeywordWord> ItemObjectKeywords();
// map<m>.dat: vehicles
std::vector<KeywordWord> VehicleObjectKeywords();
// an INV: block of items
std::vector<KeywordWord> ContainerBlockKeywords();
// zoommapdef0.dat
std::vector<KeywordWord> ZoomMapDefFileKeywords();
// enctab<k>.dat
std::vector<KeywordWord> EncTableFileKeywords();
// egroup<k>.dat
std::vector<KeywordWord> EGroupFileKeywords();
// dynmapdef0.dat
std::vector<KeywordWord> DynMapDefFileKeywords();
// triglist<n>.dat
std::vector<KeywordWord> TriggerListFileKeywords();
// pc.dat and the characters of a save: the figure and the character (!GENERAL, !CHARACTER)
std::vector<KeywordWord> PCCharacterKeywords();
// pc.dat and the characters of a save: the pack (!INVENTORY)
std::vector<KeywordWord> PCPackKeywords();
// stores.dat
std::vector<KeywordWord> StoresFileKeywords();
// classes.dat
std::vector<KeywordWord> ClassFileKeywords();
// cspells.dat
std::vector<KeywordWord> CSpellFileKeywords();
// treasure.dat
std::vector<KeywordWord> TreasureFileKeywords();
// treasureex.dat
std::vector<KeywordWord> TreasureExFileKeywords();
// effects.dat
std::vector<KeywordWord> EffectsFileKeywords();
// TerrainInfo.dat
std::vector<KeywordWord> TerrainInfoFileKeywords();
// resistance.dat
std::vector<KeywordWord> ResistanceFileKeywords();
// Terrain.dat
std::vector<KeywordWord> TerrainGroupFileKeywords();
// space.dat
std::vector<KeywordWord> SpaceFileKeywords();
// saveconv.dat
std::vector<KeywordWord> SaveConvFileKeywords();
// a save's version.dat
std::vector<KeywordWord> SaveVersionFileKeywords();
// a save's qmstack<m>.dat
std::vector<KeywordWord> StackOrderFileKeywords();
// a save's trigsave<k>.dat
std::vector<KeywordWord> TriggerSaveFileKeywords();
// a save's egsave<m>.dat
std::vector<KeywordWord> EGSaveFileKeywords();
