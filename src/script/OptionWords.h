// A command's option words as its option tables have them, for the command registry: what a
// reference of the commands can be held against.
#pragma once

struct OptionWord {
  const char* word;
  // The arguments the option takes after its word; -1 where it reads as many as it finds, or
  // reads its own and its table does not say how many.
  int values;
};

inline constexpr int kOwnValues = -1;
