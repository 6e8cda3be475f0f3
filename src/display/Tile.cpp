/*
 * Stores a tile's frame IDs, name and classes, and parses class words. InitFrames must succeed
 * before SetFrame can store anything; GetFrame then cycles through the entries.
 */
#include "display/Tile.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "framework/FileScan.h"

int CTile::InitFrames(int n) {
  // The count is kept in an int16_t, hence the upper limit. Existing frames are never replaced.
  if (n < 1 || n > INT16_MAX || frames_) return 0;
  frames_.reset(new (std::nothrow) uint16_t[size_t(n)]());
  if (!frames_) return 0;
  frameCount_ = int16_t(n);
  return 1;
}

int CTile::SetFrame(int index, uint16_t frameID) {
  if (index < 0 || index >= frameCount_) return 0;
  frames_[size_t(index)] = frameID;
  return 1;
}

// With three frames, step 7 gives entry 1, as 7 mod 3 is 1.
int CTile::GetFrame(int step, uint16_t* outFrameID) const {
  if (frameCount_ <= 0 || step < 0 || !outFrameID) return 0;
  *outFrameID = frames_[size_t(step % frameCount_)];
  return 1;
}

int CTile::SetName(const char* text) {
  name_.reset();
  if (!text) return 1;
  name_.reset(AllocString(text));
  return name_ ? 1 : 0;
}

int CTile::InitByCopy(const CTile* source) {
  if (!source || frames_) return 0;
  if (source->frameCount_ > 0) {
    if (!InitFrames(source->frameCount_)) return 0;
    std::memcpy(frames_.get(), source->frames_.get(), size_t(frameCount_) * sizeof(uint16_t));
  }
  if (!SetName(source->GetName())) {
    // Undoes the frame copy so the tile counts as empty again and a later InitByCopy isn't
    // refused.
    frames_.reset();
    frameCount_ = 0;
    return 0;
  }
  view = source->view;
  terrain = source->terrain;
  value = source->value;
  return 1;
}

uint8_t ParseViewType(const char* word) {
  static const char* const kWords[] = {"UNBLOCKED", "BLOCKED", "CLEAR"};
  // Matching is case-sensitive, and the result is the index plus one, so "CLEAR" at index 2 gives
  // 3.
  for (uint8_t i = 0; word && i < 3; ++i)
    if (std::strcmp(word, kWords[i]) == 0) return uint8_t(i + 1);
  return uint8_t(WordValue(word));
}

uint16_t ParseTerrainType(const char* word) {
  static const char* const kWords[] = {"BLOCKED", "UNBLOCKED", "ALL", "EMPTY", "LAND", "WATER"};
  for (uint16_t i = 0; word && i < 6; ++i)
    if (std::strcmp(word, kWords[i]) == 0) return uint16_t(i + 1);
  return uint16_t(WordValue(word));
}
