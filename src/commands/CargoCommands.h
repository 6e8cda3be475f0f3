// The script commands that trade through a vehicle's cargo hold: GiveCargo, SelectCargo and
// SellSelectedCargo.
#pragma once

#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> CargoCommands();
