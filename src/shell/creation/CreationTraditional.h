// The traditional form of character creation: the full-screen form filled in from top to bottom.
#pragma once

class CGame;
class CPCRecord;

// 1 when the player is satisfied and the record holds the entries, 2 when cancelled, 0 when a
// list is missing. A refused attribute starts the whole form again.
int TraditionalCreateChar(CGame& game, CPCRecord* pc);
