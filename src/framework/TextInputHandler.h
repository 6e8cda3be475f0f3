// Turns the main window's keyboard messages into answers for the engine's
// input requests. A request sets an input mode and pumps messages until the
// filter, which sees every message first, has stored an answer.
#pragma once

#include <cstdint>

class TextDisplay;

// Input modes.
constexpr uint8_t kInputNone = 0, kInputKey = 1, kInputString = 2;

struct EditStringOptions {
  uint8_t printInitial = 0;  // show the buffer's text first and go on after it
  uint8_t insertMode = 0;    // start inserting instead of overtyping
};

class TextInputHandler {
 public:
  explicit TextInputHandler(TextDisplay* display = nullptr) : display_(display) {}

  void SetDisplay(TextDisplay* display) { display_ = display; }
  TextDisplay* GetDisplay() const { return display_; }

  // 1 when the message is consumed, 0 when the shell's handler is to act on it.
  int HandleMessage(uint32_t message, uintptr_t wParam);
  int DeliverKey(int key);
  int DeliverChar(int ch);

  // Blocking requests; each gives up when the program is quitting.
  int GetKey();  // the virtual-key code, 0 when quitting
  // buffer holds limit + 1 bytes; the text entered so far is kept on quitting.
  int GetString(char* buffer, int limit, int printInitial);
  int EditString(char* buffer, int limit, const EditStringOptions* options);

  // A key request for callers that pump messages themselves.
  void BeginKeyWait();
  int PollKey(int* key);  // 1 and the request ends when a key has arrived

  int IsCtrlDown() const { return ctrlHeld_; }
  int IsShiftDown() const { return shiftHeld_; }
  int GetInputMode() const { return inputMode_; }

  // Waits for the next answer: 1 with it, 0 when the program is quitting.
  int WaitForAnswer(int* key, int* isChar);
  void SetInputMode(uint8_t mode) { inputMode_ = mode; }

 private:
  void ReportFailure();
  // Starts a string request; false when there is none to make (the caller gives 1).
  bool StartStringInput(char* buffer, int limit);

  TextDisplay* display_ = nullptr;
  uint8_t ctrlHeld_ = 0;
  uint8_t shiftHeld_ = 0;
  uint8_t inputMode_ = kInputNone;
  uint8_t expectingChar_ = 0;
  uint8_t keyReady_ = 0;
  int32_t key_ = 0;
  uint8_t keyIsChar_ = 0;
};

// Non-blocking string input for a caller's own loop. The buffer holds
// capacity bytes; the text never grows past capacity - 1 characters.
int CGetStringInit(TextInputHandler* handler, char* buffer, int16_t* length, int printInitial);
// 1 with the next answer, 2 when the program is quitting, 0 for missing pointers.
int CGetStringGetKey(TextInputHandler* handler, int* key, int* isChar);
// 2 for Enter, else 1 (0 for missing pointers).
int CGetStringProcessKey(TextInputHandler* handler, char* buffer, int capacity, int16_t* length,
                         int key, int isChar);
int CGetStringEnd(TextInputHandler* handler, char* buffer, int16_t length);

// A character answer that types into a text (32..126).
bool IsPrintableAnswer(int key, int isChar);

// Word jumps of the line editor; blank, '/' and '\' separate words.
int WordRightDistance(const char* text, int length, int position);
int WordLeftDistance(const char* text, int length, int position);
