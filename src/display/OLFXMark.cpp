/*
 * Draws a mark straight into a frame of 4-byte pixels. MarkOLFXFrame picks the shape by type, and
 * the helpers supply colours and the centre cross. Only the border types read or change the
 * caller's grey flag, which must be kept between the frames of one tile.
 */
#include "display/OLFXMark.h"

#include <cstring>

namespace {

constexpr int kPixel = 4;

struct Pixel {
  uint8_t b[kPixel];
};

constexpr Pixel kWhite = {{255, 255, 255, 0}};
constexpr Pixel kGrey = {{127, 127, 127, 0}};

// Pixels are stored blue, green, red, then a zero byte, so pure red is 0, 0, 255, 0.
Pixel FromRGB(uint8_t red, uint8_t green, uint8_t blue) { return {{blue, green, red, 0}}; }

// Compares all four bytes, the last one included; a cell that can't be read counts as different.
bool CellIs(const CBArray* frame, int x, int y, const Pixel& value) {
  Pixel p;
  return frame->GetCell(p.b, x, y) && std::memcmp(p.b, value.b, kPixel) == 0;
}

// Three pixels each way through the middle of the frame.
void DrawCross(CBArray* frame, int w, int h, const Pixel& color) {
  // In a 32 by 32 frame this sets x 15 to 17 on row 16 and y 15 to 17 in column 16, a plus of five
  // pixels.
  for (int d = -1; d <= 1; ++d) {
    frame->SetCell(color.b, w / 2 + d, h / 2);
    frame->SetCell(color.b, w / 2, h / 2 + d);
  }
}

Pixel BorderColor(const CBArray* frame, int w, int h, const CTileOLFXParams* params, bool* grey) {
  if (!params) return kWhite;
  if (!params->contrast) return FromRGB(params->red, params->green, params->blue);
  // The test pixels lie one step inside two opposite corners: 1, 30 and 30, 1 in a 32 by 32 frame.
  if (!*grey && CellIs(frame, 1, h - 2, kWhite) && CellIs(frame, w - 2, 1, kWhite)) *grey = true;
  return *grey ? kGrey : kWhite;
}

}  // namespace

int MarkOLFXFrame(CBArray* frame, uint16_t type, const CTileOLFXParams* params,
                  const uint8_t* blend, bool* grey) {
  int w, h;
  if (!frame || !grey) return 0;
  frame->GetDims(&w, &h, nullptr);
  switch (type) {
    case kOLFXBorder:
    case kOLFXBorderDiagonals: {
      // Chosen before anything is drawn, since in a square frame the second diagonal covers both
      // test pixels.
      const Pixel c = BorderColor(frame, w, h, params, grey);
      frame->DrawHLine(c.b, 0, w - 1, 0);
      frame->DrawHLine(c.b, 0, w - 1, h - 1);
      frame->DrawVLine(c.b, 0, 0, h - 1);
      frame->DrawVLine(c.b, w - 1, 0, h - 1);
      if (type == kOLFXBorderDiagonals) {
        frame->DrawLine(c.b, 0, 0, w - 1, h - 1);
        frame->DrawLine(c.b, 0, h - 1, w - 1, 0);
      }
      return 1;
    }
    case kOLFXCrossColor:
      DrawCross(frame, w, h, params ? FromRGB(params->red, params->green, params->blue) : kWhite);
      return 1;
    case kOLFXCrossRed:
      DrawCross(frame, w, h, FromRGB(255, 0, 0));
      return 1;
    case kOLFXCrossGreen:
      DrawCross(frame, w, h, FromRGB(0, 255, 0));
      return 1;
    case kOLFXCrossBlue:
      DrawCross(frame, w, h, FromRGB(0, 0, 255));
      return 1;
    case kOLFXBlend: {
      if (!params || !blend) return 0;
      // Blend pixels equal to the parameter colour are left out, so the frame shows through there.
      const Pixel key = FromRGB(params->red, params->green, params->blue);
      return frame->CopyFromBufferTransparent(blend, key.b);
    }
    case kOLFXCrossGrey:
      DrawCross(frame, w, h, kGrey);
      return 1;
    case kOLFXCrossDarkGrey:
      DrawCross(frame, w, h, FromRGB(63, 63, 63));
      return 1;
    case kOLFXCrossNearBlack:
      DrawCross(frame, w, h, FromRGB(1, 1, 1));
      return 1;
    case kOLFXCrossBlack:
      DrawCross(frame, w, h, FromRGB(0, 0, 0));
      return 1;
    default:
      return 1;
  }
}
