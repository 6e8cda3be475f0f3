// The game-wide morale rules: how much of a character's morale one roll may spend, and how the
// character's morale categories follow its total (Morale.cpp).
#pragma once

#include <cstdint>

class CPCRecord;

class CPCMorale {
 public:
  CPCMorale() = default;

  // The morale bonus of one roll, taken from the total; the categories follow at the next Add.
  int Use(CPCRecord* pc) const;
  // Points to a category and the total, a category reaching at most the cap (when above 0);
  // 1, also when the category already holds the cap. 0 with a message when refused.
  int Add(CPCRecord* pc, int category, int points, int cap) const;
  // Takes the excess of the categories over the total from them, proportionally first; 1 when
  // they match, 0 with a message when the total had to change.
  int Update(CPCRecord* pc) const;
  // "Morale: <total> (<categories>)"; 1, also without a record or categories.
  int Display(const CPCRecord* pc) const;
  // Total and categories to 0; 0 without a record.
  int Clear(CPCRecord* pc) const;

  uint8_t maxPerUse = 5;
  uint8_t usePercent = 10;
};
