// Hit points are 16-bit, while a blow or a power may deal far more: every loss of hit points
// goes through here so that a huge one leaves the victim dead rather than wrapping around.
#pragma once

#include <cstdint>

// Lowers the hit points by the damage (a negative damage raises them), computed in 32 bits and
// held within the 16-bit range; the new value.
int16_t LowerHitPoints(int16_t& hp, int32_t damage);
