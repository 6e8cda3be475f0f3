// Drawing rows from the ring, the caret, colour attributes and scroll-back.
#include <algorithm>
#include <utility>

#include "framework/System.h"
#include "framework/TextDisplay.h"

namespace {

// Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
uint32_t Rgb(TextColor c) { return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue; }

// Gives 0 to n - 1 for negative values too: -14 in a ring of 100 becomes 86, where % alone would
// leave -14. n must be positive.
int Modulo(int value, int n) { return ((value % n) + n) % n; }

}  // namespace

// ---- drawing

plat::FontId TextDisplay::Font() const {
  return createdFont_ ? createdFont_ : plat::GetStockFont(stockFont_);
}

// An empty run counts as success, because DrawRowAttributed passes one whenever a swap mark stands
// in column 0.
int TextDisplay::DrawText(const char* text, int x, int y, int n) {
  if (n <= 0) return 1;
  return DrawTextIn(text, x, y, n, Rgb(text_), Rgb(background_));
}

int TextDisplay::DrawTextIn(const char* text, int x, int y, int n, uint32_t textRgb,
                            uint32_t backRgb) {
  const plat::FontId font = Font();
  if (!font) return 0;  // nothing can be drawn, and nothing need be recorded
  // CheckShown runs before the drawing and NoteDrawn only after it succeeded, so a failed draw is
  // never recorded as shown.
  const bool recorded = CheckShown();
  if (!plat::DrawText(window_, font, x, y, text, n, textRgb, backRgb)) return 0;
  if (recorded) NoteDrawn(text, x, y, n, textRgb, backRgb);
  return 1;
}

int TextDisplay::DrawRow(const char* lineText, int x, int y) {
  return DrawText(lineText, x, y, columns_);
}

uint8_t TextDisplay::AttributeAt(int index) const {
  // The attribute buffer keeps the size it was made with when the ring grows.
  return index < attributeSize_ ? attributes_[size_t(index)] : 0;
}

uint8_t TextDisplay::GetRingAttribute(int line, int column) const {
  if (line < 0 || line >= ringLines_ || column < 0 || column >= columns_) return 0;
  return AttributeAt(line * columns_ + column);
}

// Runs of cells between swap marks; the colour state carries on afterwards.
int TextDisplay::DrawRowAttributed(int ringLine, int x, int y) {
  const char* text = Line(ringLine);
  int first = ringLine * columns_;
  int ok = 1, start = 0;
  for (int i = 0; i < columns_; ++i) {
    uint8_t mark = AttributeAt(first + i);
    if (!mark) continue;
    // The run before the mark is drawn in the old colours, then the swap takes effect from the
    // mark's own cell. Marks at 3 and 7 in 10 columns give the runs 0-2, 3-6 and 7-9, the last one
    // drawn after the loop.
    if (!DrawText(text + start, x + start * cellWidth_, y, i - start)) ok = 0;
    SwapColors(mark);
    start = i;
  }
  if (!DrawText(text + start, x + start * cellWidth_, y, columns_ - start)) ok = 0;
  return ok;
}

// The ring line shown on the top row.
int TextDisplay::TopLine() const {
  int top = viewLine_ - rows_ + 1;
  if (top < 0) top = wrapped_ ? Modulo(top, ringLines_) : 0;
  return top;
}

int TextDisplay::DrawShownRow(int row) {
  int line = (TopLine() + row) % ringLines_;
  int y = top_ + row * cellHeight_;
  return attributesOn_ ? DrawRowAttributed(line, left_, y) : DrawRow(Line(line), left_, y);
}

int TextDisplay::RedrawRows(int first, int last) {
  // Without a ring, ringLines_ may be 0, and DrawShownRow divides by it.
  if (!ring_) return 1;
  int ok = 1;
  HideCaret();
  // Clamping lets RedrawCells ask for rows below the display. A row that fails does not keep the
  // later ones from being drawn.
  for (int row = std::max(first, 0); row <= std::min(last, rows_ - 1); ++row)
    if (!DrawShownRow(row)) ok = 0;
  ShowCaret();
  return ok;
}

int TextDisplay::Redraw() { return RedrawRows(0, rows_ - 1); }

int TextDisplay::BlankWindow() {
  // Only the window's pixels change; the ring keeps its text, so Redraw brings it back.
  plat::FillRect(window_, left_, top_, columns_ * cellWidth_, rows_ * cellHeight_,
                 Rgb(background_));
  return 1;
}

// ---- caret

int TextDisplay::CreateCaret() {
  if (!caretEnabled_) return 1;
  if (!plat::CreateCaret(window_, cellWidth_, cellHeight_)) {
    SetLastErrorText("ERROR (TextDisplay::CreateCaret): Could not create caret");
    return 0;
  }
  plat::SetCaretPos(CaretX(), CaretY());
  // While scrolled back the view is not at the cursor's line, so the caret stays hidden until the
  // offset returns to 0.
  if (scrollOffset_ == 0) plat::ShowCaret();
  return 1;
}

int TextDisplay::DestroyCaret() {
  if (!caretEnabled_) return 1;
  if (!plat::DestroyCaret()) {
    SetLastErrorText("ERROR (TextDisplay::DestroyCaret): Could not destroy caret");
    return 0;
  }
  return 1;
}

int TextDisplay::HideCaret() {
  if (caretEnabled_) plat::HideCaret();
  return 1;
}

int TextDisplay::ShowCaret() {
  if (caretEnabled_) plat::ShowCaret();
  return 1;
}

int TextDisplay::UpdateCaretPos() {
  if (caretEnabled_) plat::SetCaretPos(CaretX(), CaretY());
  return 1;
}

// ---- colour attributes

int TextDisplay::SetColorSwap(int flag) {
  if (!attributes_) return 0;
  attributesOn_ = true;
  // The colours change for text drawn from now on, and the mark stored at the cursor lets
  // DrawRowAttributed repeat the change on a repaint.
  SwapColors(flag);
  SetAttributeAtCursor(flag);
  return 1;
}

void TextDisplay::SwapColors(int flag) {
  if (flag == 1) std::swap(text_, background_);
}

void TextDisplay::SetAttributeAtCursor(int flag) {
  int index = currentLine_ * columns_ + cursorColumn_;
  // The cursor can stand just past the last column; its index would then belong to the next line's
  // first cell.
  if (attributes_ && cursorColumn_ < columns_ && index < attributeSize_)
    attributes_[size_t(index)] = uint8_t(flag);
}

// ---- scroll-back

int TextDisplay::ScrollBack(int lines) {
  if (!ring_) return 1;
  int used = std::max(linesUsed_, rows_);
  // Offset 0 is the live view and negative offsets lie further back. With 25 rows and 100 lines
  // used the lowest is -75; a highWater_ of 120 allows up to 20 forward.
  int lowest = rows_ - used;
  int highest = highWater_ >= used ? highWater_ - used : 0;
  int offset = std::clamp(scrollOffset_ + lines, lowest, highest);
  int step = offset - scrollOffset_;
  if (step == 0) return 1;
  // Until the text fills the display, TopLine stays 0 for each viewLine_ below rows_ - 1. Starting
  // from the last row makes the step move the view at once.
  if (!wrapped_ && viewLine_ < rows_ - 1) viewLine_ = rows_ - 1;
  viewLine_ = Modulo(viewLine_ + step, ringLines_);
  // The caret is hidden once on leaving offset 0 and shown once on coming back; steps between two
  // other offsets leave it alone.
  if (scrollOffset_ == 0)
    HideCaret();
  else if (offset == 0)
    ShowCaret();
  scrollOffset_ = offset;
  return Redraw();
}

int TextDisplay::ScrollBackPages(int pages) { return ScrollBack(pages * rows_); }

int TextDisplay::ResetScrollBack() {
  // Nothing is repainted here, so the caller has to redraw, as EraseBack and MoveBack do.
  if (scrollOffset_ != 0) ShowCaret();
  scrollOffset_ = 0;
  viewLine_ = currentLine_;
  return 1;
}

int TextDisplay::ShowFirstPage() {
  if (linesUsed_ < rows_) return 1;
  // The step leads exactly to ScrollBack's lowest offset: with 25 rows, 100 lines and offset -10
  // it is -65, which ends at -75.
  return ScrollBack(rows_ - linesUsed_ - scrollOffset_);
}
