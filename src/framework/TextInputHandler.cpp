// The keyboard filter, key and plain string requests, and word jumps.
#include "framework/TextInputHandler.h"

#include <cstring>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/System.h"
#include "framework/TextDisplay.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"

// Key codes and characters share one number range, so isChar must be set before a value from 32 to
// 126 counts as typed text.
bool IsPrintableAnswer(int key, int isChar) { return isChar && key >= 32 && key <= 126; }

namespace {

// Navigation and function keys answer a string request as keys.
bool AnswersAsKey(int code) {
  // The comparison relies on the codes from PageUp to Delete, and from F1 to F12, being
  // consecutive.
  return (code >= vk::PageUp && code <= vk::Delete) || (code >= vk::F1 && code <= vk::F12);
}

bool IsSeparator(char c) { return c == ' ' || c == '/' || c == '\\'; }

}  // namespace

// ---- the filter

void TextInputHandler::ReportFailure() {
  PrintStringLine("UI ERROR:");
  PrintStringLine(GetLastErrorText());
}

int TextInputHandler::HandleMessage(uint32_t message, uintptr_t wParam) {
  const int code = int(wParam);
  switch (message) {
    case plat::kMsgSetFocus:
      // The caret exists only while the window has the focus: it is made here and destroyed when
      // the focus goes.
      if (display_ && !display_->CreateCaret()) ReportFailure();
      return 1;
    case plat::kMsgKillFocus:
      if (display_ && !display_->DestroyCaret()) ReportFailure();
      return 1;
    case plat::kMsgPaint:
      if (display_) display_->Redraw();
      return 0;
    case plat::kMsgKeyDown:
      // Shift and Control only update their held flags and never answer a request.
      if (code == vk::Shift || code == vk::Control) {
        (code == vk::Shift ? shiftHeld_ : ctrlHeld_) = 1;
        return 1;
      }
      // Scrolling is handled before requests, so PageUp and PageDown move the view even while a
      // key or string is awaited, although AnswersAsKey covers PageUp.
      if (code == vk::PageUp || code == vk::PageDown) {
        if (display_) display_->ScrollBackPages(code == vk::PageUp ? -1 : 1);
        return 1;
      }
      // Without Control, Up and Down go on to the requests below.
      if ((code == vk::Up || code == vk::Down) && ctrlHeld_) {
        if (display_) display_->ScrollBack(code == vk::Up ? -1 : 1);
        return 1;
      }
      if (code == vk::Unknown) return 1;
      if (inputMode_ == kInputKey || (inputMode_ == kInputString && AnswersAsKey(code))) {
        if (!DeliverKey(code)) ReportFailure();
        // The key itself was the answer; a character message following it must not deliver a
        // second one.
        expectingChar_ = 0;
        return 1;
      }
      if (inputMode_ == kInputString) {
        expectingChar_ = 1;  // the character message will answer
        return 1;
      }
      // No request is open, so a following character message is dropped.
      expectingChar_ = 0;
      return 0;
    case plat::kMsgKeyUp:
      if (code == vk::Shift) shiftHeld_ = 0;
      if (code == vk::Control) ctrlHeld_ = 0;
      return 1;
    case plat::kMsgChar:
      if (expectingChar_) {
        expectingChar_ = 0;
        if (!DeliverChar(code)) ReportFailure();
      }
      return 1;
    default:
      return 0;
  }
}

// There is a single slot: a second key arriving before the first is read replaces it.
int TextInputHandler::DeliverKey(int key) {
  key_ = key;
  keyIsChar_ = 0;
  keyReady_ = 1;
  return 1;
}

int TextInputHandler::DeliverChar(int ch) {
  key_ = ch;
  keyIsChar_ = 1;
  keyReady_ = 1;
  return 1;
}

// ---- requests

int TextInputHandler::WaitForAnswer(int* key, int* isChar) {
  // Drops an answer left from before the wait, so only input arriving from now on counts.
  keyReady_ = 0;
  for (;;) {
    // Quitting is tested first, so it wins over an answer that has already arrived.
    if (IsQuitting()) return 0;
    if (keyReady_) break;
    PumpMessage();
  }
  keyReady_ = 0;
  if (key) *key = key_;
  if (isChar) *isChar = keyIsChar_;
  return 1;
}

int TextInputHandler::GetKey() {
  if (display_) display_->ResetPauseCount();
  inputMode_ = kInputKey;
  int key = 0;
  // A result of 0 means the program is quitting.
  if (!WaitForAnswer(&key, nullptr)) key = 0;
  inputMode_ = kInputNone;
  return key;
}

// The non-blocking counterpart of GetKey: the request stays open until PollKey finds an answer and
// closes it.
void TextInputHandler::BeginKeyWait() {
  inputMode_ = kInputKey;
  keyReady_ = 0;
}

int TextInputHandler::PollKey(int* key) {
  if (!keyReady_) return 0;
  keyReady_ = 0;
  inputMode_ = kInputNone;
  if (key) *key = key_;
  return 1;
}

bool TextInputHandler::StartStringInput(char* buffer, int limit) {
  if (!buffer || limit < 0) return false;
  if (!display_) {  // nowhere to echo
    // Even with limit 0 the buffer needs one byte for the terminator.
    buffer[0] = 0;
    return false;
  }
  display_->ResetPauseCount();
  inputMode_ = kInputString;
  return true;
}

int TextInputHandler::GetString(char* buffer, int limit, int printInitial) {
  if (!StartStringInput(buffer, limit)) return 1;
  int length = 0;
  if (printInitial) {
    // limit does not count the terminator, so the buffer must hold limit + 1 bytes. Initial text
    // without an end is cut at limit.
    length = int(strnlen(buffer, size_t(limit)));
    if (length > 0) display_->Print(buffer, 0, length);
  }
  int key = 0, isChar = 0;
  // Input also ends by itself once limit characters are in: with limit 3, the third character
  // returns at once and no new line is printed. Quitting ends it too, keeping what was typed.
  while (length < limit && WaitForAnswer(&key, &isChar)) {
    if (key == vk::Return) {
      display_->NewLine();
      break;
    }
    if (key == vk::Back) {
      // Without this test, Backspace on empty input would erase the prompt printed before it.
      if (length > 0) {
        display_->EraseBack(1);
        --length;
      }
    } else if (key == vk::Escape) {
      display_->EraseBack(length);
      length = 0;
    } else if (IsPrintableAnswer(key, isChar)) {
      buffer[length++] = char(key);
      display_->PrintChar(char(key));
    }
  }
  buffer[length] = 0;
  inputMode_ = kInputNone;
  return 1;
}

// ---- non-blocking string input

int CGetStringInit(TextInputHandler* handler, char* buffer, int16_t* length, int printInitial) {
  if (!handler || !buffer || !length) {
    PrintStringLine("ERROR (CGetStringInit): Missing parameter(s)");
    return 0;
  }
  *length = 0;
  TextDisplay* display = handler->GetDisplay();
  if (display) display->ResetPauseCount();
  handler->SetInputMode(kInputString);
  if (printInitial) {
    *length = int16_t(strnlen(buffer, INT16_MAX));
    if (display && *length > 0) display->Print(buffer, 0, *length);
  }
  return 1;
}

int CGetStringGetKey(TextInputHandler* handler, int* key, int* isChar) {
  if (!handler || !key || !isChar) {
    PrintStringLine("ERROR (CGetStringGetKey): Missing parameter(s)");
    return 0;
  }
  // 1 means an answer was stored, 2 that the program is quitting and key and isChar were left as
  // they were.
  return handler->WaitForAnswer(key, isChar) ? 1 : 2;
}

int CGetStringProcessKey(TextInputHandler* handler, char* buffer, int capacity, int16_t* length,
                         int key, int isChar) {
  if (!handler || !buffer || !length || *length < 0) {
    PrintStringLine("ERROR (CGetStringProcessKey): Missing parameter(s)");
    return 0;
  }
  TextDisplay* display = handler->GetDisplay();
  // Return only reports the end with 2; the terminator is written by CGetStringEnd, and no new
  // line is printed.
  if (key == vk::Return) return 2;
  if (key == vk::Back) {
    if (*length > 0) {
      if (display) display->EraseBack(1);
      --*length;
    }
  } else if (key == vk::Escape) {
    if (display) display->EraseBack(*length);
    *length = 0;
  } else if (IsPrintableAnswer(key, isChar) && *length < capacity - 1) {
    // One byte stays free for the terminator: a capacity of 10 takes 9 characters, and further
    // ones are ignored without an echo.
    buffer[*length] = char(key);
    ++*length;
    if (display) display->PrintChar(char(key));
  }
  return 1;
}

int CGetStringEnd(TextInputHandler* handler, char* buffer, int16_t length) {
  if (!handler || !buffer) {
    PrintStringLine("ERROR (CGetStringEnd): Missing parameter(s)");
    return 0;
  }
  // A negative length ends the string at its start instead of writing before the buffer.
  buffer[length > 0 ? length : 0] = 0;
  handler->SetInputMode(kInputNone);
  return 1;
}

// ---- word jumps

int WordRightDistance(const char* text, int length, int position) {
  if (!text || length < 2 || position < 0 || position >= length) return 0;
  // Looks for the next word start, a non-separator just after a separator. In "cd foo/bar"
  // position 0 gives 3 and position 3 gives 4; from position 7 no word follows, so the distance is
  // 3, to the end.
  for (int i = position + 1; i < length; ++i)
    if (!IsSeparator(text[i]) && IsSeparator(text[i - 1])) return i - position;
  return length - position;
}

int WordLeftDistance(const char* text, int length, int position) {
  // Position may equal length here, since the cursor can stand behind the last character and still
  // jump left.
  if (!text || length < 2 || position < 0 || position > length) return 0;
  // First the separators left of the cursor are passed, then the word before them. In "cd foo/bar"
  // from position 7, i stops at 2, the blank, and the distance 4 leads to the "f" at 3.
  int i = position - 1;
  while (i >= 0 && IsSeparator(text[i])) --i;
  while (i >= 0 && !IsSeparator(text[i])) --i;
  return position - 1 - i;
}
