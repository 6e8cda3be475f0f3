// MOVE NPC: a peaceful creature, or an ally with no enemy near, asked to step aside; the party
// makes way when the creature is sent onto its square.
#pragma once

class CGame;

// Overhead key; both modes through the keymap. Every answer of the creature takes the turn.
int MoveNPCCommand(CGame& game);
