// The target cursor: the player picks a cell of the overhead view within a range of the
// party's view cell and in its sight.
#pragma once

#include <cstdint>

class CGame;

// Starts at the offset (dx, dy) from the party's view cell when that cell is in the view, in
// range and in sight, else on the party; the arrows move it, Space brings it back, Return takes
// it while it is in range and sight, Escape cancels. The offset taken goes into dx, dy. 1 when
// the choice ended (cancelled at once while the displays are off), 0 on failure.
int SelectRangedTarget(CGame& game, int32_t* dx, int32_t* dy, uint8_t* cancelled, int16_t range);
