// The engine library's entry: runs the whole engine, returns when the player quits.
#pragma once

#include "framework/Export.h"

ORVEL_EXPORT int ExeMain(void* instance, void* previousInstance, const char* commandLine);
