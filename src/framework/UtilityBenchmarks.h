// The cheat console's benchmark of the random-number generator.
#pragma once

int UtilityBenchmarks();
