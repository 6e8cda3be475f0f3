/*
 * Draws a frame, a list of typed entities, into an image of 4-byte cells. Render goes through the
 * entities in position order; some set state such as colour, offset, scale or mirroring, and the
 * drawing entities after them use it, so their order matters. Coordinates are scaled, moved by the
 * call's origin and the current offset, and then mirrored where the entity supports it. A frame
 * entity calls Render again at the same origin and call scale. The image must be set before
 * drawing, and the frame set before frames are looked up by ID.
 */
#include "display/VFRenderer.h"

#include <algorithm>

#include "framework/Print.h"

namespace {

// The outermost frame has depth 0, so 31 levels can nest inside it. Going deeper fails the whole
// render, which also stops a frame that contains itself.
constexpr uint8_t kMaxDepth = 32;
// Nesting is bounded in depth but not in breadth: a frame naming itself four times would draw
// 4^31 frames. No real frame comes near this many.
constexpr int kMaxNestedFrames = 4096;
// Image coordinates are held this far out, so that mirroring and block sums
// stay in range while anything beyond an image still lies beyond it.
constexpr int64_t kFar = int64_t(1) << 30;

int Clamp(int64_t v) { return int(std::clamp(v, -kFar, kFar)); }

// Towards zero; NaN counts as far off.
int Trunc(float v) {
  // The negated comparison is what catches NaN, for which every comparison is false. Both limits
  // are tested before the cast because converting a float outside the int range is undefined.
  if (!(v > -float(kFar))) return int(-kFar);
  if (v >= float(kFar)) return int(kFar);
  return int(v);
}

// Ox + Fx + RA in single precision, as every placement adds them.
float BaseSum(int origin, int offset, float ra) { return float(int64_t(origin) + offset) + ra; }

// Only the value is scaled, not the offset. Value 11 at scale 0.5 with origin 100 and offset 4
// gives 5.5 + 104 = 109.5, cut to 109; an adjustment of 0.5 makes it 110.
int Place(int value, float totalScale, int origin, int offset, float ra) {
  return Trunc(float(value) * totalScale + BaseSum(origin, offset, ra));
}

}  // namespace

// Keeps the pointer and a copy of the dimensions, so the image must stay alive while drawing and
// be set again if its size changes. A refused image leaves the previous one in place.
int CVFRenderer::SetImage(CBArray* image) {
  int width, height, cellSize;
  if (!image || !image->GetFirstField() || !image->GetDims(&width, &height, &cellSize) ||
      cellSize != 4)
    return 0;
  image_ = image;
  width_ = width;
  height_ = height;
  return 1;
}

int CVFRenderer::SetFrameSet(CVFrameSet* frames) {
  frames_ = frames;
  return 1;
}

int CVFRenderer::Reset() { return ResetCall() && ResetState(); }

// Kept apart from ResetState so that the entity state can be reset in the middle of a frame
// without losing the frame's placement.
int CVFRenderer::ResetCall() {
  originX_ = originY_ = 0;
  callScaleX_ = callScaleY_ = 1.0f;
  return 1;
}

// Also runs after each nested frame, so the parent's own colour, offset, scale and type return to
// these defaults and must be set again for the entities that follow.
int CVFRenderer::ResetState() {
  PackRGB(color_, 255, 255, 255);
  PackRGB(transparent_, 0, 0, 0);
  offsetX_ = offsetY_ = 0;
  mirrorX1_ = mirrorX2_ = mirrorY1_ = mirrorY2_ = 0;
  raX1_ = raY1_ = raX2_ = raY2_ = 0.0f;
  type_ = 0;
  debug_ = 0;
  scaleX_ = scaleY_ = 1.0f;
  return 1;
}

int CVFRenderer::RenderFrameID(uint16_t frameID, int x, int y, float scaleX, float scaleY) {
  CVFrame* frame = frames_ ? frames_->GetByID(frameID) : nullptr;
  return frame ? Render(frame, x, y, scaleX, scaleY, 0) : 0;
}

int CVFRenderer::Render(CVFrame* frame, int x, int y, float scaleX, float scaleY, uint8_t depth) {
  if (depth >= kMaxDepth || !frame) return 0;
  // Only the outermost call refills the allowance; all frames nested below it share it.
  if (depth == 0) nestedLeft_ = kMaxNestedFrames;
  // A nested frame starts from the defaults, not from its parent's state. The origin and scales
  // arrive by value, so clearing the members here does not lose them.
  Reset();
  originX_ = x;
  originY_ = y;
  callScaleX_ = scaleX;
  callScaleY_ = scaleY;
  // 0 drawing, 1 skipping a CSCALE block, 2 skipping a CELSE part.
  int block = 0;
  for (int position = 1; position <= frame->GetCapacity(); ++position) {
    const uint16_t type = frame->GetType(position);
    if (nestedLeft_ < 0) return 1;  // past the bound: the rest of the render is left out
    if (block) {
      // A skipped CSCALE block ends at CELSE or CEND, a skipped CELSE part only at CEND. Blocks
      // are not counted while skipping, so the first CEND resumes drawing even if another CSCALE
      // came in between.
      if (type == kVFCEnd || (type == kVFCElse && block == 1)) block = 0;
      continue;
    }
    // Type 0 is passed over; any other entity that fails ends the render, leaving what was already
    // drawn.
    if (type && !Execute(frame, position, depth, &block)) return 0;
  }
  return 1;
}

int CVFRenderer::TransformLine(const VFCoords& line, int* x1, int* y1, int* x2, int* y2) const {
  const float tx = TotalScaleX(), ty = TotalScaleY();
  *x1 = Place(line.x1, tx, originX_, offsetX_, raX1_);
  *y1 = Place(line.y1, ty, originY_, offsetY_, raY1_);
  *x2 = Place(line.x2, tx, originX_, offsetX_, raX2_);
  *y2 = Place(line.y2, ty, originY_, offsetY_, raY2_);
  // Mirrors the finished position across the whole image, not around the frame's origin: in an
  // image 100 wide, 10 becomes 89. Each end of the line has its own flags.
  if (mirrorX1_) *x1 = width_ - *x1 - 1;
  if (mirrorY1_) *y1 = height_ - *y1 - 1;
  if (mirrorX2_) *x2 = width_ - *x2 - 1;
  if (mirrorY2_) *y2 = height_ - *y2 - 1;
  return 1;
}

// The OFFSET of image-like entities is scaled by the call scale only.
void CVFRenderer::GetOrigin(int* x, int* y) const {
  *x = Clamp(int64_t(Trunc(float(offsetX_) * callScaleX_ + raX1_)) + originX_);
  *y = Clamp(int64_t(Trunc(float(offsetY_) * callScaleY_ + raY1_)) + originY_);
}

// The total scale sets the size, but the corner comes from GetOrigin, which does not use the
// entity scale or the mirror flags.
int CVFRenderer::DrawImage(const CBArray* image) {
  int x, y;
  GetOrigin(&x, &y);
  return image_ && image_->BlitScaledFlip(image, x, y, TotalScaleX(), TotalScaleY(), transparent_,
                                          type_ == 1 ? 1 : 0);
}

int CVFRenderer::DrawLine(const VFCoords* line, int position) {
  int p[4];
  TransformLine(*line, &p[0], &p[1], &p[2], &p[3]);
  if (debug_) {
    PrintLineDebug(*line, position, p);
    // One DBGON entity covers just the next line drawn.
    debug_ = 0;
  }
  if (!image_) return 0;
  return type_ == 1 ? image_->DrawLineRounding(color_, p[0], p[1], p[2], p[3], 1)
                    : image_->DrawLine(color_, p[0], p[1], p[2], p[3]);
}

// Blocks reaching beyond the image are clipped to it.
int CVFRenderer::DrawPixels(const VFPixels* pixels) {
  if (!pixels || !image_) return 0;
  const float tx = TotalScaleX(), ty = TotalScaleY();
  // A block is at least one pixel in each direction, so pixels do not vanish at small scales: 0.25
  // would otherwise be cut to 0.
  const int64_t bw = std::max(1, Trunc(tx + raX1_)), bh = std::max(1, Trunc(ty + raY1_));
  int bx, by;
  GetOrigin(&bx, &by);
  const std::vector<int16_t>& v = pixels->values;
  // The values are x, y pairs; an odd one at the end is ignored.
  for (size_t i = 0; i + 1 < v.size(); i += 2) {
    const int64_t x = int64_t(bx) + Trunc(float(v[i]) * tx + raX1_);
    const int64_t y = int64_t(by) + Trunc(float(v[i + 1]) * ty + raY1_);
    // A block 5 wide at x = -2 is cut to columns 0 to 2. One wholly outside ends up with its start
    // past its end and is not drawn.
    const int64_t x0 = std::max<int64_t>(x, 0), x1 = std::min<int64_t>(x + bw, width_) - 1;
    const int64_t y0 = std::max<int64_t>(y, 0), y1 = std::min<int64_t>(y + bh, height_) - 1;
    if (x0 <= x1 && y0 <= y1) image_->FillBox(color_, int(x0), int(y0), int(x1), int(y1));
  }
  return 1;
}

int CVFRenderer::Execute(CVFrame* frame, int position, uint8_t depth, int* block) {
  const uint16_t type = frame->GetType(position);
  void* payload = frame->GetPayload(position);
  // Applies to every type, including those such as CELSE and CEND that never read their payload.
  if (!payload) return 0;
  int x1, y1, x2, y2;
  switch (type) {
    case kVFLine:
      return DrawLine(static_cast<VFCoords*>(payload), position);
    case kVFImage:
      return DrawImage(static_cast<CBArray*>(payload));
    case kVFImageRef: {
      const auto* ref = static_cast<VFImageRef*>(payload);
      if (!frames_) return 0;
      // Frame ID 0 refers to an image in the frame being drawn.
      CVFrame* source = ref->frameID ? frames_->GetByID(ref->frameID) : frame;
      const CBArray* image = source ? source->Get<kVFImage>(ref->position) : nullptr;
      return image && DrawImage(image);
    }
    case kVFVFill:
    case kVFHFill: {
      TransformLine(*static_cast<VFCoords*>(payload), &x1, &y1, &x2, &y2);
      // Type 1 sets only towardsZero, type 2 only rounding, type 3 both, and other types neither.
      const int towardsZero = type_ == 1 || type_ == 3;
      const int rounding = type_ == 2 || type_ == 3 ? 1 : 0;
      if (!image_) return 0;
      return type == kVFVFill
                 ? image_->VFillFromLine(color_, color_, x1, y1, x2, y2, towardsZero, rounding)
                 : image_->HFillFromLine(color_, color_, x1, y1, x2, y2, towardsZero, rounding);
    }
    case kVFHFillFVL: {
      const auto* fill = static_cast<VFHFillFVL*>(payload);
      // Has one x for two y values, so it repeats the steps of TransformLine, using the first
      // end's adjustment and mirror flag for x.
      int x = Place(fill->x, TotalScaleX(), originX_, offsetX_, raX1_);
      y1 = Place(fill->y1, TotalScaleY(), originY_, offsetY_, raY1_);
      y2 = Place(fill->y2, TotalScaleY(), originY_, offsetY_, raY2_);
      if (mirrorX1_) x = width_ - x - 1;
      if (mirrorY1_) y1 = height_ - y1 - 1;
      if (mirrorY2_) y2 = height_ - y2 - 1;
      return image_ && image_->HFillFromVLine(color_, color_, x, y1, y2, fill->mode);
    }
    case kVFBox:
      TransformLine(*static_cast<VFCoords*>(payload), &x1, &y1, &x2, &y2);
      return image_ && image_->FillBox(color_, x1, y1, x2, y2);
    case kVFFrame: {
      // The step from 0 to -1 makes every Render loop still running stop at its next entity with
      // success, so the message appears once per render.
      if (nestedLeft_-- == 0) {
        PrintLine("DEBUG (CVFRenderer::Render): More than %d nested frames, the rest left out",
                  kMaxNestedFrames);
        return 1;
      }
      CVFrame* nested =
          frames_ ? frames_->GetByID(static_cast<VFFrameRef*>(payload)->frameID) : nullptr;
      // The current offset and entity scale are not passed on, so they do not move or resize the
      // nested frame.
      if (!nested || !Render(nested, originX_, originY_, callScaleX_, callScaleY_, depth + 1))
        return 0;
      // The nested call was given this frame's own origin and call scale, so those members still
      // hold the right values.
      return ResetState();
    }
    case kVFColor: {
      const auto* color = static_cast<VFColor*>(payload);
      PackRGB(color_, color->red, color->green, color->blue);
      return 1;
    }
    case kVFRev: {
      const uint8_t flags = static_cast<VFByte*>(payload)->value;
      mirrorX1_ = flags & kVFMirrorX1 ? 1 : 0;
      mirrorY1_ = flags & kVFMirrorY1 ? 1 : 0;
      mirrorX2_ = flags & kVFMirrorX2 ? 1 : 0;
      mirrorY2_ = flags & kVFMirrorY2 ? 1 : 0;
      return 1;
    }
    case kVFScale: {
      const auto* scale = static_cast<VFPair*>(payload);
      // Replaces the previous entity scale; successive SCALE entities do not multiply.
      scaleX_ = scale->x;
      scaleY_ = scale->y;
      return 1;
    }
    case kVFOffset: {
      const auto* offset = static_cast<VFOffset*>(payload);
      offsetX_ = offset->dx;
      offsetY_ = offset->dy;
      return 1;
    }
    // The adjustments serve drawings at reduced scales only.
    case kVFRA:
    case kVFRA2: {
      const auto* ra = static_cast<VFPair*>(payload);
      // Any call scale other than exactly 1 counts, enlargement included, and each axis is judged
      // by itself. RA sets both ends, RA2 only the second.
      if (callScaleX_ != 1.0f) {
        raX2_ = ra->x;
        if (type == kVFRA) raX1_ = ra->x;
      }
      if (callScaleY_ != 1.0f) {
        raY2_ = ra->y;
        if (type == kVFRA) raY1_ = ra->y;
      }
      return 1;
    }
    case kVFType:
      type_ = static_cast<VFByte*>(payload)->value;
      return 1;
    case kVFCScale: {
      const auto* threshold = static_cast<VFPair*>(payload);
      // Both axes must reach the threshold, and equality is enough: with 0.5 and 0.5, a call scale
      // of 1 by 0.25 skips the block. The entity scale plays no part.
      if (callScaleX_ < threshold->x || callScaleY_ < threshold->y) *block = 1;
      return 1;
    }
    // Reached only when the part before it was drawn, since Render itself handles the CELSE that
    // ends a skipped block.
    case kVFCElse:
      *block = 2;
      return 1;
    case kVFCEnd:
    case kVFTest:
      return 1;
    case kVFPixels:
      return DrawPixels(static_cast<VFPixels*>(payload));
    case kVFCLine: {
      const auto* line = static_cast<VFCLine*>(payload);
      TransformLine(line->line, &x1, &y1, &x2, &y2);
      return image_ &&
             image_->DrawLineOffset(color_, x1, y1, x2, y2, line->minorMode, line->majorOffset);
    }
    case kVFPPatBox: {
      const auto* box = static_cast<VFPatBox*>(payload);
      int x, y;
      GetOrigin(&x, &y);
      if (!image_) return 0;
      // The fast variant leaves the box size and gaps unscaled, though its position still follows
      // the call scale.
      if (box->flags & kVFPatBoxFast)
        return image_->PatternBox(x, y, box->width, box->height, color_, box->xGap, box->yGap,
                                  box->xOffset, box->yOffset);
      return image_->PatternBoxScaled(x, y, box->width, box->height, color_, box->xGap, box->yGap,
                                      box->xOffset, box->yOffset, TotalScaleX(), TotalScaleY());
    }
    case kVFDbgOn:
      debug_ = 1;
      return 1;
    case kVFDbg:
      PrintStateDebug(position);
      return 1;
    default:
      return 0;
  }
}

// The first line shows the final coordinates, mirroring included. The lines below rebuild each one
// before truncation and mirroring, so a rounding difference can be traced to its term.
void CVFRenderer::PrintLineDebug(const VFCoords& line, int position, const int* p) const {
  PrintLine("*** LINE:  E#%d  TP: %d %d %d %d", position, p[0], p[1], p[2], p[3]);
  struct Coordinate {
    const char* name;
    int value, origin, offset;
    float scale, ra;
    uint8_t mirror;
  };
  const Coordinate coordinates[] = {
      {"x1", line.x1, originX_, offsetX_, TotalScaleX(), raX1_, mirrorX1_},
      {"y1", line.y1, originY_, offsetY_, TotalScaleY(), raY1_, mirrorY1_},
      {"x2", line.x2, originX_, offsetX_, TotalScaleX(), raX2_, mirrorX2_},
      {"y2", line.y2, originY_, offsetY_, TotalScaleY(), raY2_, mirrorY2_},
  };
  for (const Coordinate& c : coordinates) {
    PrintNoNewLine("%s: %d * %g (%g) + %g  ", c.name, c.value, double(c.scale),
                   double(float(c.value) * c.scale), double(BaseSum(c.origin, c.offset, c.ra)));
    PrintLine("OS: %d + %d + %g  R: %d", c.origin, c.offset, double(c.ra), c.mirror);
  }
}

// Shows the state left by the entities before this position and, unlike DBGON, does not wait for a
// line.
void CVFRenderer::PrintStateDebug(int position) const {
  PrintLine("*** DBG: E#%d", position);
  PrintLine("X: ST %d  SC %g  ESC %g  OS %d  EOS %d", originX_, double(callScaleX_),
            double(scaleX_), originX_, offsetX_);
  PrintLine("X1: TSC %g  TOS %g  RA %g  RV %d", double(TotalScaleX()),
            double(BaseSum(originX_, offsetX_, raX1_)), double(raX1_), mirrorX1_);
  PrintLine("X2: TSC %g  TOS %g  RA %g  RV %d", double(TotalScaleX()),
            double(BaseSum(originX_, offsetX_, raX2_)), double(raX2_), mirrorX2_);
  PrintLine("Y: ST %d  SC %g  ESC %g  OS %d  EOS %d", originY_, double(callScaleY_),
            double(scaleY_), originY_, offsetY_);
  PrintLine("Y1: TSC %g  TOS %g  RA %g  RV %d", double(TotalScaleY()),
            double(BaseSum(originY_, offsetY_, raY1_)), double(raY1_), mirrorY1_);
  PrintLine("Y2: TSC %g  TOS %g  RA %g  RV %d", double(TotalScaleY()),
            double(BaseSum(originY_, offsetY_, raY2_)), double(raY2_), mirrorY2_);
}
