#include "commands/ScriptControlCommands.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "commands/CommandArgs.h"
#include "commands/OptionTable.h"
#include "framework/FileScan.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "script/ExecutorFrame.h"
#include "script/RunScript.h"
#include "script/ScriptArgs.h"
#include "script/ScriptLine.h"
#include "world/Game.h"

namespace {

// The player's choice of a group: a number of a few digits.
constexpr int kAnswerLimit = 8;

struct ScriptCall {
  uint8_t flag;  // the caller's
  uint8_t value = 0;
  bool fileName = false, getState = false;
};

constexpr OptionRule<ScriptCall> kScriptRules[] = {
    // "C..." hands on the caller's own flag.
    Call<ScriptCall>(
        "-SFLAG",
        [](OptionReader& r, ScriptCall& c) {
          const char* text = nullptr;
          if (!r.ReadText(&text)) return int(kOptionFailed);
          c.value = text && text[0] == 'C' ? c.flag : uint8_t(ParseDecimal(text));
          return int(kOptionGoOn);
        },
        1),
    Flag<&ScriptCall::fileName>("-FN"),
    Flag<&ScriptCall::getState>("-GETSTATE"),
};

int Script(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  CGame& game = GameOf(host);
  const uint8_t flag = game.SFLAG, redraw = game.scriptAutoRedraw;
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Script");
  const char* name = line.GetArg(0);
  ScriptCall call{flag};
  OptionReader reader("Script", engine, line, 1);
  if (!reader.Read(kScriptRules, call, OtherOptions::kRefused)) return 0;
  const bool fileName = call.fileName, getState = call.getState;
  game.SFLAG = call.value;
  const int ran = fileName ? RunScriptFPData(game, name, game.scriptType, 0)
                           : RunScriptFPNamed(game, name, game.scriptType, 0);
  if (!ran)
    return ScriptCommandError(engine, "SCRIPT ERROR (Script): Failed to run script %s",
                              name ? name : "");
  game.SFLAG = flag;
  game.scriptAutoRedraw = redraw;
  if (getState) engine.SetState(game.scriptResult);
  return 1;
}

// Lines that RunCommands and RunTemplateCommands run in the current instance do not nest
// through RunScript, so they keep a depth of their own: a line that calls itself stops there.
int calledDepth = 0;

// The called line run in the current instance, one level deeper; 0 when it failed, -1 when
// the calls nest too deep (nothing run).
int RunCalledLine(CScriptHost& host, CScriptEngine& engine, CScriptLine* called) {
  if (calledDepth >= kMaxScriptDepth) return -1;
  ++calledDepth;
  const int ok = RunScriptCommand(host, &engine, called, 0);
  --calledDepth;
  return ok;
}

int RunCommands(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  const int count = line.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine, "Command");
  // Every argument is the tag of a line to run; no option is known.
  static constexpr OptionRule<CScriptHost> kRules[] = {
      Plain<CScriptHost>([](OptionReader& r, CScriptHost& h) {
        CScriptEngine& e = r.Engine();
        const int tag = ArgInt(r.Line(), r.Index());
        CScriptLine* called = e.GetLineByTag(uint16_t(tag));
        if (!called) return ScriptCommandError(e, "SCRIPT ERROR (Command): Invalid tag %d", tag);
        const int ran = RunCalledLine(h, e, called);
        if (ran < 0)
          return ScriptCommandError(e, "SCRIPT ERROR (Command): Too many nested calls (%d)",
                                    calledDepth);
        if (!ran) return ScriptCommandError(e, "SCRIPT ERROR (Command): Called command failed");
        return int(kOptionGoOn);
      }),
  };
  OptionReader reader("Command", engine, line, 0);
  return reader.Read(kRules, host, OtherOptions::kRefused);
}

// One RunTemplateCommands line: its template, the line the template is run as, and the groups
// of arguments it takes its values from.
class TemplateRun {
 public:
  TemplateRun(CGame& game, CScriptEngine& engine, const CScriptLine& line)
      : game_(game),
        engine_(engine),
        line_(line),
        source_(&line),
        reader_("RunTemplateCommands", engine, line, 0),
        i_(reader_.Index()),
        args_(reader_.Args()) {}

  int Run();

  static const OptionRule<TemplateRun> kRules[6];

 private:
  // Each step: 1 to go on, 0 after the error exit, kDone to end with success.
  static constexpr int kDone = kOptionDone;

  int SetCommand(const char* option, bool runNow);
  int Args();
  int Prompt();
  int GetArgCommand();
  int Group();
  int RunTemplate();
  // The template's argument i as the temporary line takes it; false after the error exit.
  bool ValueOf(int i, const char** value);

  CGame& game_;
  CScriptEngine& engine_;
  const CScriptLine& line_;
  const CScriptLine* template_ = nullptr;
  CScriptLine command_;
  // The line the groups' values come from, and the copy of a script target line taken for it.
  const CScriptLine* source_;
  CScriptLine sourceCopy_;
  int64_t groupSize_ = 1;
  int argsAt_ = -1;  // none
  int groupStart_ = 0;
  int groups_ = 0;
  std::string countText_;
  OptionReader reader_;
  int& i_;
  CScriptArgs& args_;
};

constexpr OptionRule<TemplateRun> TemplateRun::kRules[] = {
    Call<TemplateRun>(
        "-SETCOMMAND",
        [](OptionReader& r, TemplateRun& t) { return t.SetCommand(r.Word(), false); }, 1),
    Call<TemplateRun>(
        "-COMMAND", [](OptionReader& r, TemplateRun& t) { return t.SetCommand(r.Word(), true); },
        1),
    Call<TemplateRun>("-ARGS", [](OptionReader&, TemplateRun& t) { return t.Args(); }),
    Call<TemplateRun>(
        "-PROMPT", [](OptionReader&, TemplateRun& t) { return t.Prompt(); }, 1),
    Call<TemplateRun>(
        "-GETARGCOMMAND", [](OptionReader&, TemplateRun& t) { return t.GetArgCommand(); }, 0),
    Plain<TemplateRun>([](OptionReader&, TemplateRun& t) { return t.Group(); }),
};

int TemplateRun::Run() {
  const int count = line_.GetArgCount();
  if (count < 1) return ScriptUnderrun(engine_, "RunTemplateCommands");
  return reader_.Read(kRules, *this, OtherOptions::kRefused) != kOptionFailed;
}

int TemplateRun::SetCommand(const char* option, bool runNow) {
  int tag = 0;
  if (!args_.NextInt(option, &tag)) return ScriptErrorExit(engine_);
  template_ = engine_.GetLineByTag(uint16_t(tag));
  if (!template_)
    return ScriptCommandError(engine_, "SCRIPT ERROR (RunTemplateCommands): Invalid tag %d", tag);
  if (!command_.Init(template_->GetArgCount()))
    return ScriptCommandError(engine_,
                              "SCRIPT ERROR (RunTemplateCommands): Could not init command");
  command_.commandID = template_->commandID;
  return runNow ? RunTemplate() : 1;
}

int TemplateRun::Args() {
  // The size and at least one argument of the groups.
  if (!args_.CheckCount("-ARGS", 2)) return ScriptErrorExit(engine_);
  const int size = args_.NextIntUnchecked();
  if (size < 1)
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (RunTemplateCommands -ARGS): Invalid number of args %d", size);
  groupSize_ = size;
  argsAt_ = i_ + 1;
  return 1;
}

int TemplateRun::Prompt() {
  const char* text = nullptr;
  if (!args_.NextString("-PROMPT", &text)) return ScriptErrorExit(engine_);
  PrintNoNewLine("%s", text ? text : "");
  const int chosen = ParseDecimal(GetString(kAnswerLimit));
  if (chosen < 1 || chosen > groups_) return kDone;
  if (argsAt_ < 0)
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (RunTemplateCommands -PROMPT): Preceding -ARGS command not set");
  int listed = 0;
  while (argsAt_ + listed < line_.GetArgCount() && !IsOptionArg(line_, argsAt_ + listed)) ++listed;
  const int64_t first = (int64_t(chosen) - 1) * groupSize_;
  if (first >= listed) return ScriptUnderrun(engine_, "RunTemplateCommands");
  groupStart_ = argsAt_ + int(first);
  groups_ = chosen;
  return 1;
}

int TemplateRun::GetArgCommand() {
  const CScriptLine* target = game_.scriptObject.ScriptLine();
  if (!target)
    return ScriptCommandError(engine_,
                              "SCRIPT ERROR (RunTemplateCommands -GETARGCOMMAND): Script target "
                              "object not set");
  // A called command may replace the slot and free its line: the values come from a copy.
  const int count = target->GetArgCount();
  if (!sourceCopy_.Init(count))
    return ScriptCommandError(engine_,
                              "SCRIPT ERROR (RunTemplateCommands): Could not init command");
  for (int i = 0; i < count; ++i) {
    if (!sourceCopy_.SetArgCopy(i, target->GetArg(i)))
      return ScriptCommandError(engine_,
                                "SCRIPT ERROR (RunTemplateCommands): Could not init command");
  }
  sourceCopy_.commandID = target->commandID;
  source_ = &sourceCopy_;
  groupStart_ = game_.scriptNumber;
  return 1;
}

int TemplateRun::Group() {
  ++groups_;
  groupStart_ = i_;
  const int64_t end = int64_t(i_) + groupSize_;
  if (end > line_.GetArgCount()) return ScriptUnderrun(engine_, "RunTemplateCommands");
  for (int k = i_; k < int(end); ++k) {
    if (IsOptionArg(line_, k)) return ScriptUnderrun(engine_, "RunTemplateCommands");
  }
  i_ = int(end) - 1;
  return RunTemplate();
}

bool TemplateRun::ValueOf(int i, const char** value) {
  const char* text = template_->GetArg(i);
  *value = text;
  if (IsWord(text, "$COUNT")) {
    *value = countText_.c_str();
  } else if (text && std::strncmp(text, "$ARG", 4) == 0) {
    const int k = text[4] ? ParseDecimal(text + 4) : 1;
    const int64_t at = int64_t(groupStart_) + k - 1;
    if (k < 1 || at < 0 || at >= source_->GetArgCount()) {
      ScriptCommandError(engine_, "SCRIPT ERRR (RunTemplateCommands): Arg %d out of range", k);
      return false;
    }
    *value = source_->GetArg(int(at));
  }
  return true;
}

// The values are only lent to the temporary line: they go back before it is made anew or freed.
struct LentArgs {
  ~LentArgs() {
    for (int i = 0; i < line.GetArgCount(); ++i) line.DetachArg(i);
  }
  CScriptLine& line;
};

int TemplateRun::RunTemplate() {
  if (!template_)
    return ScriptCommandError(engine_, "SCRIPT ERRR (RunTemplateCommands): Command undefined");
  countText_ = std::to_string(groups_);
  const int lines = engine_.GetLineCount();
  int ran = 0;
  {
    LentArgs lent{command_};
    for (int i = 0; i < command_.GetArgCount(); ++i) {
      const char* value = nullptr;
      if (!ValueOf(i, &value)) return 0;
      command_.SetArg(i, const_cast<char*>(value));
    }
    ran = RunCalledLine(game_, engine_, &command_);
  }
  if (ran < 0)
    return ScriptCommandError(
        engine_, "SCRIPT ERROR (RunTemplateCommands): Too many nested calls (%d)", calledDepth);
  if (!ran)
    return ScriptCommandError(engine_, "SCRIPT ERROR (RunTemplateCommands): Called command failed");
  // The called command attached another script: this line is no longer the one running.
  return engine_.GetLineCount() != lines ? kDone : 1;
}

int RunTemplateCommands(CScriptHost& host, CScriptEngine& engine, CScriptLine& line) {
  return TemplateRun(GameOf(host), engine, line).Run();
}

constexpr ScriptCommandEntry kScriptControlCommands[] = {
    {179, Script, kOptionWordsOf<kScriptRules>},
    {180, RunCommands},
    {181, RunTemplateCommands, kOptionWordsOf<TemplateRun::kRules>},
};

}  // namespace

std::span<const ScriptCommandEntry> ScriptControlCommands() { return kScriptControlCommands; }
