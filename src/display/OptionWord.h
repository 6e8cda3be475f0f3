// The optional values and options at the end of a keyword's line in the vector frame and tile
// set files.
#pragma once

#include "framework/DataFileReader.h"

// A word on the rest of the line for an optional value or option; null at
// the line end and at a comment.
inline const char* ReadOptionWord(CDataFileReader& reader) {
  const char* word = reader.ReadWord();
  return word && word[0] != '#' ? word : nullptr;
}
