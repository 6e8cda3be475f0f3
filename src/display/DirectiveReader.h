// Data files read as a table of keyword directives, line by line with the
// common data reader: the vector frame and tile sets, the first-person
// display's configuration.
#pragma once

#include <cstring>

#include "framework/DataFileReader.h"
#include "framework/Print.h"

// A word on the rest of the line for an optional value or option; null at
// the line end and at a comment.
inline const char* ReadOptionWord(CDataFileReader& reader) {
  const char* word = reader.ReadWord();
  return word && word[0] != '#' ? word : nullptr;
}

template <class Load>
struct Directive {
  const char* keyword;
  int (*handle)(Load& load);
};

// Every line whose first token is a keyword of the table goes to its
// handler; other lines are passed over. The first handler that fails ends
// the reading with "ERROR (<operation>): Failed" and 0.
template <class Load, size_t N>
int ReadDirectives(CDataFileReader& reader, Load& load, const Directive<Load> (&table)[N],
                   const char* operation) {
  for (const char* token; (token = reader.NextToken());) {
    for (const Directive<Load>& d : table) {
      if (std::strcmp(token, d.keyword) != 0) continue;
      if (!d.handle(load)) {
        PrintLine("ERROR (%s): Failed", operation);
        return 0;
      }
      break;
    }
    reader.SkipLine();
  }
  return 1;
}
