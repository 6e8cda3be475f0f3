// Start and end of the application, called by ExeMain.
#pragma once

int StartApplication(const char* commandLine);
void EndApplication();
