/*
 * Writes the text as a script, loads it back by its IDs and runs it, with the text naming any
 * failed expectation.
 */
#include "ScriptRun.h"

#include <gtest/gtest.h>

#include "PrintCapture.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"

namespace cmdtest {

std::vector<std::string> RunScript5(CScriptHost& host, const testsupport::TempDir& dir,
                                    const std::string& text, int expect) {
  // Set up before the load and read after the run.
  testsupport::PrintCapture cap;
  dir.Write("DATA1/script5.dat", text);
  ScriptPtr script(LoadScriptByID(1, 5));
  EXPECT_NE(script, nullptr) << text;
  if (!script) return {};
  EXPECT_EQ(RunScript(host, script.get()), expect) << text;
  return cap.Lines();
}

}  // namespace cmdtest
