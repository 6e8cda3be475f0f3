#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "MemoryLimit.h"
#include "PrintCapture.h"
#include "TestSupport.h"
#include "WavFixture.h"
#include "framework/WaveSound.h"
#include "platform/Headless.h"

namespace {

using testsupport::ChangeDir;
using testsupport::MakeWav;
using testsupport::PrintCapture;
using testsupport::TempDir;
using testsupport::WavSpec;

// 8000 Hz 8-bit mono: 8 bytes a millisecond of virtual time.
WavSpec Lasting(uint32_t ms) {
  WavSpec w;
  w.samples = ms * 8;
  return w;
}

class WaveSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::headless::Reset(); }
  void TearDown() override {
    for (CWaveSound* s : sounds) DeleteWaveSound(s);
  }
  // A loaded sound with its device open, deleted at the end.
  CWaveSound* Sound(uint32_t ms) {
    std::string name = "s" + std::to_string(sounds.size()) + ".wav";
    dir.Write(name, MakeWav(Lasting(ms)));
    CWaveSound* s = LoadCreateSound(0, dir.File(name).c_str());
    EXPECT_NE(s, nullptr);
    sounds.push_back(s);
    return s;
  }
  uint64_t Clock() { return plat::headless::Clock(); }

  TempDir dir;
  std::vector<CWaveSound*> sounds;
};

TEST_F(WaveSoundTest, LoadFileReadsTheHeaderFields) {
  dir.Write("DATA1/Beep.WAV", MakeWav({1, 2, 22050, 16, 100}));
  ChangeDir here(dir.path());
  CWaveSound s;
  ASSERT_EQ(s.LoadFile("data1\\beep.wav"), 1);
  EXPECT_EQ(s.format.formatTag, 1);
  EXPECT_EQ(s.format.channels, 2);
  EXPECT_EQ(s.format.samplesPerSec, 22050u);
  EXPECT_EQ(s.format.avgBytesPerSec, 22050u * 4);
  EXPECT_EQ(s.format.blockAlign, 4);
  EXPECT_EQ(s.format.bitsPerSample, 16);
  EXPECT_EQ(s.size, 44u + 400u);
  EXPECT_EQ(s.deviceOpen, 0);
  EXPECT_EQ(s.header, nullptr);
}

TEST_F(WaveSoundTest, LoadFileRefusesWhatWouldPlayAsNoise) {
  const std::string good = MakeWav(Lasting(10));
  std::string badRiff = good;
  badRiff[4] ^= 1;
  std::string oddWithPad = MakeWav({1, 1, 8000, 8, 7}) + '\0';
  oddWithPad[4] = char(oddWithPad[4] + 1);  // the pad counts in the RIFF size
  const char* sizes = "ERROR (CWaveSound::LoadFile): The sizes in t.wav do not match the file";
  const char* empty = "ERROR (CWaveSound::LoadFile): t.wav has no channels, bits or rate";
  struct Case {
    std::string bytes;
    size_t kept;  // bytes of the file kept; 0 when refused
    const char* line;
  } cases[] = {
      {good, good.size(), nullptr},
      {oddWithPad, oddWithPad.size() - 1, nullptr},
      {MakeWav({3, 1, 8000, 32, 10}), 0,
       "ERROR (CWaveSound::LoadFile): t.wav is not a PCM wave file"},
      {good.substr(0, 30), 0, sizes},
      {good.substr(0, 44), 0, sizes},
      {good.substr(0, good.size() - 1), 0, sizes},
      {good + "LIST", 0, sizes},
      {badRiff, 0, sizes},
      {MakeWav({1, 0, 8000, 8, 10}), 0, empty},
      {MakeWav({1, 1, 8000, 0, 10}), 0, empty},
      {MakeWav({1, 1, 0, 8, 10}), 0, empty},
  };
  ChangeDir here(dir.path());
  for (const Case& c : cases) {
    dir.Write("t.wav", c.bytes);
    PrintCapture cap;
    CWaveSound s;
    EXPECT_EQ(s.LoadFile("t.wav"), c.kept ? 1 : 0) << c.bytes.size();
    EXPECT_EQ(s.size, c.kept);
    if (c.line)
      EXPECT_TRUE(cap.HasLine(c.line)) << cap.Text();
    else
      EXPECT_EQ(cap.Text(), "");
  }
  PrintCapture cap;
  CWaveSound s;
  EXPECT_EQ(s.LoadFile("missing.wav"), 0);
  EXPECT_EQ(LoadCreateSound(1, "missing.wav"), nullptr);
  EXPECT_EQ(cap.Lines(), (std::vector<std::string>(
                             2, "ERROR (CWaveSound::LoadFile): Could not open file: missing.wav")));
}

// Sparse files, their size all it takes: a sound is judged by its header before a byte of its
// samples is read, and what no sound can hold is never read, whatever the header says.
TEST_F(WaveSoundTest, ALargeFileIsJudgedByItsHeaderBeforeItsSamplesAreRead) {
  constexpr uint64_t kMiB = uint64_t(1) << 20;
  // The header of a file of that size whose samples fill the rest of it.
  const auto header = [](uint64_t size) {
    std::string bytes = MakeWav({1, 1, 8000, 8, 0});
    for (int i = 0; i < 4; ++i) {
      bytes[4 + i] = char((size - 8) >> (8 * i));
      bytes[40 + i] = char((size - 44) >> (8 * i));
    }
    return bytes;
  };
  const struct {
    const char* name;
    std::string header;
    uint64_t size;
    const char* line;
  } cases[] = {
      {"zeros.wav", "", 600 * kMiB, "ERROR (CWaveSound::LoadFile): zeros.wav is not a PCM wave file"},
      {"huge.wav", header(3072 * kMiB), 3072 * kMiB,
       "ERROR (CWaveSound::LoadFile): huge.wav holds more samples than a sound plays"},
      {"cut.wav", header(600 * kMiB), 600 * kMiB - 1,
       "ERROR (CWaveSound::LoadFile): The sizes in cut.wav do not match the file"},
  };
  ChangeDir here(dir.path());
  for (const auto& c : cases) {
    dir.Write(c.name, c.header);
    std::filesystem::resize_file(c.name, c.size);
  }
  testsupport::RunWithinMemory(64 * kMiB, [&] {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      PrintCapture cap;
      CWaveSound s;
      EXPECT_EQ(s.LoadFile(c.name), 0);
      EXPECT_EQ(s.size, 0u);
      EXPECT_EQ(cap.Lines(), std::vector<std::string>{c.line});
    }
  });
}

TEST_F(WaveSoundTest, PlayModes) {
  // A sound of 250 ms; "after" is the virtual time the call took and
  // whether the sound still had a buffer then.
  struct Case {
    int mode;
    int result;
    uint64_t after;
    bool playing;
    int unplayable;  // the result for a sound whose device cannot open
  } cases[] = {
      {0, 1, 250, false, 0}, {1, 1, 250, false, 0}, {8, 1, 250, false, 0},
      {2, 1, 0, true, 0},    {3, 1, 0, true, 0},    {5, 1, 0, true, 0},
      {4, 1, 0, false, 1},   {6, 0, 0, false, 0},   {7, 1, 0, false, 1},
  };
  for (const Case& c : cases) {
    CWaveSound* s = Sound(250);
    uint64_t start = Clock();
    EXPECT_EQ(PlayWaveSoundMode(s, c.mode), c.result) << c.mode;
    EXPECT_EQ(Clock() - start, c.after) << c.mode;
    EXPECT_EQ(s->header != nullptr, c.playing) << c.mode;
    CWaveSound unloaded;
    EXPECT_EQ(PlayWaveSoundMode(&unloaded, c.mode), c.unplayable) << c.mode;
    EXPECT_EQ(PlayWaveSound(nullptr, c.mode), 1);
  }
}

// A step sound longer than a key's repeat would queue up behind a held key.
TEST_F(WaveSoundTest, TheDemosStepSoundsEndWithinAKeyRepeat) {
  for (const char* name : {"2.wav", "squelch.wav"}) {
    const std::string path = std::string(ORVEL_SCENARIO_DIR) + "/DATA1/" + name;
    CWaveSound* s = LoadCreateSound(0, path.c_str());
    ASSERT_NE(s, nullptr) << name;
    sounds.push_back(s);
    ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);
    plat::SleepMs(40);
    EXPECT_EQ(PlayWaveSoundMode(s, 6), 1) << name;
  }
}

TEST_F(WaveSoundTest, ALoopPlaysUntilStopped) {
  CWaveSound* s = Sound(250);
  ASSERT_EQ(PlayWaveSoundMode(s, 3), 1);
  plat::SleepMs(1000);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 0);
  EXPECT_NE(s->header, nullptr);
  EXPECT_EQ(PlayWaveSoundMode(s, 4), 1);
  EXPECT_EQ(s->header, nullptr);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 0);
  // The device is free again: a kept play ends in its own time.
  ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);
  plat::SleepMs(250);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 1);
}

TEST_F(WaveSoundTest, AKeptPlayIsReapedByPollOnceDone) {
  CWaveSound* s = Sound(250);
  ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);
  plat::SleepMs(249);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 0);
  plat::SleepMs(1);
  EXPECT_NE(s->header.load()->user & kWaveDone, 0u);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 1);
  EXPECT_EQ(s->header, nullptr);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 0);
}

TEST_F(WaveSoundTest, AWaitWhoseLimitRunsOutLeavesTheBuffer) {
  CWaveSound* s = Sound(250);
  ASSERT_EQ(PlayWaveSoundMode(s, 3), 1);
  EXPECT_EQ(s->Wait(250, 100), 0);
  EXPECT_EQ(Clock(), 250u);
  EXPECT_NE(s->header, nullptr);
  EXPECT_EQ(s->Stop(), 1);
  EXPECT_EQ(s->Wait(250, 100), 1);
}

TEST_F(WaveSoundTest, PlayAndWaitGivesUpAfterSixtySeconds) {
  CWaveSound* s = Sound(61000);
  EXPECT_EQ(PlayWaveSoundMode(s, 1), 1);
  EXPECT_EQ(Clock(), 60000u);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 0);  // still playing
  plat::SleepMs(1000);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 1);
}

TEST_F(WaveSoundTest, FireAndForgetPlaysQueueOneAfterTheOther) {
  CWaveSound* s = Sound(250);
  ASSERT_EQ(PlayWaveSoundMode(s, 2), 1);
  ASSERT_EQ(PlayWaveSoundMode(s, 2), 1);
  plat::SleepMs(250);
  EXPECT_NE(s->header, nullptr);  // the second one plays now
  plat::SleepMs(250);
  EXPECT_EQ(s->header, nullptr);  // neither needs reaping
}

TEST_F(WaveSoundTest, AFinishingFireAndForgetPlayLeavesANewerBufferAlone) {
  CWaveSound* s = Sound(250);
  ASSERT_EQ(PlayWaveSoundMode(s, 2), 1);
  ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);
  plat::SleepMs(250);  // the first ends; the kept one is still the sound's
  ASSERT_NE(s->header, nullptr);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 0);
  plat::SleepMs(250);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 1);
}

TEST_F(WaveSoundTest, APlayReplacingALoopOrAnUnreapedKeepStopsIt) {
  CWaveSound* s = Sound(250);
  ASSERT_EQ(PlayWaveSoundMode(s, 3), 1);
  ASSERT_EQ(PlayWaveSoundMode(s, 3), 1);  // the first loop must not go on for ever
  ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);
  plat::SleepMs(250);
  EXPECT_EQ(PlayWaveSoundMode(s, 6), 1);
  ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);
  plat::SleepMs(500);
  ASSERT_EQ(PlayWaveSoundMode(s, 5), 1);  // the done, unreaped one is released
  plat::SleepMs(100);
  ASSERT_EQ(PlayWaveSoundMode(s, 2), 1);  // the half-played kept one is stopped
  plat::SleepMs(250);
  EXPECT_EQ(s->header, nullptr);
}

TEST_F(WaveSoundTest, DeletingPlayingSoundsStopsThemFirst) {
  for (int mode : {2, 3, 5}) {
    CWaveSound* s = Sound(250);
    ASSERT_EQ(PlayWaveSoundMode(s, mode), 1);
    ASSERT_EQ(PlayWaveSoundMode(s, 2), 1);
  }
  for (CWaveSound*& s : sounds) {
    EXPECT_EQ(DeleteWaveSound(s), 1);
    s = nullptr;
  }
  plat::SleepMs(1000);  // no completion may reach a deleted sound
  EXPECT_EQ(DeleteWaveSound(nullptr), 0);
}

// The device thread finishes buffers while this thread plays, replaces,
// stops and deletes: the sanitizers watch the handover of every header.
TEST_F(WaveSoundTest, StressAgainstTheDeviceThread) {
  constexpr int kSounds = 4;
  dir.Write("short.wav", MakeWav(Lasting(3)));
  std::string path = dir.File("short.wav");
  CWaveSound* live[kSounds];
  for (CWaveSound*& s : live) s = LoadCreateSound(0, path.c_str());
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int i = 0; i < 20000; ++i) {
    CWaveSound*& s = live[next(kSounds)];
    switch (next(10)) {
      case 0:
        ASSERT_EQ(DeleteWaveSound(s), 1);
        s = LoadCreateSound(0, path.c_str());
        ASSERT_NE(s, nullptr);
        break;
      case 1:
        EXPECT_EQ(PlayWaveSoundMode(s, 4), 1);
        break;
      case 2:
        PlayWaveSoundMode(s, 6);
        break;
      case 3:
        EXPECT_EQ(PlayWaveSoundMode(s, 3), 1);
        break;
      case 4:
        EXPECT_EQ(PlayWaveSoundMode(s, 5), 1);
        break;
      default:
        EXPECT_EQ(PlayWaveSoundMode(s, 2), 1);
        break;
    }
    plat::headless::AdvanceClock(next(3));
  }
  for (CWaveSound* s : live) EXPECT_EQ(DeleteWaveSound(s), 1);
}

// The SDL device under SDL_AUDIODRIVER=dummy: real time, a real audio thread.
class SdlWaveSoundTest : public WaveSoundTest {
 protected:
  void SetUp() override { plat::Shutdown(); }
  void TearDown() override {
    WaveSoundTest::TearDown();
    plat::Shutdown();
  }
};

TEST_F(SdlWaveSoundTest, PlayModesOnTheAudioThread) {
  ASSERT_FALSE(plat::IsHeadless());
  CWaveSound* s = Sound(30);
  EXPECT_EQ(PlayWaveSoundMode(s, 1), 1);  // returns once it has ended
  EXPECT_EQ(s->header, nullptr);
  EXPECT_EQ(PlayWaveSoundMode(s, 3), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NE(s->header, nullptr);
  EXPECT_EQ(PlayWaveSoundMode(s, 4), 1);
  EXPECT_EQ(s->header, nullptr);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PlayWaveSoundMode(s, 2), 1);
  EXPECT_EQ(PlayWaveSoundMode(s, 7), 1);
  EXPECT_EQ(s->header, nullptr);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PlayWaveSoundMode(s, i % 2 ? 2 : 3), 1);
  EXPECT_EQ(DeleteWaveSound(s), 1);  // while playing
  sounds.clear();
}

TEST_F(SdlWaveSoundTest, WithoutAnAudioDeviceNothingPlays) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CWaveSound* s = Sound(30);  // loaded all the same
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->deviceOpen, 0);
  EXPECT_EQ(s->OpenDevice(), 0);
  EXPECT_EQ(PlayWaveSoundMode(s, 2), 0);
  EXPECT_EQ(PlayWaveSoundMode(s, 0), 0);
  EXPECT_EQ(PlayWaveSoundMode(s, 4), 1);
}

}  // namespace
