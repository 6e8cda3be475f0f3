#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "WavFixture.h"
#include "framework/SoundSet.h"
#include "framework/Window.h"
#include "platform/Headless.h"

namespace {

using testsupport::ChangeDir;
using testsupport::MakeWav;
using testsupport::PrintCapture;
using testsupport::TempDir;
using testsupport::WavSpec;

// DATA1 with the sounds 0 to 9, each 250 ms long, and 20.wav in a format
// no output plays. The sanitizers report any sound a load leaves behind.
class SoundSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Reset();
    WriteData();
  }
  // Closes every output too: a lost sound is then unreachable, and reported.
  void TearDown() override { plat::Shutdown(); }
  void WriteData() {
    WavSpec w;
    w.samples = 2000;
    for (int id = 0; id <= 9; ++id) dir.Write("DATA1/" + std::to_string(id) + ".wav", MakeWav(w));
    dir.Write("DATA1/20.wav", MakeWav({1, 1, 8000, 24, 100}));
  }
  SoundSetPtr Load(const std::string& sset) {
    dir.Write("DATA1/SSET.dat", sset);
    return SoundSetPtr(LoadSoundSet(1));
  }

  TempDir dir;
  ChangeDir here{dir.path()};
};

TEST_F(SoundSetTest, LoadsWhatTheFileNames) {
  const char* full = "ERROR (LoadSoundIntoSet): The soundset is full, could not add sound 3";
  struct Case {
    const char* sset;
    std::vector<int> ids;  // the IDs 1 to 9 that resolve
    bool loads;
    const char* line;  // printed, or nothing at all
  } cases[] = {
      {"SS: 4\nS: 1 3\nALIAS: 7 2\n", {1, 2, 3, 7}, true, nullptr},
      {"SS: 4\nS: 5 3\nS: 1\n", {1}, true, nullptr},
      {"SS: 4\r\n# S: 2\r\nX: 4\r\nS: 1 2   \r\nS: 3 # four\r\n\r\nALIAS: 9 3 more\r\n",
       {1, 2, 3, 9},
       true,
       nullptr},
      {"SS: 4\nS: 1 \n5\n", {1}, true, nullptr},  // a last ID is on the line
      {"SS: 4\nS: 1\nSS: 4\nS: 2\n", {2}, true, nullptr},
      {"SS: 4\n", {}, true, nullptr},
      {"S: 1\nSS: 4\n", {}, false, nullptr},
      {"", {}, false, nullptr},
      {"SS:\n", {}, false, nullptr},
      // Sound IDs are 16-bit: more slots could never be filled.
      {"SS: 65536\nS: 1\n", {1}, true, nullptr},
      {"SS: 65537\nS: 1\n", {}, false, "ERROR (LoadCreateSoundSet): Failed"},
      {"SS: 100000000\n", {}, false, "ERROR (LoadCreateSoundSet): Failed"},
      {"SS: 4\nS:\n", {}, false, nullptr},
      {"SS: 20\nS: 1 12\n",
       {},
       false,
       "ERROR (CWaveSound::LoadFile): Could not open file: DATA1\\10.wav"},
      {"SS: 4\nS: 20\n",
       {},
       false,
       "ERROR (LoadCreateSound): No output device plays DATA1\\20.wav"},
      {"SS: 4\nALIAS: 9 8\n",
       {},
       false,
       "ERROR (LoadCreateSoundSet, Alias): Could not get target 8 for alias 9"},
      {"ALIAS: 2 1\nSS: 4\n",
       {},
       false,
       "ERROR (LoadCreateSoundSet, Alias): The soundset has not been created"},
      {"SS: 4\nS: 1\nALIAS: 2\n",
       {},
       false,
       "ERROR (LoadCreateSoundSet, Alias): Argument underrun"},
      // Room for two: the third must not overwrite the first.
      {"SS: 2\nS: 1 3\n", {}, false, full},
      {"SS: 1\nS: 1\nALIAS: 2 1\n",
       {},
       false,
       "ERROR (LoadCreateSoundSet, Alias): Could not add object for alias 2"},
  };
  for (const Case& c : cases) {
    PrintCapture cap;
    SoundSetPtr set = Load(c.sset);
    EXPECT_EQ(set != nullptr, c.loads) << c.sset;
    std::vector<int> ids;
    for (int id = 1; id <= 9; ++id)
      if (GetSoundByID(set.get(), uint16_t(id))) ids.push_back(id);
    EXPECT_EQ(ids, c.ids) << c.sset;
    EXPECT_EQ(cap.Text(), c.line ? c.line : "") << c.sset;
  }
  PrintCapture cap;
  EXPECT_EQ(LoadSoundSet(2), nullptr);
  EXPECT_EQ(cap.Text(), "");
}

// An ID beyond 16 bits would wrap onto a sound of another ID, for S: and ALIAS: alike.
TEST_F(SoundSetTest, ASoundIDBeyondSixteenBitsIsRefused) {
  const struct {
    const char* id;
    const char* line;  // for S:, null when it loads
  } cases[] = {
      {"0", nullptr},
      {"nan", ""},
      {"inf", ""},
      {"-inf", ""},
      {"-5", "ERROR (LoadCreateSoundSet): Invalid sound ID -5"},
      {"65536", "ERROR (LoadCreateSoundSet): Invalid sound ID 65536"},
      {"65537", "ERROR (LoadCreateSoundSet): Invalid sound ID 65537"},
      {"99999999999", "ERROR (LoadCreateSoundSet): Invalid sound ID 2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    {
      PrintCapture cap;
      SoundSetPtr set = Load(std::string("SS: 4\nS: ") + c.id + "\n");
      EXPECT_EQ(set != nullptr, c.line == nullptr);
      EXPECT_EQ(cap.Text(), c.line ? c.line : "");
    }
    // 0 names no sound to alias.
    std::vector<std::string> aliases = {std::string(c.id) + " 1"};
    if (std::string(c.id) != "0") aliases.push_back("7 " + std::string(c.id));
    for (const std::string& alias : aliases) {
      PrintCapture cap;
      SoundSetPtr set = Load("SS: 4\nS: 0 1\nALIAS: " + alias + "\n");
      const bool number = c.line == nullptr || *c.line;
      EXPECT_EQ(set != nullptr, c.line == nullptr) << alias;
      if (number && c.line) {
        EXPECT_EQ(cap.Text(), c.line) << alias;
      }
    }
  }
  // The last ID of a range alike.
  PrintCapture cap;
  EXPECT_EQ(Load("SS: 4\nS: 1 65537\n"), nullptr);
  EXPECT_EQ(cap.Text(), "ERROR (LoadCreateSoundSet): Invalid sound ID 65537");
}

TEST_F(SoundSetTest, AnAliasIsTheSameSoundAndIsDeletedOnce) {
  SoundSetPtr set = Load("SS: 4\nS: 1 3\nALIAS: 7 2\n");
  ASSERT_NE(set, nullptr);
  CWaveSound* two = GetSoundByID(set.get(), 2);
  EXPECT_EQ(GetSoundByID(set.get(), 7), two);
  EXPECT_NE(GetSoundByID(set.get(), 1), two);
  EXPECT_NE(GetSoundByID(set.get(), 3), two);
  EXPECT_EQ(PlaySoundByID(set.get(), 7, 3), 1);
  EXPECT_NE(two->header, nullptr);
  EXPECT_EQ(PlaySoundByID(set.get(), 2, 4), 1);
  EXPECT_EQ(two->header, nullptr);
  // Deleted while playing: nothing may reach it afterwards.
  EXPECT_EQ(PlaySoundByID(set.get(), 2, 3), 1);
  EXPECT_EQ(PlaySoundByID(set.get(), 1, 2), 1);
  set.reset();
  plat::SleepMs(1000);
}

TEST_F(SoundSetTest, DeletingBySoundIDEmptiesEveryAlias) {
  SoundSetPtr set = Load("SS: 4\nS: 1 2\nALIAS: 7 2\n");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(PlaySoundByID(set.get(), 7, 3), 1);
  EXPECT_EQ(DeleteSoundByID(set.get(), 7), 1);
  EXPECT_EQ(GetSoundByID(set.get(), 7), nullptr);
  EXPECT_EQ(GetSoundByID(set.get(), 2), nullptr);
  EXPECT_NE(GetSoundByID(set.get(), 1), nullptr);
  EXPECT_EQ(DeleteSoundByID(set.get(), 2), 0);
  EXPECT_EQ(DeleteSoundByID(set.get(), 0), 0);
  EXPECT_EQ(DeleteSoundByID(nullptr, 1), 0);
  plat::SleepMs(1000);
}

TEST_F(SoundSetTest, PlayingByID) {
  // Sound 0 is loaded into a slot, but ID 0 names no sound.
  SoundSetPtr set = Load("SS: 4\nS: 0 1\n");
  ASSERT_NE(set, nullptr);
  CWaveSound* zero = set->GetAt(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(GetSoundByID(set.get(), 0), nullptr);
  EXPECT_EQ(PlaySoundByID(set.get(), 0, 5), 1);
  EXPECT_EQ(zero->header, nullptr);
  EXPECT_EQ(PlaySoundByID(nullptr, 0, 5), 1);
  EXPECT_EQ(PlaySoundByID(nullptr, 1, 5), 0);
  EXPECT_EQ(PlaySoundByID(set.get(), 2, 5), 0);
  EXPECT_EQ(GetSoundByID(nullptr, 1), nullptr);
  uint64_t start = plat::headless::Clock();
  EXPECT_EQ(PlaySoundByID(set.get(), 1, 0), 1);
  EXPECT_EQ(plat::headless::Clock() - start, 250u);  // the sound's own length
  EXPECT_EQ(PlaySoundByID(set.get(), 1, 5), 1);
  EXPECT_EQ(PlaySoundByID(set.get(), 1, 6), 0);
  EXPECT_EQ(PlaySoundByID(set.get(), 1, 7), 1);
  EXPECT_EQ(GetSoundByID(set.get(), 1)->header, nullptr);
}

// The SDL backend with an audio driver that does not exist; the window is
// there for the print capture.
class SilentSoundSetTest : public SoundSetTest {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    plat::Shutdown();
    ASSERT_EQ(CreateMainWindow(0, 0, 800, 650), 1);
    WriteData();
  }
};

TEST_F(SilentSoundSetTest, WithoutAnAudioDeviceTheSetLoadsAndPlaysNothing) {
  PrintCapture cap;
  ASSERT_FALSE(plat::IsHeadless());
  SoundSetPtr set = Load("SS: 4\nS: 1 2\nALIAS: 7 2\n");
  ASSERT_NE(set, nullptr);
  CWaveSound* two = GetSoundByID(set.get(), 7);
  ASSERT_EQ(GetSoundByID(set.get(), 2), two);
  EXPECT_EQ(two->deviceOpen, 0);
  struct Case {
    int mode, result;
  } cases[] = {{0, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PlaySoundByID(set.get(), 7, c.mode), c.result) << c.mode;
    EXPECT_EQ(two->header, nullptr);
  }
  EXPECT_EQ(DeleteSoundByID(set.get(), 1), 1);
  EXPECT_EQ(cap.Text(), "");
}

}  // namespace
