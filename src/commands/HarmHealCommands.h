// The script commands that hurt and heal the party, its vehicle and placed creatures, cure
// conditions, give spell points and roll ability checks: Trap, Damage, CreatureDamage,
// AbilCheck, CreatureAbilCheck, CheckCondition, Heal, HealVehicle, Cure and GiveSP.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> HarmHealCommands();
