// Set-up, the ring writer, wrapping output, auto-pause and cursor placement.
#include "framework/TextDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "framework/Print.h"

namespace {

// A length of 0 or less stands for the whole string, which must then be null-terminated.
int Length(const char* text, int length) { return length > 0 ? length : int(std::strlen(text)); }

// (columns - length) x fraction, truncated toward zero.
int AlignedColumn(int columns, int length, double fraction) {
  return int(double(columns - length) * fraction);
}

}  // namespace

TextDisplay::TextDisplay() = default;

TextDisplay::~TextDisplay() {
  CatchUp();
  DestroyCaret();
  if (createdFont_) plat::CloseFont(createdFont_);
}

// ---- set-up

int TextDisplay::SetWindow(WindowHandle window, int left, int top) {
  CatchUp();
  window_ = window;
  left_ = left;
  top_ = top;
  UpdateCaretPos();
  return 1;
}

// A value of 0 or less leaves the stored maximum as it is; when Resize fails, both maxima keep
// their old values.
int TextDisplay::SetSize(int columns, int rows) {
  CatchUp();
  if (ring_) {
    // The ring is laid out by the column count, so it follows the new size.
    if (!Resize(columns, rows)) return 0;
  } else {
    if (columns > 0) columns_ = columns;
    if (rows > 0) rows_ = rows;
  }
  if (columns > 0) maxColumns_ = columns;
  if (rows > 0) maxRows_ = rows;
  return 1;
}

// Needs the size from SetSize first. On failure an earlier ring stays in place, since it is
// replaced only after the new one is allocated and blanked.
int TextDisplay::InitBuffer(int ringLines) {
  if (columns_ <= 0 || rows_ <= 0 || ringLines <= 0) {
    PrintStringLine("ERROR (InitBuffer): Invalid display size 0");
    return 0;
  }
  // Checked before the int product below is formed, which therefore stays within kMaxRingSize.
  if (long(ringLines) * columns_ > kMaxRingSize) {
    char line[128];
    std::snprintf(line, sizeof line, "ERROR (InitBuffer): Buffer too large: %d lines x %d columns",
                  ringLines, columns_);
    PrintStringLine(line);
    return 0;
  }
  int size = ringLines * columns_;
  std::unique_ptr<char[]> ring(new (std::nothrow) char[size_t(size)]);
  if (!ring) return 0;
  std::memset(ring.get(), ' ', size_t(size));
  ring_ = std::move(ring);
  ringSize_ = size;
  ringLines_ = ringLines;
  // The line the cursor stands on counts as used, even while empty.
  linesUsed_ = 1;
  return 1;
}

void TextDisplay::SetCaretEnabled(int flag) { caretEnabled_ = flag != 0; }

int TextDisplay::SetOrigin(int left, int top) {
  CatchUp();
  left_ = left;
  top_ = top;
  UpdateCaretPos();
  return 1;
}

void TextDisplay::SetColors(TextColor text, TextColor background) {
  text_ = text;
  background_ = background;
}

// One byte for each ring cell, all 0 at first; a second call keeps the existing array and its
// contents.
int TextDisplay::AllocAttributes() {
  if (attributes_) return 1;
  attributes_.reset(new (std::nothrow) uint8_t[size_t(std::max(ringSize_, 1))]());
  if (!attributes_) return 0;
  attributeSize_ = ringSize_;
  return 1;
}

// The full row of columns_ characters, padding blanks included; empty for a line outside the ring.
std::string TextDisplay::GetRingLine(int line) const {
  if (!ring_ || line < 0 || line >= ringLines_) return {};
  return std::string(ring_.get() + line * columns_, size_t(columns_));
}

// ---- auto-pause

void TextDisplay::SetPauseCallback(TextDisplayPause callback, int linesPerPause) {
  pauseCallback_ = callback;
  // The count is kept in 8 bits: 300 becomes 255 instead of wrapping to 44.
  linesPerPause_ = uint8_t(std::clamp(linesPerPause, 0, 255));
}

// One row less than the screen, so the last line before the pause is still visible beside the
// prompt: 25 rows give 24. A single row gives 1.
void TextDisplay::FitPauseLines() { linesPerPause_ = uint8_t(std::clamp(rows_ - 1, 1, 255)); }

void TextDisplay::SetAutoPause(int on) { autoPause_ = on ? 1 : 0; }

// Also lifts the suspension that an answer of 2 put on pausing; pausing switched off stays off.
void TextDisplay::ResetPauseCount() {
  linesSincePause_ = 0;
  if (autoPause_ == 2) autoPause_ = 1;
}

// Called after each line end that Wrap or NewLine writes. pauseOpen_ keeps lines printed by the
// callback itself from being counted and opening a second pause inside the first.
void TextDisplay::CheckAutoPause(bool counted) {
  if (autoPause_ != 1 || !counted || pauseOpen_) return;
  ++linesSincePause_;
  if (linesSincePause_ < linesPerPause_) return;
  if (!pauseCallback_) {
    const char* error = "ERROR (CheckAutoPause): TextDisplayPause undefined";
    // Passed as not counted, or this message would come back here without end.
    Wrap(error, int(std::strlen(error)), true, true, false);
    return;
  }
  pauseOpen_ = true;
  const int answer = pauseCallback_(this);
  pauseOpen_ = false;
  // 2 suspends pausing until ResetPauseCount or SetAutoPause is called; other answers just begin a
  // new count.
  if (answer == 2) autoPause_ = 2;
  linesSincePause_ = 0;
}

// ---- the ring writer

void TextDisplay::EndLine() {
  cursorColumn_ = margin_;
  // At the bottom row the cursor stays put and the screen moves instead, while the ring line below
  // goes on in either case.
  if (cursorRow_ < rows_ - 1) ++cursorRow_;
  if (++currentLine_ >= ringLines_) {
    currentLine_ = 0;
    wrapped_ = true;
  }
  viewLine_ = currentLine_;
  if (linesUsed_ < ringLines_) ++linesUsed_;
  // After going round, the line entered still holds the oldest text and is blanked before new text
  // lands on it, unless keepNextLine_ asks for it to be kept.
  if (wrapped_ && !keepNextLine_) std::memset(Line(currentLine_), ' ', size_t(columns_));
}

// The one writer of the ring; text beyond the row end is cut off.
int TextDisplay::PutText(const char* text, bool endLine, int n) {
  // Without a ring, output is dropped and counts as success.
  if (!ring_) return 1;
  bool repaint = false;
  if (scrollOffset_ != 0) {
    // Printing while scrolled back returns to the live view; the whole screen is then redrawn
    // below, so the piece is not drawn by itself.
    ResetScrollBack();
    repaint = true;
  }
  // At column 70 of 80, 20 characters become 10; with the cursor past the last column nothing is
  // written.
  n = std::clamp(n, 0, std::max(columns_ - cursorColumn_, 0));
  if (n > 0) std::memcpy(Line(currentLine_) + cursorColumn_, text, size_t(n));
  int ok = 1;
  // Worked out before EndLine, which changes cursorRow_.
  const bool scrolls = endLine && cursorRow_ == rows_ - 1;  // the screen moves up by one line
  // Drawn before the cursor moves, as the position comes from it. When the screen scrolls or is
  // repainted, that step shows the text.
  if (!scrolls && !repaint && n > 0) {
    HideCaret();
    ok = DrawText(Line(currentLine_) + cursorColumn_, CaretX(), CaretY(), n);
    ShowCaret();
  }
  if (endLine)
    EndLine();
  else
    cursorColumn_ += n;
  UpdateCaretPos();
  if ((repaint && !Redraw()) || (scrolls && !repaint && !ScrollView())) ok = 0;
  return ok;
}

// How many characters go on this row. The search runs back from the row end over at most
// kWrapSearch characters, and the blank found stays on this row: "hello world foo" with room for
// 10 gives 6, "hello ". With no blank in reach the word is cut at the row end.
int TextDisplay::RowPiece(const char* text, int n, int room, bool atBlank) {
  if (!atBlank || n == room) return room;
  for (int i = room - 1; i >= std::max(room - kWrapSearch, 0); --i)
    if (text[i] == ' ') return i + 1;
  return room;
}

// The piece that fits the row goes out with a line end, until the rest fits.
int TextDisplay::Wrap(const char* text, int n, bool endLine, bool atBlank, bool counted) {
  int ok = 1;
  // A text that just fills the row takes a line end too, and endLine then adds another. The loop
  // ends because each line end puts the cursor at margin_, which the setters keep below columns_;
  // the ring_ test matters because without a ring nothing would move the cursor.
  while (ring_ && n >= columns_ - cursorColumn_) {
    const int take = RowPiece(text, n, std::max(columns_ - cursorColumn_, 0), atBlank);
    if (!PutText(text, true, take)) ok = 0;
    CheckAutoPause(counted);
    text += take;
    n -= take;
  }
  if (!PutText(text, endLine, n)) ok = 0;
  if (endLine) CheckAutoPause(counted);
  return ok;
}

// ---- output

int TextDisplay::Print(const char* text, int endLine, int length) {
  if (!text) return 1;
  return Wrap(text, Length(text, length), endLine != 0, true, true);
}

int TextDisplay::PrintHardWrap(const char* text, int endLine, int length) {
  if (!text) return 1;
  return Wrap(text, Length(text, length), endLine != 0, false, true);
}

int TextDisplay::PrintMultiLine(const char* text) {
  if (!text) return 1;
  int ok = 1;
  for (;;) {
    const char* end = std::strchr(text, '\n');
    // Wrap comes before ok, so the last piece is printed even after an earlier failure. It gets no
    // line end: "a\nb" leaves the cursor behind b.
    if (!end) return Wrap(text, int(std::strlen(text)), false, true, true) && ok;
    if (!Wrap(text, int(end - text), true, true, true)) ok = 0;
    text = end + 1;
  }
}

// The explicit length of 1 matters, as c has no terminator after it.
int TextDisplay::PrintChar(char c) { return Wrap(&c, 1, false, true, true); }

int TextDisplay::NewLine() {
  int ok = PutText("", true, 0);
  CheckAutoPause(true);
  return ok;
}

// Returns how many characters stand on the prompt's last row, the count ErasePrompt needs to
// remove them. Prompt output skips the pause count, since it may come from within a pause.
int TextDisplay::PrintPrompt(const char* text) {
  if (!text || !ring_) return 0;
  const int n = int(std::strlen(text));
  if (rows_ == 1) return PromptInOneRow(text, n);
  if (n <= columns_ - cursorColumn_) {
    PutText(text, false, n);  // filling the row, it does not end the line
    return n;
  }
  // Strictly less, because Wrap would end a row filled to its last column and leave the cursor
  // below the prompt.
  if (n < columns_ - margin_) {
    Wrap(text, n, false, true, false);  // the rest fits the next row
    return cursorColumn_ - margin_;
  }
  // Wrapped, it would scroll away the lines the pause is for.
  if (cursorColumn_ > margin_) PutText("", true, 0);
  PutText(text, false, n);
  // The clipped length: PutText moved the cursor by just what fitted.
  return cursorColumn_ - margin_;
}

// Needs a ring; PrintPrompt has checked for one before this is reached.
bool TextDisplay::AtEmptyLine() const {
  const char* cells = ring_.get() + currentLine_ * columns_;
  return cursorColumn_ == margin_ &&
         std::all_of(cells, cells + columns_, [](char c) { return c == ' '; });
}

// The only row shows the text the pause is for: when the cursor begins an empty line, the row
// looks back at the line just ended while the prompt waits beside it, as a scroll back by one
// line would; the prompt is not a line of its own, so that it cannot take the row's place.
int TextDisplay::PromptInOneRow(const char* text, int n) {
  // Looking back needs an earlier line: at least two in the ring, and either two in use or a ring
  // that has gone round.
  if (!AtEmptyLine() || ringLines_ < 2 || (linesUsed_ < 2 && !wrapped_)) {
    const int shown = std::min(n, std::max(columns_ - cursorColumn_, 0));
    PutText(text, false, n);  // cut at the row end; a full row does not end the line
    return shown;
  }
  const int line = (currentLine_ + ringLines_ - 1) % ringLines_;
  char* cells = Line(line);
  int column = columns_;
  while (column > 0 && cells[column - 1] == ' ') --column;
  if (column > 0) ++column;  // a blank after the line's text
  const int shown = std::clamp(n, 0, std::max(columns_ - column, 0));
  // Written into the kept line itself, so its place is remembered for ErasePrompt to blank out
  // again.
  if (shown > 0) std::memcpy(cells + column, text, size_t(shown));
  promptLine_ = line;
  promptColumn_ = column;
  ResetScrollBack();
  HideCaret();
  // Not 0, so the next PutText leaves this view and returns to the cursor's line.
  scrollOffset_ = -1;
  viewLine_ = line;
  Redraw();
  return shown;
}

int TextDisplay::ErasePrompt(int shown) {
  if (promptLine_ < 0) return EraseBack(shown);
  // Forgotten at once, so a second call falls through to EraseBack. The checks below keep the
  // blanking inside the ring should its size have changed while the prompt waited.
  const int line = std::exchange(promptLine_, -1);
  if (ring_ && line < ringLines_ && shown > 0 && promptColumn_ + shown <= columns_)
    std::memset(Line(line) + promptColumn_, ' ', size_t(shown));
  ResetScrollBack();
  return Redraw();
}

// Goes straight to PutText: no wrapping, and its line end is not counted for the auto-pause.
int TextDisplay::PrintClipped(const char* text, int endLine, int length) {
  if (!text) return 1;
  return PutText(text, endLine != 0, Length(text, length));
}

// A negative column becomes 0, one past the row gives 0 and prints nothing, and text too long for
// the rest of the row is cut.
int TextDisplay::PrintAt(int column, const char* text, int n, bool endLine) {
  if (column >= columns_) return 0;
  cursorColumn_ = std::max(column, 0);
  UpdateCaretPos();
  return PutText(text, endLine, n);
}

// The fraction shares out the free columns: 20 characters in 80 columns start at 30 with 0.5 and
// at 60 with 1.0. Overlong text starts at 0 and is cut.
int TextDisplay::PrintAligned(double fraction, const char* text, int endLine) {
  if (!text) return 1;
  int n = int(std::strlen(text));
  return PrintAt(AlignedColumn(columns_, n, fraction), text, n, endLine != 0);
}

int TextDisplay::PrintAlignedMargin(double fraction, const char* text, int endLine) {
  if (!text) return 1;
  int n = int(std::strlen(text));
  int column = std::max(AlignedColumn(columns_, n, fraction), 0);
  if (column >= columns_) return 0;
  // Kept for the lines that follow, which then begin under this text.
  margin_ = column;
  return PrintAt(column, text, n, endLine != 0);
}

int TextDisplay::PrintAlignedWrap(double fraction, const char* text, int endLine) {
  if (!text) return 1;
  int n = int(std::strlen(text));
  int column = AlignedColumn(columns_, n, fraction);
  // Text wider than the row wraps from where the cursor stands, not from column 0.
  if (column < 0) return Wrap(text, n, endLine != 0, true, true);
  return PrintAt(column, text, n, endLine != 0);
}

// Resets more than the text: margin, attributes and auto-pause go too. The pause callback stays,
// but its line count must be set again, since with 0 a pause would follow every counted line.
int TextDisplay::Clear() {
  if (ring_) std::memset(ring_.get(), ' ', size_t(ringSize_));
  if (attributes_) std::memset(attributes_.get(), 0, size_t(attributeSize_));
  // Before scrollOffset_ is zeroed, which is what tells that the view was scrolled back.
  if (scrollOffset_ != 0) ShowCaret();
  cursorColumn_ = cursorRow_ = 0;
  currentLine_ = viewLine_ = scrollOffset_ = margin_ = 0;
  UpdateCaretPos();
  linesUsed_ = 1;
  highWater_ = 0;
  wrapped_ = keepNextLine_ = false;
  attributesOn_ = false;
  autoPause_ = linesPerPause_ = linesSincePause_ = 0;
  return Redraw();
}

// ---- cursor and margin

int TextDisplay::SetCursorColumn(int column) {
  if (column < 0 || column >= columns_) return 0;
  cursorColumn_ = column;
  UpdateCaretPos();
  return 1;
}

// Treats the ring as starting at the top of the screen, so the row is also the ring line. Lines
// below it no longer count as used, though their text remains, and nothing is redrawn.
int TextDisplay::SetCursorRow(int row) {
  if (row < 0 || row >= rows_ || row >= ringLines_) return 0;
  cursorRow_ = row;
  currentLine_ = viewLine_ = row;
  linesUsed_ = row + 1;
  UpdateCaretPos();
  return 1;
}

int TextDisplay::SetCursorRowFraction(double fraction, int blockHeight) {
  // With 25 rows, a block of 5 and 0.5, the row is 10: the block stands centred.
  return SetCursorRow(int(double(rows_ - blockHeight) * fraction));
}

int TextDisplay::SetCursorLine(int line) {
  if (line < 0 || line >= ringLines_) return 0;
  int old = currentLine_;
  currentLine_ = viewLine_ = line;
  // Moving up shrinks linesUsed_, so the greatest extent reached is saved first.
  highWater_ = std::max(highWater_, linesUsed_);
  linesUsed_ = line + 1;
  cursorRow_ = std::min(line, rows_ - 1);
  UpdateCaretPos();
  // Both lines lie in the first screenful, so the screen's top line does not change and no redraw
  // is needed.
  if (old < rows_ && line < rows_) return 1;
  return Redraw();
}

// Both moves are tried even if the first is refused, so a 0 can mean that one of them took effect.
int TextDisplay::MoveCursor(int line, int column) {
  int a = SetCursorLine(line);
  int b = SetCursorColumn(column);
  return a && b ? 1 : 0;
}

int TextDisplay::SetMargin(int column) {
  if (column < 0 || column >= columns_) return 0;
  margin_ = cursorColumn_ = column;
  UpdateCaretPos();
  return 1;
}

int TextDisplay::SetMarginForText(double fraction, const char* text) {
  int n = text ? int(std::strlen(text)) : 0;
  return SetMargin(std::max(AlignedColumn(columns_, n, fraction), 0));
}

// A fraction of 1.0 gives columns_, which SetMargin refuses with 0; the margin then stays as it
// was.
int TextDisplay::SetMarginFraction(double fraction) {
  return SetMargin(int(double(columns_) * fraction));
}

void TextDisplay::GetCellSize(int16_t* width, int16_t* height) const {
  if (width) *width = int16_t(cellWidth_);
  if (height) *height = int16_t(cellHeight_);
}

// The line is the one in the ring, not the screen row, and suits SetCursorLine or MoveCursor.
void TextDisplay::GetCursor(int16_t* line, int16_t* column) const {
  if (line) *line = int16_t(currentLine_);
  if (column) *column = int16_t(cursorColumn_);
}

int TextDisplay::GetAlignedColumn(double fraction, const char* text) const {
  return AlignedColumn(columns_, text ? int(std::strlen(text)) : 0, fraction);
}

int TextDisplay::ErrorLine(const char* text) { return Print(text, 1, 0); }
