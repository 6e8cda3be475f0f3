// The quick help: one fixed text listing the keys of play, written to the current text display
// or to a text file. The file form has an empty line between every two groups of keys; the
// display form leaves most of them out to save rows.
#pragma once

class CGame;

// Without a name the current text display gets the text, under "HELP" and an empty line; with
// a name only the file does. 0 when there is no display, or when the file cannot be created or
// fully written (each reported).
int Help(const char* fileName);
// Ctrl+F1: the help on the current display, then the prompt; whether it was written.
int QuickHelp(CGame& game);
// Asks for a file name and writes the help there, asking first before a file is replaced; ends
// with the prompt.
void OutputHelpToFile(CGame& game);
