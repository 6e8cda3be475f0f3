// A command line read option by option, for the commands whose options run left to right on
// state of their own: the game, the engine, the line and the option reader set up on them under
// the command's name, with the index of the option at hand and its argument reader.
#pragma once

#include "commands/OptionTable.h"
#include "script/ScriptArgs.h"
#include "script/ScriptEngine.h"
#include "script/ScriptLine.h"

class CGame;

class OptionLine {
 protected:
  OptionLine(const char* command, CGame& game, CScriptEngine& engine, CScriptLine& line)
      : game_(game),
        engine_(engine),
        line_(line),
        count_(line.GetArgCount()),
        reader_(command, engine, line, 0),
        i_(reader_.Index()),
        args_(reader_.Args()) {}

  CGame& game_;
  CScriptEngine& engine_;
  CScriptLine& line_;
  const int count_;
  OptionReader reader_;
  int& i_;
  CScriptArgs& args_;
};
