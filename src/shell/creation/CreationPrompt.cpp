/*
 * Asks for the character line by line, each question leading to the next only when it gave 1; a
 * cancel or a missing list ends the chain with its own code. The answers wait in local variables
 * until the last is in, so the record is either filled whole or not touched.
 */
#include "shell/creation/CreationPrompt.h"

#include <cstdint>

#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "shell/creation/CreationScreen.h"
#include "world/Game.h"

namespace {

// The typed number; 0 for none.
int AskNumber(const char* question) {
  PrintNoNewLine("%s", question);
  return ParseDecimal(GetString(kInputLimit));
}

// An id of the list, asked until one is given; 2 when the player cancels, 0 without a list.
int AskListID(const char* heading, const char* question, CClassList* list, int highest, int* id) {
  for (;;) {
    PrintStringLine(heading);
    if (!PrintClassList(list)) return 0;
    const int number = AskNumber(question);
    if (number == 0) return 2;
    // Tested before the cast to 16 bits, so 65537 cannot pass as 1. The gender list's limit is 255
    // because its id is stored in a byte.
    if (number > 0 && number <= highest && list->GetByID(uint16_t(number))) {
      *id = number;
      return 1;
    }
  }
}

// The six attributes from the game's points, each within the bounds; 2 when cancelled.
int AskAttributes(const CGame& game, int16_t* attrib) {
  PrintLine("Attributes:");
  int points = game.CCPOINTS;
  // The index moves on only with an accepted value. Breaking a bound repeats the same attribute,
  // but overspending restarts all six: of 20 points, 15 leave 5, and a following 8 brings back 20
  // points and the first question.
  for (int i = 0; i < 6;) {
    PrintLine("Points remaining: %d", points);
    const int value = AskNumber(kCreationAttributes[i].prompt);
    if (value == 0) return 2;
    if (value < game.CCMINATTRIB) {
      PrintLine("Minimum of %d; please try again.", game.CCMINATTRIB);
    } else if (game.CCMAXATTRIB && value > game.CCMAXATTRIB) {
      PrintLine("Maximum of %d; please try again.", game.CCMAXATTRIB);
    } else if (value > points) {
      PrintLine("Points spent exceeds maximum; please try again.");
      points = game.CCPOINTS;
      i = 0;
    } else {
      attrib[kCreationAttributes[i].attrib] = int16_t(value);
      points -= value;
      ++i;
    }
  }
  return 1;
}

}  // namespace

int PromptCreateChar(CGame& game, CPCRecord* pc) {
  if (!pc) return 0;
  PrintLine("*** Character Creation ***");
  PrintLine("(Use return or 0 to exit)");
  PrintNewLine();
  PrintNoNewLine("Name? ");
  CreationChoices choices;
  // Copied out of the input buffer at once, as the next questions reuse it.
  choices.name = TakenName(GetString(kInputLimit));
  if (choices.name.empty()) return 2;
  int type = 0, race = 0, gender = 0;
  int result = AskListID("Classes:", "Class? ", game.classes.get(), UINT16_MAX, &type);
  if (result == 1) result = AskListID("Races:", "Race? ", game.races.get(), UINT16_MAX, &race);
  if (result == 1)
    result = AskListID("Genders:", "Gender? ", game.genders.get(), UINT8_MAX, &gender);
  if (result == 1) result = AskAttributes(game, choices.attrib);
  if (result != 1) return result;
  choices.type = uint16_t(type);
  choices.classDef = game.classes->GetByID(choices.type);
  choices.race = uint16_t(race);
  choices.gender = uint8_t(gender);
  ApplyCreationChoices(choices, *pc);
  return 1;
}
