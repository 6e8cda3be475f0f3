// Marks the few functions the engine library exports under plain names.
#pragma once

#define ORVEL_EXPORT extern "C" __attribute__((visibility("default")))
