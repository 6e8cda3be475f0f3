// What the game needs of the shell: the character template and character creation, which talk
// to the player on the shell's displays, and the player's prompt and pass command, which the
// world's menus end with. The application object provides the service while it exists; without
// one, none of them can be had.
#pragma once

#include <memory>

class CGame;
class CPCRecord;

struct ShellServices {
  // DATA<n>\pc.dat as a new record (the defaults, with a warning, when it cannot be read); null
  // only when no record can be made.
  std::unique_ptr<CPCRecord> (*loadPCTemplate)(CGame& game);
  // 1 with a new record in *pc, 2 when the player cancelled, 0 on failure.
  int (*createCharacter)(CGame& game, std::unique_ptr<CPCRecord>* pc);
  // "CMD: " again, no game time passing; 1.
  int (*reprompt)(CGame& game);
  // The player's PASS: the world's turns; 0 when one failed.
  int (*passTurn)(CGame& game);
};

// Null withdraws the service.
void SetShellServices(const ShellServices* services);
const ShellServices* GetShellServices();
