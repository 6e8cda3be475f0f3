/*
 * Checks a typed file name and prints the error line itself, so callers only stop.
 */
#include "shell/cheat/CheatNames.h"

#include "framework/FilePath.h"
#include "framework/Print.h"

bool TypedNameStaysInside(const char* name) {
  if (StaysInsideFolder(name)) return true;
  PrintLine("ERROR (cheat): %s is outside the folder", name ? name : "");
  return false;
}
