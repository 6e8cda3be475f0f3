// Sound sets: the wave sounds of a scenario under 16-bit sound IDs. One
// sound may sit under several IDs (aliases); ID 0 means no sound.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/DeletePtr.h"
#include "framework/VPIList.h"
#include "framework/WaveSound.h"

// The set owns its sounds; delete it with DeleteSoundSet.
using CSoundSet = CVPIListOf<CWaveSound>;

// Loads folder\<id>.wav and appends it under the ID; 0, the sound deleted,
// when it cannot be loaded or the set is full.
int LoadSoundIntoSet(CSoundSet* set, uint16_t id, const char* folder);
// The set that folder\file (an SSET.dat) describes; null on any failure.
CSoundSet* LoadCreateSoundSet(const char* folder, const char* file);
// DATA<scenario>\SSET.dat.
CSoundSet* LoadSoundSet(int scenario);
void DeleteSoundSet(CSoundSet* set);
// Takes the sound out from under all of its IDs and deletes it.
int DeleteSoundByID(CSoundSet* set, uint16_t id);
// The same without deleting it: the sound goes to the caller; null when there is none.
CWaveSound* TakeSoundByID(CSoundSet* set, uint16_t id);
CWaveSound* GetSoundByID(CSoundSet* set, uint16_t id);
int PlaySoundByID(CSoundSet* set, uint16_t id, int mode);

using SoundSetPtr = DeletePtr<CSoundSet, DeleteSoundSet>;
