// The program-wide input and prompt functions: every question of the engine reads from the
// current input handler (framework/Print.h sets it). With no current display, input gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

class TextDisplay;

// ---- input
int GetKey();
int GetKeyEcho();
char* GetString(int limit);
char* EditString(int limit);
char* GetStringByMode(int limit, int mode);
int GetStringDefault(char** outText, const char* defaultText);
int EditStringDefault(char** outText, const char* defaultText);
int GetStringDefaultByMode(char** outText, const char* defaultText, int mode);
int GetInt(int* out);
int GetShort(int16_t* out);
int GetUShort(uint16_t* out);
int GetByte(uint8_t* out);
char* GetInputBuffer();
int SetInputMode(int mode);
int GetEffectiveInputMode(int mode);

// ---- prompts
int OnTextDisplayPause(TextDisplay* display);
int PressAnyKey();
int ConfirmQuit();
int GetYesNo();
int GetYesNoStrict();
// Takes the next blank-delimited word of a command text into word (wordSize
// bytes), leaving the cursor on the character that ended it.
int ParseStringArg(const char** cursor, char* word, size_t wordSize);
