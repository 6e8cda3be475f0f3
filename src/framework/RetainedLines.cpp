/*
 * Turns a display's ring into plain text, walking from the oldest line in use round to the
 * cursor's line.
 */
#include "framework/RetainedLines.h"

#include "framework/TextDisplay.h"

std::vector<std::string> RetainedLines(const TextDisplay& display) {
  const int used = display.GetLinesUsed(), ring = display.GetRingLines();
  if (ring <= 0) return {};
  // With 100 ring lines all used and the cursor on 2, 2 - 99 = -97 becomes 3.
  const int first = ((display.GetCursorLine() - (used - 1)) % ring + ring) % ring;
  std::vector<std::string> lines;
  for (int i = 0; i < used; ++i) {
    std::string line = display.GetRingLine((first + i) % ring);
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  // The cursor's line counts only once something was printed on it.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}
