// The prompt interface of character creation, line by line on the main text display.
#pragma once

class CGame;
class CPCRecord;

// Name, class, race, gender and the six attributes asked in turn; 1 when all are answered and
// the record holds them, 2 when the player cancelled, 0 when a list is missing.
int PromptCreateChar(CGame& game, CPCRecord* pc);
