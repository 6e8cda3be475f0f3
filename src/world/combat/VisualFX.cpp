// Visual effects on the map displays: the FX kinds over one cell, over the whole overhead view
// or the first-person picture; tile overlay effects; ring effects. Each draws, holds, and then
// draws back what it covered.
#include "world/combat/VisualFX.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "display/CellIterators.h"
#include "display/FXCircle.h"
#include "display/FXCircleImage.h"
#include "display/FXParams.h"
#include "display/MDisplay.h"
#include "display/MVDisplay.h"
#include "display/OLFXMark.h"
#include "display/TileOLFX.h"
#include "display/TileSet.h"
#include "framework/BArray.h"
#include "framework/ImageColors.h"
#include "framework/Print.h"
#include "framework/SoundSet.h"
#include "framework/Window.h"
#include "world/Game.h"

namespace {

constexpr int kPixel = 4;
constexpr uint8_t kWhite[kPixel] = {255, 255, 255, 0};
constexpr uint8_t kBlack[kPixel] = {0, 0, 0, 0};

// Cell pictures by type, and the passes that lay the cell's shapes over them.
constexpr uint16_t kCellDisc = 1, kCellGround = 3, kCellEdged = 4;
constexpr uint8_t kPassNone = 1, kPassOnTop = 2, kPassCutOut = 3;

// The FX kinds 2 to 8 picture one cell; 0 is the sound alone, the rest the negative view.
constexpr uint16_t kFXSoundOnly = 0, kFirstCellKind = 2;
struct CellKind {
  uint16_t type;
  uint8_t pass, red, green, blue;
};
constexpr CellKind kCellKinds[] = {
    {kCellDisc, 0, 255, 255, 255}, {kCellGround, 0, 255, 255, 255},
    {kCellGround, 0, 255, 0, 0},   {kCellGround, 0, 0, 255, 0},
    {kCellGround, 0, 0, 0, 255},   {kCellGround, kPassCutOut, 255, 255, 255},
    {kCellEdged, 0, 255, 255, 255}};

constexpr uint32_t kTileFXDelayMs = 100;
constexpr int kMaxTileFXPasses = 99;
constexpr int kPlayInBackground = 5, kPlayFinished = 6;

constexpr int kMaxRingCells = 255;
constexpr int kRingCell = 1, kRingDone = 3;
constexpr uint8_t kSightClear = 1;
constexpr uint8_t kFXTypeStandard = 1;

// The picture stays for the sound while one is given and heard, else for FXDELAY.
void HoldFX(CGame& game, uint16_t sound) {
  if (sound && game.soundOn)
    game.PlaySound(sound, 0);
  else
    ASleep(uint32_t(std::max(game.FXDELAY, int32_t(0))));
}

// A black pixel of the source becomes white, every other black; out may be the source.
void NegativeSilhouette(uint8_t* out, const uint8_t* source, size_t bytes) {
  for (size_t at = 0; at + kPixel <= bytes; at += kPixel)
    std::memcpy(out + at, IsBlackPixel(source + at) ? kWhite : kBlack, kPixel);
}

// Where the source shows a shape (a pixel not black): its own colour, or black.
void ApplyCellPass(uint8_t* out, const uint8_t* source, size_t bytes, uint8_t pass) {
  if (pass != kPassOnTop && pass != kPassCutOut) return;
  for (size_t at = 0; at + kPixel <= bytes; at += kPixel)
    if (!IsBlackPixel(source + at))
      std::memcpy(out + at, pass == kPassOnTop ? source + at : kBlack, kPixel);
}

// The frame-sized work image of the display's frame set, cleared; false without one.
bool MakeWorkImage(const CMDisplay& display, CBArray* work, size_t* bytes) {
  const CBArraySet* frames = display.GetFrameSet();
  int width = 0, height = 0, cellSize = 0;
  if (!frames) return false;
  frames->GetDims(&width, &height, &cellSize);
  if (cellSize != kPixel || !work->Init(width, height, cellSize) || !work->FillBytes(0))
    return false;
  *bytes = size_t(width) * size_t(height) * kPixel;
  return true;
}

// The effect's frames drawn pass after pass by draw(params), params carrying the frame to blend;
// 0 when a step fails.
template <class Draw>
int PlayTileFrames(CGame& game, const CTile& effect, uint16_t count, uint16_t sound,
                   const CTileFXOptions* options, CTileOLFXParams params, Draw draw) {
  uint32_t delay = kTileFXDelayMs;
  if (options) {
    if (options->delay >= 0) delay = uint32_t(options->delay);
    params.red = options->red;
    params.green = options->green;
    params.blue = options->blue;
  }
  CWaveSound* wave = nullptr;
  if (sound) {
    wave = GetSoundByID(game.soundSet.get(), sound);
    if (!wave || !PlayWaveSound(wave, kPlayInBackground)) return 0;
  }
  for (int pass = 1;; ++pass) {
    for (int i = 0; i < effect.GetFrameCount(); ++i) {
      if (!effect.GetFrame(i, &params.blendFrameID) || !draw(params)) return 0;
      if (delay) ASleep(delay);
    }
    // The sound may outlast the passes asked for, up to the last pass there is.
    if (pass >= count && (!wave || PlayWaveSound(wave, kPlayFinished))) break;
    if (pass >= kMaxTileFXPasses) break;
  }
  return 1;
}

const CTile* EffectTile(CGame& game, uint16_t tile) {
  return game.ohTileSet ? game.ohTileSet->GetByID(tile) : nullptr;
}

// The standard FX object gives the display its animation back before it goes.
struct RestoreAndDelete {
  void operator()(CFXCircle* standard) const {
    standard->RestoreAnimation();
    delete standard;
  }
};
using StandardFX = std::unique_ptr<CFXCircle, RestoreAndDelete>;

// Every cell of the rings around (x, y) out to the radius, wrapped onto the map and, beyond the
// first ring, seen from the centre, handed to show; 0 after a message, or when show fails.
template <class Show>
int WalkRings(CGame& game, int16_t x, int16_t y, uint8_t radius, Show show) {
  std::unique_ptr<CRingIterator> rings(new (std::nothrow) CRingIterator);
  if (!rings) {
    PrintLine("ERROR (FXCircleIterator): Could not create iterator object");
    return 0;
  }
  if (!rings->Init(1, radius)) {
    PrintLine("ERROR (FXCircleIterator): Could not init iterator");
    return 0;
  }
  rings->SetCenter(x, y);
  for (int taken = 0; taken < kMaxRingCells; ++taken) {
    int16_t cellX = 0, cellY = 0;
    const int answer = rings->Next(&cellX, &cellY);
    if (answer == kRingDone) break;
    if (answer != kRingCell) {
      PrintLine("ERROR (FXCircleIterator): Error in iterator");
      return 0;
    }
    if (game.WrapMapPos(&cellX, &cellY, nullptr)) continue;
    if (rings->GetRadius() >= 2) {
      uint8_t seen = 0;
      game.CheckLineOfSight(&seen, x, y, cellX, cellY);
      if (seen != kSightClear) continue;
    }
    if (!show(cellX, cellY)) return 0;
  }
  return 1;
}

}  // namespace

// ---- the FX kinds

int CGame::DoFX(uint16_t kind, uint16_t sound, int x, int y) {
  if (kind == kFXSoundOnly) return PlaySound(sound, 0);
  if (displayMode == kDisplayFirstPerson) return FPNegativeFX(sound);
  const size_t cellKind = size_t(kind) - kFirstCellKind;
  if (kind < kFirstCellKind || cellKind >= std::size(kCellKinds)) return ViewNegativeFX(sound);
  const CellKind& k = kCellKinds[cellKind];
  return CellFX(k.type, sound, x, y, k.pass, k.red, k.green, k.blue);
}

int CGame::DoFXAtPC(uint16_t kind, uint16_t sound) { return DoFX(kind, sound, pcX, pcY); }

int CGame::CellFX(uint16_t type, uint16_t sound, int x, int y, uint8_t pass, uint8_t red,
                  uint8_t green, uint8_t blue) {
  int column = 0, row = 0;
  if (!displaysOn || !ohDisplay || !ohDisplay->MapToView(&column, &row, x, y)) {
    PlaySound(sound, 0);
    return 1;
  }
  CBArray work;
  size_t bytes = 0;
  const uint8_t* source = ohDisplay->GetViewFrame(column, row);
  if (!source || !MakeWorkImage(*ohDisplay, &work, &bytes)) return 0;
  uint8_t color[kPixel] = {};
  PackRGB(color, red, green, blue);
  int width = 0, height = 0;
  work.GetDims(&width, &height, nullptr);
  uint8_t ownPass = kPassCutOut;
  if (type == kCellGround) {
    work.FillPattern(color, kPixel);
    ownPass = kPassOnTop;
  } else if (type == kCellEdged) {
    work.CopyFromBuffer(source);
    work.DrawLine(color, 0, 0, width - 1, 0);
    work.DrawLine(color, 0, height - 1, width - 1, height - 1);
    work.DrawLine(color, 0, 0, 0, height - 1);
    work.DrawLine(color, width - 1, 0, width - 1, height - 1);
    ownPass = kPassNone;
  } else {
    CBAFillWhiteCircle(&work);
  }
  ApplyCellPass(work.GetFirstField(), source, bytes, pass ? pass : ownPass);
  const uint8_t animate = ohDisplay->GetAnimate();
  ohDisplay->SetAnimate(0);
  int shown = ohDisplay->DisplayCellImage(work.GetFirstField(), column, row);
  if (shown) {
    HoldFX(*this, sound);
    shown = ohDisplay->DisplayCellImage(source, column, row);
  }
  ohDisplay->SetAnimate(animate);
  return shown;
}

int CGame::ViewNegativeFX(uint16_t sound) {
  if (!displaysOn) {
    PlaySound(sound, 0);
    return 1;
  }
  CBArray work;
  size_t bytes = 0;
  if (!ohDisplay || !MakeWorkImage(*ohDisplay, &work, &bytes)) return 0;
  int columns = 0, rows = 0;
  ohDisplay->GetViewSize(&columns, &rows);
  const uint8_t animate = ohDisplay->GetAnimate();
  ohDisplay->SetAnimate(0);
  int shown = 1;
  for (int row = 0; row < rows && shown; ++row)
    for (int column = 0; column < columns && shown; ++column) {
      const uint8_t* frame = ohDisplay->GetViewFrame(column, row);
      if (frame) NegativeSilhouette(work.GetFirstField(), frame, bytes);
      shown = frame && ohDisplay->DisplayCellImage(work.GetFirstField(), column, row);
    }
  if (shown) {
    HoldFX(*this, sound);
    shown = RedrawAll();
  }
  ohDisplay->SetAnimate(animate);
  return shown;
}

int CGame::FPNegativeFX(uint16_t sound) {
  if (!sound) return 1;
  if (!displaysOn) {
    PlaySound(sound, 0);
    return 1;
  }
  CBArray* image = fpDisplay ? fpDisplay->GetImage() : nullptr;
  int width = 0, height = 0, cellSize = 0;
  if (!image || !image->GetFirstField()) return 0;
  image->GetDims(&width, &height, &cellSize);
  if (cellSize != kPixel) return 0;
  NegativeSilhouette(image->GetFirstField(), image->GetFirstField(),
                     size_t(width) * size_t(height) * kPixel);
  const uint8_t animate = fpDisplay->GetAnimate();
  fpDisplay->SetAnimate(0);
  int shown = fpDisplay->Display();
  if (shown) {
    HoldFX(*this, sound);
    shown = RedrawAll();
  }
  fpDisplay->SetAnimate(animate);
  return shown;
}

// ---- tile overlay effects

int TileOLFX(CGame& game, int x, int y, uint16_t tile, uint16_t count, uint16_t sound,
             const CTileFXOptions* options) {
  int column = 0, row = 0;
  if (!game.displaysOn || (game.ohDisplay && !game.ohDisplay->MapToView(&column, &row, x, y)))
    return 1;
  CTileOLFX overlay;
  const CTile* effect = EffectTile(game, tile);
  CTileOLFXParams params;
  // One frame is blended once and shown again on every later draw.
  params.reuse = effect && effect->GetFrameCount() == 1;
  const auto draw = [&](const CTileOLFXParams& frame) {
    return overlay.Draw(int16_t(column), int16_t(row), kOLFXBlend, &frame);
  };
  const int shown = overlay.Init(game.ohDisplay) && effect &&
                    PlayTileFrames(game, *effect, count, sound, options, params, draw);
  if (!shown) PrintLine("ERROR (TileOLFX)");
  overlay.Restore();
  return shown;
}

int TileOLFXMulti(CGame& game, uint16_t tile, uint16_t count, uint16_t sound,
                  const CTileFXOptions* options) {
  if (!game.displaysOn) return 1;
  CTileOLFX overlay;
  const CTile* effect = EffectTile(game, tile);
  const uint16_t capacity = CountViewFrames(game.ohDisplay);
  CTileOLFXParams params;
  params.skipEmpty = options ? options->flag : 0;
  const auto draw = [&](const CTileOLFXParams& frame) {
    return overlay.DrawAll(kOLFXBlend, capacity, &frame);
  };
  const int shown = capacity && overlay.Init(game.ohDisplay) && effect &&
                    PlayTileFrames(game, *effect, count, sound, options, params, draw);
  if (!shown) PrintLine("ERROR (TileOLFXMulti)");
  overlay.Restore();
  return shown;
}

// ---- ring effects

int FXCircleIterator(CGame& game, int16_t x, int16_t y, uint8_t radius, uint8_t centreToo,
                     uint16_t tile, uint16_t sound) {
  CFXDef definition;
  definition.tile = tile;
  definition.sound = sound;
  return FXCircleIteratorEx(game, x, y, radius, centreToo, &definition);
}

int FXCircleIteratorEx(CGame& game, int16_t x, int16_t y, uint8_t radius, uint8_t centreToo,
                       const CFXDef* definition) {
  if (!definition) {
    PrintLine("ERROR (FXCircleIterator): FX definition param missing");
    return 0;
  }
  // With the displays off there is nothing to draw on, and nothing to redraw afterwards.
  if (!game.displaysOn) {
    game.PlaySound(definition->sound, 0);
    return 1;
  }
  CMDisplay* display = game.ohDisplay;
  StandardFX standard;
  if (definition->fxType == kFXTypeStandard) {
    standard.reset(new (std::nothrow) CFXCircle);
    if (!standard) {
      PrintLine("ERROR (FXCircleIterator): Could not create standard FX object");
      return 0;
    }
    if (!standard->Init(display)) {
      PrintLine("ERROR (FXCircleIterator): Could not init standard FX object");
      return 0;
    }
    standard->SetType(definition->type);
    standard->SetColor(definition->red, definition->green, definition->blue);
    standard->SetFrameID(definition->tile);
    standard->SetFType(definition->fType);
  }
  // The standard pictures go on the screen at once; temporary tiles wait for the refresh.
  const auto show = [&](int16_t cellX, int16_t cellY) {
    if (!standard) {
      if (display) SetViewTileAtMapWrapped(*display, cellX, cellY, definition->tile);
      return 1;
    }
    int column = 0, row = 0;
    if (!display->MapToView(&column, &row, cellX, cellY) ||
        standard->Draw(int16_t(column), int16_t(row)))
      return 1;
    PrintLine("ERROR (FXCircleIterator): Error in draw function for pos %d %d", column, row);
    return 0;
  };
  if (!WalkRings(game, x, y, radius, show)) return 0;
  if (centreToo) {
    if (standard && !show(x, y)) return 0;
    if (!standard && display) display->SetViewTileAtMap(x, y, definition->tile);
  }
  if (!standard && !(display && display->Refresh())) {
    PrintLine("ERROR (FXCircleIterator): Could not redraw (apply temporary changes)");
    return 0;
  }
  game.PlaySound(definition->sound, 0);
  if (!game.RedrawAll()) {
    PrintLine("ERROR (FXCircleIterator): Could not redraw (restore without changes)");
    return 0;
  }
  return 1;
}
