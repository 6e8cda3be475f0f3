/*
 * Decides by a single roll whether a power takes effect: a chance of 0 never does, 100 always
 * does.
 */
#include "data/defs/PowerDef.h"

#include "framework/Random.h"

bool CPowerDef::RollChance() const { return RandomInt(1, 100) <= chance; }
