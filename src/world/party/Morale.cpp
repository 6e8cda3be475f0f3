// Morale: the rules of CPCMorale on a character's total and categories.
#include <algorithm>

#include "data/characters/PCRecord.h"
#include "framework/Print.h"
#include "world/party/PCMorale.h"

namespace {

// Keeps a character's morale total and the categories it is divided into in step. Use lowers the
// total alone, so the categories may add up to more until the next Add, which begins with Update
// to shrink them to the total. Add then raises one category and the total by the same number.
// Update returns 0 when it had to change the total instead of the categories, and Add gives up in
// that case.
int16_t* Categories(const CPCRecord* pc) { return pc->moraleCategories->DataAs<int16_t>(); }

}  // namespace

int CPCMorale::Use(CPCRecord* pc) const {
  if (!pc) {
    PrintLine("ERROR (CPCMorale::Use): Missing parameter");
    return 0;
  }
  if (pc->moraleTotal <= 0) return 0;
  // With the default 10 percent and limit of 5, a total of 37 spends 3, a total of 80 spends 5
  // instead of 8, and a total of 4 spends 1 although its share is 0.
  const int share = int(usePercent * pc->moraleTotal * 0.01);
  const int used = share < 1 ? 1 : std::min<int>(share, maxPerUse);
  pc->moraleTotal = int16_t(pc->moraleTotal - used);
  return used;
}

int CPCMorale::Add(CPCRecord* pc, int category, int points, int cap) const {
  if (!Update(pc)) return 0;
  const int count = pc->moraleCategories->GetCount();
  if (category < 0 || category >= count) {
    PrintLine("ERROR (CPCMorale::Add): Category out of range (selection %d, range 0-%d)", category,
              count - 1);
    return 0;
  }
  if (points < 1) {
    PrintLine("ERROR (CPCMorale::Add): Amount must be 1 or greater (given: %d)", points);
    return 0;
  }
  int16_t& held = Categories(pc)[category];
  // A cap of 0 or less sets no limit. With 8 held, a cap of 10 and 5 points offered, only 2 are
  // added, to the total as well as to the category.
  if (cap > 0) {
    if (held >= cap) return 1;
    points = std::min(points, cap - held);
  }
  held = int16_t(held + points);
  pc->moraleTotal = int16_t(pc->moraleTotal + points);
  PrintLine("You have gained %d points of morale (category %d)", points, category);
  return 1;
}

int CPCMorale::Update(CPCRecord* pc) const {
  if (!pc || !pc->moraleCategories) {
    PrintLine("ERROR (CPCMorale::Update): Missing parameter");
    return 0;
  }
  int16_t* categories = Categories(pc);
  if (!categories) {
    PrintLine("ERROR (CPCMorale::Update): List not initialized");
    return 0;
  }
  const int count = pc->moraleCategories->GetCount();
  int sum = 0;
  for (int i = 0; i < count; ++i) sum += categories[i];
  if (sum == pc->moraleTotal) return 1;
  if (sum < pc->moraleTotal) {
    PrintLine("ERROR (CPCMorale::Update): Categories less than total; resetting total");
    pc->moraleTotal = int16_t(sum);
    return 0;
  }
  // The sum is above the total here, so a sum of 0 or less means a negative total, and both are
  // left alone.
  if (sum <= 0) return 1;
  int excess = sum - pc->moraleTotal;
  // Each category first gives up its share of the excess, rounded, and at least 1.
  const float share = 1.0f - float(pc->moraleTotal) / float(sum);
  // Categories 6, 3 and 1 with a total of 7 have an excess of 3 and a share of 0.3: the first
  // gives 2, the second 1, leaving 4, 2 and 1.
  for (int i = 0; i < count && excess >= 1; ++i) {
    int16_t& c = categories[i];
    if (c <= 0) continue;
    const int rounded = int(share * float(c) + 0.5f);
    const int taken = std::min<int>(c, std::max(1, std::min(excess, rounded)));
    c = int16_t(c - taken);
    excess -= taken;
  }
  // Rounding down can leave a rest, which is taken from the front. Three categories of 4 with a
  // total of 8 give 1 each in the first pass, and the first then gives 1 more, leaving 2, 3 and 3.
  for (int i = 0; i < count && excess > 0; ++i) {
    int16_t& c = categories[i];
    if (c <= 0) continue;
    const int taken = std::min<int>(c, excess);
    c = int16_t(c - taken);
    excess -= taken;
  }
  // Only a negative total leads here: the positive categories are used up and some excess is still
  // left.
  if (excess > 0) {
    PrintLine(
        "ERROR (CPCMorale::Update): Could not reduce category morale to match total; resetting "
        "total to 0");
    pc->moraleTotal = 0;
    return 0;
  }
  return 1;
}

// Prints the values as they stand without calling Update, so after a Use the categories may add up
// to more than the total shown. They are left out when the total is not above 0.
int CPCMorale::Display(const CPCRecord* pc) const {
  if (!pc || !pc->moraleCategories) return 1;
  const int16_t* categories = Categories(pc);
  if (!categories) {
    PrintLine("ERROR (CPCMorale::Display): List not initialized");
    return 0;
  }
  PrintNoNewLine("Morale: %d", pc->moraleTotal);
  const int count = pc->moraleCategories->GetCount();
  if (pc->moraleTotal > 0 && count > 0) {
    PrintNoNewLine(" (%d", categories[0]);
    for (int i = 1; i < count; ++i) PrintNoNewLine(" %d", categories[i]);
    PrintNoNewLine(")");
  }
  PrintNewLine();
  return 1;
}

int CPCMorale::Clear(CPCRecord* pc) const {
  if (!pc) return 0;
  pc->moraleTotal = 0;
  // The total is cleared even when there is no category list.
  if (int16_t* categories = pc->moraleCategories ? Categories(pc) : nullptr)
    std::fill_n(categories, pc->moraleCategories->GetCount(), int16_t(0));
  return 1;
}
