// The value buffer of the text data reader, also lent to LowerToScratch.
// Main thread only; a text placed in it lasts until the next use.
#pragma once

#include <cstddef>

constexpr size_t kValueBufferSize = 2048;
inline char g_valueBuffer[kValueBufferSize];
