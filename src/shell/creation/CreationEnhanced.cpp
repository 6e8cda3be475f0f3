/*
 * Drives a form of eleven fields as a loop over the current field: its handler reads keys, stores
 * the entry and moves on or back, and anything but kGoOn ends the loop. Entries collect in the
 * form's own choices and reach the character record only when the player answers Y to a complete
 * form, so cancelling leaves the record untouched. Redraw has to succeed before a field is read,
 * since it finds the fields' screen places and proves that the race and class lists exist.
 */
#include "shell/creation/CreationEnhanced.h"

#include <cstdint>
#include <cstdio>

#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"
#include "shell/creation/CreationScreen.h"
#include "world/Game.h"

int GetCCString(char* buffer, int* key, TextInputHandler* handler, int maxLength, int showText) {
  if (!buffer || !key || !handler) {
    PrintLine("ERROR (GetCCString): Missing parameter(s)");
    return 0;
  }
  int16_t length = 0;
  CGetStringInit(handler, buffer, &length, showText);
  int code = 0, isChar = 0;
  for (;;) {
    // A failed read counts as quitting: the key becomes 0 and the result is still 1, so callers
    // have to test the key as well.
    if (CGetStringGetKey(handler, &code, &isChar) != 1) {
      code = 0;
      break;
    }
    if (code == vk::Escape) break;
    if ((code == vk::Up || code == vk::Down) && !isChar) break;
    // In a full line only Backspace and Return still get through; Escape and the arrow keys have
    // already ended the loop above.
    if (length >= maxLength && code != vk::Back && code != vk::Return) continue;
    if (CGetStringProcessKey(handler, buffer, maxLength + 1, &length, code, isChar) == 2) break;
  }
  CGetStringEnd(handler, buffer, length);
  *key = code;
  return 1;
}

namespace {

constexpr int kNumberLength = 5, kNameLength = 32;
// The fields, numbered as the player moves through them: 1 to 6 the attributes in the order
// asked.
constexpr int kFirstField = 1, kGenderField = 7, kRaceField = 8, kClassField = 9, kNameField = 10,
              kSatisfiedField = 11;

// The first three values are also what CreateCharInputFSv2 returns, so their numbers are fixed;
// kGoOn stays inside the loop.
enum Outcome { kFailed = 0, kAccepted = 1, kCancelled = 2, kGoOn = 3 };

class EnhancedForm {
 public:
  EnhancedForm(CGame& game, TextInputHandler& handler, char* buffer)
      : game_(game), fs_(*game.fullText), handler_(handler), buffer_(buffer) {}

  Outcome Run(CPCRecord& pc);

 private:
  int Redraw();
  void ShowPoints();
  // Leaving fields: the field the key leads to.
  static int Next(int field, int key);
  Outcome NumberField();
  Outcome GenderField();
  Outcome NameField();
  Outcome SatisfiedField(CPCRecord& pc);
  // The typed number taken into the field by the rules of its kind; whether it was valid.
  bool TakeAttribute(int16_t& value, int number);
  static bool TakeListID(CClassList* list, int number, uint16_t* id);
  FormPlace Place(int field) const;
  bool Complete() const;

  CGame& game_;
  TextDisplay& fs_;
  TextInputHandler& handler_;
  char* buffer_;
  CreationForm form_;
  CreationChoices choices_;
  // Kept equal to CCPOINTS less the attributes held in choices_; Redraw resets both together.
  int points_ = 0;
  int field_ = kFirstField;
};

int EnhancedForm::Redraw() {
  choices_ = CreationChoices();
  points_ = game_.CCPOINTS;
  field_ = kFirstField;
  if (!DrawCreationForm(game_, &form_)) return 0;
  ShowPoints();
  return 1;
}

void EnhancedForm::ShowPoints() {
  char shown[16];
  // Left-aligned in five columns with at least two digits, so 7 prints as "07" and three blanks,
  // which wipe out a longer old number.
  std::snprintf(shown, sizeof shown, "%-5.2d", points_);
  PrintHighlighted(fs_, form_.points, shown);
}

int EnhancedForm::Next(int field, int key) {
  if (key == vk::Return || key == vk::Down) return field + 1;
  if (key == vk::Up) return field > kFirstField ? field - 1 : field;
  return field;
}

FormPlace EnhancedForm::Place(int field) const {
  if (field < kGenderField) return form_.attrib[field - 1];
  return field == kRaceField ? form_.race : form_.type;
}

// The old value goes back to the pool first, so a new entry is judged against all the points it
// could use. With bounds 3 and 18, an old value of 10 and 4 points left, the pool is 14: 12 is
// taken and leaves 2; 2 becomes 3 but counts as invalid; 16 and 20 both give 0, since 14 covers
// neither 16 nor the maximum of 18. A typed 0 validly empties the field, and a maximum of 0 means
// no upper bound.
bool EnhancedForm::TakeAttribute(int16_t& value, int number) {
  if (value > 0) points_ += value;
  const int least = game_.CCMINATTRIB, most = game_.CCMAXATTRIB;
  int taken = 0;
  bool valid = false;
  if (number == 0)
    valid = true;
  else if (number < least)
    taken = points_ >= least ? least : 0;
  else if (most && number > most)
    taken = points_ >= most ? most : 0;
  else if (points_ >= number)
    taken = number, valid = true;
  value = int16_t(taken);
  points_ -= taken;
  ShowPoints();
  return valid;
}

// The range is tested before the cast, as 65537 would otherwise wrap to id 1. Zero is a valid
// empty entry, and a refused number clears the id.
bool EnhancedForm::TakeListID(CClassList* list, int number, uint16_t* id) {
  const bool valid =
      number == 0 || (number > 0 && number <= UINT16_MAX && list->GetByID(uint16_t(number)));
  *id = valid ? uint16_t(number) : 0;
  return valid;
}

Outcome EnhancedForm::NumberField() {
  const bool attribute = field_ < kGenderField;
  int16_t* attrib = attribute ? &choices_.attrib[kCreationAttributes[field_ - 1].attrib] : nullptr;
  uint16_t* id = field_ == kRaceField ? &choices_.race : &choices_.type;
  const int old = attribute ? *attrib : *id;
  if (old)
    std::snprintf(buffer_, kInputLimit + 1, "%d", old);
  else
    buffer_[0] = 0;
  MoveTo(fs_, Place(field_));
  int key = 0;
  if (!GetCCString(buffer_, &key, &handler_, kNumberLength, 1)) return kFailed;
  if (!key || key == vk::Escape) return kCancelled;
  const int number = ParseDecimal(buffer_);
  bool valid = true;
  // An unchanged number skips the checks, so moving across a field costs nothing, and a value just
  // raised to the minimum passes on the next Return.
  if (number != old && attribute) {
    valid = TakeAttribute(*attrib, number);
  } else if (number != old) {
    CClassList* list = field_ == kRaceField ? game_.races.get() : game_.classes.get();
    valid = TakeListID(list, number, id);
    if (field_ == kClassField) choices_.classDef = *id ? list->GetByID(*id) : nullptr;
  }
  const int now = attribute ? *attrib : *id;
  char shown[16];
  std::snprintf(shown, sizeof shown, "%-5d", now);
  MoveTo(fs_, Place(field_));
  fs_.Print(now ? shown : "     ");
  if (!valid) {
    game_.PlaySound(kCreationRefusedSound, 0);
    return kGoOn;  // back to the field just left
  }
  field_ = Next(field_, key);
  return kGoOn;
}

Outcome EnhancedForm::GenderField() {
  MoveTo(fs_, form_.gender);
  for (;;) {
    const int key = GetKey();
    if (!key || key == vk::Escape) return kCancelled;
    if (key == vk::Return || key == vk::Down || key == vk::Up) {
      field_ = Next(field_, key);
      return kGoOn;
    }
    if (key == vk::Space || key == vk::Key0) {
      choices_.gender = 0;
      fs_.PrintChar(' ');
      field_ = kRaceField;
      return kGoOn;
    }
    if (key < vk::Key0 || key > 'Z') continue;
    const char letter = char(key);
    const uint16_t id = FindClassListID(game_.genders.get(), &letter, 1);
    // The gender is kept in one byte, so an id above 255 is ignored like an unknown letter and the
    // loop waits on.
    if (id && id <= UINT8_MAX) {
      choices_.gender = uint8_t(id);
      fs_.PrintChar(letter);
      field_ = kRaceField;
      return kGoOn;
    }
  }
}

Outcome EnhancedForm::NameField() {
  std::snprintf(buffer_, kInputLimit + 1, "%s", choices_.name.c_str());
  MoveTo(fs_, form_.name);
  int key = 0;
  if (!GetCCString(buffer_, &key, &handler_, kNameLength, 1)) return kFailed;
  if (!key || key == vk::Escape) return kCancelled;
  choices_.name = TakenName(buffer_);
  field_ = Next(field_, key);
  return kGoOn;
}

bool EnhancedForm::Complete() const {
  for (int16_t value : choices_.attrib)
    if (!value) return false;
  return choices_.gender && choices_.race && choices_.type && !choices_.name.empty();
}

Outcome EnhancedForm::SatisfiedField(CPCRecord& pc) {
  MoveTo(fs_, form_.satisfactory);
  for (;;) {
    const int key = GetKey();
    if (!key || key == vk::Return || key == vk::Escape) return kCancelled;
    if (key == vk::Up) {
      field_ = kNameField;
      return kGoOn;
    }
    if (key == 'N') return Redraw() ? kGoOn : kFailed;
    // Y on an incomplete form is ignored and the question waits on; Return cancels here, though it
    // moves on in the other fields.
    if (key == 'Y' && Complete()) {
      ApplyCreationChoices(choices_, pc);
      return kAccepted;
    }
  }
}

Outcome EnhancedForm::Run(CPCRecord& pc) {
  ShowCreateInstructionsEnhanced(game_);
  if (!Redraw()) return kFailed;
  for (;;) {
    Outcome step;
    if (field_ == kGenderField)
      step = GenderField();
    else if (field_ == kNameField)
      step = NameField();
    else if (field_ == kSatisfiedField)
      step = SatisfiedField(pc);
    else
      step = NumberField();
    if (step != kGoOn) return step;
  }
}

}  // namespace

int CreateCharInputFSv2(CGame& game, CPCRecord* pc) {
  TextInputHandler* handler = GetTextInputHandler();
  char* buffer = GetInputBuffer();
  int result = 0;
  if (pc && handler && buffer && game.fullText) {
    const uint8_t mode = EnterCreationScreen(game);
    result = EnhancedForm(game, *handler, buffer).Run(*pc);
    LeaveCreationScreen(game, mode);
  }
  if (!result) PrintLine("ERROR (CreateCharInputFSv2): Failed");
  return result;
}
