// One SDL audio device; every voice is converted to the device's format by
// its own audio stream and mixed in the device's callback, which is the
// audio thread the completions run on.
#include "platform/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {

// Bytes handed to a stream at a time, so that a long buffer is converted as
// it plays rather than all at once.
constexpr uint32_t kFeedBytes = 16384;

SDL_AudioFormat SourceFormat(const WaveFormat& f) {
  switch (f.bitsPerSample) {
    case 8:
      return AUDIO_U8;
    case 16:
      return AUDIO_S16LSB;
    default:
      return AUDIO_S32LSB;
  }
}

class SdlAudio : public WaveVoices {
 public:
  ~SdlAudio() override { StopDevice(); }

  void StopDevice() override {
    if (!device_) return;
    // Not under lock_: closing waits for the callback, which takes it.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    voices_.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

 private:
  struct SdlVoice : Voice {
    ~SdlVoice() override { SDL_FreeAudioStream(stream); }
    void Flush() override { SDL_AudioStreamClear(stream); }
    SDL_AudioStream* stream = nullptr;
  };

  bool StartDevice() override {
    if (tried_) return device_ != 0;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "orvel: no sound: %s\n", SDL_GetError());
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (!device_) {
      std::fprintf(stderr, "orvel: no sound: %s\n", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  std::unique_ptr<Voice> MakeVoice(const WaveFormat& f) override {
    auto v = std::make_unique<SdlVoice>();
    v->stream = SDL_NewAudioStream(SourceFormat(f), Uint8(f.channels), int(f.samplesPerSec),
                                   spec_.format, spec_.channels, spec_.freq);
    if (!v->stream) return nullptr;
    return v;
  }

  static void SDLCALL Callback(void* self, Uint8* out, int len) {
    static_cast<SdlAudio*>(self)->Mix(out, len);
  }

  void Mix(Uint8* out, int len) {
    SDL_memset(out, spec_.silence, size_t(len));
    std::lock_guard g(lock_);
    mixed_.resize(size_t(len));
    for (auto& voice : voices_) MixVoice(static_cast<SdlVoice&>(*voice), out, len);
  }

  // Only the front buffer is in the stream at a time: it is done when its last samples go to
  // the device, and what follows it (a loop's next round too) fills the rest of the same call.
  void MixVoice(SdlVoice& v, Uint8* out, int len) {
    for (int filled = 0; filled < len && !v.queue.empty();) {
      const WaveHeader* h = v.queue.front();
      while (v.played < h->length && SDL_AudioStreamAvailable(v.stream) < len - filled) Feed(v);
      // Let the converter give out its last samples when nothing of the buffer follows.
      if (v.played >= h->length) SDL_AudioStreamFlush(v.stream);
      int got = SDL_AudioStreamGet(v.stream, mixed_.data(), len - filled);
      if (got > 0)
        SDL_MixAudioFormat(out + filled, mixed_.data(), spec_.format, Uint32(got),
                           SDL_MIX_MAXVOLUME);
      if (v.played < h->length || SDL_AudioStreamAvailable(v.stream) > 0) return;
      CompleteFront(v);
      // A buffer without a whole sample frame gives nothing: the next waits for the next call.
      if (got <= 0) return;
      filled += got;
    }
  }

  // Hands the next whole sample frames of the front buffer to the stream; all of it counts
  // as handed over when it cannot go in (a partial last frame is dropped).
  void Feed(SdlVoice& v) {
    const WaveHeader* h = v.queue.front();
    uint32_t block = v.format.blockAlign;
    uint32_t chunk = std::min(h->length - v.played, kFeedBytes) / block * block;
    if (chunk == 0 || SDL_AudioStreamPut(v.stream, h->data + v.played, int(chunk)) != 0)
      v.played = h->length;
    else
      v.played += chunk;
  }

  bool tried_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::vector<Uint8> mixed_;
};

}  // namespace

std::unique_ptr<WaveVoices> MakeSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace plat
