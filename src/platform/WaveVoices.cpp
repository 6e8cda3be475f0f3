/*
 * Plays wave buffers through numbered voices and reports each finished buffer to the function
 * given when its voice was opened. Write puts a header on a voice's queue, the backend consumes
 * the front one, and CompleteFront takes it off, calls back and counts it. Voices, queues and the
 * count share one recursive lock, because a completion runs with it held and may call Write again.
 * The free functions at the end pass the platform calls on to the current backend.
 */
#include "platform/WaveVoices.h"

#include <algorithm>
#include <chrono>

#include "platform/Core.h"

namespace plat {

namespace {

// Accepts plain PCM whose derived fields agree with the basic ones. For 2 channels of 16 bits at
// 44100 samples a second, blockAlign must be 2 * 16 / 8 = 4 and avgBytesPerSec 44100 * 4 = 176400.
bool Playable(const WaveFormat& f) {
  bool bits = f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 32;
  // The byte rate is multiplied in 64 bits, so that a huge sample rate cannot wrap round to a
  // matching value.
  return f.formatTag == kWaveFormatPcm && bits && f.channels >= 1 && f.channels <= 8 &&
         f.samplesPerSec > 0 && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
         f.avgBytesPerSec == uint64_t(f.samplesPerSec) * f.blockAlign;
}

}  // namespace

// Asking for the count starts the device if it is not running yet; the answer is 1 or 0, however
// many outputs the system has.
int WaveVoices::DeviceCount() { return StartDevice() ? 1 : 0; }

// On any failure after the argument check, *out is 0, which is no voice's id at first since ids
// count up from 1.
WaveResult WaveVoices::Open(const WaveFormat& format, WaveDoneProc done, void* user,
                            WaveOutId* out) {
  if (!out || !done) return WaveResult::Invalid;
  *out = 0;
  if (!Playable(format)) return WaveResult::BadFormat;
  // Must come before lock_ is taken: the audio thread takes lock_ inside the device's own lock,
  // and the opposite order here could deadlock.
  if (!StartDevice()) return WaveResult::NoDevice;
  std::lock_guard g(lock_);
  std::unique_ptr<Voice> v = MakeVoice(format);
  if (!v) return WaveResult::NoDevice;
  v->id = nextId_++;
  v->format = format;
  v->done = done;
  v->user = user;
  *out = v->id;
  // The voice joins the list only when its fields are filled in, and under lock_, so the audio
  // thread does not meet a half-made one.
  voices_.push_back(std::move(v));
  return WaveResult::Ok;
}

// Queues the caller's header itself, not a copy, so the header and its data must stay alive until
// the completion reports them.
WaveResult WaveVoices::Write(WaveOutId out, WaveHeader* header) {
  if (!header || !header->data || header->length == 0) return WaveResult::Invalid;
  std::lock_guard g(lock_);
  Voice* v = Find(out);
  if (!v) return WaveResult::Invalid;
  v->queue.push_back(header);
  // Tells the backend after the push, so that it finds the new buffer already in the queue.
  Queued(*v);
  return WaveResult::Ok;
}

// Reports the queued buffers as done without playing them to the end. The number of rounds is
// fixed before the first completion: with 2 buffers queued and each written again by its
// completion, 2 rounds run and 2 buffers remain, where a loop until empty would never finish.
WaveResult WaveVoices::Reset(WaveOutId out) {
  std::lock_guard g(lock_);
  Voice* v = Find(out);
  if (!v) return WaveResult::Invalid;
  // Comes before the completions, since after them the caller may reuse the buffers that the
  // backend still holds data of.
  v->Flush();
  // Buffers that the completions write again stay queued.
  for (size_t n = v->queue.size(); n > 0; --n) CompleteFront(*v);
  return WaveResult::Ok;
}

// Holds lock_ across both steps, so no other thread can write to the voice between the reset and
// its removal. The inner lock in Reset works because the mutex is recursive.
WaveResult WaveVoices::Close(WaveOutId out) {
  std::lock_guard g(lock_);
  WaveResult r = Reset(out);
  if (r == WaveResult::Ok)
    std::erase_if(voices_, [&](const std::unique_ptr<Voice>& v) { return v->id == out; });
  return r;
}

uint64_t WaveVoices::Completions() {
  std::lock_guard g(lock_);
  return completions_;
}

// Take `seen` from Completions before looking for work: a completion that runs in between makes
// the counts differ, and the wait returns at once instead of missing it.
void WaveVoices::WaitCompletion(uint64_t seen, uint32_t ms) {
  // The wait gives up one level of the recursive lock, so a caller that already holds lock_, such
  // as a completion, would keep the audio thread out for the whole wait.
  std::unique_lock g(lock_);
  completed_.wait_for(g, std::chrono::milliseconds(ms), [&] { return completions_ != seen; });
}

// Needs a queue that is not empty. The header leaves the queue and the played bytes go back to 0
// before the call, so the completion can write the same header again and the next front buffer
// starts at its beginning.
void WaveVoices::CompleteFront(Voice& v) {
  WaveHeader* h = v.queue.front();
  v.queue.pop_front();
  v.played = 0;
  v.done(v.id, v.user, h);
  // Counted after the completion, so that a waiter woken by it sees what it did.
  ++completions_;
  completed_.notify_all();
}

// The pointer is good only while lock_ is held, since Close destroys the voice; null for an
// unknown id.
WaveVoices::Voice* WaveVoices::Find(WaveOutId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(),
                         [&](const std::unique_ptr<Voice>& v) { return v->id == id; });
  return it == voices_.end() ? nullptr : it->get();
}

// ---- the platform functions

int WaveOutDeviceCount() { return GetCore().backend->Wave().DeviceCount(); }

WaveResult WaveOutOpen(const WaveFormat& format, WaveDoneProc done, void* user, WaveOutId* out) {
  return GetCore().backend->Wave().Open(format, done, user, out);
}

WaveResult WaveOutWrite(WaveOutId out, WaveHeader* header) {
  return GetCore().backend->Wave().Write(out, header);
}

WaveResult WaveOutReset(WaveOutId out) { return GetCore().backend->Wave().Reset(out); }

WaveResult WaveOutClose(WaveOutId out) { return GetCore().backend->Wave().Close(out); }

uint64_t WaveOutCompletions() { return GetCore().backend->Wave().Completions(); }

// Presents the window before the wait, which may hold up this thread for as long as ms. The wait
// goes to the backend itself rather than to its Wave() service, unlike the other calls here.
void WaveOutWaitCompletion(uint64_t seen, uint32_t ms) {
  PresentMainWindow();
  GetCore().backend->WaitCompletion(seen, ms);
}

}  // namespace plat
