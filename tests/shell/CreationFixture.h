// A game on a small scenario of two classes, races and genders, with the started application's
// displays, for the character-creation interfaces; keys come from key scripts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "data/characters/PCRecord.h"
#include "framework/Window.h"
#include "world/Game.h"

class CreationTest : public ShellTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A key script and the call that reads it; the call's result. The script is to end with the
  // call, since the program quits once a script is used up.
  template <class Call>
  int Run(const std::string& script, Call call) {
    Keys(script);
    return call();
  }
  using Rows = std::vector<std::string>;
  // The rows of the full-screen display from the top, trailing blanks removed.
  Rows Screen() const { return Screen(*ui->fullText); }
  static Rows Screen(const TextDisplay& fs);
  // What the rows show after the label, blanks around it removed.
  static std::string Field(const Rows& rows, const std::string& label);
  std::string Field(const std::string& label) const { return Field(Screen(), label); }
  // The main text display's lines.
  std::vector<std::string> Main() const { return MainLines(*ui); }

  std::unique_ptr<CGame> game;
  std::unique_ptr<CPCRecord> pc;
  // The full-screen rows as they stood when each key-down arrived.
  std::vector<Rows> seen;

 private:
  struct Snapshots : CMessageHandler {
    CreationTest* test = nullptr;
    int HandleMessage(WindowHandle w, uint32_t message, uintptr_t wParam, intptr_t lParam,
                      MessageResult* result) override;
  } snapshots_;
};
