// Wave sounds: a whole .wav file in memory with an output device of its own.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Platform.h"

// Flag bits of a playing buffer, in its header's user word.
constexpr uint32_t kWaveLoop = 1;  // queued again when it ends
constexpr uint32_t kWaveKeep = 2;  // only marked done when it ends; this thread releases it
constexpr uint32_t kWaveDone = 4;  // ended, or being stopped

// The canonical header; the samples follow it.
constexpr size_t kWaveFileHeaderSize = 44;
// The samples a sound may hold: a sound's size, header and samples, is an int.
constexpr uint32_t kMaxWaveDataBytes = uint32_t(INT32_MAX) - kWaveFileHeaderSize;

class CWaveSound {
 public:
  CWaveSound();
  ~CWaveSound();
  CWaveSound(const CWaveSound&) = delete;
  CWaveSound& operator=(const CWaveSound&) = delete;

  int LoadFile(const char* path);
  int OpenDevice();
  void CloseDevice();
  // Stops the sound first: no buffer of it may outlive its samples.
  void Release();
  int Play(int keep, int loop);
  // 1 as soon as the current buffer is done (its completion ends the sleep), 0 once limitMs
  // passed first; between two looks it sleeps stepMs at most.
  int Wait(int limitMs, int stepMs);
  int Poll();
  int Stop();

  std::unique_ptr<uint8_t[]> data;  // the header and the samples
  size_t size;                      // of data, in bytes
  plat::WaveFormat format;
  uint8_t deviceOpen;
  plat::WaveOutId device;
  // A fire-and-forget buffer is released by the completion callback, which
  // clears this reference when it still names that buffer.
  std::atomic<plat::WaveHeader*> header;

 private:
  void ReleaseHeader();
  // Set while the current buffer is a looped or kept one, which only this
  // thread frees; a fire-and-forget buffer belongs to the device and the
  // callback, and this thread never looks into it.
  bool headerReturns_;
};

void WaveOutDoneCallback(plat::WaveOutId device, void* instance, plat::WaveHeader* header);

int PlayWaveSoundMode(CWaveSound* sound, int mode);
int PlayWaveSound(CWaveSound* sound, int mode);
// The sound ID is not used. Without any audio device the sound is loaded
// with its device closed.
CWaveSound* LoadCreateSound(uint16_t id, const char* path);
int DeleteWaveSound(CWaveSound* sound);
