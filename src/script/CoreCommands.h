// The core commands (ids 1-22), run by the engine instance itself. Their errors set ERROR and
// print the line number, but the script goes on.
#pragma once

#include <cstdint>
#include <span>

#include "script/OptionWords.h"

class CScriptEngine;
class CScriptLine;

using CoreCommand = void (*)(CScriptEngine& engine, const CScriptLine& line);

namespace corecmd {

// NOOP and Def (a Def line is storage) do nothing when they run.
void NOOP(CScriptEngine& engine, const CScriptLine& line);
void Def(CScriptEngine& engine, const CScriptLine& line);

// Flow control, waits and random branches (CoreFlow.cpp).
void BREAK(CScriptEngine& engine, const CScriptLine& line);
void GOTO(CScriptEngine& engine, const CScriptLine& line);
void WaitTurns(CScriptEngine& engine, const CScriptLine& line);
void WaitTime(CScriptEngine& engine, const CScriptLine& line);
void Random(CScriptEngine& engine, const CScriptLine& line);
void CRandom(CScriptEngine& engine, const CScriptLine& line);
void CheckState(CScriptEngine& engine, const CScriptLine& line);
void SetSafety(CScriptEngine& engine, const CScriptLine& line);

// Messages (CoreMessages.cpp).
void Message(CScriptEngine& engine, const CScriptLine& line);
void DBG(CScriptEngine& engine, const CScriptLine& line);
void Time(CScriptEngine& engine, const CScriptLine& line);
void PING(CScriptEngine& engine, const CScriptLine& line);

// The keyword list (CoreKeywords.cpp).
void AddKeyWords(CScriptEngine& engine, const CScriptLine& line);
void DoKeyWord(CScriptEngine& engine, const CScriptLine& line);
void InitKWList(CScriptEngine& engine, const CScriptLine& line);

// Input from the player (CoreInput.cpp).
void DoConvInput(CScriptEngine& engine, const CScriptLine& line);
void DoKeyInput(CScriptEngine& engine, const CScriptLine& line);
void DoStringInput(CScriptEngine& engine, const CScriptLine& line);
void Verify(CScriptEngine& engine, const CScriptLine& line);
void Pause(CScriptEngine& engine, const CScriptLine& line);

}  // namespace corecmd

// The option words a core command reads, for the command registry; empty for one that takes none.
std::span<const OptionWord> CoreOptionWords(uint16_t id);
