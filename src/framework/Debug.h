// The debug channel: "DBG: " lines shown only while the debug switch is on.
#pragma once

// Flips the switch; returns its new state (1 on).
int ToggleDBG();

// Each returns 1 while the switch is off, else the print result.
int DBGMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
int DBGPrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
int DBGPrintNoNewLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
int DBGPrintNewLine();
