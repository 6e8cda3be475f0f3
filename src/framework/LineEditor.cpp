// The line editor: the text is the part before the cursor (a characters)
// followed by the part after it (b characters), both on screen, the cursor
// between them. The text never grows past the limit.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/System.h"
#include "framework/TextDisplay.h"
#include "framework/TextInputHandler.h"
#include "platform/KeyCodes.h"

namespace {

class LineEditor {
 public:
  LineEditor(TextDisplay& display, char* buffer, int limit)
      : d_(display), text_(buffer), limit_(limit) {}

  void Start(const EditStringOptions* options) {
    if (options && options->printInitial) {
      a_ = int(strnlen(text_, size_t(limit_)));
      if (a_ > 0) d_.PrintHardWrap(text_, 0, a_);
    }
    insert_ = options && options->insertMode;
  }
  bool Open() const { return a_ < limit_; }

  void Apply(int key, int isChar, bool ctrl) {
    if (isChar)
      Character(key);
    else
      Key(key, ctrl);
  }

  void Finish(bool entered) {
    if (entered) {
      if (b_ > 0) {
        d_.BlankCells(b_);
        d_.RedrawCells(b_);
      }
      d_.NewLine();
    }
    text_[a_] = 0;
  }

 private:
  void Character(int ch) {
    switch (ch) {
      case vk::Back:
        if (a_ == 0) break;
        if (b_ > 0) {
          std::memmove(text_ + a_ - 1, text_ + a_, size_t(b_));
          --a_;
          text_[a_ + b_] = ' ';  // the vacated last cell
          d_.MoveBack(1, 1);
          RewriteTail(b_ + 1);
        } else {
          d_.MoveBack(1, 0);
          --a_;
        }
        break;
      case 22:  // Ctrl+V
        Paste();
        break;
      case vk::Escape:
        if (b_ > 0) {
          d_.BlankCells(b_);
          d_.RedrawCells(b_);
        }
        d_.MoveBack(a_, 0);
        a_ = b_ = 0;
        break;
      case 127:  // Ctrl+Backspace
        if (a_ == 0) break;
        d_.MoveBack(1, 0);
        --a_;
        if (b_ > 0) {
          text_[a_] = ' ';
          ++b_;
        }
        break;
      default:
        if (!IsPrintableAnswer(ch, 1)) break;
        if (insert_ && b_ > 0) {
          if (a_ + b_ >= limit_) break;  // no room to insert
          std::memmove(text_ + a_ + 1, text_ + a_, size_t(b_));
          text_[a_] = char(ch);
          Echo(a_, 1);
          ++a_;
          RewriteTail(b_);
        } else {
          text_[a_] = char(ch);
          Echo(a_, 1);
          ++a_;
          if (b_ > 0) --b_;
        }
        break;
    }
  }

  void Key(int key, bool ctrl) {
    switch (key) {
      case vk::End:
        if (b_ == 0) break;
        Echo(a_, b_);
        a_ += b_;
        b_ = 0;
        break;
      case vk::Home:
        if (a_ == 0) break;
        d_.MoveBack(a_, 1);
        b_ += a_;
        a_ = 0;
        break;
      case vk::Left: {
        if (a_ == 0) break;
        int n = ctrl ? WordLeftDistance(text_, a_ + b_, a_) : 1;
        if (n < 1) break;
        d_.MoveBack(n, 1);
        a_ -= n;
        b_ += n;
        break;
      }
      case vk::Right: {
        if (b_ == 0) break;
        int n = ctrl ? WordRightDistance(text_, a_ + b_, a_) : 1;
        if (n < 1) break;
        Echo(a_, n);
        a_ += n;
        b_ -= n;
        break;
      }
      case vk::Insert:
        if (ctrl) {
          insert_ = !insert_;
        } else if (b_ > 0 && a_ + b_ < limit_) {
          std::memmove(text_ + a_ + 1, text_ + a_, size_t(b_));
          text_[a_] = ' ';
          ++b_;
          RewriteTail(b_);
        }
        break;
      case vk::Delete:
        if (b_ == 0) break;
        std::memmove(text_ + a_, text_ + a_ + 1, size_t(b_ - 1));
        text_[a_ + b_ - 1] = ' ';  // the vacated last cell
        RewriteTail(b_);
        --b_;
        break;
      default:
        break;
    }
  }

  // Overtypes n characters from the cursor on, as far as the limit allows.
  void Paste() {
    char* clip = nullptr;
    int length = 0;
    if (!GetClipboardText(&clip, &length)) return;
    int n = 0;
    for (int i = 0; i < length && a_ + n < limit_; ++i)
      if (IsPrintableAnswer(static_cast<unsigned char>(clip[i]), 1)) text_[a_ + n++] = clip[i];
    std::free(clip);
    if (n == 0) return;
    Echo(a_, n);
    a_ += n;
    b_ = std::max(b_ - n, 0);
  }

  // Shows n characters of the text from position from on at the cursor. A
  // line end must not blank the ring line that holds the rest of the input.
  void Echo(int from, int n) {
    d_.SetKeepNextLine(1);
    d_.PrintHardWrap(text_ + from, 0, n);
    d_.SetKeepNextLine(0);
  }

  // The part after the cursor written again from the cursor on, over n cells.
  void RewriteTail(int n) {
    d_.WriteCells(text_ + a_, n);
    d_.RedrawCells(n);
  }

  TextDisplay& d_;
  char* text_;
  int limit_;
  int a_ = 0, b_ = 0;
  bool insert_ = false;
};

}  // namespace

int TextInputHandler::EditString(char* buffer, int limit, const EditStringOptions* options) {
  if (!StartStringInput(buffer, limit)) return 1;
  LineEditor editor(*display_, buffer, limit);
  editor.Start(options);
  bool entered = false;
  int key = 0, isChar = 0;
  while (!entered && editor.Open() && WaitForAnswer(&key, &isChar)) {
    editor.Apply(key, isChar, ctrlHeld_ != 0);
    entered = key == vk::Return;
  }
  editor.Finish(entered);
  inputMode_ = kInputNone;
  return 1;
}
