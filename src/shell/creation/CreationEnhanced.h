// The enhanced form of character creation: eleven fields the player moves through freely.
#pragma once

class CGame;
class CPCRecord;
class TextInputHandler;

// 1 when the player accepts a complete form and the record holds it, 2 when cancelled, 0 on a
// failure (no input handler, a failed line input, a missing list), which it reports.
int CreateCharInputFSv2(CGame& game, CPCRecord* pc);

// A line typed into the buffer (maxLength + 1 bytes), with its text shown first when showText is
// set, up to maxLength characters. The arrows end it only as keys, so that the characters typed
// with their codes are text. The key that ended it goes to *key, 0 when the program is quitting; 0
// for a missing argument.
int GetCCString(char* buffer, int* key, TextInputHandler* handler, int maxLength, int showText);
