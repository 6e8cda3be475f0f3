/*
 * Runs a console test of the random number generator: it asks for a number of rolls and a range,
 * then prints how often each value came up. The menu function checks every answer before rolling,
 * and the roll function relies on those checks to size its counters. An empty or rejected answer
 * ends the run, and the result is 1 either way.
 */
#include "framework/UtilityBenchmarks.h"

#include <vector>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/Random.h"

namespace {

// A draw reaches only 32768 values, so a wider range has nothing more to count.
constexpr long long kMaxSpan = 32768;

// Asks a number; 0 when the answer is empty.
int AskNumber(const char* question, int* value) {
  PrintNoNewLine("%s", question);
  return GetInt(value);
}

void RollAndReport(int iterations, int min, int max) {
  // One counter per value, both ends included: 3 to 8 needs six, and a roll of 5 counts in
  // counts[2].
  std::vector<int> counts(size_t(max - min) + 1, 0);
  // Starting at the opposite ends lets the first roll set both.
  int lowest = max, highest = min;
  for (int i = 0; i < iterations; ++i) {
    int roll = RandomInt(min, max);
    // Must come before the counting, since such a roll would index outside counts.
    if (roll < min || roll > max) {
      PrintLine("A result was out of range: %d", roll);
      return;
    }
    ++counts[size_t(roll - min)];
    if (roll < lowest) lowest = roll;
    if (roll > highest) highest = roll;
  }
  PrintLine("Results:");
  for (int v = min; v <= max; ++v) PrintNoNewLine("%d: %d  ", v, counts[size_t(v - min)]);
  PrintNewLine();
  PrintLine("Lowest: %d, Highest: %d", lowest, highest);
}

}  // namespace

int UtilityBenchmarks() {
  PrintLine("*** Utility Benchmarks ***");
  PrintLine("1) Random number generator");
  int choice = 0;
  if (!AskNumber("Choice: ", &choice) || choice != 1) return 1;
  int iterations = 0, min = 0, max = 0;
  if (!AskNumber("Iterations? ", &iterations)) return 1;
  if (iterations < 1) {
    PrintLine("Out of range");
    return 1;
  }
  if (!AskNumber("Min roll? ", &min)) return 1;
  if (min < 0) {
    PrintLine("Out of range");
    return 1;
  }
  if (!AskNumber("Max roll? ", &max)) return 1;
  if (max <= min) {
    PrintLine("Max must be greater than min");
    return 1;
  }
  // Widened first, as max - min + 1 can pass int; 0 to 32767 is just accepted.
  if (static_cast<long long>(max) - min + 1 > kMaxSpan) {
    PrintLine("Out of range");
    return 1;
  }
  do {
    RollAndReport(iterations, min, max);
    PrintNoNewLine("Again? ");
  } while (GetYesNo());
  return 1;
}
