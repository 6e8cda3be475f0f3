/*
 * Fills a text's conversions from a list of values in one pass and copies everything else through.
 * The list advances only when a conversion is filled, so one left as written keeps its value for
 * the next.
 */
#include "framework/DataFormat.h"

#include <cctype>
#include <cstdio>

namespace {

// Widths beyond this are left as written: no data text needs a wider field.
constexpr int kMaxWidth = 255;

}  // namespace

std::string FormatDataText(const char* format, std::initializer_list<DataFormatValue> values) {
  std::string out;
  if (!format) return out;
  auto next = values.begin();
  const char* p = format;
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      p += 2;
      continue;
    }
    const char* q = p + 1;
    const bool left = *q == '-';
    if (left) ++q;
    int width = 0;
    // Stops once the width passes kMaxWidth, so a long string of digits cannot overflow the int.
    while (std::isdigit(static_cast<unsigned char>(*q)) && width <= kMaxWidth)
      width = width * 10 + (*q++ - '0');
    const char conversion = *q;
    const bool wanted = (conversion == 's' || conversion == 'd') && width <= kMaxWidth &&
                        next != values.end() && next->isText == (conversion == 's');
    if (!wanted) {
      // Only the "%" is copied here; what follows it goes through the loop again.
      out += *p++;
      continue;
    }
    std::string value = next->isText ? std::string(next->text) : std::to_string(next->number);
    ++next;
    // "%5d" with 42 gets three blanks in front, "%-5d" three behind; a longer value is not cut.
    if (int(value.size()) < width)
      value.insert(left ? value.end() : value.begin(), size_t(width) - value.size(), ' ');
    out += value;
    p = q + 1;
  }
  return out;
}
