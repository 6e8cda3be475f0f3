// What the rules on a character's values share.
#pragma once

class CGame;
class CPCRecord;

// Multiplier products are truncated toward zero.
int TruncatedProduct(int value, float multiplier);
// maxWeight from STR and CON, CCWEIGHTMULT units for each point.
void SetCarryingCapacity(const CGame& game, CPCRecord& pc);
