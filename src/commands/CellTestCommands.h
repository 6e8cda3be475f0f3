// Pos and PosItem, of the travel family: a chain of tests and changes at one cell, ending in
// a jump when the chain's condition holds.
#pragma once

#include <span>

#include "script/OptionWords.h"

class CScriptEngine;
class CScriptHost;
class CScriptLine;

int Pos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line);
int PosItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line);

// Their option tables' words, for their registry entries.
std::span<const OptionWord> PosOptionWords();
std::span<const OptionWord> PosItemOptionWords();
