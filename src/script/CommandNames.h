// Script command words and their ids: script files, the script console and plug-ins name
// commands by word; the engine runs ids.
#pragma once

#include <cstdint>

// Every command word with its id. M and CM are the short words of Message and CMessage; ids 99
// and 187 have no word, so no script can name them.
#define ORVEL_SCRIPT_COMMANDS(X) ORVEL_CORE_SCRIPT_COMMANDS(X) ORVEL_EXECUTOR_SCRIPT_COMMANDS(X)

// Ids 1-22: the commands that the engine instance runs itself.
#define ORVEL_CORE_SCRIPT_COMMANDS(X) \
  X(NOOP, 1)                          \
  X(BREAK, 2)                         \
  X(GOTO, 3)                          \
  X(WaitTurns, 4)                     \
  X(WaitTime, 5)                      \
  X(Message, 6)                       \
  X(DBG, 7)                           \
  X(AddKeyWords, 8)                   \
  X(DoKeyWord, 9)                     \
  X(DoConvInput, 10)                  \
  X(DoKeyInput, 11)                   \
  X(DoStringInput, 12)                \
  X(Verify, 13)                       \
  X(Pause, 14)                        \
  X(Random, 15)                       \
  X(CRandom, 16)                      \
  X(CheckState, 17)                   \
  X(SetSafety, 18)                    \
  X(InitKWList, 19)                   \
  X(Def, 20)                          \
  X(Time, 21)                         \
  X(PING, 22)

// Ids 23 and above: the commands of the game's executors.
#define ORVEL_EXECUTOR_SCRIPT_COMMANDS(X) \
  X(CMessage, 23)                         \
  X(Sound, 24)                            \
  X(FX, 25)                               \
  X(TileFX, 26)                           \
  X(DrawTiles, 27)                        \
  X(Teleport, 28)                         \
  X(AutoSave, 29)                         \
  X(CheckPos, 30)                         \
  X(CCheckPos, 31)                        \
  X(CheckMoveAction, 32)                  \
  X(AlterTiles, 33)                       \
  X(CAlterTiles, 34)                      \
  X(ReplaceTile, 35)                      \
  X(CheckTile, 36)                        \
  X(Pos, 37)                              \
  X(PosItem, 38)                          \
  X(AlterPCTile, 39)                      \
  X(CheckCollision, 40)                   \
  X(CheckPCTerrainCollision, 41)          \
  X(CheckPCTerrain, 42)                   \
  X(PlaceMapObj, 43)                      \
  X(PlaceMapItem, 44)                     \
  X(RemoveMapObj, 45)                     \
  X(MakeMapObj, 46)                       \
  X(MoveMapObj, 47)                       \
  X(CheckCreature, 48)                    \
  X(CheckCreatureEx, 49)                  \
  X(CheckCreatures, 50)                   \
  X(CheckMapItemEx, 51)                   \
  X(SetCreature, 52)                      \
  X(SetMapCreatures, 53)                  \
  X(SetItem, 54)                          \
  X(Anger, 55)                            \
  X(CheckCombat, 56)                      \
  X(CheckZoom, 57)                        \
  X(CheckZM, 58)                          \
  X(InitZMEnemies, 59)                    \
  X(ExitZM, 60)                           \
  X(CreateZMEnemies, 61)                  \
  X(VerifyRE, 62)                         \
  X(CheckExitMapBuffer, 63)               \
  X(EnterZM, 64)                          \
  X(SetZMRetreat, 65)                     \
  X(Trap, 66)                             \
  X(Damage, 67)                           \
  X(CreatureDamage, 68)                   \
  X(AbilCheck, 69)                        \
  X(CreatureAbilCheck, 70)                \
  X(SetFlag, 71)                          \
  X(SetSFlag, 72)                         \
  X(CheckFlag, 73)                        \
  X(CCheckFlag, 74)                       \
  X(CheckFlagSwitch, 75)                  \
  X(SetBFlag, 76)                         \
  X(CheckBFlag, 77)                       \
  X(Flag, 78)                             \
  X(SetLightSource, 79)                   \
  X(SetDarkness, 80)                      \
  X(CheckDarkness, 81)                    \
  X(CheckVis, 82)                         \
  X(SetWind, 83)                          \
  X(SetWindCount, 84)                     \
  X(Image, 85)                            \
  X(CheckCondition, 86)                   \
  X(Heal, 87)                             \
  X(HealVehicle, 88)                      \
  X(SelectTarget, 89)                     \
  X(SelectTargetEx, 90)                   \
  X(RangeFX, 91)                          \
  X(SetAttackTargetCreature, 92)          \
  X(DamageSelectedTarget, 93)             \
  X(DoEffectSelectedTarget, 94)           \
  X(SelectCreateAlly, 95)                 \
  X(CreateAlly, 96)                       \
  X(Effect, 97)                           \
  X(ScriptVal, 98)                        \
  X(StartCircleIterator, 100)             \
  X(SetTargetCircleIterator, 101)         \
  X(EndCircleIterator, 102)               \
  X(CheckTarget, 103)                     \
  X(FXCircleIterator, 104)                \
  X(FXCircleIteratorEx, 105)              \
  X(StartSLineIterator, 106)              \
  X(SetTargetSLineIterator, 107)          \
  X(CheckIncap, 108)                      \
  X(Cure, 109)                            \
  X(GiveSP, 110)                          \
  X(GiveItem, 111)                        \
  X(TakeItem, 112)                        \
  X(TakeItemEx, 113)                      \
  X(Pay, 114)                             \
  X(PMessage, 115)                        \
  X(CheckItem, 116)                       \
  X(CCheckItem, 117)                      \
  X(AccumOfferItem, 118)                  \
  X(CheckStoredValue, 119)                \
  X(AdjustStoredValue, 120)               \
  X(Treasure, 121)                        \
  X(Move, 122)                            \
  X(Pass, 123)                            \
  X(Win, 124)                             \
  X(Look, 125)                            \
  X(View, 126)                            \
  X(Ready, 127)                           \
  X(Wear, 128)                            \
  X(Buy, 129)                             \
  X(Get, 130)                             \
  X(SelectAmount, 131)                    \
  X(UseContainer, 132)                    \
  X(GiveCargo, 133)                       \
  X(SelectCargo, 134)                     \
  X(SellSelectedCargo, 135)               \
  X(GivePCMB, 136)                        \
  X(GivePointCM, 137)                     \
  X(RemovePointCM, 138)                   \
  X(GiveCSpells, 139)                     \
  X(GiveCSpellsEx, 140)                   \
  X(CheckSPCost, 141)                     \
  X(GivePCRes, 142)                       \
  X(PCRes, 143)                           \
  X(Give, 144)                            \
  X(Check, 145)                           \
  X(CheckVehicle, 146)                    \
  X(CheckScriptType, 147)                 \
  X(CheckMapLoadType, 148)                \
  X(CheckTriggerDone, 149)                \
  X(RemoveTrigger, 150)                   \
  X(SetTrigger, 151)                      \
  X(CheckTriggers, 152)                   \
  X(PlaceTriggers, 153)                   \
  X(Trigger, 154)                         \
  X(Set, 155)                             \
  X(SetRedraw, 156)                       \
  X(NeedRedraw, 157)                      \
  X(SetView, 158)                         \
  X(TurnResults, 159)                     \
  X(Util, 160)                            \
  X(CreateFrame, 161)                     \
  X(CreateTile, 162)                      \
  X(EditFrame, 163)                       \
  X(DeleteFrame, 164)                     \
  X(DeleteTile, 165)                      \
  X(CreateSound, 166)                     \
  X(DeleteSound, 167)                     \
  X(CreateCreatureDef, 168)               \
  X(DeleteCreatureDef, 169)               \
  X(ApplyCreatureTempDefs, 170)           \
  X(CreateNPCDef, 171)                    \
  X(DeleteNPCDef, 172)                    \
  X(CreateVFrame, 173)                    \
  X(EditVFrame, 174)                      \
  X(DeleteVFrame, 175)                    \
  X(CreateVTile, 176)                     \
  X(DeleteVTile, 177)                     \
  X(SwapCreatureID, 178)                  \
  X(Script, 179)                          \
  X(RunCommands, 180)                     \
  X(RunTemplateCommands, 181)             \
  X(InventorySelect, 182)                 \
  X(PICMD, 183)                           \
  X(PartyIterator, 184)                   \
  X(Party, 185)                           \
  X(Test, 186)

namespace scmd {
// Gives each listed command a constant that converts to uint16_t by itself, the type in which ids
// are looked up. No constant is 0, as NOOP starts at 1, so the 0 that GetScriptCommandID returns
// for an unknown word cannot be taken for a command. A new command needs one new X entry, and both
// this enum and the word table follow. Its id must be unused: the compiler accepts two constants
// of equal value, and GetScriptCommandWord would then return only the first word. A repeated word,
// by contrast, does not compile.
enum : uint16_t {
// Joins k to the word, so X(GOTO, 3) becomes `kGOTO = 3,`. The comma belongs to the macro because
// the list puts nothing between its entries; the one left after the last entry is allowed in an
// enum. As an operand of ##, the word is not expanded first, so a macro of the same name from some
// other header does not change the constant. M and CM are no list entries and get no constants of
// their own: the word table gives them kMessage and kCMessage.
#define ORVEL_SCRIPT_COMMAND_ID(word, id) k##word = id,
  // Expands the core list and then the executor list, handing each entry to the macro just
  // defined. Since every entry states its id, neither the order of entries nor a gap shifts the
  // others: ScriptVal is 98 and StartCircleIterator after it is 100, with no constant for 99.
  // Scripts name commands by word, but compiled code uses these numbers, so code that switches on
  // the ids must be rebuilt when one changes. The macro is undefined afterwards, as it serves only
  // this expansion.
  ORVEL_SCRIPT_COMMANDS(ORVEL_SCRIPT_COMMAND_ID)
#undef ORVEL_SCRIPT_COMMAND_ID
};
}  // namespace scmd

// The id of a command word, compared exactly and with case; 0 for any other word or null.
uint16_t GetScriptCommandID(const char* word);
// The long word of an id (Message, not M); null for an id without a word.
const char* GetScriptCommandWord(uint16_t id);
