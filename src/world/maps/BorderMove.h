// The party crossing a map edge by the edge's border record.
#pragma once

#include <cstdint>

class CGame;
struct CMapBorder;

// side: 0 north, 1 east, 2 south, 3 west, the edge crossed; a null border is a closed edge.
// 2 when the step goes on at x, y (wrapped onto the map); 1 when the crossing was handled (a
// refusal or a question answered no, both with the prompt, or the party put on the linked map
// with its turn ended); 0 on failure. Interactive asks before the party leaves the map and
// takes the border's collision shift for a blocked arrival.
int BorderMove(CGame& game, int* x, int* y, const CMapBorder* border, int side,
               uint8_t interactive);
