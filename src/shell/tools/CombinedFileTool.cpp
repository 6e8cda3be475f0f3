/*
 * Offers a menu that reads one key, runs that command and comes back until Escape or no key ends
 * it. The source and destination live in one CFSettings for as long as the tool runs; S and D
 * change them, the packing and checking commands only read them. Each of those fills in its own
 * defaults for names left empty and asks for a yes before it starts. The comparisons ask for their
 * own two names and leave the settings alone.
 */
#include "shell/tools/CombinedFileTool.h"

#include <cstring>
#include <string>

#include "framework/CombinedFile.h"
#include "framework/FileCompare.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"
#include "shell/tools/ToolSupport.h"

namespace {

// An empty string means not set; what then takes its place differs between the commands.
struct CFSettings {
  std::string source, destination;
};

void PrintCFMenu() {
  PrintLine("*** Combined File Tool ***");
  PrintLine("ESC: Exit");
  PrintLine("S: Set source");
  PrintLine("D: Set destination");
  PrintLine("C: Combine for single directory");
  PrintLine("U: Uncombine for single directory");
  PrintLine("A: Combine for all subdirs");
  PrintLine("V: Verify combined files for all subdirs");
  PrintLine("X: Uncombine combined files for all subdirs");
  PrintLine("Z: Show current values");
  PrintLine("1: Compare files");
  PrintLine("2: Compare directories");
}

// The names shown are the ones the command will use, with defaults filled in. They go through %s
// because a file name may itself contain a percent sign.
bool Confirm(const char* title, const std::string& source, const std::string& destination) {
  PrintLine("%s", title);
  PrintLine("Source: %s", source.c_str());
  PrintLine("Destination: %s", destination.c_str());
  PrintNoNewLine("Proceed? ");
  return GetYesNo();
}

// A, V and X: the source or "Save", the destination or that source.
void AllSubDirs(const CFSettings& s, int key) {
  // With nothing set, both names are "Save"; with only the source set to Games, both are Games.
  const std::string source = s.source.empty() ? "Save" : s.source;
  const std::string destination = s.destination.empty() ? source : s.destination;
  const char* a = source.c_str();
  const char* b = destination.c_str();
  if (key == 'A' && Confirm("Create combined file for each subdirectory", source, destination)) {
    if (CFCombineAllSubDirs(a, b)) PrintLine("Done");
  } else if (key == 'V' &&
             Confirm("Verify combined file for each subdirectory", source, destination)) {
    const int result = CFVerifyAllSubDirs(a, b);
    if (result == 1) PrintLine("Files are the same");
    if (result == 2) PrintLine("Files differ");
  } else if (key == 'X' && Confirm("Uncombined all files", source, destination)) {
    if (CFUncombineAllSubDirs(a, b)) PrintLine("Done");
  }
  PressAnyKey();
}

void Combine(const CFSettings& s) {
  if (s.source.empty()) {
    PrintLine("Please set a source");
  } else {
    // The default name serves this command only: the setting stays empty.
    const std::string destination = s.destination.empty() ? s.source + ".cf" : s.destination;
    // Can only be true for a destination the player set, as the default adds .cf to the source.
    if (destination == s.source)
      PrintLine("ERROR: Source and destination must differ");
    else if (Confirm("Create combined file", s.source, destination) &&
             CFCombineDirFiles(s.source.c_str(), destination.c_str()))
      PrintLine("Done");
  }
  PressAnyKey();
}

void Uncombine(const CFSettings& s) {
  const char* extension = GetFileExtension(s.source.c_str());
  if (s.source.empty()) {
    PrintLine("Please set a source");
  } else if (extension && std::strcmp(extension, "cf") == 0) {
    PrintLine("Please set a source without the extension");
  } else {
    // The destination that C takes as the archive is here the folder to unpack into. Source Games
    // and no destination unpack Games.cf into Games, which is why a source already ending in .cf
    // is refused above: it would give Games.cf.cf.
    const std::string archive = s.source + ".cf";
    const std::string folder = s.destination.empty() ? s.source : s.destination;
    if (Confirm("Uncombine file", archive, folder) &&
        CFUncombineDirFiles(archive.c_str(), folder.c_str()))
      PrintLine("Done");
  }
  PressAnyKey();
}

void ShowCFValues(const CFSettings& s) {
  PrintLine("Values:");
  if (s.source.empty())
    PrintLine("Source: [NONE]");
  else
    PrintLine("Source: %s", s.source.c_str());
  if (s.destination.empty())
    PrintLine("Dest: [NONE]");
  else
    PrintLine("Dest: %s", s.destination.c_str());
  PressAnyKey();
}

// 1 and 2: two names, then the comparison; a failed one prints nothing.
void Compare(bool folders) {
  std::string first, second;
  PrintLine(folders ? "Dir 1?" : "File 1?");
  ReadToolSetting(&first);
  if (first.empty()) return;
  PrintLine(folders ? "Dir 2?" : "File 2?");
  ReadToolSetting(&second);
  if (second.empty()) return;
  const int result = folders ? CompareDirs(first.c_str(), second.c_str())
                             : CcmpareFiles(first.c_str(), second.c_str());
  if (result == 1) PrintLine(folders ? "Dirs are the same" : "Files are the same");
  if (result == 2) PrintLine(folders ? "Dirs differ" : "Files differ");
  PressAnyKey();
}

}  // namespace

void CombinedFileTool() {
  // Must be a named variable: an unnamed temporary would be destroyed at the end of this line
  // instead of when the tool returns.
  AutoPauseOff pause;
  CFSettings s;
  for (;;) {
    PrintCFMenu();
    const int key = GetToolKey();
    if (!key || key == vk::Escape) return;
    // A key of 0 must have returned by now, because strchr finds the terminating null and would
    // report a match.
    if (std::strchr("AVXCUSDZ12", key)) PrintNewLine();
    switch (key) {
      case 'A':
      case 'V':
      case 'X':
        AllSubDirs(s, key);
        break;
      case 'C':
        Combine(s);
        break;
      case 'U':
        Uncombine(s);
        break;
      case 'S':
        PrintLine("Source dir?");
        ReadToolSetting(&s.source);
        break;
      case 'D':
        PrintLine("Destination file?");
        ReadToolSetting(&s.destination);
        break;
      case 'Z':
        ShowCFValues(s);
        break;
      case '1':
      case '2':
        Compare(key == '2');
        break;
      default:
        break;
    }
  }
}
