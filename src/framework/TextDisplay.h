// The character-cell text console: a rectangle of the main window printed row
// by row in one fixed-pitch font, over a ring of retained lines that the
// player can scroll back through. It keeps no picture: a repaint draws every
// shown row again from the ring. It remembers what its cells show, so that a
// line that scrolls the view moves the window's pixels up and draws only the
// cells that changed; it does that once the window is next drawn into or
// shown, so that many lines printed in between cost one move.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/TextFont.h"
#include "framework/Window.h"

struct TextColor {
  uint8_t red = 0, green = 0, blue = 0;
};

class TextDisplay;
// Called when auto-pause is due; a result of 2 suspends pausing until the
// next input request.
using TextDisplayPause = int (*)(TextDisplay* display);

// Lines x columns of a ring never exceed this.
constexpr int kMaxRingSize = 32767;
// How far back from the row end word wrap looks for a blank.
constexpr int kWrapSearch = 24;

class TextDisplay {
 public:
  TextDisplay();
  ~TextDisplay();
  TextDisplay(const TextDisplay&) = delete;
  TextDisplay& operator=(const TextDisplay&) = delete;

  // ---- set-up
  int SetWindow(WindowHandle window, int left, int top);
  // A positive value sets the shown size and its maximum.
  int SetSize(int columns, int rows);
  int InitBuffer(int ringLines);
  // 0: the display never creates, shows or moves the caret.
  void SetCaretEnabled(int flag);
  int SetOrigin(int left, int top);
  void SetColors(TextColor text, TextColor background);
  int AllocAttributes();

  // ---- fonts and sizing
  int SetFont(const TextFontSpec* spec, int multiplier, int* outChoice = nullptr);
  int SetFontChoice(int choice, int multiplier);
  int SetDefaultFont(int multiplier, int* outChoice = nullptr);
  int ApplyFontSpec(const TextFontSpec* spec, int multiplier, int* outChoice = nullptr);
  static void GetFontChoiceSpec(TextFontSpec* spec, int choice);
  int AutoTextSize(int widthLimit, int heightLimit);
  int Resize(int columns, int rows);

  // ---- auto-pause
  void SetPauseCallback(TextDisplayPause callback, int linesPerPause);
  void FitPauseLines();
  void SetAutoPause(int on);
  int GetAutoPause() const { return autoPause_; }
  void ResetPauseCount();
  void CountPauseLine() { ++linesSincePause_; }
  int IsPauseFresh() const { return autoPause_ == 1 && linesSincePause_ == 0; }

  // ---- output: 1, or 0 when drawing failed; a length of 0 means all of it
  int Print(const char* text, int endLine = 0, int length = 0);
  int PrintHardWrap(const char* text, int endLine = 0, int length = 0);
  int PrintMultiLine(const char* text);
  int PrintChar(char c);
  int NewLine();
  // A prompt that counts toward no pause; on a display too narrow for it, cut at the end of a
  // row of its own. On a display of one row it shares the row with the text it follows, cut at
  // the row end. The cells it took, for ErasePrompt.
  int PrintPrompt(const char* text);
  int ErasePrompt(int shown);
  int PrintClipped(const char* text, int endLine = 0, int length = 0);
  int PrintAligned(double fraction, const char* text, int endLine);
  int PrintAlignedMargin(double fraction, const char* text, int endLine);
  int PrintAlignedWrap(double fraction, const char* text, int endLine);
  int Clear();
  int Redraw();
  int BlankWindow();

  // ---- cursor and margin (0 for arguments out of range)
  int SetCursorColumn(int column);
  int SetCursorRow(int row);
  int SetCursorRowFraction(double fraction, int blockHeight);
  int SetCursorLine(int line);
  int MoveCursor(int line, int column);
  int SetMargin(int column);
  int SetMarginForText(double fraction, const char* text);
  int SetMarginFraction(double fraction);
  void GetCellSize(int16_t* width, int16_t* height) const;
  void GetCursor(int16_t* line, int16_t* column) const;
  int GetCursorLine() const { return currentLine_; }
  int GetMargin() const { return margin_; }
  int GetAlignedColumn(double fraction, const char* text) const;

  // ---- scroll-back
  int ScrollBack(int lines);
  int ScrollBackPages(int pages);
  int ResetScrollBack();
  int ShowFirstPage();

  // ---- caret (each does nothing while the caret is disabled)
  int CreateCaret();
  int DestroyCaret();
  int HideCaret();
  int ShowCaret();
  int UpdateCaretPos();

  // ---- colour attributes
  int SetColorSwap(int flag);
  void SwapColors(int flag);
  void SetAttributeAtCursor(int flag);

  // ---- editing primitives of the line editor
  int EraseBack(int n);
  int MoveBack(int n, int keep);
  int BlankCells(int n);
  int WriteCells(const char* text, int n);
  int RedrawCells(int n);
  void SetKeepNextLine(int flag) { keepNextLine_ = flag != 0; }

  // ---- drawing
  int DrawText(const char* text, int x, int y, int n);
  int DrawRow(const char* lineText, int x, int y);
  int DrawRowAttributed(int ringLine, int x, int y);

  // ---- state, for the input handler and for tests
  WindowHandle GetWindow() const { return window_; }
  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  int GetRingLines() const { return ringLines_; }
  int GetLinesUsed() const { return linesUsed_; }
  int GetViewLine() const { return viewLine_; }
  int GetCursorRow() const { return cursorRow_; }
  int GetScrollOffset() const { return scrollOffset_; }
  int IsWrapped() const { return wrapped_ ? 1 : 0; }
  int GetLinesPerPause() const { return linesPerPause_; }
  int IsCaretEnabled() const { return caretEnabled_ ? 1 : 0; }
  uint8_t GetStockFontId() const { return stockFont_; }
  plat::FontId GetCreatedFont() const { return createdFont_; }
  TextColor GetTextColor() const { return text_; }
  TextColor GetBackgroundColor() const { return background_; }
  // The characters of one ring line, blanks included; empty when out of range.
  std::string GetRingLine(int line) const;
  // The colour-swap mark of a ring cell; 0 for none and out of range.
  uint8_t GetRingAttribute(int line, int column) const;

 private:
  int PutText(const char* text, bool endLine, int n);
  int Wrap(const char* text, int n, bool endLine, bool atBlank, bool counted);
  // How much of n characters a row with room cells left takes: with atBlank, up to and
  // including the last blank near the row end, when there is one.
  static int RowPiece(const char* text, int n, int room, bool atBlank);
  void CheckAutoPause(bool counted);
  int PrintAt(int column, const char* text, int n, bool endLine);
  int PromptInOneRow(const char* text, int n);
  bool AtEmptyLine() const;
  void Rewrap(char* ring, int columns, int lines);
  void EndLine();
  char* Line(int line) { return ring_.get() + line * columns_; }
  uint8_t AttributeAt(int index) const;
  int TopLine() const;
  int DrawShownRow(int row);
  int RedrawRows(int first, int last);
  int DrawTextIn(const char* text, int x, int y, int n, uint32_t textRgb, uint32_t backRgb);
  // What the cells show (TextShown.cpp).
  bool CheckShown();
  void NoteDrawn(const char* text, int x, int y, int n, uint32_t textRgb, uint32_t backRgb);
  bool RowInWindow(int row) const;
  void WantRow(int ringLine, uint64_t* want);
  void DrawChangedCells(int row);
  int ScrollView();
  static void DrawHeld(void* display);
  void DrawScrolled();
  // Before anything that changes where or how the cells are drawn.
  void CatchUp();
  int CaretX() const { return left_ + cursorColumn_ * cellWidth_; }
  int CaretY() const { return top_ + cursorRow_ * cellHeight_; }
  plat::FontId Font() const;
  int ErrorLine(const char* text);

  WindowHandle window_ = 0;
  uint8_t stockFont_ = 0;
  plat::FontId createdFont_ = 0;
  bool caretEnabled_ = false;
  TextColor text_{255, 255, 255};
  TextColor background_{0, 0, 0};
  int left_ = 0, top_ = 0;
  int columns_ = 0, rows_ = 0;
  int maxColumns_ = 0, maxRows_ = 0;
  int cursorColumn_ = 0, cursorRow_ = 0;
  int cellWidth_ = 0, cellHeight_ = 0;
  int margin_ = 0;
  std::unique_ptr<char[]> ring_;
  int ringSize_ = 0;
  int ringLines_ = 0;
  int linesUsed_ = 0;
  int highWater_ = 0;
  int currentLine_ = 0;
  int viewLine_ = 0;
  bool wrapped_ = false;
  bool keepNextLine_ = false;
  int scrollOffset_ = 0;
  bool attributesOn_ = false;
  std::unique_ptr<uint8_t[]> attributes_;
  int attributeSize_ = 0;
  TextDisplayPause pauseCallback_ = nullptr;
  uint8_t autoPause_ = 0;
  uint8_t linesPerPause_ = 0;
  uint8_t linesSincePause_ = 0;
  bool pauseOpen_ = false;  // no line counts and no other pause starts meanwhile
  // The ring line before the cursor's that a prompt was put beside, and where; -1 for none.
  int promptLine_ = -1, promptColumn_ = 0;

  // A cell as the window shows it: a mark bit, the character, the text and
  // the background colour in one word (CellWord in TextShown.cpp); 0 when not
  // known, which no cell drawn equals.
  using ShownCell = uint64_t;
  // What the record is about; a change of any of it forgets it.
  struct ShownLayout {
    WindowHandle window = 0;
    plat::FontId font = 0;
    int left = 0, top = 0, columns = 0, rows = 0, cellWidth = 0, cellHeight = 0;
    int windowWidth = 0, windowHeight = 0;
    bool operator==(const ShownLayout&) const = default;
  };
  std::vector<ShownCell> shown_;   // rows x columns, kept only while cellsAligned_
  std::vector<ShownCell> wanted_;  // rows x columns as a repaint would draw them
  ShownLayout shownLayout_;
  bool cellsAligned_ = false;  // the font draws every character in exactly one cell
  // Lines scrolled whose drawing the window holds; the window shows shown_
  // until then, and is to show wanted_.
  int heldScrolls_ = 0;
  uint64_t shownChange_ = 0;  // plat::LastChange() after the console's latest drawing
};
