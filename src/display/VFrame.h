// Vector frames: small display lists of drawing entities that the
// first-person view is drawn from, and the ID-keyed sets that hold them.
//
// A frame is a fixed number of 1-based entity slots; a slot holds an entity
// type and the entity's payload, which the frame owns. An empty slot has
// type 0.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "framework/OwnedList.h"
#include "framework/BArray.h"
#include "framework/VPIArray.h"

// Entity types.
enum : uint16_t {
  kVFLine = 1,
  kVFImage = 2,
  kVFImageRef = 3,
  kVFVFill = 4,
  kVFHFill = 5,
  kVFHFillFVL = 6,
  kVFBox = 7,
  kVFFrame = 8,
  kVFColor = 9,
  kVFRev = 10,
  kVFScale = 11,
  kVFOffset = 12,
  kVFRA = 13,
  kVFRA2 = 14,
  kVFType = 15,
  kVFCScale = 16,
  kVFCEnd = 17,
  kVFCElse = 18,
  kVFPixels = 19,
  kVFCLine = 20,
  kVFPPatBox = 21,
  kVFDbgOn = 22,
  kVFDbg = 23,
  kVFTest = 24,
  kVFLastType = kVFTest
};

// REV flags.
constexpr uint8_t kVFMirrorX1 = 1, kVFMirrorY1 = 2, kVFMirrorX2 = 4, kVFMirrorY2 = 8;
// PPATBOX flag.
constexpr uint8_t kVFPatBoxFast = 1;

// Entity positions are 16-bit: IMAGEREF names one.
constexpr int kMaxVFrameEntities = 65535;

// ---- payloads

// LINE, VFILL, HFILL, BOX.
struct VFCoords {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  void Set(int16_t ax1, int16_t ay1, int16_t ax2, int16_t ay2) {
    x1 = ax1;
    y1 = ay1;
    x2 = ax2;
    y2 = ay2;
  }
};

struct VFImageRef {
  uint16_t frameID = 0;  // 0: the frame being drawn
  uint16_t position = 0;
};

struct VFHFillFVL {
  int16_t x = 0, y1 = 0, y2 = 0;
  uint8_t mode = 0;  // 0 right, 1 left, 2 both ways
  void Set(int16_t ax, int16_t ay1, int16_t ay2, uint8_t amode) {
    x = ax;
    y1 = ay1;
    y2 = ay2;
    mode = amode;
  }
};

struct VFFrameRef {
  uint16_t frameID = 0;
};

// Red, green, blue in this order, unlike pixels.
struct VFColor {
  uint8_t red = 0, green = 0, blue = 0;
  void SetRGB(uint8_t r, uint8_t g, uint8_t b) {
    red = r;
    green = g;
    blue = b;
  }
  bool operator==(const VFColor&) const = default;
};

// REV flags, TYPE.
struct VFByte {
  uint8_t value = 0;
};

// SCALE, RA, RA2, CSCALE.
struct VFPair {
  float x = 1.0f, y = 1.0f;
};

struct VFOffset {
  int16_t dx = 0, dy = 0;
};

// x, y pairs.
struct VFPixels {
  std::vector<int16_t> values;
};

struct VFCLine {
  VFCoords line;
  uint8_t minorMode = 0;  // 1 truncates the minor coordinate, else the nearest cell
  float majorOffset = 0.0f;
};

struct VFPatBox {
  uint8_t flags = 0;
  uint16_t width = 0, height = 0;
  uint8_t xGap = 0, yGap = 0, xOffset = 0, yOffset = 0;
};

// The entities without values: CEND, CELSE, DBGON, DBG, TEST.
struct VFMarker {};

template <uint16_t Type>
struct VFPayloadFor {
  using type = VFMarker;
};
template <>
struct VFPayloadFor<kVFLine> {
  using type = VFCoords;
};
template <>
struct VFPayloadFor<kVFImage> {
  using type = CBArray;
};
template <>
struct VFPayloadFor<kVFImageRef> {
  using type = VFImageRef;
};
template <>
struct VFPayloadFor<kVFVFill> {
  using type = VFCoords;
};
template <>
struct VFPayloadFor<kVFHFill> {
  using type = VFCoords;
};
template <>
struct VFPayloadFor<kVFHFillFVL> {
  using type = VFHFillFVL;
};
template <>
struct VFPayloadFor<kVFBox> {
  using type = VFCoords;
};
template <>
struct VFPayloadFor<kVFFrame> {
  using type = VFFrameRef;
};
template <>
struct VFPayloadFor<kVFColor> {
  using type = VFColor;
};
template <>
struct VFPayloadFor<kVFRev> {
  using type = VFByte;
};
template <>
struct VFPayloadFor<kVFScale> {
  using type = VFPair;
};
template <>
struct VFPayloadFor<kVFOffset> {
  using type = VFOffset;
};
template <>
struct VFPayloadFor<kVFRA> {
  using type = VFPair;
};
template <>
struct VFPayloadFor<kVFRA2> {
  using type = VFPair;
};
template <>
struct VFPayloadFor<kVFType> {
  using type = VFByte;
};
template <>
struct VFPayloadFor<kVFCScale> {
  using type = VFPair;
};
template <>
struct VFPayloadFor<kVFPixels> {
  using type = VFPixels;
};
template <>
struct VFPayloadFor<kVFCLine> {
  using type = VFCLine;
};
template <>
struct VFPayloadFor<kVFPPatBox> {
  using type = VFPatBox;
};
template <uint16_t Type>
using VFPayload = typename VFPayloadFor<Type>::type;

// Calls f with the payload as a pointer to its record type; false for a
// type that is no entity.
template <class F>
bool VisitVFPayload(uint16_t type, void* payload, F&& f) {
  return [&]<uint16_t... T>(std::integer_sequence<uint16_t, T...>) {
    return ((type == T + 1 ? (f(static_cast<VFPayload<T + 1>*>(payload)), true) : false) || ...);
  }
  (std::make_integer_sequence<uint16_t, kVFLastType>{});
}

// ---- frames

class CVFrame {
 public:
  CVFrame() = default;
  ~CVFrame();
  CVFrame(const CVFrame&) = delete;
  CVFrame& operator=(const CVFrame&) = delete;

  // Once; 1..kMaxVFrameEntities slots, all empty.
  int Init(int capacity);
  int GetCapacity() const { return slots_.GetSize(); }
  // 0 for an empty slot or a position outside 1..capacity.
  uint16_t GetType(int position) const { return slots_.GetID(position); }
  void* GetPayload(int position) const { return slots_.Get(position); }
  // The payload when the slot holds that type, else null.
  template <uint16_t Type>
  VFPayload<Type>* Get(int position) const {
    return GetType(position) == Type ? static_cast<VFPayload<Type>*>(GetPayload(position))
                                     : nullptr;
  }
  // Into the first empty slot; the frame owns the payload from then on. 0
  // for a full frame or a null payload (which is freed).
  template <uint16_t Type>
  int Add(std::unique_ptr<VFPayload<Type>> payload, int* outPosition = nullptr) {
    if (!payload || !slots_.AddToFreeSlot(outPosition, payload.get(), Type)) return 0;
    payload.release();
    return 1;
  }

 private:
  friend int InitByCopyVFrame(const CVFrame* source, CVFrame* target);

  CVPIArray slots_;
};

// A new payload of the entity type, zeroed.
template <uint16_t Type>
std::unique_ptr<VFPayload<Type>> NewVFPayload() {
  return std::unique_ptr<VFPayload<Type>>(new (std::nothrow) VFPayload<Type>());
}

// 0 for null; frees every payload, then the frame.
int FreeVFrame(CVFrame* frame);
// A deep copy into an empty frame, each entity in its own slot.
int InitByCopyVFrame(const CVFrame* source, CVFrame* target);
// Every COLOR entity of the old colour gets the new one.
int ReplaceVFColor(CVFrame* frame, const VFColor* oldColor, const VFColor* newColor);
// The n-th IMAGE entity, counted from 1 over the IMAGE entities only.
CBArray* GetVFrameImage(const CVFrame* frame, int n);

// ---- frame sets

// Frames under 16-bit frame IDs; the set owns its frames.
class CVFrameSet : public OwnedVPIList<CVFrame> {};

void DeleteVFrameSet(CVFrameSet* set);
// Takes the frame out of the set and frees it; 0 for a null set, ID 0 or an
// ID that is not there.
int DeleteVFrameByID(CVFrameSet* set, uint16_t id);

// Reads <folder>\<fileName> (VFSET.dat):
//   FS: <slots>                  the set
//   F: <frame ID> <entity slots> a frame, current from then on
//   <entity keyword> <values>    an entity of the current frame
//   IC... and IMAGEREFCOPY       change the current image or copy one in
// A new set, or null when the file does not open, has no "FS:" line or
// fails; a failure prints "ERROR (LoadCreateVFrameSet): Failed" and frees
// what was made.
std::unique_ptr<CVFrameSet> LoadCreateVFrameSet(const char* folder, const char* fileName);
// The same into a set and frame of the caller's (either may be null), which
// are current from the start; 1 or 0. On failure they stay the caller's,
// with what was added up to the failing line.
int LoadCreateVFrameSet(const char* folder, const char* fileName, CVFrameSet* set, CVFrame* frame);
