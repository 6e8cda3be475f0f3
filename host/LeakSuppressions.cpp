// Sanitizer builds only: system libraries keep caches for the life of the process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libSDL2\nleak:libdbus\nleak:libX11\nleak:libfreetype\n";
}
