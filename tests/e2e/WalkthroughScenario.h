// The scenario that docs/authoring.md grows from the skeleton, built as the walkthrough builds
// it, and the fixture that plays its key scripts (tests/e2e/keys/walkthrough-*.txt) on a copy.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "DemoPlayFixture.h"
#include "ShotRun.h"
#include "TestSupport.h"

namespace walkthrough {

// Whether one row of the text is the text.
bool Shows(const e2e::Lines& rows, const std::string& text);

// The scenario folder in the temporary folder: DATA1 of the skeleton, the walkthrough's files
// over it, the new frames copied from the skeleton's and the grids; its path.
std::string BuildScenario(const testsupport::TempDir& dir);

// Built before the play folder is seeded from it.
struct BuiltScenario {
  testsupport::TempDir built;
  std::string path = BuildScenario(built);
};

// The wolf's steps on the zoom map and the cellar's encounters follow the local time the run
// starts at.
class WalkthroughPlayTest : private BuiltScenario, public e2e::DemoPlayFixture {
 protected:
  WalkthroughPlayTest() : DemoPlayFixture(e2e::kNoon, path) {}
};

// One file of the play folder's scenario changed: a line replaced (by nothing to take it out),
// the replacement added at the end (of a new file too), or the whole file taken away. Each is a
// trap the guide warns of, played on its key script and checked on its shots.
struct Trap {
  const char* name;
  const char* script;
  const char* file;
  const char* line;  // null: the file is removed; empty: the replacement is added
  const char* replacement;
  void (*check)(const std::vector<e2e::Shot>&);
};

void PrintTo(const Trap& trap, std::ostream* out);
// The trap's name, as the name of its test.
std::string TrapName(const testing::TestParamInfo<Trap>& info);

// The change made in the play folder, in the current folder.
void Change(const Trap& trap);

class WalkthroughTrapTest : public WalkthroughPlayTest, public testing::WithParamInterface<Trap> {};

}  // namespace walkthrough
