/*
 * Turns a key press into a one-cell offset. GetDirectionInput waits for the key and hands it to
 * KeyToCompassDir, which like KeyToRelativeDir calls ReadArrow with its own word table. There the
 * matching entry's turn is added to the facing, and DirectionStep makes the offset from the sum, y
 * growing southward.
 */
#include "world/Directions.h"

#include "framework/Print.h"
#include "framework/Prompts.h"
#include "platform/KeyCodes.h"

namespace {

struct ArrowWord {
  int key;
  const char* word;
  int turn;  // from north, or from the facing
};
constexpr ArrowWord kCompassWords[] = {
    {vk::Left, "WEST", 3}, {vk::Up, "NORTH", 0}, {vk::Right, "EAST", 1}, {vk::Down, "SOUTH", 2}};
constexpr ArrowWord kRelativeWords[] = {
    {vk::Up, "AHEAD", 0}, {vk::Right, "RIGHT", 1}, {vk::Down, "BEHIND", 2}, {vk::Left, "LEFT", 3}};

int ReadArrow(int& dx, int& dy, uint8_t& cancelled, int key, const ArrowWord (&words)[4],
              int facing) {
  dx = dy = 0;
  cancelled = 0;
  if (key == vk::Space) {
    PrintNoNewLine("HERE");
    return 1;
  }
  for (const ArrowWord& arrow : words)
    if (arrow.key == key) {
      PrintNoNewLine("%s", arrow.word);
      // The remainder wraps the turn: facing 3 (west) with RIGHT gives (3 + 1) % 4 = 0, a step
      // north with dy -1.
      DirectionStep((facing + arrow.turn) % 4, &dx, &dy);
      return 1;
    }
  PrintLine("NOTHING!");
  cancelled = 1;
  return 1;
}

}  // namespace

void DirectionStep(int direction, int* dx, int* dy) {
  constexpr int kStepX[4] = {0, 1, 0, -1}, kStepY[4] = {-1, 0, 1, 0};
  const bool valid = direction >= 0 && direction < 4;
  *dx = valid ? kStepX[direction] : 0;
  *dy = valid ? kStepY[direction] : 0;
}

int KeyToCompassDir(int& dx, int& dy, uint8_t& cancelled, int key) {
  return ReadArrow(dx, dy, cancelled, key, kCompassWords, 0);
}

int KeyToRelativeDir(int& dx, int& dy, uint8_t& cancelled, int key, uint8_t facing) {
  return ReadArrow(dx, dy, cancelled, key, kRelativeWords, facing % 4);
}

int GetDirectionInput(int& dx, int& dy, uint8_t& cancelled, uint8_t allowHere) {
  dx = dy = 0;
  cancelled = 0;
  const int key = GetKey();
  // Space is caught before the table lookup, since ReadArrow would accept it as HERE and leave
  // cancelled at 0.
  if (!allowHere && key == vk::Space) {
    PrintLine("NOT HERE!");
    cancelled = 1;
    return 1;
  }
  return KeyToCompassDir(dx, dy, cancelled, key);
}
