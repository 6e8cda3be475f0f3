/*
 * Copies text data files while leaving out comment lines, comment blocks and empty lines.
 * StripTextFile works a line at a time: it reads up to a line feed, swallows the line feeds behind
 * it, settles the line end and lets Classify decide whether the line is written. StripTextFileDir
 * runs it over the .dat files of a folder, and the menu tool calls one or the other depending on
 * whether a file name is set. Block state lasts for one file, the menu's settings for one run of
 * the tool.
 */
#include "shell/tools/DataFileStripTool.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/DataFileReader.h"
#include "framework/DirIterator.h"
#include "framework/FileOps.h"
#include "framework/FilePath.h"
#include "framework/KeywordWord.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "shell/FileKeywords.h"
#include "shell/tools/ToolSupport.h"

namespace {

// What a line does to the copy.
enum class LineUse { kWrite, kDrop };

struct StripState {
  // Carries an open comment block from one line to the next; StripTextFile starts each file with
  // it off.
  bool inBlock = false;
};

// The line as it will be written, its line end already made a line feed.
LineUse Classify(const std::string& line, StripState* state) {
  if (line == "\n") return LineUse::kDrop;  // what is left of an empty line with a carriage return
  // Tested before inBlock, or the block's own closing line would be dropped as part of it and the
  // block would never end. Marks count only at the start of a line.
  if (line.starts_with("*/")) {
    state->inBlock = false;
    return LineUse::kDrop;
  }
  if (state->inBlock || line.starts_with("#")) return LineUse::kDrop;
  if (line.starts_with("/*")) {
    state->inBlock = true;
    return LineUse::kDrop;
  }
  return LineUse::kWrite;
}

// The characters up to the next line feed, whatever their number; whether a line feed ended it.
bool ReadLine(FILE* file, std::string* line) {
  line->clear();
  // An int, not a char, so that EOF stays distinct from a byte of 0xFF.
  int c;
  while ((c = std::fgetc(file)) != EOF && c != '\n') line->push_back(char(c));
  return c == '\n';
}

// The line feeds after the one that ended a line, so that bare empty lines go with it.
void SkipLineFeeds(FILE* file) {
  int c;
  while ((c = std::fgetc(file)) == '\n') {
  }
  // The first byte of the next line goes back to the stream. C guarantees one byte of push-back,
  // which is all this and AtEnd need.
  if (c != EOF) std::ungetc(c, file);
}

// Peeks one byte ahead, because feof turns true only after a read has already failed.
bool AtEnd(FILE* file) {
  const int c = std::fgetc(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

}  // namespace

int StripTextFile(const char* source, const char* destination) {
  // Opening the destination empties it: it must not be the source under another name.
  if (plat::IsSameFile(source, destination)) {
    PrintLine("ERROR (StripTextFile): Source and destination are the same file: %s", source);
    return 0;
  }
  FilePtr in(AOpenFile(source, "rb"));
  if (!in) {
    PrintLine("ERROR (StripTextFile): Could not open file: %s", source);
    return 0;
  }
  // Opened after the source, so a source that cannot be opened leaves an existing destination as
  // it was.
  FilePtr out(AOpenFile(destination, "wb"));
  if (!out) {
    PrintLine("ERROR (StripTextFile): Could not open file: %s", destination);
    return 0;
  }
  StripState state;
  std::string line;
  while (!AtEnd(in.get())) {
    const bool ended = ReadLine(in.get(), &line);
    // Only a line feed as the very first byte of the file leads here: SkipLineFeeds has taken
    // those that follow a line, and AtEnd has ruled out the end of the file.
    if (line.empty()) {
      PrintLine("ERROR (StripTextFile): No data read from line");
      return 0;
    }
    if (ended) SkipLineFeeds(in.get());
    // ReadLine took the line feed off, so "ab\r\n" arrives as "ab\r" and becomes "ab\n", while
    // "ab\n" arrives as "ab" and gets its line feed back. A last line with neither is written
    // without a line end. back() needs the check for an empty line above.
    if (line.back() == '\r')
      line.back() = '\n';
    else if (ended)
      line.push_back('\n');
    if (Classify(line, &state) == LineUse::kWrite &&
        std::fwrite(line.data(), 1, line.size(), out.get()) != line.size()) {
      PrintLine("ERROR (StripTextFile): Could not write file: %s", destination);
      return 0;
    }
  }
  return 1;
}

int StripTextFileDir(const char* sourceFolder, const char* destinationFolder, int* count) {
  CDirIterator dir;
  if (!OpenListing(&dir, sourceFolder, "StripTextFileDir")) return 0;
  int stripped = 0;
  while (const char* name = dir.NextFile()) {
    PrintLine("%s", name);
    const char* extension = GetFileExtension(name);
    if (!extension || std::strcmp(extension, "dat") != 0) continue;
    // The first failure ends the run: files already copied stay, and *count is left untouched.
    if (!StripTextFile(JoinPath(sourceFolder, name).c_str(),
                       JoinPath(destinationFolder, name).c_str()))
      return 0;
    ++stripped;
  }
  if (count) *count = stripped;
  return 1;
}

namespace {

struct StripSettings {
  std::string prefix, sourceDir, destinationDir, file;
};

// "SDIR:" and "DDIR:" take the rest of their line, at most 8 leading blanks skipped.
constexpr KeywordWord kSourceDir{"SDIR:", KeywordReads::kLine};
constexpr KeywordWord kDestinationDir{"DDIR:", KeywordReads::kLine};

void ReadDFStripConfig(StripSettings* settings) {
  CDataFileReader reader;
  if (!AFileExists("DFStrip.cfg") || !reader.Open("DFStrip.cfg")) return;
  while (const char* token = reader.NextToken()) {
    std::string* target = std::strcmp(token, kSourceDir.keyword) == 0 ? &settings->sourceDir
                          : std::strcmp(token, kDestinationDir.keyword) == 0
                              ? &settings->destinationDir
                              : nullptr;
    if (!target) continue;
    const char* rest = reader.ReadRestOfLine();
    // Cleared before the rest of the line is looked at, so a keyword without a value empties the
    // setting; of several lines with one keyword, the last wins.
    target->clear();
    if (!rest) continue;
    for (int i = 0; i < 8 && (*rest == ' ' || *rest == '\t'); ++i) ++rest;
    // With the position given, the limit is only a maximum; assign(rest, n) would read n
    // characters even from a shorter text.
    target->assign(rest, 0, kToolSettingLimit);
  }
}

void PrintStripMenu() {
  PrintLine("*** Data File Strip Tool ***");
  PrintLine("ESCAPE: Exit");
  PrintLine("RETURN: Strip");
  PrintLine("P: Set path prefix (optional)");
  PrintLine("D: Set destination dir");
  PrintLine("S: Set source dir");
  PrintLine("F: Set file (optional)");
  PrintLine("V: Display current values");
}

void PrintStripValues(const StripSettings& s) {
  PrintNewLine();
  PrintLine("Values:");
  if (!s.prefix.empty()) PrintLine("Pref: %s", s.prefix.c_str());
  PrintLine("SDir: %s", s.sourceDir.c_str());
  PrintLine("DDir: %s", s.destinationDir.c_str());
  if (!s.file.empty()) PrintLine("File: %s", s.file.c_str());
  PrintNewLine();
  PrintLine("(Press command, 'M' for menu, or ESCAPE to exit)");
}

// The setting is a member of the same s, so the values printed at the end already show the answer.
void AskStripSetting(const char* question, std::string* setting, const StripSettings& s) {
  PrintNewLine();
  PrintLine("%s", question);
  ReadToolSetting(setting);
  PrintStripValues(s);
}

// The folders are compared by what they are: names that differ in case, in a trailing
// separator or in a "." still reach one folder.
void Strip(const StripSettings& s) {
  PrintNewLine();
  // The prefix is joined as typed, with no separator added: "data\" and "in" make "data\in", but
  // "data" and "in" make "datain". It applies to both folders.
  const std::string sourceDir = s.prefix + s.sourceDir;
  const std::string source = s.file.empty() ? sourceDir : sourceDir + "\\" + s.file;
  const std::string destination = s.prefix + s.destinationDir;
  if (!AFileExists(source.c_str())) {
    PrintLine("ERROR (UIDataFileStripTool): Source does not exist: %s", source.c_str());
    PressAnyKey();
    return;
  }
  if (!AFileExists(destination.c_str())) {
    PrintLine("ERROR (UIDataFileStripTool): Destination does not exist: %s", destination.c_str());
    PressAnyKey();
    return;
  }
  PrintLine("Source: %s", source.c_str());
  PrintLine("Destination: %s", destination.c_str());
  // Compares the folders even when a single file is set, so a file cannot be copied within its own
  // folder. StripTextFile makes its own check for each file.
  if (plat::IsSameFile(sourceDir, destination)) {
    PrintLine("ERROR (UIDataFileStripTool): Source and destination may not be the same");
    PressAnyKey();
    return;
  }
  PrintNoNewLine("Proceed? ");
  if (GetYesNo()) {
    if (!s.file.empty()) {
      const int done = StripTextFile(source.c_str(), (destination + "\\" + s.file).c_str());
      PrintLine(done ? "Done" : "Failed");
    } else {
      int count = 0;
      if (StripTextFileDir(source.c_str(), destination.c_str(), &count))
        PrintLine("Done (%d processed)", count);
      else
        PrintLine("Failed");
    }
  }
  PressAnyKey();
}

}  // namespace

void UIDataFileStripTool() {
  AutoPauseOff pause;
  // Lives as long as the menu loop, so both ways of leaving it restore auto-pause.
  StripSettings s;
  ReadDFStripConfig(&s);
  PrintStripMenu();
  for (;;) {
    switch (GetToolKey()) {
      case 0:
      case vk::Escape:
        return;
      case 'P':
        AskStripSetting("Path prefix? (include trailing slash)", &s.prefix, s);
        break;
      case 'D':
        AskStripSetting("Destination dir?", &s.destinationDir, s);
        break;
      case 'S':
        AskStripSetting("Source dir?", &s.sourceDir, s);
        break;
      case 'F':
        AskStripSetting("File?", &s.file, s);
        break;
      case 'V':
        PrintStripValues(s);
        break;
      case 'M':
        PrintStripMenu();
        break;
      case vk::Return:
        Strip(s);
        PrintStripValues(s);
        break;
      default:
        break;
    }
  }
}

// Built from the constants ReadDFStripConfig compares with, so the spellings agree; a keyword
// added there must be added here too.
std::vector<KeywordWord> DFStripConfigKeywords() { return {kSourceDir, kDestinationDir}; }
