// The amount argument of the harm and heal commands: a number, a percentage of a maximum or
// dice, and the dice alone that Trap takes. Numbers are read as formatted input reads them, but
// held within the int range instead of overflowing.
#pragma once

#include <cstdint>

struct AmountText {
  int32_t lead = 0;    // the leading integer, 0 without one
  int32_t amount = 0;  // what the text asks for
};

// "<n>%": PercentOfMin1(maximum, n); "<n>d..." as "%dd%d+%d" through DiceRoll when count and
// sides were read, else n; anything else n. The caller compares the command's own word (DEATH,
// MAX) first.
AmountText ReadAmountText(const char* text, int32_t maximum);

// "%dd%d+%d", each missing part 0, through DiceRoll (which refuses a count without sides with
// its own line); false when the text does not begin with a count.
bool ReadDiceText(const char* text, int32_t* amount);
