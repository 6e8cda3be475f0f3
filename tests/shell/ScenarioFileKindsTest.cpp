// A scenario file that never ends (a FIFO, a link to a device or to a file of /proc) or is far
// too large is refused where it is opened, with the line a missing file gives, on the demo: at
// the start-up for main.cfg, on a new game for the others. Each run is in a child held to a time limit, so that a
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
    // Regular and empty by what the system says of it, it reads on past any bound.
    {"a link to a file that reads without end",
     [](const std::string& path, uint64_t) { fs::create_symlink("/proc/self/pagemap", path); }},
    // Sparse: the size is all it takes.
    {"too large",
     [](const std::string& path, uint64_t limit) {
       std::ofstream(path).close();
       fs::resize_file(path, limit + 1);
     }},
};

class ScenarioFileKindsTest : public ShellTest {
 protected:
  // The path of the file in a fresh copy of the demo.
  std::string FreshDemoFile(const char* file) {
    fs::remove_all(dir.File("DATA1"));
    fs::remove_all(dir.File("save"));
    CopyDemo();
    return dir.File(std::string("DATA1/") + file);
  }
  // The lines of a start-up, or of a new game after it, as their display wrapped them: start-up's
  // stand on the title screen.
  std::string Played(bool startUp) {
    Start(nullptr);
    if (!startUp && ui->InitGame() == 1 && NewGameDChar(*ui->game) == 1) ui->StartGame();
    std::string shown;
    for (const std::string& line : startUp ? FullLines(*ui) : MainLines(*ui)) shown += line + " ";
    return shown;
  }
};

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
      {"1.wav", true, false, "ERROR (CWaveSound::LoadFile): Could not open file: DATA1\\1.wav"},
  };
  for (const auto& c : cases) {
    for (const FileKind& kind : kKinds) {
      SCOPED_TRACE(std::string(c.file) + " as " + kind.what);
      const std::string path = FreshDemoFile(c.file);
      fs::remove(path);
      kind.make(path, c.binary ? plat::kMaxBinaryFileBytes : plat::kMaxTextFileBytes);
      testsupport::RunWithinSeconds(60, [&] {
        const std::string shown = Played(c.startUp);
        EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
      });
    }
  }
}

// A binary file of one word without end (sparse zeros, as large as a binary file may be) is
// refused on its first bytes, not read to its end for them.
TEST_F(ScenarioFileKindsTest, ABinaryFileOfOneEndlessWordIsRefusedAtOnce) {
  const struct {
    const char* file;
    const char* said;
  } cases[] = {
      {"1.map", "ERROR (LoadCreateMapMS, M): Could not load DATA1\\1.map"},
      {"1.til", "ERROR (LoadFrameByID): Could not load DATA1\\1.til"},
      {"1.wav", "ERROR (CWaveSound::LoadFile): DATA1\\1.wav is not a PCM wave file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = FreshDemoFile(c.file);
    fs::resize_file(path, 0);
    fs::resize_file(path, plat::kMaxBinaryFileBytes);
    testsupport::RunWithinSeconds(60, [&] {
      const std::string shown = Played(false);
      EXPECT_NE(shown.find(c.said), std::string::npos) << shown;
    });
  }
}

}  // namespace
