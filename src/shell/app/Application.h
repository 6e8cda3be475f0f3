// Start and end of the application, called by ExeMain.
#pragma once

// Keeps the command line (the path of main.cfg, or empty), seeds the random generator and
// creates the application object; non-zero when the shell has started.
int StartApplication(const char* commandLine);
// Makes the one application object and runs its start-up.
int CreateGameUI();
// Destroys the application object, if there is one.
void EndApplication();
