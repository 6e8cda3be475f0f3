// Character creation: the scenario's character template and the menu of the three ways to fill
// it in.
#pragma once

#include <memory>

class CGame;
class CPCRecord;

// DATA<n>\pc.dat as a new record; the constructed one with move class LAND, and a warning, when
// it cannot be read. Null only when no record can be made.
std::unique_ptr<CPCRecord> LoadPCTemplate(CGame& game);
// 1 with a new character in *pc, its derived values set; 2 when the player cancels; 0 on
// failure. No record is handed out but on 1.
int CreateCharacter(CGame& game, std::unique_ptr<CPCRecord>* pc);
