// A script object kept in a Def value: named by where it lives and what it is, never by its
// address, so that a stored text can name only an object that is still there.
//   CREATURE, LOCATION, VEHICLE, ITEM <map> <list position> <definition>: the current map's lists
//   INVENTORY <item definition>: the active character's stack of that item
//   PARTY <slot> <character id>: a member of the party list
//   ACHAR <character id>: the active character of a game without a party list
//   NONE: no object, and every object that lives in no list
#pragma once

#include <string>

#include "world/game/ScriptObject.h"

class CGame;

std::string ScriptObjectText(const CGame& game, const CScriptObject& object);
// The object the text names when the game still holds one of that kind and definition at that
// place; else no object, without a message.
CScriptObject ScriptObjectOfText(const CGame& game, const char* text);
