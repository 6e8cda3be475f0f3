// Pieces of engine paths ("\" separated).
#pragma once

#include <cstddef>
#include <string>

// "folder\name", or the name alone when it already holds a backslash.
// 0, with an empty buffer, for a null argument or a path that does not fit.
int MakeFilePath(char* out, size_t size, const char* name, const char* folder);
// A null or empty path names nothing ("\name" would be the root folder's).
inline bool IsEmptyPath(const char* path) { return !path || !*path; }
// A relative name that stays inside the folder it is joined to: not empty,
// no drive, no leading separator and no ".." component.
bool StaysInsideFolder(const char* name);
// "folder\name" for names taken from a listing.
std::string JoinPath(const std::string& folder, const std::string& name);

// The text after the last "." of the last path component, or null.
const char* GetFileExtension(const char* name);
// The name up to its extension's ".", at most n characters; out holds n + 1 bytes.
void StripFileExtension(char* out, const char* name, int n);
