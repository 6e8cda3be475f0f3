// SSET.dat: "SS: n" makes the set of n slots, "S: id" or "S: first last" loads sounds,
// "ALIAS: alias target" files a loaded sound under a second ID. Lines that
// begin with anything else are passed over.
#include <cstdlib>
#include <new>
#include <string>

#include "framework/DataFileReader.h"
#include "framework/Debug.h"
#include "framework/FileKeywords.h"
#include "framework/FilePath.h"
#include "framework/KeywordRule.h"
#include "framework/Print.h"
#include "framework/ScenarioPaths.h"
#include "framework/SoundSet.h"

namespace {

// Sound IDs are 16-bit: a set with more slots could never be filled.
constexpr int kMaxSoundSlots = 65536;

struct SoundSetLoad {
  FILE* file;
  const char* folder;
  SoundSetPtr set{};
};

int CreateSet(SoundSetLoad& load) {
  int capacity;
  if (!FReadInt(load.file, &capacity)) return 0;
  if (capacity > kMaxSoundSlots) {
    PrintLine("ERROR (LoadCreateSoundSet): Failed");
    return 0;
  }
  // A second "SS:" starts afresh; the sounds of the first go with it.
  load.set.reset(new (std::nothrow) CSoundSet);
  return load.set && load.set->Init(capacity, 0);
}

// Sound IDs are 16-bit: a larger one would wrap onto another sound's.
bool IsSoundID(long long id) { return id >= 0 && id <= 65535; }

int InvalidID(long long id) {
  PrintLine("ERROR (LoadCreateSoundSet): Invalid sound ID %lld", id);
  return 0;
}

// The optional last ID must be on the same line: a number further down
// belongs to another line.
bool ReadLastID(FILE* file, long long* last) {
  const char* word = FReadWord(file);
  if (!word) return false;
  char* end;
  const long long value = std::strtoll(word, &end, 10);
  if (end == word) return false;
  *last = value;
  return true;
}

int LoadSounds(SoundSetLoad& load) {
  int first;
  if (!load.set || !FReadInt(load.file, &first)) return 0;
  long long last = first;
  ReadLastID(load.file, &last);
  if (!IsSoundID(first)) return InvalidID(first);
  if (!IsSoundID(last)) return InvalidID(last);
  for (long long id = first; id <= last; ++id)
    if (!LoadSoundIntoSet(load.set.get(), uint16_t(id), load.folder)) return 0;
  return 1;
}

int AddAlias(SoundSetLoad& load) {
  CSoundSet* set = load.set.get();
  if (!set) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): The soundset has not been created");
    return 0;
  }
  int alias, target;
  if (!FReadInt(load.file, &alias) || !FReadInt(load.file, &target)) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): Argument underrun");
    return 0;
  }
  if (!IsSoundID(alias)) return InvalidID(alias);
  if (!IsSoundID(target)) return InvalidID(target);
  CWaveSound* sound = GetSoundByID(set, uint16_t(target));
  if (!sound) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): Could not get target %d for alias %d", target,
              alias);
    return 0;
  }
  // Appended, never round the ring: that would drop a sound still loaded.
  if (!set->AppendIDSlot(uint16_t(alias), sound)) {
    PrintLine("ERROR (LoadCreateSoundSet, Alias): Could not add object for alias %d", alias);
    return 0;
  }
  return 1;
}

using enum KeywordReads;

constexpr KeywordRule<SoundSetLoad> kRules[] = {
    {"SS:", kLine, CreateSet},
    {"S:", kLine, LoadSounds},
    {"ALIAS:", kLine, AddAlias},
};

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
  SoundSetLoad load{in.get(), folder};
  // Not the common reader: the file has no comment blocks, a "/*" line is passed over as any.
  char token[kTokenBufferSize];
  while (FReadToken(load.file, token, sizeof token)) {
    if (!HandleKeyword(kRules, token, load)) return nullptr;
    FSkipLine(load.file);
  }
  return load.set.release();
}

CSoundSet* LoadSoundSet(int scenario) {
  return LoadCreateSoundSet(GetScenarioDir(scenario).c_str(), "SSET.dat");
}

std::vector<KeywordWord> SoundSetFileKeywords() { return KeywordWordsOf(kRules); }
