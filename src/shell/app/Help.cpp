// The quick help text, its writer to a display and a file, and the three ways into it.
#include "shell/app/Help.h"

#include <cstdio>
#include <string>

#include "framework/FileOps.h"
#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/TextDisplay.h"
#include "shell/app/GameUI.h"
#include "shell/commands/CommandFrame.h"
#include "world/Game.h"

namespace {

// Sends each line to a display, a file or both, so that both forms come from one sequence.
class CHelpWriter {
 public:
  void SetDisplay(TextDisplay* target) { display = target; }
  // Truncates the file; "wb" keeps the line ends single line feeds.
  int OpenFile(const char* name) {
    file.reset(AOpenFile(name, "wb"));
    return file != nullptr;
  }
  // The text as it is: none of the lines is a format.
  void Line(const char* text) {
    if (display) display->Print(text, 1);
    if (file) {
      Write(text);
      Write("\n");
    }
  }
  void BlankLine() {
    DisplayNewLine();
    FileBlankLine();
  }
  void FileBlankLine() {
    if (file) Write("\n");
  }
  void DisplayNewLine() {
    if (display) display->NewLine();
  }
  // 1 when every write and the close succeeded, or when there was no file.
  int Close() {
    if (file && std::fclose(file.release()) != 0) fileFailed = true;
    return !fileFailed;
  }

 private:
  void Write(const char* text) {
    if (std::fputs(text, file.get()) < 0) fileFailed = true;
  }

  TextDisplay* display = nullptr;
  FilePtr file;
  bool fileFailed = false;
};

// What follows a line: nothing, an empty line in both forms, or one in the file only.
enum class Gap { None, Both, FileOnly };

struct HelpLine {
  const char* text;
  Gap gap = Gap::None;
};

constexpr HelpLine kHelpText[] = {
    {"Orvel Engine, version 2006", Gap::Both},
    {"*** Quick Help ***", Gap::Both},
    {"The following commands are used to play the game", Gap::Both},
    {"Up arrow: Move north (overhead) or move forwards (first person)"},
    {"Down arrow: Move south (overhead) or move backwards (first person)"},
    {"Left arrow: Move west (overhead) or turn left (first person)"},
    {"Right arrow: Move east (overhead) or turn right (first person)", Gap::FileOnly},
    {"A: Attack"},
    {"B: Board vehicle (ship, horse, etc.)"},
    {"C: Cast spell (may require spell item)"},
    {"D: Descend rope, ladder, stairs, etc."},
    {"E: Enter location (town, dungeon, etc.)"},
    {"F: Fire vehicle's weapons (note that some don't have weapons)"},
    {"G: Get item (treasure chest, weapon, etc.)"},
    {"H: Hyperspace (while in space ship after launching)"},
    {"I: Ignite a light source such as a torch (requires said item)"},
    {"J: Jump"},
    {"K: \"Klimb\" (climb) a rope, ladder, stairs, etc."},
    {"L: Launch/land a vehicle (aircraft, etc.)"},
    {"M: Magic, set current spell"},
    {"N: Negate time (requires magic item)"},
    {"O: Offer gold"},
    {"P: Pass turn (when no party allowed)"},
    {"P: Party (when allowed)"},
    {"   1-9: Set character 1-9"},
    {"   A-F: Set character 10-15"},
    {"   0: Set character by prompt"},
    {"   P: Ping active character"},
    {"   L: Display summary list"},
    {"   S: Split/unsplit"},
    {"   T: Trade inventory"},
    {"   W: Wait"},
    {"   O: Options"},
    {"   Z: Display given PC stats"},
    {"   Control-Z: Display given detailed PC stats list"},
    {"   Spacebar: Pass remaining turns"},
    {"Q: Quit and/or save game"},
    {"R: Ready weapon, shield, or ammo"},
    {"S: Steal"},
    {"T: Talk"},
    {"U: Unlock (requires key)"},
    {"V: View (requires magic item)"},
    {"W: Wear armor"},
    {"X: Exit vehicle"},
    {"Y: Yell"},
    {"Z: Display PC stats", Gap::FileOnly},
    {"Spacebar: Pass turn", Gap::FileOnly},
    {"Control-D: Drop item"},
    {"Control-I: Display PC inventory list"},
    {"Control-L: Look"},
    {"Control-M: Move NPC"},
    {"Control-Q: Quit (no save)"},
    {"Control-R: Rest"},
    {"Control-U: Use"},
    {"   Arrow: Use given item"},
    {"   I: Use inventory"},
    {"   V: Use vehicle"},
    {"Control-Z: Display detailed PC stats list", Gap::FileOnly},
    {"Enter: Show object state (current selection)"},
    {"Control-Enter: Show object state (select)", Gap::FileOnly},
    {"F1: Quick help (full text screen)"},
    {"F2: Options menu (save named game, quit to main menu, and more)"},
    {"F3: Save named game"},
    {"F4: Load named game"},
    {"F8: Toggle screen locking"},
    {"F9: Toggle full text screen", Gap::FileOnly},
    {"Control-F1: Quick help (no full text screen)"},
    {"Control-F8: Screen locking options", Gap::FileOnly},
    {"Control-Up/Down arrow: Move text display up or down by 1 line"},
    {"Page Up/Down: Move text display up or down by 1 page", Gap::Both},
    {"Refer to the manual.txt document for more information"},
};

}  // namespace

int Help(const char* fileName) {
  CHelpWriter writer;
  if (!fileName) {
    TextDisplay* display = GetTextDisplay();
    if (!display) {
      PrintLine("ERROR (Help): Could not get text display object");
      return 0;
    }
    writer.SetDisplay(display);
    display->Print("HELP", 1);
    display->NewLine();
  } else if (!writer.OpenFile(fileName)) {
    PrintLine("ERROR (Help): Could not open %s", fileName);
    return 0;
  }
  for (const HelpLine& line : kHelpText) {
    writer.Line(line.text);
    if (line.gap == Gap::Both) writer.BlankLine();
    if (line.gap == Gap::FileOnly) writer.FileBlankLine();
  }
  writer.DisplayNewLine();
  // A help file cut short must not be taken for a whole one.
  if (!writer.Close()) {
    PrintLine("ERROR (Help): Could not write %s", fileName);
    return 0;
  }
  return 1;
}

int CGameUI::ShowHelp() {
  // The help gets the whole text area, until a key when it did not have it already.
  const bool hadTextArea = textOnly;
  if (!hadTextArea) ToggleTextOnly();
  const int written = Help(nullptr);
  if (!hadTextArea) {
    PressAnyKey();
    ToggleTextOnly();
  }
  Reprompt(*game);
  return written;
}

int QuickHelp(CGame& game) {
  const int written = Help(nullptr);
  Reprompt(game);
  return written;
}

void OutputHelpToFile(CGame& game) {
  PrintLine("- Empty to exit");
  PrintLine("- File without path means root game directory");
  PrintLine("Please enter the filename:");
  PrintNoNewLine("? ");
  char* typed = nullptr;
  if (!GetStringDefault(&typed, nullptr)) {
    PrintLine("Cancelled");
    Reprompt(game);
    return;
  }
  // The answer to the question below takes the input buffer.
  const std::string name = typed;
  if (AFileExists(name.c_str())) {
    PrintNoNewLine("File exists, overwrite? ");
    if (!GetYesNo()) {
      Reprompt(game);
      return;
    }
  }
  if (Help(name.c_str())) PrintLine("Done");
  Reprompt(game);
}
