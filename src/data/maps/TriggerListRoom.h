// The room of a trigger list file, read by the loader of TriggerList.cpp without the triggers:
// what a trigger save of the list must count.
#pragma once

#include <cstdint>

// The room of the list DATA<scenario>\triglist<k>.dat makes (its LIST: count, the last of them),
// its triggers not read; false when the file cannot be opened or makes no list.
bool ReadTriggerListRoom(int scenario, uint16_t listNumber, int* room);
