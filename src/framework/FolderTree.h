// Whole-folder copy and delete. A symbolic link to a regular file within its
// own folder is copied as that file; other links are never followed: copy
// leaves them behind, delete removes the link itself.
#pragma once

// Both go on after a failing entry, return 0 when any failed and leave the
// reason in the last-error text.
int ACopyDir(const char* source, const char* target);
int ADeleteDir(const char* folder);
// Whatever stands at path goes: a real folder with everything in it, anything else (a file, a
// FIFO, a link, which is never followed) itself. 1 when nothing stands there afterwards, also
// when nothing did.
int ARemoveEntry(const char* path);
// Every file and folder of the tree, and the folder itself, written through to the disk; 0
// when one could not be.
int ASyncDir(const char* folder);
// Copies each regular file of A (or link copied as one) that B lacks; 0 when a folder is missing or
// a copy fails (stopping there).
int CopyDirMissingFiles(const char* folderA, const char* folderB);
