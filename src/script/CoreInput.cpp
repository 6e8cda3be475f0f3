// The commands that wait for the player: conversation, key, string, yes/no and pause.
#include <cstring>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "framework/TextOps.h"
#include "framework/Window.h"
#include "platform/KeyCodes.h"
#include "script/CoreCommands.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

namespace {

// The comparison is exact, case included, and a null argument equals no option.
bool Is(const char* arg, const char* option) { return arg && std::strcmp(arg, option) == 0; }

// A line typed by the player, in the configured input mode.
const char* ReadAnswer() { return GetStringByMode(kInputLimit, kInputModeNone); }

// Gives arrow keys a word that can be stored as a keyword, such as "LEFT". Null tells DoKeyInput
// to try the key as a character instead.
const char* ArrowWord(int key) {
  switch (key) {
    case vk::Left:
      return "LEFT";
    case vk::Up:
      return "UP";
    case vk::Right:
      return "RIGHT";
    case vk::Down:
      return "DOWN";
    default:
      return nullptr;
  }
}

}  // namespace

// Asks again until an answer leads to a jump, the player leaves or the program quits. The result
// is 1 in all cases; what happened shows only in the engine.
int ConvInput(CScriptEngine* instance) {
  if (!instance) return 1;
  instance->ResetSafetyCount();
  for (;;) {
    PrintNoNewLine("%s", CScriptEngine::kPrompt);
    const char* answer = ReadAnswer();
    // An empty answer leaves the conversation without a jump, and the script goes on with its next
    // line.
    if (IsQuitting() || !*answer) return 1;
    // Tested before the keywords, so that a keyword like "*" cannot catch it. It ends the whole
    // script, not just the conversation.
    if (std::strcmp(answer, "!EXIT") == 0) {
      instance->Finish();
      return 1;
    }
    // Such an answer is neither looked up nor given a reply; the prompt simply appears again.
    if (answer[0] == '_') continue;
    if (const uint16_t tag = instance->FindKeyWord(answer)) {
      if (instance->JumpToTag(tag)) return 1;
      // Unlike in the other input commands, an invalid tag does not set the ERROR state here, and
      // the player can try another answer.
      PrintLine("SCRIPT ERROR (ConvInput): Invalid tag %d", tag);
      continue;
    }
    PrintStringLine(instance->GetReply());
  }
}

namespace corecmd {

void DoConvInput(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() >= 1) engine.SetReply(line.GetArg(0));
  ConvInput(&engine);
}

void DoKeyInput(CScriptEngine& engine, const CScriptLine& line) {
  for (int i = 0; i < line.GetArgCount(); ++i) {
    if (!Is(line.GetArg(i), "-SHOW")) {
      ScriptInvalidOption(engine, "DoKeyInput", line.GetArg(i));
      return;
    }
  }
  // The loop let nothing but -SHOW pass, so having any argument means it was given.
  const bool show = line.GetArgCount() > 0;
  const int key = GetKey();
  char character[2] = {0, 0};
  const char* word = ArrowWord(key);
  if (!word) {
    const int printable = FilterPrintableKey(key);
    // A key without a printable character ends the command without a jump.
    if (!(printable & 0xFF)) return;
    character[0] = char(printable);
    word = character;
  }
  const uint16_t tag = engine.FindKeyWord(word);
  // A key that matches no keyword is ignored silently and not waited for again, so -SHOW displays
  // only keys that matched.
  if (!tag) return;
  if (show) PrintNoNewLine("%s", word);
  if (!engine.JumpToTag(tag))
    ScriptCommandError(engine, "SCRIPT ERROR (DoKeyInput): Invalid tag %d", tag);
}

void DoStringInput(CScriptEngine& engine, const CScriptLine& line) {
  const int count = line.GetArgCount();
  int invalidTag = 0;
  const char* invalidMessage = nullptr;
  bool noNewLine = false, pause = false, abortNone = false;
  CScriptArgs args;
  int i = 0;
  // The reader shares i with the loop, so that a value read after -ITAG or -IMESSAGE is not taken
  // for the next option.
  args.Init("DoStringInput", int16_t(count), &line, &i);
  for (; i < count; ++i) {
    const char* option = line.GetArg(i);
    if (Is(option, "-PROMPT")) {
      // Printed during the scan, so it appears even when a later option turns out invalid.
      PrintNoNewLine("%s", CScriptEngine::kPrompt);
    } else if (Is(option, "-ITAG")) {
      if (!args.NextInt("-ITAG", &invalidTag)) {
        ScriptErrorExit(engine);
        return;
      }
    } else if (Is(option, "-IMESSAGE")) {
      if (!args.NextString("-IMESSAGE", &invalidMessage)) {
        ScriptErrorExit(engine);
        return;
      }
    } else if (Is(option, "-NNL")) {
      noNewLine = true;
    } else if (Is(option, "-IPAUSE")) {
      pause = true;
    } else if (Is(option, "-ABORTNONE")) {
      abortNone = true;
    } else {
      ScriptInvalidOption(engine, "DoStringInput", option);
      return;
    }
  }
  engine.ResetSafetyCount();
  const char* answer = ReadAnswer();
  // An empty answer does not count as an unknown one: the -IMESSAGE text, the pause and the -ITAG
  // jump are all skipped. With -ABORTNONE it ends the script in state ABORT.
  if (!*answer) {
    if (abortNone) {
      engine.SetState(sstate::ABORT);
      engine.Finish();
    }
    return;
  }
  if (const uint16_t tag = engine.FindKeyWord(answer)) {
    if (!engine.JumpToTag(tag))
      ScriptCommandError(engine, "SCRIPT ERROR (DoStringInput): Invalid tag %d", tag);
    return;
  }
  if (invalidMessage) {
    if (noNewLine)
      PrintNoNewLine("%s", invalidMessage);
    else
      PrintStringLine(invalidMessage);
  }
  // The pause comes before the jump, so the player can read the message before the script moves
  // on.
  if (pause) PressAnyKey();
  const auto tag = uint16_t(invalidTag);
  // Tag 0, the value without -ITAG, means no jump.
  if (tag && !engine.JumpToTag(tag))
    ScriptCommandError(engine,
                       "SCRIPT ERROR (DoStringInput): Invalid tag %d for \"invalid\" (unknown) "
                       "string",
                       tag);
}

void Verify(CScriptEngine& engine, const CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) {
    ScriptUnderrun(engine, "Verify");
    return;
  }
  bool invert = false, strict = false;
  // Argument 0 is the tag, so options start at 1. They are all checked before the question is put
  // to the player.
  for (int i = 1; i < count; ++i) {
    const char* option = line.GetArg(i);
    if (Is(option, "-NOT")) {
      invert = true;
    } else if (Is(option, "-ND")) {
      strict = true;
    } else {
      ScriptInvalidOption(engine, "Verify", option);
      return;
    }
  }
  engine.ResetSafetyCount();
  const bool yes = (strict ? GetYesNoStrict() : GetYesNo()) != 0;
  // The jump is taken on yes, or on no with -NOT; the other answer goes on with the next line.
  if (yes != invert && !engine.GotoTag(line.GetArg(0)))
    ScriptCommandError(engine, "SCRIPT ERROR (Verify): Invalid tag %s", line.GetArg(0));
}

void Pause(CScriptEngine& engine, const CScriptLine& line) {
  bool wait = true;
  for (int i = 0; i < line.GetArgCount(); ++i) {
    const char* option = line.GetArg(i);
    if (Is(option, "-APINC")) {
      if (TextDisplay* display = GetTextDisplay())
        display->CountPauseLine();
      else
        PrintLine("SCRIPT ERROR (Pause -RESETAP): Could not get text display object");
    } else if (Is(option, "-DONE")) {
      // Drops only the key press: "-APINC -DONE" counts the line and returns at once.
      wait = false;
    } else {
      ScriptInvalidOption(engine, "Pause", option);
      return;
    }
  }
  if (wait) PressAnyKey();
}

}  // namespace corecmd
