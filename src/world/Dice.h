// Dice and percentage arithmetic of the rules. DiceRoll and PercentChance live with the data
// tables, which roll them too.
#pragma once

#include <cstdint>

#include "data/rules/Dice.h"

// bonus + count x max(sides / 2, 1).
int DiceAverage(int count, int sides, int bonus);
// The distance between two map cells from their offsets (both made non-negative): the larger
// plus half the smaller.
int ApproxDistance(int dx, int dy);
// a as a truncated percentage of b; 0 when either is negative or b is 0.
int GetPercent(int a, int b);
// value x percent x 0.01, the 0.01 in single precision, truncated, but at least 1: 50 percent
// of 100 is 49. Every percentage of a maximum, the scripts' "n%" too, is reckoned by it.
int PercentOfMin1(int32_t value, int32_t percent);
// The steps it takes for a running sum to exceed the total, step k (k = 1, 2, ...) being
// factor x (k + 1) truncated to a byte and at least 1: 0 for a negative total, 1 for 0.
int CountGrowingSteps(int16_t total, float factor);
// Whether the value meets the operator against the range lo..hi: null or "==" inside, "!="
// outside, ">" above hi, "<" below lo, ">=" at least hi, "<=" at most lo; -1 for another
// operator.
int CompareByOp(int value, const char* op, int lo, int hi);
