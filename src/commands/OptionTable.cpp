/*
 * Holds the parts of the option reader that need no template. The argument reader is given the
 * address of index_, so reading a value also moves the place from which Read goes on.
 */
#include "commands/OptionTable.h"

#include <cstdint>

#include "commands/CommandArgs.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptLine.h"

OptionReader::OptionReader(const char* command, CScriptEngine& engine, const CScriptLine& line,
                           int first)
    : command_(command), engine_(engine), line_(line), count_(line.GetArgCount()), index_(first) {
  args_.Init(command, int16_t(count_), &line_, &index_);
}

int OptionReader::ReadNumbers(int n, int* values) {
  if (n < 1) return 1;
  // The count is checked before anything is read, so on an underrun `values` is left untouched.
  if (!args_.CheckCount(word_, n)) return ScriptErrorExit(engine_);
  for (int k = 0; k < n; ++k) values[k] = args_.NextIntUnchecked();
  return 1;
}

int OptionReader::ReadText(const char** text) {
  if (!args_.NextString(word_, text)) return ScriptErrorExit(engine_);
  return 1;
}

int OptionReader::Refuse() { return ScriptInvalidOption(engine_, command_, TextArg(word_)); }

int ReadLoneFlag(const char* command, CScriptEngine& engine, const CScriptLine& line, int first,
                 const char* word, bool* given) {
  struct Given {
    bool flag = false;
  } options;
  const OptionRule<Given> rules[] = {Flag<&Given::flag>(word)};
  OptionReader reader(command, engine, line, first);
  if (!reader.Read(rules, options, OtherOptions::kRefused)) return 0;
  *given = options.flag;
  return 1;
}

void OptionReader::Skip(int values, bool run) {
  // The index ends on the last argument passed over, not behind it, because the loop in Read steps
  // on by itself.
  if (values > 0) index_ += values;
  if (run) SkipToNextOption(line_, count_, &index_);
}
