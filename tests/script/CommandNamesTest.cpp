/*
 * Checks the two lookups between script command words and numeric ids against one table of
 * expected pairs. The first test goes from word to id and also counts the table; the third goes
 * from id back to word and through the first lookup again, so the two directions have to agree.
 * The others tie the named scmd constants to plain numbers and feed in near misses. Zero means no
 * such word in one direction, a null pointer no such id in the other.
 */
#include <gtest/gtest.h>

#include <set>

#include "script/CommandNames.h"

namespace {

struct WordId {
  const char* word;
  uint16_t id;
};

// Ids run from 1 to 186 in order, with 99 left out between ScriptVal at 98 and StartCircleIterator
// at 100. Two ids have two words: 6 for M and Message, 23 for CM and CMessage. A row added here
// changes the totals checked in the first test, so table and totals must change together.
constexpr WordId kAllWords[] = {
    {"NOOP", 1},
    {"BREAK", 2},
    {"GOTO", 3},
    {"WaitTurns", 4},
    {"WaitTime", 5},
    {"M", 6},
    {"Message", 6},
    {"DBG", 7},
    {"AddKeyWords", 8},
    {"DoKeyWord", 9},
    {"DoConvInput", 10},
    {"DoKeyInput", 11},
    {"DoStringInput", 12},
    {"Verify", 13},
    {"Pause", 14},
    {"Random", 15},
    {"CRandom", 16},
    {"CheckState", 17},
    {"SetSafety", 18},
    {"InitKWList", 19},
    {"Def", 20},
    {"Time", 21},
    {"PING", 22},
    {"CM", 23},
    {"CMessage", 23},
    {"Sound", 24},
    {"FX", 25},
    {"TileFX", 26},
    {"DrawTiles", 27},
    {"Teleport", 28},
    {"AutoSave", 29},
    {"CheckPos", 30},
    {"CCheckPos", 31},
    {"CheckMoveAction", 32},
    {"AlterTiles", 33},
    {"CAlterTiles", 34},
    {"ReplaceTile", 35},
    {"CheckTile", 36},
    {"Pos", 37},
    {"PosItem", 38},
    {"AlterPCTile", 39},
    {"CheckCollision", 40},
    {"CheckPCTerrainCollision", 41},
    {"CheckPCTerrain", 42},
    {"PlaceMapObj", 43},
    {"PlaceMapItem", 44},
    {"RemoveMapObj", 45},
    {"MakeMapObj", 46},
    {"MoveMapObj", 47},
    {"CheckCreature", 48},
    {"CheckCreatureEx", 49},
    {"CheckCreatures", 50},
    {"CheckMapItemEx", 51},
    {"SetCreature", 52},
    {"SetMapCreatures", 53},
    {"SetItem", 54},
    {"Anger", 55},
    {"CheckCombat", 56},
    {"CheckZoom", 57},
    {"CheckZM", 58},
    {"InitZMEnemies", 59},
    {"ExitZM", 60},
    {"CreateZMEnemies", 61},
    {"VerifyRE", 62},
    {"CheckExitMapBuffer", 63},
    {"EnterZM", 64},
    {"SetZMRetreat", 65},
    {"Trap", 66},
    {"Damage", 67},
    {"CreatureDamage", 68},
    {"AbilCheck", 69},
    {"CreatureAbilCheck", 70},
    {"SetFlag", 71},
    {"SetSFlag", 72},
    {"CheckFlag", 73},
    {"CCheckFlag", 74},
    {"CheckFlagSwitch", 75},
    {"SetBFlag", 76},
    {"CheckBFlag", 77},
    {"Flag", 78},
    {"SetLightSource", 79},
    {"SetDarkness", 80},
    {"CheckDarkness", 81},
    {"CheckVis", 82},
    {"SetWind", 83},
    {"SetWindCount", 84},
    {"Image", 85},
    {"CheckCondition", 86},
    {"Heal", 87},
    {"HealVehicle", 88},
    {"SelectTarget", 89},
    {"SelectTargetEx", 90},
    {"RangeFX", 91},
    {"SetAttackTargetCreature", 92},
    {"DamageSelectedTarget", 93},
    {"DoEffectSelectedTarget", 94},
    {"SelectCreateAlly", 95},
    {"CreateAlly", 96},
    {"Effect", 97},
    {"ScriptVal", 98},
    {"StartCircleIterator", 100},
    {"SetTargetCircleIterator", 101},
    {"EndCircleIterator", 102},
    {"CheckTarget", 103},
    {"FXCircleIterator", 104},
    {"FXCircleIteratorEx", 105},
    {"StartSLineIterator", 106},
    {"SetTargetSLineIterator", 107},
    {"CheckIncap", 108},
    {"Cure", 109},
    {"GiveSP", 110},
    {"GiveItem", 111},
    {"TakeItem", 112},
    {"TakeItemEx", 113},
    {"Pay", 114},
    {"PMessage", 115},
    {"CheckItem", 116},
    {"CCheckItem", 117},
    {"AccumOfferItem", 118},
    {"CheckStoredValue", 119},
    {"AdjustStoredValue", 120},
    {"Treasure", 121},
    {"Move", 122},
    {"Pass", 123},
    {"Win", 124},
    {"Look", 125},
    {"View", 126},
    {"Ready", 127},
    {"Wear", 128},
    {"Buy", 129},
    {"Get", 130},
    {"SelectAmount", 131},
    {"UseContainer", 132},
    {"GiveCargo", 133},
    {"SelectCargo", 134},
    {"SellSelectedCargo", 135},
    {"GivePCMB", 136},
    {"GivePointCM", 137},
    {"RemovePointCM", 138},
    {"GiveCSpells", 139},
    {"GiveCSpellsEx", 140},
    {"CheckSPCost", 141},
    {"GivePCRes", 142},
    {"PCRes", 143},
    {"Give", 144},
    {"Check", 145},
    {"CheckVehicle", 146},
    {"CheckScriptType", 147},
    {"CheckMapLoadType", 148},
    {"CheckTriggerDone", 149},
    {"RemoveTrigger", 150},
    {"SetTrigger", 151},
    {"CheckTriggers", 152},
    {"PlaceTriggers", 153},
    {"Trigger", 154},
    {"Set", 155},
    {"SetRedraw", 156},
    {"NeedRedraw", 157},
    {"SetView", 158},
    {"TurnResults", 159},
    {"Util", 160},
    {"CreateFrame", 161},
    {"CreateTile", 162},
    {"EditFrame", 163},
    {"DeleteFrame", 164},
    {"DeleteTile", 165},
    {"CreateSound", 166},
    {"DeleteSound", 167},
    {"CreateCreatureDef", 168},
    {"DeleteCreatureDef", 169},
    {"ApplyCreatureTempDefs", 170},
    {"CreateNPCDef", 171},
    {"DeleteNPCDef", 172},
    {"CreateVFrame", 173},
    {"EditVFrame", 174},
    {"DeleteVFrame", 175},
    {"CreateVTile", 176},
    {"DeleteVTile", 177},
    {"SwapCreatureID", 178},
    {"Script", 179},
    {"RunCommands", 180},
    {"RunTemplateCommands", 181},
    {"InventorySelect", 182},
    {"PICMD", 183},
    {"PartyIterator", 184},
    {"Party", 185},
    {"Test", 186},
};

TEST(CommandNamesTest, EveryWordMapsToItsId) {
  std::set<uint16_t> ids;
  for (const WordId& w : kAllWords) {
    EXPECT_EQ(GetScriptCommandID(w.word), w.id) << w.word;
    ids.insert(w.id);
  }
  // 186 numbers less the gap at 99 make 185 ids, and the two short aliases bring the words to 187.
  // A dropped row would upset these sums even if the remaining rows all match.
  EXPECT_EQ(std::size(kAllWords), 187u);
  EXPECT_EQ(ids.size(), 185u);
  EXPECT_EQ(ids.count(99), 0u);
}

TEST(CommandNamesTest, AliasesAndNamedIds) {
  // Together with the table's M at 6 this fixes kMessage at 6; kCMessage is tied to 23 in the same
  // way.
  EXPECT_EQ(GetScriptCommandID("M"), scmd::kMessage);
  EXPECT_EQ(GetScriptCommandID("Message"), 6);
  EXPECT_EQ(GetScriptCommandID("CM"), scmd::kCMessage);
  EXPECT_EQ(GetScriptCommandID("CMessage"), 23);
  EXPECT_EQ(scmd::kTest, 186);
  EXPECT_EQ(scmd::kScriptVal, 98);
  EXPECT_EQ(scmd::kStartCircleIterator, 100);
}

TEST(CommandNamesTest, EveryIdGivesBackItsLongWord) {
  for (const WordId& w : kAllWords) {
    const char* word = GetScriptCommandWord(w.id);
    ASSERT_NE(word, nullptr) << w.id;
    // For the row M the lookup gives back Message, so the two words may differ. What must hold is
    // that the returned word leads to the same id.
    EXPECT_EQ(GetScriptCommandID(word), w.id);
  }
  EXPECT_STREQ(GetScriptCommandWord(scmd::kMessage), "Message");
  EXPECT_STREQ(GetScriptCommandWord(scmd::kCMessage), "CMessage");
  // 0 lies below the first id, 99 is the gap, 187 is one past the last and 300 well beyond, so
  // both ends and the hole are covered.
  for (uint16_t id : {0, 99, 187, 300}) EXPECT_EQ(GetScriptCommandWord(uint16_t(id)), nullptr);
}

TEST(CommandNamesTest, OnlyExactWordsMatch) {
  // Case counts and the whole word must fit: Mes is only the start of Message, Messages runs past
  // it, a space on either side spoils Teleport, and m is not the alias M. The digits 99 are looked
  // up as a word, not taken as an id.
  for (const char* word : {"message", "teleport", "TELEPORT", "Teleport ", " Teleport", "Mes",
                           "Messages", "m", "", "99"}) {
    EXPECT_EQ(GetScriptCommandID(word), 0) << '"' << word << '"';
  }
  EXPECT_EQ(GetScriptCommandID(nullptr), 0);
}

}  // namespace
