// The platform layer: the one window, its message queue, timers, drawing,
// fonts, clipboard, time, libraries and paths. Nothing outside src/platform/
// touches SDL or the operating system; both backends implement this list.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace plat {

using WindowId = uint32_t;  // 0 means "no window" (thread messages)

enum MessageId : uint32_t {
  kMsgNone = 0,
  kMsgDestroy,
  kMsgPaint,
  kMsgClose,
  kMsgQuit,
  kMsgKeyDown,
  kMsgKeyUp,
  kMsgChar,
  kMsgTimer,  // wParam = timer id
  kMsgSetFocus,
  kMsgKillFocus,
  kMsgUser = 0x400,
};

struct Message {
  WindowId window = 0;
  uint32_t id = kMsgNone;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Window procedure: the platform calls it for every dispatched message.
using WindowProc = intptr_t (*)(WindowId, uint32_t, uintptr_t, intptr_t);

// Timer ids the engine uses; the headless clock treats a pending timed wait
// as "the engine is busy", so script keys are never typed into it. A polling
// wait is one the engine polls for a key after: the headless clock types one
// script step into each.
constexpr uint32_t kTimerGame = 1;
constexpr uint32_t kTimerWait = 2;
constexpr uint32_t kTimerPollWait = 3;

// ---- backend selection and lifetime
// Picks the backend from ORVEL_VIDEO ("headless" or "sdl", default sdl).
// Called lazily by every service; tests call UseHeadless() first.
void UseHeadless();
bool IsHeadless();
// Writes the ORVEL_SHOT picture, closes windows and the backend. False when the run could not
// go as it was asked to (the backend could not take its input), so that it ends as failed.
bool Shutdown();

// ---- windows
// Full screen takes the screen size and ignores the given one.
WindowId CreateWindow(const char* title, int width, int height, bool fullScreen,
                      bool whiteBackground, WindowProc proc);
bool GetClientSize(WindowId w, int* width, int* height);
void GetScreenSize(int* width, int* height);
void InvalidateWindow(WindowId w, bool erase);
void ValidateWindow(WindowId w);  // paints the background first when erase was asked
// Default handling: close destroys the window, paint validates it.
intptr_t DefaultWindowProc(WindowId w, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// ---- messages
// Blocking; false on the quit message. Order: posted and input messages,
// the quit message, paint while a window is invalid, then due timers.
bool GetMessage(Message* out);
// Calls the window's procedure and presents the back buffer when it drew.
intptr_t DispatchMessage(const Message& m);
void PostMessage(WindowId w, uint32_t msg, uintptr_t wParam, intptr_t lParam);
void PostQuitMessage(int exitCode);

// ---- timers (deadlines checked by GetMessage; no timer thread)
bool SetTimer(WindowId w, uint32_t id, uint32_t periodMs);  // false for a period of 0
bool KillTimer(WindowId w, uint32_t id);  // drops a pending tick too

// ---- drawing into the window's back buffer
// Bottom-up BGRX pixels, each scaled to an sx x sy block, clipped.
bool BlitScaled(WindowId w, const uint8_t* pixels, int width, int height, int x, int y, int sx,
                int sy);
// Colours are 0x00RRGGBB.
void FillRect(WindowId w, int x, int y, int width, int height, uint32_t rgb);
// Moves the rectangle's pixels dy lines down (up when negative), clipped to
// the window, as a window scroll does; the lines it uncovers keep their pixels.
void ScrollRect(WindowId w, int x, int y, int width, int height, int dy);
void Present(WindowId w);
// Every change of a window's pixels (a drawing call, the erase, a resize)
// gets the next number, counted across all windows, so that a drawer that
// keeps LastChange() after its own drawing can tell later whether anything
// else drew over its part since.
uint64_t LastChange();
// Whether a change after the given one touched the rectangle; true when the
// window no longer knows.
bool ChangedSince(WindowId w, uint64_t change, int x, int y, int width, int height);
// A drawer may hold back its drawing into a window, leaving how to catch up
// with it: the window calls that once, before anything draws into it, asks
// about its changes, shows or reads its picture, or closes it. One holder a
// window: a new one makes the one before catch up first. False when there is
// no such window.
using HeldDrawing = void (*)(void* holder);
bool HoldDrawing(WindowId w, HeldDrawing catchUp, void* holder);
// The holder's drawing done now, when the window still holds it.
void CatchUpDrawing(WindowId w, const void* holder);

// ---- fonts and text
using FontId = int32_t;  // 0 means no font
struct FontMetrics {
  int height = 0;
  int maxCharWidth = 0;
  int blankWidth = 0;
  bool fixedPitch = false;
  int cellAdvance = 0;  // the width every character's cell has, 0 when they differ
};
// Stock fonts: 16 system fixed, 11 ANSI fixed.
FontId GetStockFont(int stockId);
FontId OpenFont(const char* face, int pixelHeight, int weight);
void CloseFont(FontId f);  // stock fonts are never closed
bool GetFontMetrics(FontId f, FontMetrics* out);
// Draws count 8-bit (Windows-1252) characters in opaque cells.
bool DrawText(WindowId w, FontId f, int x, int y, const char* text, int count, uint32_t textRgb,
              uint32_t backRgb);
// Nested hides count as they do on the system the engine was written for:
// the caret shows when every hide has been matched by a show.
bool CreateCaret(WindowId w, int width, int height);
bool DestroyCaret();
bool SetCaretPos(int x, int y);
bool ShowCaret();
bool HideCaret();

// ---- clipboard, message box, time
// Clipboard text in the 8-bit code page; false when there is none.
bool GetClipboardText(std::string* out);
void ShowMessageBox(const char* caption, const char* text);
struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};
LocalTime GetLocalTime();
uint64_t MonotonicMs();
void SleepMs(uint32_t ms);  // presents the main window first

// ---- wave output
// Any number of outputs, mixed. Buffers play in the order written; each is
// reported done to the completion function, on the audio thread, or on the
// thread that resets or closes the output for buffers a reset ends.
// Completions never overlap each other, a reset or a close.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};
constexpr uint16_t kWaveFormatPcm = 1;

// The memory stays the caller's; the output reads it until the buffer is
// reported done. `user` is the caller's own word, free for flag bits that
// both threads touch.
struct WaveHeader {
  const uint8_t* data = nullptr;
  uint32_t length = 0;
  std::atomic<uint32_t> user{0};
};

using WaveOutId = uint32_t;  // 0 means none
// A completion function may write buffers; it must not open, reset or close.
using WaveDoneProc = void (*)(WaveOutId out, void* user, WaveHeader* header);

enum class WaveResult {
  Ok,
  NoDevice,   // no audio device could be opened: the engine stays silent
  BadFormat,  // not a PCM format the output plays (8, 16 or 32 bits, 1 to 8 channels)
  Invalid,    // unknown output, or a buffer without data
};

// Opens the audio device on first use; 0 when there is none.
int WaveOutDeviceCount();
WaveResult WaveOutOpen(const WaveFormat& format, WaveDoneProc done, void* user, WaveOutId* out);
WaveResult WaveOutWrite(WaveOutId out, WaveHeader* header);  // any thread
// Ends every buffer queued now; returns after all their completions ran.
WaveResult WaveOutReset(WaveOutId out);
// Resets first, so that no completion comes after it.
WaveResult WaveOutClose(WaveOutId out);
// How many completions have run so far, on every output.
uint64_t WaveOutCompletions();
// Sleeps up to ms, and returns as soon as the count of completions is no longer `seen`;
// presents the main window first, as SleepMs does.
void WaveOutWaitCompletion(uint64_t seen, uint32_t ms);

// ---- dynamic libraries
// The library at an engine path, never one found along the system's library path: a name without
// a folder is looked for in the current folder. Only a regular file that holds a whole library
// is handed to the system's loader: a cut one would crash it, a FIFO stop it. A library new to
// the process is first tried by a child process within a few seconds: opened, each of the entry
// points it defines looked up and found in its own code, and closed again; one that fails there
// is refused.
void* OpenLibrary(const char* path, std::initializer_list<const char*> entries);
void* FindSymbol(void* library, const char* name);
std::string LibraryError();
// Why the library OpenLibrary was last given was refused, as its author can mend it: by the
// whole-file check or by the child; empty when it passed or the system's loader refused it.
std::string LibraryTrialVerdict();
std::string SystemErrorText();  // text of the last OS error (errno)

// ---- files: engine paths are Windows-style and relative
// Backslashes become slashes; a component missing as written matches a
// case-insensitive name in its folder. New names stay as written.
std::string NativePath(const std::string& enginePath);
// The most a file opened for reading may hold: text ("r") and binary ("rb"). No text file of a
// scenario comes near the first (a save, whose map files start as the scenario's, refuses a
// text file larger); a grid file, the largest the engine reads, holds at most 2 GiB of cells.
constexpr uint64_t kMaxTextFileBytes = uint64_t(64) << 20;
constexpr uint64_t kMaxBinaryFileBytes = uint64_t(4) << 30;
// Null for a folder too, as on the system the engine was written for. A file opened only for
// reading must be a regular file (a link is followed to it) of at most the size above: a FIFO, a
// device or a larger file is refused unread, at once. One the system calls empty is read through
// first, and refused as larger when it goes on past that size (files of /proc do). A file opened
// to write is found in any case as one opened to read; with "x" in the mode it is made new under
// its name as written (refused when that name is taken), its folder not searched: a folder being
// filled would otherwise be searched once for every file made in it.
FILE* OpenFile(const std::string& enginePath, const char* mode);
bool FileExists(const std::string& enginePath);
bool IsFolder(const std::string& enginePath);
bool MakeFolder(const std::string& enginePath);
bool RemoveFile(const std::string& enginePath);
bool RemoveFolder(const std::string& enginePath);  // empty folders only
bool RenameFile(const std::string& from, const std::string& to);
// The two names swap what they stand for in one step; false where the system or the file
// system cannot do that, or either name is missing.
bool ExchangeFolders(const std::string& a, const std::string& b);
bool CopyFile(const std::string& from, const std::string& to);  // replaces
// Whether both names reach one existing file or folder (device and inode), whatever their
// spelling.
bool IsSameFile(const std::string& enginePath1, const std::string& enginePath2);
// The file's or folder's data on the disk, not only in the system's cache.
bool SyncPath(const std::string& enginePath);
// For tests: the operations that change the disk (opening to write, copying, renaming,
// removing, making a folder) counted from now on; with an operation number above 0 the process
// ends at once with kStoppedExitCode before that operation, as if killed.
constexpr int kStoppedExitCode = 86;
void StopAtFileOperation(int operation);
int FileOperationsCounted();
// For tests: after skip more copies, the next one fails (once); a negative skip fails none.
void FailCopyAfter(int skip);
// For tests: of the renames from now on (exchanges included), those whose bit is set fail,
// bit 0 the next one; 0 fails none.
void FailRenames(unsigned pattern);
// What a name is, without following a symbolic link; *size, when given, a regular file's length
// in bytes (0 for anything else). Nothing of the file is opened, so a FIFO or a device is told
// without waiting on it.
enum class EntryKind { kMissing, kFile, kFolder, kLink, kOther };
EntryKind GetEntryKind(const std::string& enginePath, uint64_t* size = nullptr);
// When the file or folder (a link followed) was last written, in nanoseconds since 1970.
bool GetModifiedTime(const std::string& enginePath, int64_t* nanoseconds);
// What a symbolic link leads to, followed to its end: the kind of entry there (kMissing when it
// leads nowhere), *size as GetEntryKind gives it, and *inside whether it lies within folder.
// Nothing is opened.
EntryKind GetLinkTargetKind(const std::string& enginePath, const std::string& folder, bool* inside,
                            uint64_t* size = nullptr);
// Names in the folder (no "." or ".."), sorted case-insensitively.
bool ListFolder(const std::string& enginePath, std::vector<std::string>* names);

// ---- bitmap files (no window needed)
// What a .bmp file's header gives, before anything of its pixels is read. False when the file
// has no bitmap header.
struct BitmapHeader {
  int64_t width = 0;
  int64_t height = 0;  // positive also for rows stored top first
  // Run-length encoded: a few bytes may name a picture of any size.
  bool compressed = false;
  // False when the file ends before the uncompressed pixels it names.
  bool holdsPixels = true;
};
bool ReadBitmapHeader(const std::string& enginePath, BitmapHeader* header);
// The pixels of a .bmp file of any depth the loader reads, written into the buffer of
// width x height cells that `cells` gives once the size is known: bottom row first, each cell
// blue, green, red and 0, whatever the file kept in its fourth byte. False when it does not load,
// a file shorter than its pixels before anything is decoded, or when `cells` gives no buffer.
bool LoadBitmapFile(const std::string& enginePath,
                    const std::function<uint8_t*(int width, int height)>& cells);
// Bottom-up BGRX pixels as a 24-bit .bmp file.
bool SaveBitmapFile(const std::string& enginePath, const uint8_t* pixels, int width, int height);

}  // namespace plat
