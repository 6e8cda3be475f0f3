// The lines a text display keeps, as text.
#pragma once

#include <string>
#include <vector>

class TextDisplay;

// Every retained line of a display, oldest first, the unfinished last one included, trailing
// blanks removed.
std::vector<std::string> RetainedLines(const TextDisplay& display);
