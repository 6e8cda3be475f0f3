#include "shell/Entry.h"

#include "framework/Window.h"
#include "shell/Application.h"

ORVEL_EXPORT int ExeMain(void* instance, void*, const char* commandLine) {
  SetInstanceHandle(instance);
  int started = StartApplication(commandLine ? commandLine : "");
  if (started) RunMessageLoop();
  EndApplication();
  plat::Shutdown();
  return started;
}
