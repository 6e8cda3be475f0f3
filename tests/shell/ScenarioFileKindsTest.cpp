// A scenario file that never ends (a FIFO, a link to a device) or is far too large is refused
// where it is opened, with the line a missing file gives, on the demo: at the start-up for
// main.cfg, on a new game for the others. Each run is in a child held to a time limit, so that a
// file that still holds the engine fails the test instead of stalling the whole run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "TimeLimit.h"
#include "platform/Platform.h"
#include "world/Game.h"

namespace {

namespace fs = std::filesystem;

struct FileKind {
  const char* what;
  std::function<void(const std::string& path, uint64_t limit)> make;
};

const FileKind kKinds[] = {
    {"a FIFO", [](const std::string& path, uint64_t) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"a link to a device",
     [](const std::string& path, uint64_t) { fs::create_symlink("/dev/zero", path); }},
    // Sparse: the size is all it takes.
    {"too large",
     [](const std::string& path, uint64_t limit) {
       std::ofstream(path).close();
       fs::resize_file(path, limit + 1);
     }},
};

class ScenarioFileKindsTest : public ShellTest {};

TEST_F(ScenarioFileKindsTest, AFileThatIsNoRegularFileOrTooLargeIsNamedAndLeftUnread) {
  const struct {
    const char* file;
    bool binary;   // read as bytes, not text
    bool startUp;  // read before the title screen; the others on a new game
    const char* said;
  } cases[] = {
      {"main.cfg", false, true, "ERROR: Unable to read config file \"DATA1\\main.cfg\""},
      {"objdefs.dat", false, false,
       "WARNING (loading defs C): Could not open file: DATA1\\objdefs.dat"},
      {"map1.dat", false, false, "WARNING: Could not open file: DATA1\\map1.dat"},
      {"1.map", true, false, "ERROR (LoadCreateMapMS, M): Could not load DATA1\\1.map"},
      {"1.til", true, false, "ERROR (LoadFrameByID): Could not load DATA1\\1.til"},
  };
  for (const auto& c : cases) {
    for (const FileKind& kind : kKinds) {
      SCOPED_TRACE(std::string(c.file) + " as " + kind.what);
      fs::remove_all(dir.File("DATA1"));
      fs::remove_all(dir.File("save"));
      CopyDemo();
      const std::string path = dir.File(std::string("DATA1/") + c.file);
      fs::remove(path);
      kind.make(path, c.binary ? plat::kMaxBinaryFileBytes : plat::kMaxTextFileBytes);
      testsupport::RunWithinSeconds(60, [&] {
        Start(nullptr);
        if (!c.startUp && ui->InitGame() == 1 && NewGameDChar(*ui->game) == 1) ui->StartGame();
        std::string shown;
        // The lines as their display wrapped them: start-up's stand on the title screen.
        for (const std::string& line : c.startUp ? FullLines(*ui) : MainLines(*ui))
          shown += line + " ";
        EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
      });
    }
  }
}

}  // namespace
