// The program-wide print functions: every message of the engine goes here.
#pragma once

int PrintLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintNoNewLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintLineClipped(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintStringLine(const char* text);
int PrintMultiLine(const char* text);
int PrintChar(char c);
int PrintNewLine();
