// The check every engine-written file of a save carries, and the list of them the save keeps, so
// that a file that does not read as the engine wrote it, or one lost whole, is refused at the
// load instead of playing on as something else.
//
// A text file ends with the line "FILECHECK: <length> <crc>": the number of bytes before the
// line and their CRC-32 in eight hex digits. The readers pass over it as a line they do not
// know. A binary grid <m>.map has its line in the file <m>.chk beside it. save.dat, which every
// save holds, lists every other file with its check, one "SAVEFILE: <name> <length> <crc>" a
// line, before its own check line. A save whose files carry no check (made before checks were
// written) loads as it did, and so does one whose save.dat has no list (made before the list);
// in a save where any file carries a check, every file must, and save.dat must be there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CTileMap;

enum class FileCheck { kNone, kHolds, kBroken };

// The closing line for a file whose bytes before it are body.
std::string MakeCheckLine(std::string_view body);
// Whether text ends with a check line and it holds; *body becomes the length of what stands
// before the line (the whole text when it has none).
FileCheck ExamineFileCheck(std::string_view text, size_t* body = nullptr);
// save\Default<n>\<m>.chk for the grid path save\Default<n>\<m>.map.
std::string GridCheckPath(const std::string& gridPath);

// The largest a save file of that name can be; for a name none of a save's files have (a
// plug-in's own file), the largest text file.
uint64_t MaxSaveFileBytes(std::string_view name);
// The same in a save of the scenario: a map's grid no larger than the one SaveMap writes for the
// map, when the scenario has its grid.
uint64_t MaxScenarioSaveFileBytes(int scenario, std::string_view name);
// The most files a save of the scenario can hold, by its maps and a party's members.
uint64_t MaxSaveEntries(int scenario);
// Every engine-written file in folder checked before any of it is read: 1, or 0 after
// "ERROR (operation): Save file <path> ..." naming the first file refused: "is not a regular
// file" (also a link in a checked save, or one that leads to no regular file), "leads out of
// the save folder" (a link) or "is too large" (told before anything is read), "is damaged"
// (with a second line when the file's own check holds but the list names another), "is
// unreadable", "is cut short" or "has no check line" (a text file without one in a checked
// save: cut short when it is shorter than the list has it), "is missing" (a file the list
// names, a grid whose check file is there, save.dat of a checked save), "is not part of the
// save" (one the list does not name). A folder that does not exist holds nothing to check; a
// link or anything else in its place is refused ("Save folder <path> is not a real folder").
int VerifySaveChecks(const char* folder, const char* operation);
// A text file the saves keep outside their folders (save\game.dat) held to what a save's files
// are held to before anything is read: 1 when it is missing or may be read (a link to a regular
// file in its own folder is read as that file); 0 after "ERROR (operation): Save file <path> is
// not a regular file", "leads out of the save folder" (a link) or "is too large".
int CheckLoneSaveFile(const char* path, const char* operation);
// Whether the file at path is one the checks would let be read: a regular file, or a link to one
// within its folder, no larger than a save file of its name can be. Prints nothing.
bool SaveFileMayBeRead(const std::string& path);
// Closes every engine-written file in folder that has no check with one (anew: every file, its
// old check line replaced), and writes the list of them into save.dat, closed last. A check that
// does not hold is left for the load to refuse unless anew. A folder without save.dat gets no
// checks. 1, or 0 after a message.
int StampSaveChecks(const char* folder, bool anew, const char* operation);
// SaveMap with the grid's check file written beside it.
int SaveMapChecked(const CTileMap* map, int scenario);
