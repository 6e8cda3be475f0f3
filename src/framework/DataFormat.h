// Texts of data files that take values, as a question with the price in it: only the
// conversions the engine hands over are filled in, so a text can never read or write through a
// value it was not given.
#pragma once

#include <initializer_list>
#include <string>

// One value handed to a data format: a text for %s or a number for %d.
struct DataFormatValue {
  DataFormatValue(const char* text) : text(text ? text : ""), isText(true) {}
  DataFormatValue(long long number) : number(number) {}
  DataFormatValue(int number) : number(number) {}

  const char* text = "";
  long long number = 0;
  bool isText = false;
};

// The text with its conversions filled in order: each %s or %d (a "-" and a width allowed)
// takes the next value when that value is of its kind, "%%" is one "%", and every other
// conversion, or one that finds no value of its kind, stays as written.
std::string FormatDataText(const char* format, std::initializer_list<DataFormatValue> values);
