// The developer keys of map play outside the console: cheat mode (Tab) and the animation frame
// ("+" and "-" in cheat mode), which a scenario without CHEAT gets nothing from, not even a
// line; and the test key (F11), which every scenario has.
#pragma once

class CGame;

// On: the position line, the party no longer drawn, the main display without pauses and no
// prompt. Off: "Cheat mode off", the party drawn, the pauses and the prompt back.
int ToggleCheatMode(CGame& game);
// Moves the current display's animation frame by step and shows it, in cheat mode with the
// displays on; 1 elsewhere without a word.
int AdjustAnimationFrame(CGame& game, int step);
// The developer's hook, then the prompt; the hook's result.
int RunTestKey(CGame& game);
