// The data file strip tool: text data files copied without their comment lines and empty
// lines, one file or every .dat file of a folder.
#pragma once

// 1 when the whole source was copied; the destination may hold a part after a failure. A
// destination that is the source itself is refused before anything is written.
int StripTextFile(const char* source, const char* destination);
// Every regular file of the source folder with the extension "dat" into the destination
// folder under its own name; *count the files stripped.
int StripTextFileDir(const char* sourceFolder, const char* destinationFolder, int* count);
// The menu, with DFStrip.cfg of the working folder as the first settings.
void UIDataFileStripTool();
