// Script files loaded and freed. Definitions and triggers of the scenario data hold scripts;
// only the script layer loads and frees them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "framework/DeletePtr.h"
#include "framework/VPIList.h"

class CScriptLine;

// A loaded script: its lines from slot 0 in file order, each slot's ID the line's tag.
using CScript = CVPIListOf<CScriptLine>;

// The loaders print their own "ERROR (SCRIPT LOADER): " lines and give null on failure; a
// missing file or one without a "SCRIPT:" line gives null without a message.
// "DATA<scenario>\script<id>.dat".
CScript* LoadScriptByID(int scenario, uint16_t id);
CScript* LoadScriptFile(const char* path, int scenario);
// From an open file just after a "SCRIPT:" token: the capacity, then lines up to END (the file
// is left just after that word) or the end of the file. The scenario is that of the files
// that the script includes.
CScript* LoadScriptOpenFile(FILE* file, int scenario);

// Frees every line, then the script; null does nothing. A script that is being run is freed
// when its run ends.
void DeleteScript(CScript* script);

using ScriptPtr = DeletePtr<CScript, DeleteScript>;
