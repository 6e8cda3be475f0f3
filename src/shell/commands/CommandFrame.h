// What every player command shares. A command runs to its end inside the key that started it:
// it is accepted only while play is active, echoes its word, may ask one or more questions on
// the same line, and ends either with the world's turns or, refused or cancelled, with the
// prompt and no game time. Commands give 1 when they ran to an end of their own, refusals
// included, and 0 only when an internal step failed. Here too are the switches of the options
// menu.
#pragma once

#include <cstdint>

class CGame;
class CItemObj;

// ---- the steps of a command
// Acceptance and echo: false, nothing printed, while play is not active; else the word is
// printed, the line left open for what follows.
bool StartCommand(const CGame& game, const char* word);
// The same for a word followed by a list or a question on the lines below.
bool StartCommandLine(const CGame& game, const char* word);
// A compass direction from one key (Space: the party's own cell, where allowed); false, the
// prompt printed, when cancelled.
bool AskDirection(CGame& game, int* dx, int* dy, bool allowHere);
// A direction from one key relative to the facing; false, the prompt printed, when cancelled.
bool AskRelativeDirection(CGame& game, int* dx, int* dy);
// An entry of the active character's inventory chosen by number from a list of the category,
// printed in the style below the first line (such as "0: None") with the main display's
// auto-pause off, which is restored before the answer is read. False, the prompt printed, for
// an empty answer; else the number and the entry it selects (null for 0 or one not listed).
bool AskInvItem(CGame& game, int style, int category, const char* firstLine, int* number,
                CItemObj** entry);
// A number; false, the prompt printed, for an empty answer.
bool AskNumber(CGame& game, int* value);
// A refusal: the message ends the line (null: only the line end), then the prompt. 1.
int RefuseCommand(CGame& game, const char* message);
// A command that acted ends the player's turn. The few that take no game time on a zoom-combat
// map end there with the redraw they asked for and the prompt instead.
int EndCommand(CGame& game, bool freeOnZoomMap);

// ---- replies and switches
// "CMD: " again, the main display's pause count restarted; 1.
int Reprompt(CGame& game);
// A key that nothing binds: "-ILLEGAL COMMAND!" and the prompt while play is active. 1.
int IllegalCommand(CGame& game);
// Message detail: 1 minimum, 2 standard, 3 extra, 4 advanced.
void SetVerbosity(CGame& game, uint8_t level);
uint8_t GetVerbosity(const CGame& game);
// Each flips its switch and says how it stands now; 1.
int ToggleSound(CGame& game);
int ToggleTextPause(CGame& game);
int ToggleRedrawDebug(CGame& game);
// "DBG: Position: x y, Facing: <name>", the line of cheat mode.
void PrintPositionLine(const CGame& game);
