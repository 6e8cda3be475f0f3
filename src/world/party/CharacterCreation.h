// What finishes a character made by the player: the values its choices give it.
#pragma once

class CGame;
class CPCRecord;

// Adds the class, race and gender attribute modifiers and derives the combat values, saving
// throws, hit points, spell points, known spells and carrying capacity from them; 0 when the
// race or gender does not exist, else 1 (warnings do not fail it).
int CreateCharSetSecStats(CGame& game, CPCRecord* pc);
