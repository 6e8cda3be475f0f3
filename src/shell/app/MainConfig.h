// main.cfg of a scenario; CGameUI::LoadMainConfig reads it.
#pragma once

#include <string>

// "DATA<n>\main.cfg".
std::string MainConfigPath(int scenarioID);
