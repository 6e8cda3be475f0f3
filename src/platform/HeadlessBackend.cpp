// No window: a virtual clock, keys from a key script, pictures as PNG files,
// silent sound.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Core.h"
#include "platform/Fonts.h"
#include "platform/Headless.h"
#include "platform/HeadlessAudio.h"
#include "platform/HeadlessKeyScript.h"
#include "platform/KeyCodes.h"

namespace plat {

namespace {

// After the script is used up and the window closed, a program that keeps
// running is stopped once this much virtual time has passed.
constexpr uint64_t kGraceMs = 60000;

bool ReadKeyScriptFile(const std::string& nativePath, std::deque<ScriptStep>* steps,
                       std::string* error) {
  std::string text;
  if (FILE* in = std::fopen(nativePath.c_str(), "rb")) {
    char block[4096];
    while (size_t read = std::fread(block, 1, sizeof block, in)) text.append(block, read);
    bool readAll = !std::ferror(in);
    std::fclose(in);
    if (readAll) return ParseKeyScript(text, steps, error);
  }
  if (error) *error = "cannot read key script " + nativePath;
  return false;
}

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend() {
    if (const char* keys = std::getenv("ORVEL_KEYS")) {
      std::string error;
      scripted_ = true;  // a bad script still ends the run, with no step of it typed
      scriptFailed_ = !ReadKeyScriptFile(keys, &steps_, &error);
      if (scriptFailed_) std::fprintf(stderr, "orvel: %s\n", error.c_str());
      TakeStart();
    }
  }

  // A script's start step sets the local time before the engine first reads it, as a test's
  // SetLocalTime does.
  void TakeStart() {
    if (steps_.empty() || steps_.front().kind != ScriptStep::Start) return;
    time_ = steps_.front().start;
    fixedTime_ = true;
    steps_.pop_front();
  }

  bool Headless() const override { return true; }
  uint64_t Now() override { return clock_; }

  void WaitForInput(uint64_t deadline) override {
    Core& c = GetCore();
    if (holdUntil_ > clock_) {  // inside a "wait" step
      MoveClock(std::min(deadline, holdUntil_));
      return;
    }
    // A timed wait passes at once; script keys wait for it to end, but for the one step a
    // polling wait takes.
    bool waiting = false;
    const Timer* polling = nullptr;
    for (const Timer& t : c.timers) {
      waiting = waiting || t.id == kTimerWait;
      if (t.id == kTimerPollWait) polling = &t;
    }
    if (polling && polling->deadline != polledDeadline_) {
      // A shot is no input: the poll takes the step after it, so that a script plays the same
      // with shots or without.
      while (!steps_.empty() && steps_.front().kind == ScriptStep::Shot) RunNextStep();
      if (!steps_.empty()) {
        polledDeadline_ = polling->deadline;
        RunNextStep();
        return;
      }
    }
    // The wait that took the script's last step ends before the close; one after it goes on
    // to the close, or it would poll on.
    const bool pollsOn =
        polling && (polling->deadline == polledDeadline_ || !steps_.empty() || !scripted_);
    if ((waiting || pollsOn) && deadline != UINT64_MAX) {
      MoveClock(deadline);
      return;
    }
    if (!steps_.empty()) {
      RunNextStep();
      return;
    }
    Window* main = MainWindow();
    if (scripted_ && main && !main->destroyed && !closeSent_) {
      closeSent_ = true;
      closeTime_ = clock_;
      QueueMessage(Message{main->id, kMsgClose, 0, 0});
      return;
    }
    if (deadline != UINT64_MAX && (!scripted_ || deadline - closeTime_ <= kGraceMs)) {
      MoveClock(std::max(clock_, deadline));
      return;
    }
    c.quitPending = true;
  }

  bool OpenWindow(Window&, const char*, bool) override { return !failWindows_; }
  void Present(Window&) override {}
  void ScreenSize(int* width, int* height) override {
    *width = screenW_;
    *height = screenH_;
  }
  bool ClipboardText(std::string* out) override {
    *out = clipboard_;
    return !clipboard_.empty();
  }
  void MessageBox(const char* caption, const char* text) override {
    std::fprintf(stderr, "%s: %s\n", caption, text);
  }
  LocalTime Local() override {
    if (fixedTime_) return time_;
    LocalTime t = time_;
    // The virtual clock moves the injected time on so that stamps differ.
    uint64_t ms = uint64_t(t.millisecond) + clock_;
    t.millisecond = int(ms % 1000);
    uint64_t s = uint64_t(t.second) + ms / 1000;
    t.second = int(s % 60);
    uint64_t m = uint64_t(t.minute) + s / 60;
    t.minute = int(m % 60);
    t.hour = int((uint64_t(t.hour) + m / 60) % 24);
    return t;
  }
  void Sleep(uint32_t ms) override { MoveClock(clock_ + ms); }
  // The clock goes straight to the first buffer's end when that comes sooner.
  void WaitCompletion(uint64_t, uint32_t ms) override {
    MoveClock(std::min(clock_ + ms, audio_.NextEnd()));
  }
  WaveVoices& Wave() override { return audio_; }
  bool RunFailed() const override { return scriptFailed_; }
  void Shutdown() override {
    if (const char* shot = std::getenv("ORVEL_SHOT"))
      if (Window* w = MainWindow()) headless::WritePng(w->id, shot);
    audio_.StopDevice();
    CloseAllFonts();
  }

  void RunNextStep() {
    ScriptStep step = steps_.front();
    steps_.pop_front();
    RunStep(step);
  }

  void RunStep(const ScriptStep& step) {
    Window* main = MainWindow();
    WindowId id = main ? main->id : 0;
    switch (step.kind) {
      case ScriptStep::Wait:
        holdUntil_ = clock_ + step.ms;
        break;
      case ScriptStep::Start:  // taken as the script is loaded
        break;
      case ScriptStep::Shot:
        if (main && !headless::WritePng(id, step.file))
          std::fprintf(stderr, "orvel: could not write %s\n", step.file.c_str());
        break;
      case ScriptStep::Press:
        if (step.ctrl) QueueMessage(Message{id, kMsgKeyDown, uintptr_t(vk::Control), 0});
        if (step.shift) QueueMessage(Message{id, kMsgKeyDown, uintptr_t(vk::Shift), 0});
        if (step.vkey) QueueMessage(Message{id, kMsgKeyDown, uintptr_t(step.vkey), 0});
        if (step.ch >= 0) QueueMessage(Message{id, kMsgChar, uintptr_t(step.ch), 0});
        if (step.vkey) QueueMessage(Message{id, kMsgKeyUp, uintptr_t(step.vkey), 0});
        if (step.shift) QueueMessage(Message{id, kMsgKeyUp, uintptr_t(vk::Shift), 0});
        if (step.ctrl) QueueMessage(Message{id, kMsgKeyUp, uintptr_t(vk::Control), 0});
        break;
    }
  }

  // The engine's own waits let the sound buffers due by then finish first,
  // so what a wait sees is the same on every run.
  void MoveClock(uint64_t to, bool settle = true) {
    clock_ = to;
    audio_.ClockMoved(clock_, settle);
  }

  std::deque<ScriptStep> steps_;
  uint64_t clock_ = 0, holdUntil_ = 0, closeTime_ = 0;
  // The deadline of the polling wait that took its step.
  uint64_t polledDeadline_ = 0;
  // Only a run that follows a key script is closed when the script ends;
  // a test driving the queue itself keeps its timers.
  bool scripted_ = false, closeSent_ = false, failWindows_ = false;
  // A run whose key script could not be used fails, however it ends.
  bool scriptFailed_ = false;
  std::string clipboard_;
  LocalTime time_{2026, 1, 1, 12, 0, 0, 0};
  bool fixedTime_ = false;
  int screenW_ = 1280, screenH_ = 1024;
  HeadlessAudio audio_;
};

HeadlessBackend* TheBackend() {
  UseHeadless();
  return static_cast<HeadlessBackend*>(GetCore().backend.get());
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

namespace headless {

void Reset() {
  Shutdown();
  unsetenv("ORVEL_KEYS");
  UseHeadless();
}

void InjectMessage(const Message& m) { QueueMessage(m); }

namespace {

void UseKeyScript(std::deque<ScriptStep> steps) {
  TheBackend()->steps_ = std::move(steps);
  TheBackend()->scripted_ = true;
  TheBackend()->TakeStart();
}

}  // namespace

bool SetKeyScript(const std::string& text, std::string* error) {
  std::deque<ScriptStep> steps;
  if (!ParseKeyScript(text, &steps, error)) return false;
  UseKeyScript(std::move(steps));
  return true;
}

bool LoadKeyScript(const std::string& nativePath, std::string* error) {
  std::deque<ScriptStep> steps;
  if (!ReadKeyScriptFile(nativePath, &steps, error)) return false;
  UseKeyScript(std::move(steps));
  return true;
}

void AdvanceClock(uint64_t ms) { TheBackend()->MoveClock(TheBackend()->clock_ + ms, false); }
uint64_t Clock() { return TheBackend()->clock_; }
void SetClipboardText(const std::string& text) { TheBackend()->clipboard_ = text; }
void SetLocalTime(const LocalTime& t) {
  TheBackend()->time_ = t;
  TheBackend()->fixedTime_ = true;
}
void SetScreenSize(int width, int height) {
  TheBackend()->screenW_ = width;
  TheBackend()->screenH_ = height;
}

void FailWindowCreation(bool fail) { TheBackend()->failWindows_ = fail; }

}  // namespace headless
}  // namespace plat
