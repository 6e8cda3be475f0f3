/*
 * Holds what the creation interfaces share: switching between the main and the full text display,
 * the instruction pages, the numbered lists, the empty form and the copying of finished choices
 * into the record. Entering returns the display mode that leaving has to be given back. Drawing
 * the form notes the cursor after each label, and those places are where entries are printed
 * later. The pages and lists print to whichever display is current, so the full one must be
 * entered first for the form.
 */
#include "shell/creation/CreationScreen.h"

#include <algorithm>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "world/Game.h"
#include "world/GameUIControl.h"

// The name belongs to the creature's definition rather than the record, so it is set only when
// both exist; the other choices are stored regardless.
void ApplyCreationChoices(const CreationChoices& choices, CPCRecord& pc) {
  std::copy(choices.attrib, choices.attrib + 6, pc.attrib);
  pc.genderID = choices.gender;
  pc.raceID = choices.race;
  pc.classID = choices.type;
  pc.classDef = choices.classDef;
  if (pc.creature && pc.creature->def) pc.creature->def->name.Replace(choices.name.c_str());
}

// ---- the screen

uint8_t EnterCreationScreen(CGame& game) {
  // Read before the switch below sets NONE. If the full display is already current nothing is
  // changed, so a nested call returns the mode of that moment, not the one from before the first
  // call.
  const uint8_t mode = game.uiControl ? game.uiControl->uiMode : uint8_t(uimode::NONE);
  if (game.fullText && GetTextDisplay() != game.fullText) {
    if (game.uiControl) game.uiControl->uiMode = uimode::NONE;
    game.fullText->SetCaretEnabled(1);
    SwitchTextDisplay(game.fullText);
    game.fullText->ShowCaret();
  }
  return mode;
}

void LeaveCreationScreen(CGame& game, uint8_t mode) {
  // With the main display already current there is nothing to undo, and the mode is left alone.
  if (!game.mainText || GetTextDisplay() == game.mainText) return;
  SwitchTextDisplay(game.mainText);
  if (game.uiControl) game.uiControl->uiMode = mode;
  game.mainText->Redraw();
}

// ---- instruction pages

namespace {

constexpr const char* kTraditionalCommands[] = {
    "BACKSPACE: Delete previous character",
    "ESCAPE: Erase line",
    "RETURN: Complete entry or if no entry then cancel",
    "CTRL UP/DOWN: Scroll screen by line",
    "PAGE UP/DOWN: Scroll screen by page",
    "",
    "NOTES:",
    "- Any attribute mistakes will restart all",
    "- Any mistakes elsewhere will restart the line",
    "",
};

constexpr const char* kEnhancedCommands[] = {
    "BACKSPACE: Delete previous character",
    "ESCAPE: Cancel",
    "RETURN: Go to next entry",
    "UP/DOWN: Navigate between entries",
    "CTRL UP/DOWN: Scroll screen by line",
    "PAGE UP/DOWN: Scroll screen by page",
    "",
    "NOTES:",
    "- All values must be complete to verify",
    "- Empty values are valid for navigation purposes",
    "- No text, space, and 0 are some empty values",
    "- The line will reset for an invalid value",
    "- Some text is automatically corrected",
    "- Points update only when changing entries",
    "",
};

template <size_t N>
int ShowInstructions(CGame& game, const char* const (&lines)[N]) {
  if (game.fullText) game.fullText->Clear();
  PrintLine("PLAYER GENERATION QUICK INSTRUCTIONS");
  PrintLine("(Use the manual to reference during & for details)");
  PrintNewLine();
  PrintNoNewLine("ATTRIBUTE POINTS: %d", game.CCPOINTS);
  // A bound of 0 means none and is not shown.
  if (game.CCMINATTRIB) PrintNoNewLine("  MIN: %d", game.CCMINATTRIB);
  if (game.CCMAXATTRIB) PrintNoNewLine("  MAX: %d", game.CCMAXATTRIB);
  PrintNewLine();
  PrintNewLine();
  PrintLine("COMMANDS:");
  PrintNewLine();
  for (const char* line : lines) PrintStringLine(line);
  // Holds the page until a key is pressed, since the menu or form that follows clears the display.
  PressAnyKey();
  return 1;
}

}  // namespace

int ShowCreateInstructionsTraditional(CGame& game) {
  return ShowInstructions(game, kTraditionalCommands);
}

int ShowCreateInstructionsEnhanced(CGame& game) {
  return ShowInstructions(game, kEnhancedCommands);
}

// ---- the lists and the form

int PrintClassList(CClassList* list) {
  if (!list) return 0;
  // Empty slots are skipped. The number printed is the record's id, not its slot, because the id
  // is what the player types and GetByID looks up.
  for (int slot = 0; slot < list->GetCapacity(); ++slot) {
    const CClassDef* record = list->GetAt(slot);
    if (!record) continue;
    const char* name = record->name.Get();
    PrintLine("%d-%s", list->GetIDAt(slot), name ? name : "");
  }
  return 1;
}

void MoveTo(TextDisplay& display, FormPlace place) { display.MoveCursor(place.line, place.column); }

void PrintHighlighted(TextDisplay& display, FormPlace place, const char* text) {
  MoveTo(display, place);
  // Each swap toggles the colours from the cursor on.
  display.SetColorSwap(1);
  display.Print(text);
  display.SetColorSwap(1);
}

namespace {

FormPlace Here(const TextDisplay& display) {
  FormPlace place;
  display.GetCursor(&place.line, &place.column);
  return place;
}

// A label at the cursor; the place after it.
FormPlace Label(TextDisplay& display, const char* text) {
  display.PrintClipped(text, 0);
  // Read before the line break, while the cursor still stands where the entry begins.
  const FormPlace after = Here(display);
  display.NewLine();
  return after;
}

// A heading at a fraction of the width on the line, with its list below it, one column in.
int ListAt(TextDisplay& display, int16_t line, double fraction, const char* heading,
           CClassList* list) {
  display.SetCursorLine(line);
  display.SetMarginFraction(fraction);
  display.PrintClipped(heading, 1);
  display.SetMargin(display.GetMargin() + 1);
  return PrintClassList(list);
}

}  // namespace

int DrawCreationForm(CGame& game, CreationForm* form) {
  if (!game.fullText || !form) return 0;
  TextDisplay& fs = *game.fullText;
  fs.Clear();
  fs.PrintAligned(0.5, "PLAYER GENERATION :", 1);
  fs.NewLine();
  fs.PrintAligned(0.5, "POINTS LEFT TO DISTRIBUTE :   ", 0);
  form->points = Here(fs);
  // The label ends in three blanks; two columns back leaves one of them before the number.
  form->points.column = int16_t(form->points.column - 2);
  fs.NewLine();
  fs.NewLine();
  fs.SetMarginForText(0.5, kCreationAttributes[0].label);
  for (int i = 0; i < 6; ++i) form->attrib[i] = Label(fs, kCreationAttributes[i].label);
  fs.NewLine();
  fs.SetMarginForText(0.5, " M/F-");
  form->gender = Label(fs, " M/F-");
  form->race = Label(fs, "RACE-");
  form->type = Label(fs, "TYPE-");
  form->name = Label(fs, "NAME-");
  fs.NewLine();
  fs.PrintAligned(0.5, "SATISFACTORY (Y/N)-", 0);
  form->satisfactory = Here(fs);
  fs.NewLine();
  fs.NewLine();
  // Noted before the first list moves the cursor, so that both lists start on the same line.
  const int16_t lists = Here(fs).line;
  const bool listed = ListAt(fs, lists, 0.25, "RACES:", game.races.get()) &&
                      ListAt(fs, lists, 0.75, "CLASSES:", game.classes.get());
  // The fields lie left of the lists' margin, which would stop their erasing short.
  fs.SetMargin(0);
  return listed;
}

// Null or nothing but blanks becomes an empty name, which the interfaces treat as missing; blanks
// around other text stay as typed.
std::string TakenName(const char* typed) {
  const std::string name = typed ? typed : "";
  return name.find_first_not_of(' ') == std::string::npos ? std::string() : name;
}
