/*
 * Composes an effect picture in two steps: the draw type lays a ground into the work image, then
 * PostPass goes over it pixel by pixel, guided by which pixels of the source frame are black.
 */
#include "display/FXCircleImage.h"

#include <cstring>

#include "framework/ImageColors.h"

namespace {

constexpr int kPixel = 4;
constexpr uint8_t kWhite[kPixel] = {255, 255, 255, 0};
constexpr uint8_t kBlack[kPixel] = {0, 0, 0, 0};

// The silhouette pass writes every pixel, so nothing of the ground survives it; the other two
// change only pixels where the source is not black and leave the rest of the picture showing.
void PostPass(uint8_t* out, const uint8_t* source, size_t bytes, uint8_t pass) {
  for (size_t at = 0; at < bytes; at += kPixel) {
    const bool black = IsBlackPixel(source + at);
    if (pass == kFXPassSilhouette)
      std::memcpy(out + at, black ? kWhite : kBlack, kPixel);
    else if (pass == kFXPassBlackOut && !black)
      std::memcpy(out + at, kBlack, kPixel);
    else if (pass == kFXPassOnTop && !black)
      std::memcpy(out + at, source + at, kPixel);
  }
}

}  // namespace

int ComposeFXCircleImage(CBArray* work, const uint8_t* source, const uint8_t* second, uint8_t type,
                         uint8_t fType, const uint8_t* color) {
  uint8_t* out = nullptr;
  int w, h, cs;
  if (!work || !source || !color || !work->GetData(&out)) return 0;
  work->GetDims(&w, &h, &cs);
  if (cs != kPixel || type < 1 || type > 8 || (type >= 6 && !second)) return 0;
  const size_t bytes = size_t(w) * size_t(h) * kPixel;
  uint8_t pass = 0;
  switch (type) {
    case 1:
    case 2:
      // Neither covers every pixel, and the image may hold an earlier picture.
      work->FillBytes(0);
      if (type == 2) CBAFillWhiteCircle(work);
      pass = type == 1 ? kFXPassSilhouette : kFXPassBlackOut;
      break;
    case 3:
      work->FillPattern(color, kPixel);
      pass = kFXPassOnTop;
      break;
    case 4:
      std::memcpy(out, source, bytes);
      work->DrawLine(color, 0, 0, w - 1, h - 1);
      work->DrawLine(color, 0, h - 1, w - 1, 0);
      break;
    case 5:
      std::memcpy(out, source, bytes);
      for (int y = 1; y < h; y += 2)  // the pixels whose column and row are both odd
        for (int x = 1; x < w; x += 2) work->SetCell(color, x, y);
      break;
    // Types 6 and 7 are the same blend with the roles swapped: the frame copied first is the
    // ground, the other goes over it with black as the key.
    case 6:
      std::memcpy(out, source, bytes);
      work->CopyFromBufferTransparent(second, kBlack);
      break;
    case 7:
      std::memcpy(out, second, bytes);
      work->CopyFromBufferTransparent(source, kBlack);
      break;
    case 8:
      std::memcpy(out, source, bytes);
      // The same grid of dots as type 5, but coloured from the second frame. At a width of 32,
      // pixel (3, 1) is read at byte (1 * 32 + 3) * 4 = 140.
      for (int y = 1; y < h; y += 2)
        for (int x = 1; x < w; x += 2) {
          const uint8_t* p = second + (size_t(y) * size_t(w) + size_t(x)) * kPixel;
          if (!IsBlackPixel(p)) work->SetCell(p, x, y);
        }
      break;
  }
  // A non-zero fType that is none of the three passes, such as 1, matches no branch and so leaves
  // the ground as drawn.
  PostPass(out, source, bytes, fType ? fType : pass);
  return 1;
}
