// The script commands that pick a target and act on it: SelectTarget, SelectTargetEx, RangeFX,
// SetAttackTargetCreature, DamageSelectedTarget, DoEffectSelectedTarget, SelectCreateAlly,
// CreateAlly and Effect.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> TargetCommands();
