// The line of a text file that holds a position, for messages that name a file's line.
#pragma once

#include <cstdio>

// Counted from 1; the file is left where it was.
int FLineAt(FILE* file, long position);
