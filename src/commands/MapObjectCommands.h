// The script commands that put placed objects on the current map, take them off, make, move and
// test them: PlaceMapObj, PlaceMapItem, RemoveMapObj, MakeMapObj, MoveMapObj, CheckMapItemEx
// and SetItem.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> MapObjectCommands();
