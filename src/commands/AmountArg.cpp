/*
 * Turns amount text into a number with a scanner that moves a cursor over each integer it reads.
 * The character after the leading integer picks percentage, dice or plain number, and the dice are
 * scanned again from the start of the text so that the count is included.
 */
#include "commands/AmountArg.h"

#include <cctype>
#include <cstdint>

#include "data/rules/Dice.h"
#include "framework/FileScan.h"
#include "world/Dice.h"

namespace {

// One "%d" conversion at *p: blanks, a sign, at least one digit; *p moves past it.
bool ScanInt(const char** p, int32_t* value) {
  const char* s = *p;
  while (std::isspace(static_cast<unsigned char>(*s))) ++s;
  const char* digits = s + (*s == '+' || *s == '-');
  // A failed scan leaves the caller's cursor and value untouched.
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
  *value = ParseDecimal(s);
  while (std::isdigit(static_cast<unsigned char>(*digits))) ++digits;
  *p = digits;
  return true;
}

struct Dice {
  int fields = 0;
  int32_t count = 0, sides = 0, base = 0;
};

// "%dd%d+%d": the fields read before the first that does not match.
Dice ScanDice(const char* text) {
  Dice dice;
  const char* p = text;
  if (!ScanInt(&p, &dice.count)) return dice;
  dice.fields = 1;
  // Text "2d6" ends with two fields and base 0, while "2dx" ends with one field and sides 0.
  if (*p++ != 'd' || !ScanInt(&p, &dice.sides)) return dice;
  dice.fields = 2;
  if (*p++ != '+' || !ScanInt(&p, &dice.base)) return dice;
  dice.fields = 3;
  return dice;
}

}  // namespace

AmountText ReadAmountText(const char* text, int32_t maximum) {
  AmountText result;
  if (!text) return result;
  const char* p = text;
  if (!ScanInt(&p, &result.lead)) return result;
  result.amount = result.lead;
  if (*p == '%') {
    result.amount = PercentOfMin1(maximum, result.lead);
  } else if (*p == 'd') {
    const Dice dice = ScanDice(text);
    // Without sides the leading integer stands, so "5dx" gives 5.
    if (dice.fields >= 2) result.amount = DiceRoll(dice.count, dice.sides, dice.base);
  }
  return result;
}

bool ReadDiceText(const char* text, int32_t* amount) {
  const Dice dice = text ? ScanDice(text) : Dice();
  if (!dice.fields) return false;
  *amount = DiceRoll(dice.count, dice.sides, dice.base);
  return true;
}
