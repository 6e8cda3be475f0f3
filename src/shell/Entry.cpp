#include "shell/Entry.h"

#include "framework/Window.h"
#include "shell/app/Application.h"

ORVEL_EXPORT int ExeMain(void* instance, void*, const char* commandLine) {
  SetInstanceHandle(instance);
  int started = StartApplication(commandLine ? commandLine : "");
  if (started) RunMessageLoop();
  EndApplication();
  // A run the platform could not drive as it was asked to fails as a failed start does.
  if (!plat::Shutdown()) return 0;
  return started;
}
