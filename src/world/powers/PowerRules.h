// What the power rules of both sides share: whose record a power reaches, where its FX play and
// the damage dice of a power.
#pragma once

#include <cstdint>

class CCreatureObj;
class CGame;
class CPCRecord;
class CPowerDef;

// The BLIP of an evaded power.
constexpr int kSoundEvaded = 8;
// Saving throw types.
constexpr int kSaveNone = 0, kSaveFORT = 1, kSaveREF = 2, kSaveWILL = 3;

// The saving throw a kind takes unless the power names its own; kSaveNone for the kinds that
// take none.
int GetKindSave(int kind);
// A text of the data, or "" for none.
const char* TextOrEmpty(const char* text);
// The record that a character's figure links, else the active character's.
CPCRecord* GetPowerRecord(const CGame& game, const CCreatureObj& target);
// The target's cell while the party is split, else the party's.
void GetPowerFXPos(const CGame& game, const CCreatureObj& target, int* x, int* y);
// The power's damage dice; after a save that its SAVERED lets reduce, that percentage of them,
// truncated but at least 1.
int RollPowerDamage(const CPowerDef& power, bool reduced);
// The creature loses the hit points (a negative loss heals it), kept in range; the status panel
// shows what the active character's figure has left.
void LoseHitPoints(CGame& game, CCreatureObj& creature, int32_t loss);
