// Internal to the platform layer: wave output mixed into one SDL audio device.
#pragma once

#include <memory>

#include "platform/WaveVoices.h"

namespace plat {

// The device opens on first use.
std::unique_ptr<WaveVoices> MakeSdlAudio();

}  // namespace plat
