// A command's option words as its option tables have them, for the command registry: what a
// reference of the commands can be held against.
#pragma once

// The count of an option that reads as many arguments as it finds, or reads its own and does not
// say how many.
inline constexpr int kOwnValues = -1;

struct OptionWord {
  const char* word;
  // The arguments the option takes after its word, or kOwnValues.
  int values;
};
