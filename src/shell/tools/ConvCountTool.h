// The conversation-count tool: for the current map, how many placed creatures use each NPC
// definition that has something to say, shown and saved as Tool-ConvCount\map<m>.txt; and the
// total of every saved map, saved as Tool-ConvCount\total.txt.
#pragma once

#include <cstdint>

#include "data/maps/MapObjects.h"

// The menu of the four runs on the map's creatures; 1.
int ConvCountTool(const CCreatureObjList* creatures, uint16_t map);
// The counts of the creatures shown, and saved for a map number other than 0. 1, also when
// no creature has a conversation; 0 after its message.
int ConvCountCreatureList(const CCreatureObjList* creatures, uint16_t map);
// The total of every map's result file, shown, and saved when asked. 1, or 0 after the message
// of a file that could not be read.
int TotalConvCountFiles(int save);
