// The script commands on the active character's goods and money: GiveItem, TakeItem,
// TakeItemEx, Pay, PMessage, CheckItem, CCheckItem, AccumOfferItem, CheckStoredValue,
// AdjustStoredValue and Treasure; and the price rule the cargo commands share.
#pragma once

#include <cstdint>
#include <span>

#include "commands/CommandFamilies.h"

std::span<const ScriptCommandEntry> ItemCommands();

// A quantity or price times the price factor (divide: divided by it), to the nearest whole
// number, halves up, held within the 32-bit range.
int32_t ApplyPriceFactor(int64_t value, float factor, bool divide);
// The product within the 32-bit range: a huge count or price never wraps to a small one.
int32_t CappedProduct(int64_t a, int64_t b);
