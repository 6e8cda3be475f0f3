// The plug-in service the shell registers at start-up: one manager for each game that configures
// plug-ins, its libraries taken from the game's scenario folder.
#pragma once

struct PlugInService;

const PlugInService& GamePlugIns();
