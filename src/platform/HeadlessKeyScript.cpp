/*
 * Turns script text into a queue of key presses, waits, shots and a start time. ParseKeyScript
 * takes the first word of each line to choose a branch, and that branch builds its steps in a
 * local queue. Presses go through ParsePress, which relies on the key tables for codes and
 * characters; times and counts go through ReadNumber. The caller's queue is extended after the
 * last line has parsed, so a fault anywhere leaves it as it was.
 */
#include "platform/HeadlessKeyScript.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <system_error>

#include "platform/KeyCodes.h"

namespace plat {

namespace {

// A message quotes at most this much of the line.
constexpr size_t kQuotedLength = 100;

bool ParsePress(const std::string& spec, ScriptStep* step) {
  std::string rest = spec;
  // Peels modifiers off the front in any order: CTRL+SHIFT+A sets both flags and leaves A. A plus
  // sign at either end stops the loop, and the remainder is then looked up as a key name.
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string::npos || plus == 0 || plus + 1 >= rest.size()) break;
    std::string mod = rest.substr(0, plus);
    for (char& c : mod) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (mod == "SHIFT")
      step->shift = true;
    else if (mod == "CTRL")
      step->ctrl = true;
    else
      return false;
    rest = rest.substr(plus + 1);
  }
  step->vkey = KeyFromName(rest);
  if (step->vkey < 0) return false;
  // A control character takes precedence, and with Ctrl held no printable one is tried: CTRL+A
  // gives 1, CTRL+5 stays -1, SHIFT+5 gives '%'.
  step->ch = ControlCharForKey(step->vkey, step->ctrl);
  if (step->ch < 0 && !step->ctrl) step->ch = PrintableCharForKey(step->vkey, step->shift);
  return true;
}

// The whole word as a number of the type: digits (a sign only where the type has one), in
// range, nothing after them.
template <typename Number>
bool ReadNumber(const std::string& word, Number* value) {
  const char* end = word.data() + word.size();
  auto [stop, fault] = std::from_chars(word.data(), end, *value);
  // Comparing with the end refuses a number with a tail, such as 12x; an empty word fails in
  // from_chars itself.
  return fault == std::errc() && stop == end;
}

// HH:MM:SS.mmm as a time of 1 January 2026.
bool ReadStartTime(const std::string& word, LocalTime* time) {
  // The length test comes first, so the separator reads and the substrings below stay inside the
  // word.
  if (word.size() != 12 || word[2] != ':' || word[5] != ':' || word[8] != '.') return false;
  auto field = [&](size_t at, size_t length, int below, int* value) {
    return ReadNumber(word.substr(at, length), value) && *value >= 0 && *value < below;
  };
  *time = LocalTime{2026, 1, 1, 0, 0, 0, 0};
  return field(0, 2, 24, &time->hour) && field(3, 2, 60, &time->minute) &&
         field(6, 2, 60, &time->second) && field(9, 3, 1000, &time->millisecond);
}

}  // namespace

bool ParseKeyScript(const std::string& text, std::deque<ScriptStep>* steps, std::string* error) {
  std::deque<ScriptStep> parsed;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of a CRLF file, which a text line would otherwise type.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      if (error) {
        *error = "key script line " + std::to_string(number) + ": " + why + ": " +
                 line.substr(0, kQuotedLength);
        if (line.size() > kQuotedLength) *error += "...";
      }
      return false;
    };
    if (verb == "key") {
      std::string name;
      if (!(words >> name)) return fail("key name missing");
      // Stays 1 when no count follows the name, since the failed read skips the check.
      int count = 1;
      std::string countText;
      if (words >> countText &&
          (!ReadNumber(countText, &count) || count < 1 || count > kMaxKeyRepeat))
        return fail("count not from 1 to " + std::to_string(kMaxKeyRepeat));
      ScriptStep step;
      if (!ParsePress(name, &step)) return fail("unknown key");
      parsed.insert(parsed.end(), size_t(count), step);
    } else if (verb == "text") {
      // The verb is the line's first word, so this finds the verb itself. One space after it is
      // dropped and further ones are typed.
      size_t start = line.find("text") + 4;
      if (start < line.size() && line[start] == ' ') ++start;
      if (line.size() - start > kMaxTextLength)
        return fail("text longer than " + std::to_string(kMaxTextLength) + " characters");
      for (char c : line.substr(start)) {
        ScriptStep step;
        // The cast keeps bytes from 0x80 up positive, apart from the -1 that means no character.
        step.ch = static_cast<unsigned char>(c);
        if (!KeyForChar(step.ch, &step.vkey, &step.shift)) step.vkey = 0;
        parsed.push_back(step);
      }
    } else if (verb == "wait") {
      std::string msText;
      uint32_t ms = 0;
      if (!(words >> msText) || !ReadNumber(msText, &ms)) return fail("bad time");
      ScriptStep step;
      step.kind = ScriptStep::Wait;
      step.ms = ms;
      parsed.push_back(step);
    } else if (verb == "start") {
      // The start seeds what the run does from its first moment, so nothing may come before it.
      if (!parsed.empty() || !steps->empty()) return fail("start after the first step");
      std::string timeText;
      ScriptStep step;
      step.kind = ScriptStep::Start;
      if (!(words >> timeText) || !ReadStartTime(timeText, &step.start))
        return fail("bad start time");
      parsed.push_back(step);
    } else if (verb == "shot") {
      ScriptStep step;
      step.kind = ScriptStep::Shot;
      if (!(words >> step.file)) return fail("file missing");
      parsed.push_back(step);
    } else {
      return fail("unknown step");
    }
    // Tested after each line, so a repeat count or a long text can pass the limit by one line's
    // steps before the script is refused.
    if (parsed.size() > kMaxScriptSteps)
      return fail("more than " + std::to_string(kMaxScriptSteps) + " steps");
  }
  steps->insert(steps->end(), parsed.begin(), parsed.end());
  return true;
}

}  // namespace plat
