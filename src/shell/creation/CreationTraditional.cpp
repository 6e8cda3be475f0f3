/*
 * Runs one full-screen form on which the player types attributes, gender, race, class and name and
 * then confirms them. Each question returns an Outcome, and the next is asked only after
 * kAccepted; the others end the pass. The entries gather in a CreationChoices, and a restart
 * throws them away and draws the form again. The caller's record is written once, after the final
 * Y, so a cancelled or failed form leaves it as it was.
 */
#include "shell/creation/CreationTraditional.h"

#include <cstdint>
#include <cstdio>

#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "platform/KeyCodes.h"
#include "shell/creation/CreationScreen.h"
#include "world/Game.h"

namespace {

constexpr int kNumberLength = 5, kIDLength = 3, kNameLength = 32;

// The first three values are returned to the caller as they are, so their numbers must match the
// header's 0, 1 and 2; kRestart stays inside the loop.
enum Outcome { kFailed = 0, kAccepted = 1, kCancelled = 2, kRestart = 3 };

// The six attributes in the order asked; a refused one plays the sound and restarts the form.
Outcome AskAttributes(CGame& game, TextDisplay& fs, const CreationForm& form, int16_t* attrib) {
  int points = game.CCPOINTS;
  for (int i = 0; i < 6; ++i) {
    char shown[12];
    std::snprintf(shown, sizeof shown, "%.2d", points);
    MoveTo(fs, form.points);
    // Blanks first, since a shorter number would leave a digit of the one before, as when 95
    // follows 100.
    fs.Print("     ");
    PrintHighlighted(fs, form.points, shown);
    MoveTo(fs, form.attrib[i]);
    const char* text = GetString(kNumberLength);
    if (!*text) return kCancelled;
    const int value = ParseDecimal(text);
    // A CCMAXATTRIB of 0 means no upper limit. The test against the points left keeps the pool
    // from going below zero: with 20 left, 21 is refused. Points may remain unspent.
    if (value < game.CCMINATTRIB || (game.CCMAXATTRIB && value > game.CCMAXATTRIB) ||
        value > points) {
      game.PlaySound(kCreationRefusedSound, 0);
      return kRestart;
    }
    // Indexed by the record's attribute, not by i: the second answer, AGI, goes to kAttribDEX.
    attrib[kCreationAttributes[i].attrib] = int16_t(value);
    points -= value;
  }
  return kAccepted;
}

// A key that is the first letter of a gender's name, which is printed.
Outcome AskGender(CGame& game, TextDisplay& fs, const CreationForm& form, uint8_t* gender) {
  MoveTo(fs, form.gender);
  for (;;) {
    const int key = GetKey();
    if (!key || key == vk::Return) return kCancelled;
    if (key < vk::Key0 || key > 'Z') continue;
    const char letter = char(key);
    const uint16_t id = FindClassListID(game.genders.get(), &letter, 1);
    // The choice has 8 bits, so a larger id is passed over instead of being cut.
    if (id && id <= UINT8_MAX) {
      fs.PrintChar(letter);
      *gender = uint8_t(id);
      return kAccepted;
    }
  }
}

// An id of the list typed on its row; a number that is none is blanked and asked again.
Outcome AskID(TextDisplay& fs, FormPlace place, CClassList* list, uint16_t* id) {
  for (;;) {
    MoveTo(fs, place);
    const char* text = GetString(kIDLength);
    if (!*text) return kCancelled;
    const int number = ParseDecimal(text);
    if (number > 0 && number <= UINT16_MAX && list->GetByID(uint16_t(number))) {
      *id = uint16_t(number);
      return kAccepted;
    }
    MoveTo(fs, place);
    fs.Print("   ");
  }
}

// Y accepts, N starts again; other keys are passed over.
Outcome AskSatisfied(TextDisplay& fs, const CreationForm& form) {
  MoveTo(fs, form.satisfactory);
  for (;;) {
    const int key = GetKey();
    if (!key || key == vk::Return) return kCancelled;
    if (key == 'Y' || key == 'N') {
      fs.PrintChar(char(key));
      return key == 'Y' ? kAccepted : kRestart;
    }
  }
}

// One pass over the whole form.
Outcome FillForm(CGame& game, CreationChoices* choices) {
  CreationForm form;
  if (!DrawCreationForm(game, &form)) return kFailed;
  TextDisplay& fs = *game.fullText;
  Outcome step = AskAttributes(game, fs, form, choices->attrib);
  if (step == kAccepted) step = AskGender(game, fs, form, &choices->gender);
  if (step == kAccepted) step = AskID(fs, form.race, game.races.get(), &choices->race);
  if (step == kAccepted) step = AskID(fs, form.type, game.classes.get(), &choices->type);
  if (step == kAccepted) {
    MoveTo(fs, form.name);
    choices->name = TakenName(GetString(kNameLength));
    if (choices->name.empty()) step = kCancelled;
  }
  return step == kAccepted ? AskSatisfied(fs, form) : step;
}

}  // namespace

int TraditionalCreateChar(CGame& game, CPCRecord* pc) {
  if (!pc) return 0;
  const uint8_t mode = EnterCreationScreen(game);
  CreationChoices choices;
  Outcome outcome;
  while ((outcome = FillForm(game, &choices)) == kRestart) choices = CreationChoices();
  if (outcome == kAccepted) {
    choices.classDef = game.classes->GetByID(choices.type);
    ApplyCreationChoices(choices, *pc);
  }
  LeaveCreationScreen(game, mode);
  return outcome;
}
