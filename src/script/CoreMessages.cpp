// Message, DBG, Time and PING: texts from the script print as they are, never as a format.
#include "framework/Debug.h"
#include "framework/Print.h"
#include "framework/System.h"
#include "script/CoreCommands.h"
#include "script/ExecutorFrame.h"
#include "script/ScriptLine.h"

namespace corecmd {

void Message(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "Message");
    return;
  }
  PrintStringLine(line.GetArg(0));
}

void DBG(CScriptEngine& engine, const CScriptLine& line) {
  if (line.GetArgCount() < 1) {
    ScriptUnderrun(engine, "Message");
    return;
  }
  DBGPrintLine("%s", line.GetArg(0));
}

void Time(CScriptEngine&, const CScriptLine&) {
  char stamp[64];
  GetTimeStampString(stamp, sizeof stamp);
  PrintLine("Time: %s", stamp);
}

void PING(CScriptEngine&, const CScriptLine&) { PrintLine("Script running"); }

}  // namespace corecmd
