// File names typed at the cheat console.
#pragma once

// Whether the name, read from a folder, stays inside it; false after saying that it leaves it.
bool TypedNameStaysInside(const char* name);
