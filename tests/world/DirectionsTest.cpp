// Directions read from one key press.
#include <gtest/gtest.h>

#include <string>

#include "ConsoleSupport.h"
#include "framework/Print.h"
#include "platform/KeyCodes.h"
#include "world/Directions.h"

namespace {

using consoletest::Trimmed;

// Holds the outputs of one reading beside the text it printed. A text on the second console row is
// joined on with a bar, so an expected word without a bar also requires that row to be empty.
struct Read {
  int dx, dy;
  uint8_t cancelled;
  std::string printed;
};

class DirectionsTest : public consoletest::InputTest {
 protected:
  // Clears the console, then runs the reading with outputs that hold leftovers.
  template <class F>
  Read Run(F read) {
    d.Clear();
    // No case expects a 7, so an output that the reading leaves unwritten fails the comparison,
    // even where 0 is expected.
    Read r{7, 7, 7, ""};
    // The return value is 1 for a cancelled reading too; only the flag tells a cancel from a
    // choice.
    EXPECT_EQ(read(r.dx, r.dy, r.cancelled), 1);
    r.printed = Trimmed(d, 0);
    const std::string second = Trimmed(d, 1);
    if (!second.empty()) r.printed += "|" + second;
    return r;
  }
};

void ExpectRead(const Read& got, const Read& expected) {
  EXPECT_EQ(got.dx, expected.dx);
  EXPECT_EQ(got.dy, expected.dy);
  EXPECT_EQ(got.cancelled, expected.cancelled);
  EXPECT_EQ(got.printed, expected.printed);
}

// Space and a key without a direction both give the offset 0,0. The flag separates them: 0 for the
// party's own square, 1 for no choice.
TEST_F(DirectionsTest, CompassKeys) {
  const struct {
    int key;
    Read expected;
  } cases[] = {{vk::Space, {0, 0, 0, "HERE"}},     {vk::Left, {-1, 0, 0, "WEST"}},
               {vk::Up, {0, -1, 0, "NORTH"}},      {vk::Right, {1, 0, 0, "EAST"}},
               {vk::Down, {0, 1, 0, "SOUTH"}},     {vk::KeyA, {0, 0, 1, "NOTHING!"}},
               {vk::Return, {0, 0, 1, "NOTHING!"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ExpectRead(Run([&](int& dx, int& dy, uint8_t& cancelled) {
                 return KeyToCompassDir(dx, dy, cancelled, c.key);
               }),
               c.expected);
  }
}

TEST_F(DirectionsTest, KeysRelativeToTheFacing) {
  // Facings run clockwise from north as 0 to 3, and the key adds its quarter turns to them. Right
  // while facing 3 gives (3 + 1) % 4 = 0, north, so the offset is 0,-1; Left while facing 1 also
  // ends at 0. The printed word names the key's side, not the compass direction.
  const struct {
    int key;
    uint8_t facing;
    Read expected;
  } cases[] = {
      {vk::Up, 0, {0, -1, 0, "AHEAD"}},       {vk::Up, 3, {-1, 0, 0, "AHEAD"}},
      {vk::Right, 3, {0, -1, 0, "RIGHT"}},    {vk::Down, 3, {1, 0, 0, "BEHIND"}},
      {vk::Left, 3, {0, 1, 0, "LEFT"}},       {vk::Left, 1, {0, -1, 0, "LEFT"}},
      {vk::Right, 2, {-1, 0, 0, "RIGHT"}},    {vk::Space, 2, {0, 0, 0, "HERE"}},
      {vk::Escape, 1, {0, 0, 1, "NOTHING!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " facing " << int(c.facing));
    ExpectRead(Run([&](int& dx, int& dy, uint8_t& cancelled) {
                 return KeyToRelativeDir(dx, dy, cancelled, c.key, c.facing);
               }),
               c.expected);
  }
}

TEST_F(DirectionsTest, OneKeyIsWaitedFor) {
  // With allowHere at 0, Space becomes a cancel with a message of its own, while the other keys
  // read as they do without a facing.
  const struct {
    const char* keys;
    uint8_t allowHere;
    Read expected;
  } cases[] = {{"key SPACE\n", 0, {0, 0, 1, "NOT HERE!"}},
               {"key SPACE\n", 1, {0, 0, 0, "HERE"}},
               {"key DOWN\n", 0, {0, 1, 0, "SOUTH"}},
               {"key Q\n", 1, {0, 0, 1, "NOTHING!"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys << int(c.allowHere));
    // The key has to be queued before the reading that waits for it.
    Keys(c.keys);
    ExpectRead(Run([&](int& dx, int& dy, uint8_t& cancelled) {
                 return GetDirectionInput(dx, dy, cancelled, c.allowHere);
               }),
               c.expected);
  }
}

// The direction word stays on the line, which the caller goes on.
TEST_F(DirectionsTest, TheWordDoesNotEndTheLine) {
  Keys("key LEFT\n");
  int dx, dy;
  uint8_t cancelled;
  d.Clear();
  PrintNoNewLine("Attack-");
  GetDirectionInput(dx, dy, cancelled, 0);
  PrintLine(": done");
  EXPECT_EQ(Trimmed(d, 0), "Attack-WEST: done");
}

}  // namespace
