// One script written into the scenario folder of a command test and run on its game.
#pragma once

#include <string>
#include <vector>

#include "TestSupport.h"

class CScriptHost;

namespace cmdtest {

// DATA1\script5.dat written in the folder as the text (SCRIPT: to END) and run on the host,
// whose result is expected; what the run printed. Nothing runs when the script does not load.
std::vector<std::string> RunScript5(CScriptHost& host, const testsupport::TempDir& dir,
                                    const std::string& text, int expect);

}  // namespace cmdtest
