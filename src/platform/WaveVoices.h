// The wave-output service both backends share: voices with their queues of
// buffers, completed in order. A backend moves the buffers along (a mixer on
// the audio thread, or the virtual clock) holding lock_, and completion
// functions run under the same lock, so none overlaps a reset or a close.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Platform.h"

namespace plat {

class WaveVoices {
 public:
  virtual ~WaveVoices() = default;
  int DeviceCount();
  WaveResult Open(const WaveFormat& format, WaveDoneProc done, void* user, WaveOutId* out);
  WaveResult Write(WaveOutId out, WaveHeader* header);
  WaveResult Reset(WaveOutId out);
  WaveResult Close(WaveOutId out);
  uint64_t Completions();
  // Returns once a completion ran after the count was `seen`, or ms passed.
  void WaitCompletion(uint64_t seen, uint32_t ms);
  // Ends the audio thread while the backend is whole: a completion may call
  // back into the platform. Voices still open are dropped without completions.
  virtual void StopDevice() = 0;

 protected:
  struct Voice {
    virtual ~Voice() = default;
    // Drops what the backend holds of buffers already taken from the queue.
    virtual void Flush() {}
    WaveOutId id = 0;
    WaveFormat format;
    WaveDoneProc done = nullptr;
    void* user = nullptr;
    std::deque<WaveHeader*> queue;
    uint32_t played = 0;  // bytes of the front buffer already consumed
  };

  // Opens the device on first use; false when there is none. Not under
  // lock_, which the audio thread takes inside the device's own lock.
  virtual bool StartDevice() = 0;
  // A voice for a format already checked; null when the backend cannot make one.
  virtual std::unique_ptr<Voice> MakeVoice(const WaveFormat& format) = 0;
  // A buffer was added to the voice's queue. Under lock_.
  virtual void Queued(Voice&) {}

  // Takes the front buffer off the queue and reports it done. Under lock_.
  void CompleteFront(Voice& v);

  std::recursive_mutex lock_;
  std::vector<std::unique_ptr<Voice>> voices_;

 private:
  Voice* Find(WaveOutId id);
  WaveOutId nextId_ = 1;
  uint64_t completions_ = 0;
  std::condition_variable_any completed_;
};

}  // namespace plat
