/*
 * Plays sounds from one loaded sound set in a key loop. Play keys are looked up in kPlayKeys,
 * which gives the message and the mode that Play passes to PlaySoundByID with the current id. The
 * loop relies on a loaded set, so a failed load ends the tool.
 */
#include "shell/tools/SoundSetPlayer.h"

#include <cstdint>

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "framework/SoundSet.h"
#include "platform/KeyCodes.h"
#include "shell/tools/ToolSupport.h"

namespace {

struct PlayKey {
  int key;
  const char* text;
  int mode;
};

// RETURN and S share mode 1 and differ only in their message. No key appears twice, so a key press
// starts at most one entry.
constexpr PlayKey kPlayKeys[] = {
    {vk::Return, "Playing...", 1},       {'S', "Playing synchronous...", 1},
    {'A', "Playing asynchronous...", 2}, {'C', "Playing continual...", 3},
    {'X', "Stopping continual...", 4},
};

void Play(CSoundSet* set, uint16_t id, const PlayKey& play) {
  PrintLine("%s", play.text);
  if (PlaySoundByID(set, id, play.mode))
    PrintLine("Done");
  else
    PrintLine(play.mode == 4 ? "Could not stop sound object" : "Could not play sound object");
}

// The title screen comes back over the tool's text as it ends: the line waits for a key.
void NoSoundSet() {
  PrintLine("Could not create sound set");
  PressAnyKey();
}

}  // namespace

void SoundSetPlayer() {
  PrintLine("*** Sound Test ***");
  SoundSetPtr set(LoadSoundSet(1));
  if (!set) return NoSoundSet();
  PrintLine("RETURN: Play");
  PrintLine("ESCAPE: Exit");
  PrintLine("A: Play Asynchronous");
  PrintLine("S: Play Synchronous");
  PrintLine("C: Play Continual");
  PrintLine("X: Stop Continual");
  PrintLine("I: Select ID");
  PrintLine("L: Load data ID");
  uint16_t id = 1;
  for (;;) {
    const int key = GetToolKey();
    if (!key || key == vk::Escape) return;
    for (const PlayKey& play : kPlayKeys)
      if (play.key == key) Play(set.get(), id, play);
    if (key == 'I') {
      PrintNoNewLine("ID? ");
      GetUShort(&id);
    } else if (key == 'L') {
      PrintNoNewLine("Data ID? ");
      uint16_t scenario = 0;
      GetUShort(&scenario);
      PrintLine("Loading ...");
      // Frees the old set before the next one loads, so the two never exist together; the chosen
      // id is kept.
      set.reset();
      set.reset(LoadSoundSet(scenario));
      if (!set) return NoSoundSet();
      PrintLine("Done");
    }
  }
}
