/*
 * Checks wave output on two devices: a headless one that follows a simulated clock, and SDL's
 * dummy audio driver in real time. Each test queues sample buffers on an output, and a completion
 * function records in a Log which header ended and on which thread. Headless tests move the clock
 * themselves and so expect exact counts at exact milliseconds, while SDL tests wait on the Log and
 * check only order and generous bounds. The Log and the samples have to outlive whatever is still
 * queued, because ending a buffer reaches back into them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

using plat::WaveResult;

// Derives the two dependent fields so that they agree: 2 channels of 16 bits at 44100 Hz give a
// blockAlign of 4 and 176400 bytes a second.
plat::WaveFormat Pcm(uint16_t channels, uint32_t rate, uint16_t bits) {
  plat::WaveFormat f;
  f.formatTag = plat::kWaveFormatPcm;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.bitsPerSample = bits;
  f.blockAlign = uint16_t(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  return f;
}

// What the completion function saw, in order.
struct Log {
  // Held by Done on whichever thread completes a buffer. Tests read the lists without it only once
  // the completions they expect are in.
  std::mutex m;
  std::condition_variable cv;
  std::vector<plat::WaveHeader*> done;
  // Runs parallel to done: threads[i] is the thread that completed done[i].
  std::vector<std::thread::id> threads;
  plat::WaveHeader* again = nullptr;  // written again each time it is done
  // Rewrites still allowed; Done counts it down, and at zero or below the loop ends.
  int againCount = 0;

  size_t Count() {
    std::lock_guard g(m);
    return done.size();
  }
  // Real time, for the SDL device only: a bound, not a measure.
  bool WaitFor(size_t n) {
    std::unique_lock g(m);
    // The condition is tested under the lock before sleeping, so completions that came earlier
    // count too. False means the time ran out.
    return cv.wait_for(g, std::chrono::seconds(20), [&] { return done.size() >= n; });
  }
};

// Runs on the device's thread, or on the caller's during a reset. It calls WaveOutWrite with
// log->m held, so a write that completed a buffer on the spot would lock up here.
void Done(plat::WaveOutId out, void* user, plat::WaveHeader* h) {
  Log* log = static_cast<Log*>(user);
  std::lock_guard g(log->m);
  log->done.push_back(h);
  log->threads.push_back(std::this_thread::get_id());
  if (h == log->again && log->againCount-- > 0) plat::WaveOutWrite(out, h);
  log->cv.notify_all();
}

// 8000 Hz mono 8-bit: one byte a sample, 8 bytes a millisecond.
struct Buffers {
  explicit Buffers(std::vector<uint32_t> ms) : headers(ms.size()) {
    for (size_t i = 0; i < ms.size(); ++i) {
      // 128 is silence in unsigned 8-bit samples; 100 ms makes 800 bytes. When the outer vector
      // grows, the inner ones are moved and keep their storage, so data pointers already handed
      // out stay good.
      samples.emplace_back(ms[i] * 8, uint8_t(128));
      headers[i].data = samples[i].data();
      headers[i].length = uint32_t(samples[i].size());
    }
  }
  std::vector<std::vector<uint8_t>> samples;
  std::vector<plat::WaveHeader> headers;
};

class HeadlessWaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wait test counts on the clock starting from 0.
    plat::headless::Reset();
    ASSERT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &out), WaveResult::Ok);
  }
  // Ending what is still queued calls Done, which is why log is a member and not a local of the
  // test. If the test has closed the output already, the result is Invalid and is ignored.
  void TearDown() override { plat::WaveOutClose(out); }
  Log log;
  plat::WaveOutId out = 0;
};

TEST_F(HeadlessWaveTest, OnlyPlayablePcmFormatsOpen) {
  struct Case {
    plat::WaveFormat format;
    WaveResult want;
  } cases[] = {
      {Pcm(1, 8000, 8), WaveResult::Ok},          {Pcm(2, 44100, 16), WaveResult::Ok},
      {Pcm(8, 96000, 32), WaveResult::Ok},        {Pcm(2, 44100, 24), WaveResult::BadFormat},
      {Pcm(0, 44100, 16), WaveResult::BadFormat}, {Pcm(9, 44100, 16), WaveResult::BadFormat},
      {Pcm(1, 0, 16), WaveResult::BadFormat},
  };
  for (const Case& c : cases) {
    // Starts nonzero to show that a failed open sets the id to 0.
    plat::WaveOutId id = 7;
    EXPECT_EQ(plat::WaveOutOpen(c.format, Done, &log, &id), c.want)
        << c.format.channels << " " << c.format.samplesPerSec << " " << c.format.bitsPerSample;
    EXPECT_EQ(id != 0, c.want == WaveResult::Ok);
    plat::WaveOutClose(id);
  }
  // Each case below spoils one field of a consistent format, whose blockAlign would be 4 and whose
  // avgBytesPerSec 88200.
  plat::WaveFormat f = Pcm(2, 22050, 16);
  f.formatTag = 3;  // floating point
  EXPECT_EQ(plat::WaveOutOpen(f, Done, &log, &out), WaveResult::BadFormat);
  f = Pcm(2, 22050, 16);
  f.blockAlign = 2;
  EXPECT_EQ(plat::WaveOutOpen(f, Done, &log, &out), WaveResult::BadFormat);
  f = Pcm(2, 22050, 16);
  f.avgBytesPerSec = 1000;
  EXPECT_EQ(plat::WaveOutOpen(f, Done, &log, &out), WaveResult::BadFormat);
  EXPECT_EQ(plat::WaveOutDeviceCount(), 1);
}

TEST_F(HeadlessWaveTest, BuffersEndInOrderOnTheDeviceThreadByTheClock) {
  Buffers b({100, 50, 100});
  for (auto& h : b.headers) ASSERT_EQ(plat::WaveOutWrite(out, &h), WaveResult::Ok);
  // The buffers end at 100, 150 and 250 ms; the counts are taken at 99, 100, 249 and 250.
  plat::SleepMs(99);
  EXPECT_EQ(log.Count(), 0u);
  plat::SleepMs(1);
  EXPECT_EQ(log.Count(), 1u);
  plat::SleepMs(149);
  EXPECT_EQ(log.Count(), 2u);
  plat::SleepMs(1);
  ASSERT_EQ(log.Count(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log.done[i], &b.headers[i]);
    EXPECT_NE(log.threads[i], std::this_thread::get_id());
  }
}

TEST_F(HeadlessWaveTest, ABufferWrittenAgainFromItsCompletionLoopsWithoutGaps) {
  Buffers b({100});
  log.again = &b.headers[0];
  log.againCount = 1000;
  ASSERT_EQ(plat::WaveOutWrite(out, &b.headers[0]), WaveResult::Ok);
  // Each pass has to start where the last one ended, not when its completion ran, for the tenth to
  // end at exactly 1000 ms.
  plat::SleepMs(1000);  // one wait covering ten passes
  EXPECT_EQ(log.Count(), 10u);
  // Time that passes without the engine waiting is caught up by the next wait.
  plat::headless::AdvanceClock(500);
  // The clock now stands at 1500 ms; a wait of no length is enough to bring in the five passes
  // due.
  plat::SleepMs(0);
  EXPECT_EQ(log.Count(), 15u);
  // The looping header is still queued, and TearDown would close the output only after b is gone.
  plat::WaveOutClose(out);
}

TEST_F(HeadlessWaveTest, AWaitForACompletionEndsAtTheFirstBuffersEnd) {
  Buffers b({100, 50});
  // Each wait from the start of the clock: its length, then the clock and the completions.
  struct Case {
    uint32_t ms;
    uint64_t clock;
    uint64_t completions;
  } cases[] = {
      {30, 30, 0},     // before the first end
      {1000, 100, 1},  // at the first end
      {1000, 150, 2},  // the second follows the first without a gap
      {50, 200, 2},    // nothing plays: the whole sleep
  };
  for (auto& h : b.headers) ASSERT_EQ(plat::WaveOutWrite(out, &h), WaveResult::Ok);
  // The counter belongs to no single output, so the test measures from its present value.
  const uint64_t start = plat::WaveOutCompletions();
  for (const Case& c : cases) {
    // The clock runs on from case to case: 30, then cut short at 100 and at 150, then the full 50
    // to 200.
    plat::WaveOutWaitCompletion(plat::WaveOutCompletions(), c.ms);
    EXPECT_EQ(plat::headless::Clock(), c.clock) << c.ms;
    EXPECT_EQ(plat::WaveOutCompletions() - start, c.completions) << c.ms;
  }
  EXPECT_EQ(log.Count(), 2u);
}

TEST_F(HeadlessWaveTest, ResetEndsEveryQueuedBufferBeforeItReturns) {
  Buffers b({100, 100, 100});
  for (auto& h : b.headers) plat::WaveOutWrite(out, &h);
  plat::SleepMs(100);
  ASSERT_EQ(log.Count(), 1u);
  // The two buffers left end in queue order on the calling thread, with no time passing on the
  // clock.
  EXPECT_EQ(plat::WaveOutReset(out), WaveResult::Ok);
  ASSERT_EQ(log.Count(), 3u);
  EXPECT_EQ(log.done[1], &b.headers[1]);
  EXPECT_EQ(log.done[2], &b.headers[2]);
  EXPECT_EQ(log.threads[2], std::this_thread::get_id());  // the reset's own
  plat::SleepMs(1000);
  EXPECT_EQ(log.Count(), 3u);
  // After a reset the voice plays on from the present.
  plat::WaveOutWrite(out, &b.headers[0]);
  // Written at 1100 ms, the buffer has ended by 1200.
  plat::SleepMs(100);
  EXPECT_EQ(log.Count(), 4u);
}

TEST_F(HeadlessWaveTest, CloseEndsQueuedBuffersAndForgetsTheOutput) {
  Buffers b({100, 100});
  for (auto& h : b.headers) plat::WaveOutWrite(out, &h);
  EXPECT_EQ(plat::WaveOutClose(out), WaveResult::Ok);
  EXPECT_EQ(log.Count(), 2u);
  EXPECT_EQ(plat::WaveOutWrite(out, &b.headers[0]), WaveResult::Invalid);
  EXPECT_EQ(plat::WaveOutReset(out), WaveResult::Invalid);
  EXPECT_EQ(plat::WaveOutClose(out), WaveResult::Invalid);
  plat::WaveHeader empty;
  // Opened again so that the bad headers below are refused for themselves and not for a closed
  // output.
  ASSERT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &out), WaveResult::Ok);
  EXPECT_EQ(plat::WaveOutWrite(out, &empty), WaveResult::Invalid);
  EXPECT_EQ(plat::WaveOutWrite(out, nullptr), WaveResult::Invalid);
}

TEST_F(HeadlessWaveTest, ShutdownStopsTheDeviceThreadInTheMiddleOfALoop) {
  Buffers b({1});
  log.again = &b.headers[0];
  // Far more than the ten million passes the clock step below makes due, so the loop cannot run
  // out by itself.
  log.againCount = 1 << 30;
  ASSERT_EQ(plat::WaveOutWrite(out, &b.headers[0]), WaveResult::Ok);
  plat::headless::AdvanceClock(10000000);  // the device thread is busy looping
  plat::Shutdown();
  size_t after = log.Count();
  plat::headless::Reset();
  // A voice that had survived the shutdown would complete again during this second.
  plat::SleepMs(1000);
  EXPECT_EQ(log.Count(), after);
}

// The SDL device under SDL_AUDIODRIVER=dummy, which the test main sets.
class SdlWaveTest : public ::testing::Test {
 protected:
  // Leaves the headless mode that earlier tests switch on.
  void SetUp() override { plat::Shutdown(); }
  // Runs after the test's own Log and buffers are gone, so a test closes its outputs or shuts down
  // itself.
  void TearDown() override { plat::Shutdown(); }
};

TEST_F(SdlWaveTest, BuffersAreMixedAndEndInOrderOnTheAudioThread) {
  ASSERT_FALSE(plat::IsHeadless());
  ASSERT_EQ(plat::WaveOutDeviceCount(), 1);
  Log log, other;
  plat::WaveOutId a = 0, b = 0;
  ASSERT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &a), WaveResult::Ok);
  ASSERT_EQ(plat::WaveOutOpen(Pcm(2, 48000, 16), Done, &other, &b), WaveResult::Ok);
  Buffers small({20, 5, 20});
  // 480 stereo frames, 10 ms at 48000 Hz. Rate, channels and sample size all differ from the other
  // output's, though both play together.
  std::vector<int16_t> stereo(2 * 480, 1000);
  plat::WaveHeader h;
  h.data = reinterpret_cast<const uint8_t*>(stereo.data());
  h.length = uint32_t(stereo.size() * sizeof(int16_t));
  for (auto& s : small.headers) ASSERT_EQ(plat::WaveOutWrite(a, &s), WaveResult::Ok);
  ASSERT_EQ(plat::WaveOutWrite(b, &h), WaveResult::Ok);
  ASSERT_TRUE(log.WaitFor(3));
  ASSERT_TRUE(other.WaitFor(1));
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(log.done[i], &small.headers[i]);
    EXPECT_NE(log.threads[i], std::this_thread::get_id());
  }
  EXPECT_EQ(plat::WaveOutClose(a), WaveResult::Ok);
  EXPECT_EQ(plat::WaveOutClose(b), WaveResult::Ok);
}

TEST_F(SdlWaveTest, ResetAndCloseReturnAfterEveryCompletion) {
  Log log;
  plat::WaveOutId a = 0;
  ASSERT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &a), WaveResult::Ok);
  // Two minutes of sound, so only the reset can account for both completions arriving at once.
  Buffers longOnes({60000, 60000});
  Buffers looped({10});
  log.again = &looped.headers[0];
  log.againCount = 1 << 30;
  plat::WaveOutWrite(a, &longOnes.headers[0]);
  plat::WaveOutWrite(a, &longOnes.headers[1]);
  EXPECT_EQ(plat::WaveOutReset(a), WaveResult::Ok);
  EXPECT_EQ(log.Count(), 2u);
  plat::WaveOutWrite(a, &looped.headers[0]);
  // Two completions are the reset's, so five mean at least three passes of the loop.
  ASSERT_TRUE(log.WaitFor(5));  // looping on the audio thread
  EXPECT_EQ(plat::WaveOutClose(a), WaveResult::Ok);
  size_t after = log.Count();
  // Five times the length of the looped buffer: a loop still running would show in the count.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(log.Count(), after);
  // Shutting down with a voice still looping ends the audio thread first.
  ASSERT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &a), WaveResult::Ok);
  plat::WaveOutWrite(a, &looped.headers[0]);
  ASSERT_TRUE(log.WaitFor(after + 5));
  plat::Shutdown();
  after = log.Count();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(log.Count(), after);
}

TEST_F(SdlWaveTest, AWaitForACompletionIsWokenByIt) {
  Log log;
  plat::WaveOutId a = 0;
  ASSERT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &a), WaveResult::Ok);
  Buffers b({20});
  // Taken before the write, so that a completion arriving before the wait begins still ends it.
  const uint64_t seen = plat::WaveOutCompletions();
  ASSERT_EQ(plat::WaveOutWrite(a, &b.headers[0]), WaveResult::Ok);
  // Real time, a bound and not a measure: the sleep would run its whole length unwoken.
  const uint64_t start = plat::MonotonicMs();
  plat::WaveOutWaitCompletion(seen, 20000);
  EXPECT_LT(plat::MonotonicMs() - start, 20000u);
  EXPECT_EQ(plat::WaveOutCompletions(), seen + 1);
  EXPECT_EQ(log.Count(), 1u);
  // A completion already counted ends the next wait at once.
  plat::WaveOutWaitCompletion(seen, 20000);
  EXPECT_LT(plat::MonotonicMs() - start, 20000u);
  EXPECT_EQ(plat::WaveOutClose(a), WaveResult::Ok);
}

TEST_F(SdlWaveTest, WithoutAnAudioDeviceOutputsReportNoDevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log log;
  // Starts nonzero to show that the failed open clears it.
  plat::WaveOutId a = 5;
  EXPECT_EQ(plat::WaveOutDeviceCount(), 0);
  EXPECT_EQ(plat::WaveOutOpen(Pcm(1, 8000, 8), Done, &log, &a), WaveResult::NoDevice);
  EXPECT_EQ(a, 0u);
  // Nothing else minds.
  EXPECT_NE(plat::CreateWindow("t", 32, 32, false, false, plat::DefaultWindowProc), 0u);
}

}  // namespace
