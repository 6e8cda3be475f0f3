/* Its fini code writes where nothing is mapped. */
#include <stddef.h>
#include <stdint.h>

#include "PlugInAPI.h"

/* Not null, which a sanitizer would catch before the fault, but as far from any mapping. */
static volatile uintptr_t g_nowhere = 16;

__attribute__((destructor)) static void CrashAtEnd(void) { *(volatile int*)g_nowhere = 1; }

int APIPlugInMain(void) { return 1; }

const char* APIPlugInCommand(const char* command) {
  (void)command;
  return NULL;
}
