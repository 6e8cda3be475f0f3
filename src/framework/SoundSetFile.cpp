// SSET.dat: "SS: n" makes the set, "S: id" or "S: first last" loads sounds,
// "ALIAS: alias target" files a loaded sound under a second ID. Lines that
// begin with anything else are passed over.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FilePath.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/SoundSet.h"

namespace {

bool CreateSet(FILE* file, SoundSetPtr* set) {
  int capacity;
  if (!FReadInt(file, &capacity)) return false;
  // A second "SS:" starts afresh; the sounds of the first go with it.
  set->reset(new (std::nothrow) CSoundSet);
  return *set && (*set)->Init(capacity, 0);
}

// The optional last ID must be on the same line: a number further down
// belongs to another line.
bool ReadLastID(FILE* file, uint16_t* last) {
  const char* word = FReadWord(file);
  if (!word) return false;
  char* end;
  long long value = std::strtoll(word, &end, 10);
  if (end == word) return false;
  *last = uint16_t(value);
  return true;
}

bool LoadSounds(FILE* file, CSoundSet* set, const char* folder) {
  uint16_t first, last;
  if (!set || !FReadUShort(file, &first)) return false;
  if (!ReadLastID(file, &last)) last = first;
  for (int id = first; id <= last; ++id)
    if (!LoadSoundIntoSet(set, uint16_t(id), folder)) return false;
  return true;
}

bool AddAlias(FILE* file, CSoundSet* set) {
  if (!set) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): The soundset has not been created");
    return false;
  }
  int alias, target;
  if (!FReadInt(file, &alias) || !FReadInt(file, &target)) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): Argument underrun");
    return false;
  }
  CWaveSound* sound = GetSoundByID(set, uint16_t(target));
  if (!sound) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): Could not get target %d for alias %d", target,
              alias);
    return false;
  }
  // Appended, never round the ring: that would drop a sound still loaded.
  if (!set->AppendIDSlot(uint16_t(alias), sound)) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): Could not add object for alias %d", alias);
    return false;
  }
  return true;
}

}  // namespace

int LoadSoundIntoSet(CSoundSet* set, uint16_t id, const char* folder) {
  if (!set || !folder) return 0;
  std::string path = JoinPath(folder, std::to_string(id) + ".wav");
  CWaveSound* sound = LoadCreateSound(id, path.c_str());
  if (!sound) return 0;
  // Going round the ring would overwrite, and lose, an earlier sound.
  if (set->AppendIDSlot(id, sound)) return 1;
  PrintLine("ERROR (LoadSoundIntoSet): The soundset is full, could not add sound %d", id);
  DeleteWaveSound(sound);
  return 0;
}

CSoundSet* LoadCreateSoundSet(const char* folder, const char* file) {
  DBGMessage("Loading sound definitions");
  if (!folder || !file) return nullptr;
  FilePtr in(AOpenFile(JoinPath(folder, file).c_str(), "r"));
  if (!in) return nullptr;
  FILE* f = in.get();
  SoundSetPtr set;
  char token[kTokenBufferSize];
  while (FReadToken(f, token, sizeof token)) {
    bool ok = true;
    if (!std::strcmp(token, "SS:"))
      ok = CreateSet(f, &set);
    else if (!std::strcmp(token, "S:"))
      ok = LoadSounds(f, set.get(), folder);
    else if (!std::strcmp(token, "ALIAS:"))
      ok = AddAlias(f, set.get());
    if (!ok) return nullptr;
    FSkipLine(f);
  }
  return set.release();
}

CSoundSet* LoadSoundSet(int scenario) {
  return LoadCreateSoundSet(GetScenarioDir(scenario).c_str(), "SSET.dat");
}
