// What the game needs of the shell: the character template and character creation, which talk
// to the player on the shell's displays, the player's prompt and pass command, which the world's
// menus end with, and the statistics screens the party menu shows a member on. The application
// object provides the service while it exists; without one, none of them can be had.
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
  // The active character's statistics screen, and its list on the main display ending with the
  // prompt; 0 when it cannot be shown.
  int (*stats)(CGame& game);
  int (*statsList)(CGame& game);
};

// Null withdraws the service.
void SetShellServices(const ShellServices* services);
const ShellServices* GetShellServices();
