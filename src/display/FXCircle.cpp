/*
 * Draws an effect picture over one view cell: Init makes a work image of the display's frame size,
 * Draw has ComposeFXCircleImage fill it from the cell's frame and passes it to the display. Until
 * an Init has succeeded, Draw returns 0.
 */
#include "display/FXCircle.h"

#include <new>

#include "display/FXCircleImage.h"
#include "display/MDisplay.h"

int CFXCircle::Init(CMDisplay* display) {
  CBArraySet* frames = display ? display->GetFrameSet() : nullptr;
  int w, h, cs;
  if (!frames) return 0;
  frames->GetDims(&w, &h, &cs);
  std::unique_ptr<CBArray> work(new (std::nothrow) CBArray);
  if (!work || !work->Init(w, h, cs)) return 0;
  // Comes after the checks, so a failed Init keeps the earlier binding, and before GetAnimate, so
  // a second Init on the same display does not save the 0 set by the first.
  RestoreAnimation();
  display_ = display;
  frames_ = frames;
  work_ = std::move(work);
  savedAnimate_ = display->GetAnimate();
  display->SetAnimate(0);
  return 1;
}

void CFXCircle::SetColor(uint8_t red, uint8_t green, uint8_t blue) {
  color_[0] = blue;
  color_[1] = green;
  color_[2] = red;
}

int CFXCircle::Draw(int16_t column, int16_t row) {
  int columns = 0, rows = 0;
  if (!display_) return 0;
  display_->GetViewSize(&columns, &rows);
  if (column < 0 || column >= columns || row < 0 || row >= rows) return 0;
  if (type_ < 1 || type_ > 8) return 1;
  // Frames of a set put in since Init may have another size than the work image.
  if (display_->GetFrameSet() != frames_) return 0;
  const uint8_t* source = display_->GetViewFrame(column, row);
  const uint8_t* second = frames_->GetByID(frameID_);
  if (!ComposeFXCircleImage(work_.get(), source, second, type_, fType_, color_)) return 0;
  return display_->DisplayCellImage(work_->GetFirstField(), column, row);
}

void CFXCircle::RestoreAnimation() {
  if (display_) display_->SetAnimate(savedAnimate_);
}
