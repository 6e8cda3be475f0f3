// The names the engine gives the files of a save folder, in one table: the path builders, the
// checks of a save and the test for a lost map file all take them from here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class SaveFile {
  kVersion,       // version.dat
  kGame,          // save.dat
  kParty,         // party.dat
  kCharacter,     // pc.dat: the single character, or the party's slot 1
  kFormerMember,  // pcid<id>.dat
  kMember,        // pc<slot>.dat
  kMapData,       // map<m>.dat
  kTriggers,      // trigsave<k>.dat
  kStackOrder,    // qmstack<m>.dat
  kEncounters,    // egsave<m>.dat
  kGrid,          // <m>.map
  kGridCheck,     // <m>.chk
};

// The file's name; number is the one the name carries (map, slot, character id or trigger
// list), ignored by the names that carry none.
std::string SaveFileName(SaveFile file, uint32_t number = 0);
// Which of a save's files name is, matched without regard to case (the platform finds a file
// so); *number the number it carries, held at UINT32_MAX. False for any other name: a plug-in's
// own file in a save folder is none of the engine's.
bool ClassifySaveFileName(std::string_view name, SaveFile* file, uint32_t* number = nullptr);
