// Finding a keyword line in a data file that is already open.
#pragma once

#include <cstddef>
#include <cstdio>

// Looks at the first token of each line from the current position, passing
// over "/*" ... "*/" blocks; 1 with the file right after the keyword.
// The token goes through the value buffer. Includes are not followed.
int FFindKeyword(FILE* file, const char* keyword);

// The value of the first line from the current position that begins with
// "key:", at least one blank and a non-empty value, into out (outSize bytes,
// emptied first; the value is cut to the value buffer and to out). The file is
// rewound to its start in every case.
int FFindKeyValue(FILE* file, const char* key, char* out, size_t outSize);
