// Small .wav files made by the tests themselves.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

struct WavSpec {
  uint16_t formatTag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 8;
  uint32_t samples = 400;  // sample frames; 8000 Hz 8-bit mono: 8 a millisecond
};

inline void PutLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// The canonical 44-byte header and a ramp of samples.
inline std::string MakeWav(const WavSpec& w) {
  uint16_t block = uint16_t(w.channels * w.bits / 8);
  uint32_t dataSize = w.samples * block;
  std::string s = "RIFF";
  PutLe(s, 36 + dataSize, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, w.formatTag, 2);
  PutLe(s, w.channels, 2);
  PutLe(s, w.rate, 4);
  PutLe(s, w.rate * block, 4);
  PutLe(s, block, 2);
  PutLe(s, w.bits, 2);
  s += "data";
  PutLe(s, dataSize, 4);
  for (uint32_t i = 0; i < dataSize; ++i) s.push_back(char(i * 7));
  return s;
}

}  // namespace testsupport
