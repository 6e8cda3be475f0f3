// The commands that take, leave and equip items: GET, DROP, READY (a weapon, shield or
// ammunition), WEAR (armour) and IGNITE (a light). Each gives 1 when it ran to an end of its own,
// refusals included, and 0 when an internal step failed.
#pragma once

class CGame;

// A stack or a portable vehicle of the party's cell into the hand, as much as it holds; the
// cell's GET effect when nothing lies there.
int GetCommand(CGame& game);
// Part of a stack in hand onto the party's cell, flagged for the map's item security.
int DropCommand(CGame& game);
// Readying and wearing take no game time on a zoom-combat map; wearing always does.
int Ready(CGame& game);
int WearCommand(CGame& game);
// A light of the inventory lit in place of the light there is.
int IgniteCommand(CGame& game);
