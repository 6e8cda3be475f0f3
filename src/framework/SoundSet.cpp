/*
 * Looks up, plays, takes out and deletes the sounds of a set, keeping one rule: a sound leaves all
 * its slots before it is deleted or handed over.
 */
#include "framework/SoundSet.h"

namespace {

// Empties every slot that holds the sound, so that no alias outlives it.
void TakeOut(CSoundSet* set, CWaveSound* sound) {
  for (int slot = 0; slot < set->GetCapacity(); ++slot)
    if (set->GetAt(slot) == sound) set->ClearAt(slot);
}

}  // namespace

void DeleteSoundSet(CSoundSet* set) {
  if (!set) return;
  for (int slot = 0; slot < set->GetCapacity(); ++slot) {
    CWaveSound* sound = set->GetAt(slot);
    if (!sound) continue;
    // Before the delete: an alias in a later slot would otherwise have the same sound deleted
    // twice.
    TakeOut(set, sound);
    DeleteWaveSound(sound);
  }
  delete set;
}

int DeleteSoundByID(CSoundSet* set, uint16_t id) {
  CWaveSound* sound = TakeSoundByID(set, id);
  return sound ? DeleteWaveSound(sound) : 0;
}

CWaveSound* TakeSoundByID(CSoundSet* set, uint16_t id) {
  CWaveSound* sound = GetSoundByID(set, id);
  if (sound) TakeOut(set, sound);
  return sound;
}

CWaveSound* GetSoundByID(CSoundSet* set, uint16_t id) {
  return set && id ? set->GetByID(id) : nullptr;
}

int PlaySoundByID(CSoundSet* set, uint16_t id, int mode) {
  // ID 0 is silence and counts as played, even with a null set.
  if (!id) return 1;
  CWaveSound* sound = GetSoundByID(set, id);
  return sound ? PlayWaveSoundMode(sound, mode) : 0;
}
