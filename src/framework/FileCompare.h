// Byte-wise file and folder comparison: 0 error, 1 equal, 2 different.
#pragma once

int CcmpareFiles(const char* path1, const char* path2);
// The regular files of both folders, both ways; subfolders are not compared.
int CompareDirs(const char* folderA, const char* folderB);
