#include "platform/HeadlessKeyScript.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/KeyCodes.h"

namespace plat {

namespace {

bool ParsePress(const std::string& spec, ScriptStep* step) {
  std::string rest = spec;
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string::npos || plus == 0 || plus + 1 >= rest.size()) break;
    std::string mod = rest.substr(0, plus);
    for (char& c : mod) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (mod == "SHIFT") step->shift = true;
    else if (mod == "CTRL") step->ctrl = true;
    else return false;
    rest = rest.substr(plus + 1);
  }
  step->vkey = KeyFromName(rest);
  if (step->vkey < 0) return false;
  step->ch = ControlCharForKey(step->vkey, step->ctrl);
  if (step->ch < 0 && !step->ctrl) step->ch = PrintableCharForKey(step->vkey, step->shift);
  return true;
}

}  // namespace

bool ParseKeyScript(const std::string& text, std::deque<ScriptStep>* steps, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    auto fail = [&](const char* why) {
      if (error) *error = "key script line " + std::to_string(number) + ": " + why + ": " + line;
      return false;
    };
    if (verb == "key") {
      std::string name;
      if (!(words >> name)) return fail("key name missing");
      int count = 1;
      std::string countText;
      if (words >> countText) count = std::atoi(countText.c_str());
      if (count < 1) return fail("bad count");
      ScriptStep step;
      if (!ParsePress(name, &step)) return fail("unknown key");
      for (int i = 0; i < count; ++i) steps->push_back(step);
    } else if (verb == "text") {
      size_t start = line.find("text") + 4;
      if (start < line.size() && line[start] == ' ') ++start;
      for (char c : line.substr(start)) {
        ScriptStep step;
        step.ch = static_cast<unsigned char>(c);
        if (!KeyForChar(step.ch, &step.vkey, &step.shift)) step.vkey = 0;
        steps->push_back(step);
      }
    } else if (verb == "wait") {
      long ms = -1;
      if (!(words >> ms) || ms < 0) return fail("bad time");
      ScriptStep step;
      step.kind = ScriptStep::Wait;
      step.ms = unsigned(ms);
      steps->push_back(step);
    } else if (verb == "shot") {
      ScriptStep step;
      step.kind = ScriptStep::Shot;
      if (!(words >> step.file)) return fail("file missing");
      steps->push_back(step);
    } else {
      return fail("unknown step");
    }
  }
  return true;
}

}  // namespace plat
