// The key scripts that README.md and scenarios/demo/README.md point to, read as ./run plays them
// one after another in build/play/, which keeps its saves: a script types a name only into a
// prompt cleared of the one offered, saves under a name no other script saves under, and one
// that plays the current save is named in README among those that need one made before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

const std::string kKeys = std::string(ORVEL_SOURCE_DIR) + "/tests/e2e/keys/";

std::string Source(const std::string& file) {
  return testsupport::ReadFile(std::string(ORVEL_SOURCE_DIR) + "/" + file);
}

// The scripts of tests/e2e/keys/ the two READMEs name, in the order they first name them.
std::vector<std::string> PointedTo() {
  std::vector<std::string> names;
  const std::regex name("[a-z0-9-]+\\.txt");
  for (const char* doc : {"README.md", "scenarios/demo/README.md"}) {
    const std::string text = Source(doc);
    for (std::sregex_iterator it(text.begin(), text.end(), name), end; it != end; ++it) {
      const std::string found = it->str();
      if (fs::exists(kKeys + found) &&
          std::find(names.begin(), names.end(), found) == names.end())
        names.push_back(found);
    }
  }
  return names;
}

struct Script {
  std::string header;              // the comment lines before the first step, in one line
  std::vector<std::string> steps;  // without comments and empty lines
};

Script Read(const std::string& name) {
  Script script;
  std::istringstream in(testsupport::ReadFile(kKeys + name));
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    if (line[0] == '#') {
      if (script.steps.empty()) script.header += line.substr(line.rfind("# ", 0) == 0 ? 2 : 1) + " ";
      continue;
    }
    script.steps.push_back(line);
  }
  return script;
}

// README's paragraphs on the key scripts: its section on playing without a window.
std::string ReadmeOnKeyScripts() {
  const std::string readme = Source("README.md");
  const size_t start = readme.find("## Playing without a window");
  EXPECT_NE(start, std::string::npos);
  return readme.substr(start, readme.find("\n## ", start + 1) - start);
}

TEST(ReadmeKeyScriptsTest, TheReadmesPointToTheDemosScripts) {
  // Sixty-two scripts, the ones README names first.
  const std::vector<std::string> names = PointedTo();
  EXPECT_EQ(names.size(), 62u);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "new-game-prompt.txt");
}

// F3 and F4 in play, and the title screen's entry 4 as a script's first step, offer the name
// saved or loaded last; what a script types there is added to its end unless Escape clears it.
TEST(ReadmeKeyScriptsTest, ANameIsTypedOnlyAfterTheOfferedOneIsCleared) {
  for (const std::string& name : PointedTo()) {
    const std::vector<std::string> steps = Read(name).steps;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      const bool offers = steps[i] == "key F3" || steps[i] == "key F4" ||
                          (i == 0 && steps[i] == "key 4");
      if (!offers) continue;
      EXPECT_NE(steps[i + 1].rfind("text ", 0), 0u)
          << name << ": \"" << steps[i + 1] << "\" after \"" << steps[i] << "\"";
    }
  }
}

// A name saved already asks "Save exists, overwrite? " first, which would take the next key of
// the script that saves under it again: each save of the scripts has a name of its own.
TEST(ReadmeKeyScriptsTest, NoTwoSavesOfTheScriptsShareAName) {
  std::map<std::string, std::string> savedBy;
  for (const std::string& name : PointedTo()) {
    const std::vector<std::string> steps = Read(name).steps;
    for (size_t i = 0; i + 2 < steps.size(); ++i) {
      if (steps[i] != "key F3" || steps[i + 1] != "key ESC" || steps[i + 2].rfind("text ", 0) != 0)
        continue;
      const std::string save = steps[i + 2].substr(5);
      const auto [at, fresh] = savedBy.emplace(save, name);
      EXPECT_TRUE(fresh) << save << ": " << at->second << " and " << name;
    }
  }
  EXPECT_FALSE(savedBy.empty());
}

// A script that opens on the title screen's entry 3, or says it plays the current save, plays
// whatever save the play folder holds; README names each among those that need theirs first.
TEST(ReadmeKeyScriptsTest, AScriptOnTheCurrentSaveIsNamedInReadme) {
  const std::string readme = ReadmeOnKeyScripts();
  int named = 0;
  for (const std::string& name : PointedTo()) {
    const Script script = Read(name);
    ASSERT_FALSE(script.steps.empty()) << name;
    const bool current = script.steps[script.steps.front().rfind("start ", 0) == 0 ? 1 : 0] ==
                             "key 3" ||
                         script.header.find("current save") != std::string::npos;
    if (!current) continue;
    ++named;
    EXPECT_NE(readme.find(name), std::string::npos) << name;
  }
  EXPECT_GT(named, 0);
}

}  // namespace
