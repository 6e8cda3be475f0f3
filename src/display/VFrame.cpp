/*
 * Frees, deep-copies, recolours and searches vector frames. A slot keeps its payload as an untyped
 * pointer beside the entity type, so freeing and copying both go through VisitVFPayload, which
 * casts the pointer back to its record type.
 */
#include "display/VFrame.h"

#include "framework/Print.h"

namespace {

template <class T>
T* CopyPayload(const T* payload) {
  return new (std::nothrow) T(*payload);
}

// Overload resolution prefers this to the template for images. InitCopy can fail, and the
// half-made copy is then freed.
CBArray* CopyPayload(const CBArray* image) {
  std::unique_ptr<CBArray> copy(new (std::nothrow) CBArray);
  return copy && copy->InitCopy(image) ? copy.release() : nullptr;
}

}  // namespace

// The delete needs the record type, or the vector of a VFPixels would not be released. Type 0 of
// an empty slot matches no entity.
CVFrame::~CVFrame() {
  for (int position = 1; position <= GetCapacity(); ++position)
    VisitVFPayload(GetType(position), GetPayload(position), [](auto* payload) { delete payload; });
}

int CVFrame::Init(int capacity) {
  if (GetCapacity() > 0 || capacity < 1 || capacity > kMaxVFrameEntities) return 0;
  return slots_.Init(capacity);
}

int FreeVFrame(CVFrame* frame) {
  if (!frame) return 0;
  delete frame;
  return 1;
}

int InitByCopyVFrame(const CVFrame* source, CVFrame* target) {
  if (!source || !target) return 0;
  if (target->GetCapacity() > 0) {
    PrintLine("ERROR (InitByCopyVFrame): Frame already initialized");
    return 0;
  }
  if (!target->slots_.Init(source->GetCapacity())) {
    PrintLine("ERROR (InitByCopyVFrame): Base initialize for frame failed");
    return 0;
  }
  for (int position = 1; position <= source->GetCapacity(); ++position) {
    const uint16_t type = source->GetType(position);
    void* payload = source->GetPayload(position);
    // Only a fully empty slot is skipped; a type without a payload leaves copy null and fails the
    // whole copy.
    if (!type && !payload) continue;
    void* copy = nullptr;
    if (payload) VisitVFPayload(type, payload, [&](auto* p) { copy = CopyPayload(p); });
    if (!copy) {
      PrintLine("ERROR (InitByCopyVFrame): Copy failed for entity %d", position);
      return 0;
    }
    // The position is kept because IMAGEREF entities name positions.
    target->slots_.Set(position, copy, type);
  }
  return 1;
}

int ReplaceVFColor(CVFrame* frame, const VFColor* oldColor, const VFColor* newColor) {
  if (!frame || !oldColor || !newColor) {
    PrintLine("ERROR (ReplaceVFColor): Missing param(s)");
    return 0;
  }
  for (int position = 1; position <= frame->GetCapacity(); ++position) {
    if (frame->GetType(position) != kVFColor) continue;
    VFColor* color = frame->Get<kVFColor>(position);
    if (!color) {
      PrintLine("ERROR (ReplaceVFColor): Missing frame %d", position);
      return 0;
    }
    if (*color == *oldColor) *color = *newColor;
  }
  return 1;
}

// n drops only at IMAGE slots: for COLOR, IMAGE, LINE, IMAGE and n = 2 the result is the payload
// of slot 4.
CBArray* GetVFrameImage(const CVFrame* frame, int n) {
  if (!frame) return nullptr;
  for (int position = 1; position <= frame->GetCapacity(); ++position)
    if (frame->GetType(position) == kVFImage && --n == 0) return frame->Get<kVFImage>(position);
  return nullptr;
}

void DeleteVFrameSet(CVFrameSet* set) { delete set; }

int DeleteVFrameByID(CVFrameSet* set, uint16_t id) { return set ? set->DeleteByID(id) : 0; }
