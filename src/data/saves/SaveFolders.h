// The folders under save that are neither a current save nor a named one: the save root itself,
// the buffer folders of maps buffered to disk, and the swap that puts a new save folder in the
// place of an old one.
#pragma once

#include <functional>
#include <string>

// Creates save when it is missing; 1 when it is there afterwards.
int VerifyCreateBaseDirs();
// save\Buffer<g>.
std::string MakeBufferDirPath(int group);
// 1 only when the folder was made now: one that is there already gives 0. Prints nothing.
int CreateBufferDir(int group);
// The folder with everything in it; 1 when it is gone (also when it was never there).
int DeleteBufferDir(int group);

// Puts the folder replacement in the place of target. The old target is first renamed to
// aside (a folder left there before is deleted), then the replacement renamed into place, and
// only then the old one deleted: a failure puts the old one back, so target is either the old
// folder or the new one, never neither. Messages carry the operation's name; 0 on failure.
int ReplaceFolder(const char* target, const char* replacement, const char* aside,
                  const char* operation);

// ReplaceFolder with a replacement made now: a staging folder left by an earlier attempt is
// deleted, fill makes the new one at the staging path (printing its own message when it
// fails), and the staging folder does not outlive a failure. 1 when target is the new folder.
int ReplaceFolderStaged(const std::string& target, const std::string& staging,
                        const std::string& aside, const char* operation,
                        const std::function<int(const char* staging)>& fill);
