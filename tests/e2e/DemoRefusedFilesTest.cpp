// The demo with one of its files taken away or made unreadable, headless: the line that names the
// file is on the screen the player looks at after the key that needed it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ShotRun.h"
#include "TestSupport.h"
#include "platform/Headless.h"

namespace {

namespace fs = std::filesystem;
using e2e::Lines;

constexpr uint64_t kMiB = uint64_t(1) << 20;

// Sparse: a .wav header whose sizes say the samples fill a file of that size, and the size.
void LargeSound(const std::string& path, uint64_t size) {
  std::string header = "RIFF....WAVEfmt ";
  const uint32_t format[] = {16, 1 | 1 << 16, 8000, 8000, 1 | 8 << 16};
  header.append(reinterpret_cast<const char*>(format), sizeof format);
  header += "data....";
  for (int i = 0; i < 4; ++i) {
    header[4 + i] = char((size - 8) >> (8 * i));
    header[40 + i] = char((size - 44) >> (8 * i));
  }
  std::ofstream(path, std::ios::binary) << header;
  fs::resize_file(path, size);
}

class DemoRefusedFilesTest : public ::testing::Test {
 protected:
  ~DemoRefusedFilesTest() override { plat::headless::Reset(); }

  e2e::DemoScreen screen;
};

TEST_F(DemoRefusedFilesTest, ARefusedOrMissingFileIsNamedOnTheScreen) {
  const struct {
    const char* what;
    std::function<void()> change;  // in the play folder
    const char* keys;
    const char* step;  // the shot read
    std::string line;
  } cases[] = {
      {"no classes.dat", [] { fs::remove("DATA1/classes.dat"); }, "key 1\n", "key 1",
       "ERROR (Create PC): Class 1 is not in DATA1\\classes.dat"},
      {"no TILESET.dat", [] { fs::remove("DATA1/TILESET.dat"); }, "key 1\n", "key 1",
       "ERROR: Could not load DATA1\\TILESET.dat"},
      {"keymap.dat a FIFO",
       [] {
         fs::remove("DATA1/keymap.dat");
         ASSERT_EQ(mkfifo("DATA1/keymap.dat", 0600), 0);
       },
       "key 1\nkey RIGHT\n", "key RIGHT", "WARNING: Could not open file: DATA1\\keymap.dat"},
      {"no sound 2", [] { fs::remove("DATA1/2.wav"); }, "key 1\nkey RIGHT\n", "key RIGHT",
       "ERROR (CWaveSound::LoadFile): Could not open file: DATA1\\2.wav"},
      {"sound 3 of 600 MB of zeros",
       [] {
         fs::resize_file("DATA1/3.wav", 0);
         fs::resize_file("DATA1/3.wav", 600 * kMiB);
       },
       "key 1\nkey RIGHT\n", "key RIGHT",
       "ERROR (CWaveSound::LoadFile): DATA1\\3.wav is not a PCM wave file"},
      {"sound 4 of 3 GiB", [] { LargeSound("DATA1/4.wav", 3072 * kMiB); }, "key 1\nkey RIGHT\n",
       "key RIGHT",
       "ERROR (CWaveSound::LoadFile): DATA1\\4.wav holds more samples than a sound plays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir play;
    testsupport::ChangeDir cd(play.path());
    fs::copy(std::string(ORVEL_SCENARIO_DIR) + "/DATA1", "DATA1", fs::copy_options::recursive);
    c.change();
    std::vector<e2e::Shot> shots;
    ASSERT_EQ(e2e::RunKeysWithShots(c.keys, play.path(), screen, &shots), 1);
    const Lines& rows = e2e::After(shots, c.step).main;
    EXPECT_TRUE(e2e::Shows(rows, c.line)) << testing::PrintToString(rows);
    plat::headless::Reset();
  }
}

}  // namespace
