// What the three ways of making a character share: the switch to the full-screen display and
// back, the instruction pages, the class lists, the drawn form and the choices the player makes.
#pragma once

#include <cstdint>
#include <string>

#include "data/characters/PCRecord.h"
#include "data/rules/ClassDef.h"

class CGame;
class TextDisplay;

// The six attributes in the order they are asked and shown.
struct CreationAttribute {
  const char* prompt;  // of the prompt interface
  const char* label;   // of the forms
  int attrib;          // the record's attribute
};
inline constexpr CreationAttribute kCreationAttributes[6] = {
    {"STR? ", "STRENGTH.......", kAttribSTR}, {"AGI? ", "AGILITY........", kAttribDEX},
    {"STA? ", "STAMINA........", kAttribCON}, {"CHA? ", "CHARISMA.......", kAttribCHA},
    {"WIS? ", "WISDOM.........", kAttribWIS}, {"INT? ", "INTELLIGENCE...", kAttribINT},
};

// What the player has chosen; 0 and empty are not chosen yet.
struct CreationChoices {
  int16_t attrib[6] = {};  // in the record's order
  uint8_t gender = 0;
  uint16_t race = 0;
  uint16_t type = 0;
  CClassDef* classDef = nullptr;
  std::string name;
};
// The record takes the choices; the name becomes its figure's.
void ApplyCreationChoices(const CreationChoices& choices, CPCRecord& pc);

// The full-screen display becomes current unless it is, with UI mode 0 so that no key handler
// runs meanwhile; the UI mode it had.
uint8_t EnterCreationScreen(CGame& game);
// The main text display becomes current again unless it is, with the UI mode given.
void LeaveCreationScreen(CGame& game, uint8_t mode);

// The pages on the cleared full-screen display, each ended by a key; 1.
int ShowCreateInstructionsTraditional(CGame& game);
int ShowCreateInstructionsEnhanced(CGame& game);

// "<id>-<name>" a line for every entry; 0 without a list.
int PrintClassList(CClassList* list);

// A place on a display: its ring line and column.
struct FormPlace {
  int16_t line = 0;
  int16_t column = 0;
};
// Where the form shows what the player enters.
struct CreationForm {
  FormPlace points;
  FormPlace attrib[6];  // in the order asked
  FormPlace gender, race, type, name, satisfactory;
};
// The form drawn on the cleared full-screen display, with the race and class lists below it;
// 0 when either list is missing.
int DrawCreationForm(CGame& game, CreationForm* form);
// The name as typed, or empty when it holds nothing but blanks.
std::string TakenName(const char* typed);
void MoveTo(TextDisplay& display, FormPlace place);
// The text at the place with text and background colours swapped.
void PrintHighlighted(TextDisplay& display, FormPlace place, const char* text);
// What the forms play for an entry they refuse.
constexpr uint16_t kCreationRefusedSound = 9;
