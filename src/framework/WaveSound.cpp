#include "framework/WaveSound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "framework/FileOps.h"
#include "framework/Print.h"

namespace {

constexpr int kPlayWaitLimitMs = 60000;
constexpr int kPlayWaitStepMs = 100;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) { return uint32_t(Le16(p)) | uint32_t(Le16(p + 2)) << 16; }

}  // namespace

CWaveSound::CWaveSound()
    : size(0), deviceOpen(0), device(0), header(nullptr), headerReturns_(false) {}

CWaveSound::~CWaveSound() { Release(); }

int CWaveSound::LoadFile(const char* path) {
  if (!path) return 0;
  FilePtr file(AOpenFile(path, "rb"));
  if (!file) {
    PrintLine("ERROR (CWaveSound::LoadFile): Could not open file: %s", path);
    return 0;
  }
  // The header first: what it says is checked against the file's length before a byte of the
  // samples is read.
  const uint64_t fileSize = uint64_t(std::max(FLength(file.get()), 0L));
  uint8_t header[kWaveFileHeaderSize];
  const bool headed = std::fread(header, 1, sizeof header, file.get()) == sizeof header;
  if (headed && Le16(&header[20]) != plat::kWaveFormatPcm) {
    PrintLine("ERROR (CWaveSound::LoadFile): %s is not a PCM wave file", path);
    return 0;
  }
  // A size that disagrees would play whatever follows as noise. An odd data
  // chunk may carry its pad byte.
  const uint32_t dataSize = headed ? Le32(&header[40]) : 0;
  const uint64_t samples = fileSize - std::min<uint64_t>(fileSize, kWaveFileHeaderSize);
  const bool padded = dataSize % 2 == 1 && samples == uint64_t(dataSize) + 1;
  if (!headed || Le32(&header[4]) != fileSize - 8 || (dataSize != samples && !padded)) {
    PrintLine("ERROR (CWaveSound::LoadFile): The sizes in %s do not match the file", path);
    return 0;
  }
  // No device opens for such a format, and the length of its samples in time is undefined.
  if (Le16(&header[22]) == 0 || Le32(&header[24]) == 0 || Le16(&header[34]) == 0) {
    PrintLine("ERROR (CWaveSound::LoadFile): %s has no channels, bits or rate", path);
    return 0;
  }
  if (dataSize > kMaxWaveDataBytes) {
    PrintLine("ERROR (CWaveSound::LoadFile): %s holds more samples than a sound plays", path);
    return 0;
  }
  const size_t bytes = kWaveFileHeaderSize + dataSize;
  std::unique_ptr<uint8_t[]> loaded(new (std::nothrow) uint8_t[bytes]);
  if (!loaded) {
    PrintLine("ERROR (CWaveSound::LoadFile): Not enough memory for %s (%zu bytes)", path, bytes);
    return 0;
  }
  std::memcpy(loaded.get(), header, sizeof header);
  if (std::fread(loaded.get() + kWaveFileHeaderSize, 1, dataSize, file.get()) != dataSize) {
    PrintLine("ERROR (CWaveSound::LoadFile): Could not read %s", path);
    return 0;
  }
  Release();
  data = std::move(loaded);
  size = bytes;
  format.formatTag = Le16(header + 20);
  format.channels = Le16(header + 22);
  format.samplesPerSec = Le32(header + 24);
  format.avgBytesPerSec = Le32(header + 28);
  format.blockAlign = Le16(header + 32);
  format.bitsPerSample = Le16(header + 34);
  return 1;
}

int CWaveSound::OpenDevice() {
  if (deviceOpen) return 1;
  int devices = plat::WaveOutDeviceCount();
  for (int i = 0; i < devices; ++i)
    if (plat::WaveOutOpen(format, WaveOutDoneCallback, this, &device) == plat::WaveResult::Ok) {
      deviceOpen = 1;
      return 1;
    }
  return 0;
}

void CWaveSound::CloseDevice() {
  if (!deviceOpen) return;
  plat::WaveOutClose(device);
  deviceOpen = 0;
  device = 0;
}

void CWaveSound::Release() {
  Stop();
  CloseDevice();
  data.reset();
  size = 0;
  format = plat::WaveFormat{};
}

int CWaveSound::Play(int keep, int loop) {
  if (size <= kWaveFileHeaderSize || !OpenDevice()) return 0;
  // A loop, or a kept buffer nobody reaped, would be lost once replaced.
  if (headerReturns_ && !Poll()) Stop();
  auto* h = new (std::nothrow) plat::WaveHeader;
  if (!h) return 0;
  h->data = data.get() + kWaveFileHeaderSize;
  h->length = uint32_t(size - kWaveFileHeaderSize);
  h->user = (keep ? kWaveKeep : 0) | (loop ? kWaveLoop : 0);
  // Named before it is queued: a fire-and-forget buffer may end at once.
  header = h;
  headerReturns_ = keep || loop;
  if (plat::WaveOutWrite(device, h) == plat::WaveResult::Ok) return 1;
  header = nullptr;
  headerReturns_ = false;
  delete h;
  return 0;
}

int CWaveSound::Wait(int limitMs, int stepMs) {
  const uint64_t step = uint64_t(std::max(stepMs, 1));
  const uint64_t limit = uint64_t(std::max(limitMs, 0));
  const uint64_t start = plat::MonotonicMs();
  for (;;) {
    // Taken before the look, so that a completion coming after it ends the sleep.
    const uint64_t seen = plat::WaveOutCompletions();
    // No header: never played, reaped, or a fire-and-forget buffer that ended.
    if (!header || Poll()) return 1;
    const uint64_t waited = plat::MonotonicMs() - start;
    if (waited >= limit) return 0;
    plat::WaveOutWaitCompletion(seen, uint32_t(std::min(step, limit - waited)));
  }
}

int CWaveSound::Poll() {
  plat::WaveHeader* h = header;
  if (!h || !headerReturns_ || !(h->user & kWaveDone)) return 0;
  ReleaseHeader();
  return 1;
}

int CWaveSound::Stop() {
  plat::WaveHeader* h = header;
  if (!h) return 1;
  // Done alone, so that the completion the reset causes leaves it to us; a
  // fire-and-forget buffer is released by that completion instead.
  if (headerReturns_) h->user = kWaveDone;
  if (plat::WaveOutReset(device) != plat::WaveResult::Ok) return 0;
  if (headerReturns_) ReleaseHeader();
  return 1;
}

void CWaveSound::ReleaseHeader() {
  delete header.exchange(nullptr);
  headerReturns_ = false;
}

void WaveOutDoneCallback(plat::WaveOutId device, void* instance, plat::WaveHeader* header) {
  uint32_t flags = header->user;
  if (flags & kWaveLoop) {
    plat::WaveOutWrite(device, header);
  } else if (flags & kWaveKeep) {
    header->user |= kWaveDone;
  } else if (!(flags & kWaveDone)) {
    // Fire-and-forget. A newer buffer may be current by now: that one stays.
    plat::WaveHeader* finished = header;
    static_cast<CWaveSound*>(instance)->header.compare_exchange_strong(finished, nullptr);
    delete header;
  }
}

int PlayWaveSoundMode(CWaveSound* sound, int mode) {
  if (!sound) return 0;
  switch (mode) {
    case 2:
      return sound->Play(0, 0);
    case 3:
      return sound->Play(0, 1);
    case 4:
      return sound->Stop();
    case 5:
      return sound->Play(1, 0);
    case 6:
      return sound->Poll();
    case 7:
      sound->Wait(kPlayWaitLimitMs, kPlayWaitStepMs);
      return 1;
    default:
      if (!sound->Play(1, 0)) return 0;
      sound->Wait(kPlayWaitLimitMs, kPlayWaitStepMs);
      return 1;
  }
}

int PlayWaveSound(CWaveSound* sound, int mode) {
  if (!sound) return 1;
  return PlayWaveSoundMode(sound, mode);
}

CWaveSound* LoadCreateSound(uint16_t, const char* path) {
  auto* sound = new (std::nothrow) CWaveSound;
  if (!sound) return nullptr;
  // On a machine without audio the sound is kept as data and plays nothing,
  // so that a whole sound set still loads.
  if (sound->LoadFile(path)) {
    if (sound->OpenDevice() || !plat::WaveOutDeviceCount()) return sound;
    PrintLine("ERROR (LoadCreateSound): No output device plays %s", path);
  }
  DeleteWaveSound(sound);
  return nullptr;
}

int DeleteWaveSound(CWaveSound* sound) {
  if (!sound) return 0;
  sound->Release();
  delete sound;
  return 1;
}
