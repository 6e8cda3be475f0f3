// Pos and PosItem, of the travel family: a chain of tests and changes at one cell, ending in
// a jump when the chain's condition holds.
#pragma once

class CScriptEngine;
class CScriptHost;
class CScriptLine;

int Pos(CScriptHost& host, CScriptEngine& engine, CScriptLine& line);
int PosItem(CScriptHost& host, CScriptEngine& engine, CScriptLine& line);
