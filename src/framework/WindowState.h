// The program-wide state behind the main window, put back for a program that starts over (the
// tests, before each of theirs).
#pragma once

// The program as before its first window: no main window, no handler, no quit, no wait.
void ResetWindowState();
