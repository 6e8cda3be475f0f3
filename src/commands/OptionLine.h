// A command line read option by option, for the commands whose options run left to right on
// state of their own: the game, the engine, the line, the index of the option at hand and the
// argument reader set up on them under the command's name.
#pragma once

#include <cstdint>

#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

class CGame;

class OptionLine {
 protected:
  OptionLine(const char* command, CGame& game, CScriptEngine& engine, CScriptLine& line)
      : game_(game), engine_(engine), line_(line), count_(line.GetArgCount()) {
    args_.Init(command, int16_t(count_), &line_, &i_);
  }

  CGame& game_;
  CScriptEngine& engine_;
  CScriptLine& line_;
  const int count_;
  int i_ = 0;
  CScriptArgs args_;
};
