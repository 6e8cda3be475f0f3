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

// The current save folder is only ever replaced whole. A new folder is made beside it (the
// suffix kMadeSuffix), the old one renamed aside and the new one renamed into its place. A save
// puts the old one at kOldSuffix and deletes it at once; a load keeps it at kKeptSuffix until
// the loaded save has been read, then settles the swap either way. After a kill, start-up
// settles what was left: the current save is then the old folder or the new one, whole.
constexpr const char* kMadeSuffix = ".new";
constexpr const char* kOldSuffix = ".old";
constexpr const char* kKeptSuffix = ".tmp";
// A combined file's save unpacked for loading.
constexpr const char* kUnpackedSuffix = ".unpacked";
// A save converted to the scenario's version, before it replaces the current one.
constexpr const char* kConvertedSuffix = "-conv";

// The current save replaced by the folder fill makes at the staging path, flushed to the disk
// first. With keepOld the old folder waits at kKeptSuffix for SettleLoadedSave. 1 when the
// current save is the new folder.
int SwapInCurrentSave(int scenario, const char* operation,
                      const std::function<int(const char* staging)>& fill, bool keepOld);
// A loaded save that was read keeps its place and the old folder goes; one that was not is
// replaced by the old folder again. Nothing to do without a kept folder. 1, or 0 after a
// message.
int SettleLoadedSave(int scenario, int loaded);
// What an interrupted swap left beside the current save: a load not yet read goes back to the
// old folder, a save stopped between its renames is finished, and folders being made or
// deleted go; the same for every named folder save. Whatever else stands at one of these
// working names (a file, a FIFO, a link, a folder without a save's file) goes too.
void SettleInterruptedSaves(int scenario);

// ReplaceFolder with a replacement made now: a staging folder left by an earlier attempt is
// deleted, fill makes the new one at the staging path (printing its own message when it
// fails), flushed to the disk, and the staging folder does not outlive a failure. Where the
// system can, the two folders trade names in one step instead of the two renames. 1 when
// target is the new folder.
int ReplaceFolderStaged(const std::string& target, const std::string& staging,
                        const std::string& aside, const char* operation,
                        const std::function<int(const char* staging)>& fill);

// A named folder save save\<name> is staged and swapped by names that carry its own:
// save\Default<n>.named.<name> for the new copy, save\Default<n>.replaced.<name> for the old
// one between the two renames. No named save can take such a name, and start-up can tell from
// it which save a swap was for.
constexpr const char* kNamedStagingSuffix = ".named.";
constexpr const char* kNamedAsideSuffix = ".replaced.";
// The most bytes a name in a folder can have.
constexpr size_t kMaxFileNameBytes = 255;
// The longest name a named folder save can be written under: its staging names add the current
// save's folder name (of five digits at most) and the longer suffix to it.
constexpr size_t kMaxSaveNameLength = kMaxFileNameBytes -
                                      std::char_traits<char>::length("Default65535") -
                                      std::char_traits<char>::length(kNamedAsideSuffix);
// save\Default<n>.named.<name>, where a named save of the name is made before it takes its
// place; start-up deletes what a kill leaves there.
std::string NamedSaveStagingPath(int scenario, const std::string& name);
// save\<name> replaced by the folder fill makes (ReplaceFolderStaged), after what an earlier
// swap for the name left was settled. Whatever stops it, the name holds the old folder or the
// new one once start-up has settled.
int ReplaceNamedSaveFolder(int scenario, const std::string& name, const char* operation,
                           const std::function<int(const char* staging)>& fill);
// The named save save\<name> of either kind removed: a combined file at once, a folder first
// moved whole to its staging name, which start-up deletes, so that no part of it is ever left
// under its own name. Nothing to do for anything else there. 1, or 0 after a message.
int RemoveNamedSave(int scenario, const std::string& name, const char* operation);
