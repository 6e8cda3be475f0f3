// Choosing a console font, falling back until the face is fixed-pitch.
#include "framework/TextFont.h"

#include "framework/TextDisplay.h"

namespace {
// Built-in choices are tried at most this often, the given font included.
constexpr int kMaxFontTries = 9;
}  // namespace

void DeleteTextFontSpec(TextFontSpec* spec) { delete spec; }

void TextDisplay::GetFontChoiceSpec(TextFontSpec* spec, int choice) {
  if (!spec) return;
  // Choice 1 has no case of its own and takes the default. ApplyFontSpec walks upward from there,
  // and choice 4 accepts any pitch, which ends the walk.
  switch (choice) {
    case 2:
      *spec = TextFontSpec{0, "Courier New", 15, 700, kFontBlankWidth};
      break;
    case 3:
      *spec = TextFontSpec{kStockAnsiFixed, "Courier", 13, 700, kFontBlankWidth};
      break;
    case 4:
      *spec = TextFontSpec{kStockSystemFixed, "Fixedsys", 15, 0, kFontAnyPitch};
      break;
    default:
      *spec = TextFontSpec{kStockSystemFixed, "Fixedsys", 15, 0, 0};
      break;
  }
}

int TextDisplay::ApplyFontSpec(const TextFontSpec* given, int multiplier, int* outChoice) {
  // Checked before the old font is closed, so a call without a usable window leaves the current
  // font in place.
  if (!given || !plat::GetClientSize(window_, nullptr, nullptr)) return 0;
  // Scrolled lines still waiting to be drawn belong to the old font and cell size, so they must be
  // finished before either changes.
  CatchUp();
  if (multiplier == 0) multiplier = 1;
  TextFontSpec spec = *given;
  int choice = 0;
  if (spec.faceName.empty() && spec.stockFont == 0) {
    GetFontChoiceSpec(&spec, 1);
    choice = 1;
  }
  for (int tries = 1;; ++tries) {
    // This closes the font of an earlier call and also one rejected in the previous round.
    if (createdFont_) plat::CloseFont(createdFont_);
    createdFont_ = 0;
    // A stock font comes in one size and weight, so any scaling or weight needs an opened font:
    // choice 1 at multiplier 2 opens Fixedsys with height 30.
    if (spec.stockFont && multiplier == 1 && spec.weight == 0) {
      stockFont_ = spec.stockFont;
    } else {
      stockFont_ = 0;
      createdFont_ = plat::OpenFont(spec.faceName.c_str(), spec.height * multiplier, spec.weight);
      if (!createdFont_) return 0;
    }
    plat::FontMetrics metrics;
    if (!plat::GetFontMetrics(Font(), &metrics)) return 0;
    cellHeight_ = metrics.height;
    cellWidth_ = metrics.maxCharWidth;
    if ((spec.flags & kFontBlankWidth) && metrics.blankWidth > 0) cellWidth_ = metrics.blankWidth;
    // A proportional face is passed over unless the request allows it. A rejected given font,
    // choice 0, is followed by choices 1, 2, 3 and 4.
    if ((spec.flags & kFontAnyPitch) || metrics.fixedPitch || tries >= kMaxFontTries) break;
    GetFontChoiceSpec(&spec, ++choice);
  }
  if (outChoice) *outChoice = choice;
  return 1;
}

int TextDisplay::SetFont(const TextFontSpec* spec, int multiplier, int* outChoice) {
  return ApplyFontSpec(spec, multiplier, outChoice);
}

int TextDisplay::SetFontChoice(int choice, int multiplier) {
  TextFontSpec spec;
  GetFontChoiceSpec(&spec, choice);
  return ApplyFontSpec(&spec, multiplier);
}

int TextDisplay::SetDefaultFont(int multiplier, int* outChoice) {
  // With neither a face nor a stock font, ApplyFontSpec starts at built-in choice 1.
  TextFontSpec empty;
  return ApplyFontSpec(&empty, multiplier, outChoice);
}
