// The frame, tile and sound commands run as script lines in a game wired to real displays, and
// what the reversal at the next map set-up makes of their changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "PrintCapture.h"
#include "ScriptRun.h"
#include "TestSupport.h"
#include "WavFixture.h"
#include "commands/CommandFamilies.h"
#include "framework/SoundSet.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"
#include "world/game/TempChanges.h"

namespace {

using Lines = std::vector<std::string>;
using worldtest::kFrameSize;

// Index of the last row or column. It also turns a y counted from the top into a stored row, as
// frames keep their bottom row first.
constexpr int kLast = kFrameSize - 1;

// Holds ints rather than bytes so that -1 can stand for a frame that is not there, a value no real
// pixel can have.
struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Lets GoogleTest print the three numbers when a colour comparison fails.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << c.red << " " << c.green << " " << c.blue;
}

// The fixture frames' solid colours.
Rgb ColorOf(uint16_t id) { return {uint8_t(40 * id), uint8_t(250 - 25 * id), 90}; }

// The displays' game with frames 5, 7 and 12 and tile 9 besides the fixture's, a sound set whose
// IDs 3 and 4 hold one sound, and DATA1 holding a wave file and grid files.
class GraphicsCommandsTest : public ::testing::Test, public worldtest::GameDisplays {
 public:
  GraphicsCommandsTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.scenarioID = 1;
    // ColorOf wraps to a byte for the higher ids, yet the colours stay distinct: frame 5 is 200
    // 125 90, frame 7 is 24 75 90 and frame 12 is 224 206 90.
    for (uint16_t id : {5, 7, 12}) AddFrame(id);
    auto* tile = new CTile;
    tile->InitFrames(1);
    tile->SetFrame(0, 5);
    tile->SetName("Reeds");
    EXPECT_EQ(tiles.AddToFreeSlot(9, tile), 1);
    // The wave file has to exist before the sound is loaded from it below.
    dir.Write("DATA1/blip.wav", testsupport::MakeWav({}));
    game.soundSet.reset(new CSoundSet);
    EXPECT_EQ(game.soundSet->Init(8, 0), 1);
    shared = LoadCreateSound(3, (dir.path() + "/DATA1/blip.wav").c_str());
    EXPECT_NE(shared, nullptr);
    // One sound object is entered in two slots under two ids. The alias tests depend on this:
    // replacing or deleting one id must leave the other usable.
    EXPECT_EQ(game.soundSet->SetAt(0, 3, shared), 1);
    EXPECT_EQ(game.soundSet->SetAt(1, 4, shared), 1);
    // Three files for the size checks: one too small, one with the right byte count but the wrong
    // shape (16 * 64 cells equal 32 * 32), and one that fits. Their fill bytes differ, so a pixel
    // shows whether a file's contents arrived.
    WriteGrid("DATA1/small.grd", 8, 8, 4, 0x11);
    WriteGrid("DATA1/tall.grd", kFrameSize / 2, kFrameSize * 2, 4, 0x22);  // the same total size
    WriteGrid("DATA1/fit.grd", kFrameSize, kFrameSize, 4, 0x33);
  }

  // Adds a solid frame in the colour of its id. The assertions leave just this helper when they
  // fail, so the calling test goes on.
  void AddFrame(uint16_t id) {
    CBArray grid;
    uint8_t color[4];
    const Rgb c = ColorOf(id);
    ASSERT_EQ(grid.Init(kFrameSize, kFrameSize, 4), 1);
    grid.FillPattern(PackRGB(color, uint8_t(c.red), uint8_t(c.green), uint8_t(c.blue)), 4);
    ASSERT_EQ(frames.AddFromArray(id, &grid, 0), 1);
  }

  // Fills all bytes alike, so a cell of the 0x33 file reads as the colour 0x33 0x33 0x33.
  void WriteGrid(const std::string& name, int width, int height, int cellSize, uint8_t fill) {
    CBArray grid;
    ASSERT_EQ(grid.Init(width, height, cellSize), 1);
    grid.FillBytes(fill);
    ASSERT_EQ(grid.Save((dir.path() + "/" + name).c_str()), 1);
  }

  // The lines run as one script; what it printed.
  Lines Run(const std::string& body, int expect = 1) {
    // The body brings its own line tags and a newline after each line; the header and END are
    // added here. The second argument is the result the script is expected to return.
    return cmdtest::RunScript5(game, dir, "SCRIPT: 40\n" + body + "END\n", expect);
  }

  // The map set-up's processing of the recorded changes.
  Lines ChangeMap() {
    // The capture starts before the reversal so that whatever it prints is caught; the tests
    // expect an empty list.
    testsupport::PrintCapture capture;
    EXPECT_EQ(game.CheckProcessTCRevList(), 1);
    return capture.Lines();
  }

  // Pixel (x, y) of a frame, y counted from the top.
  Rgb Pixel(uint16_t id, int x, int y) {
    // Reads through a view that borrows the frame's own buffer, so it sees edits made in place. An
    // unknown id gives -1 -1 -1 instead of a failure.
    int slot = 0;
    CBArray view;
    if (!frames.FindIDSlot(id, &slot) || !frames.LendToArray(slot, &view)) return {-1, -1, -1};
    uint8_t cell[4] = {};
    uint8_t r = 0, g = 0, b = 0;
    // Row 0 in the buffer is the bottom of the picture, so y = 0 reads row 31.
    view.GetCell(cell, x, kLast - y);
    // The view has to let go of the borrowed buffer before it is destroyed, as the buffer still
    // belongs to the frame set.
    view.DetachData();
    UnpackRGB(cell, &r, &g, &b);
    return {r, g, b};
  }

  bool HasFrame(uint16_t id) const {
    int slot = 0;
    return frames.FindIDSlot(id, &slot);
  }
  // Looks for the slot and not the tile, because a lookup by id can answer with a set's default
  // tile.
  bool HasTile(uint16_t id) const {
    int slot = 0;
    return tiles.FindIDSlot(id, &slot);
  }
  // Null has two meanings here: the set lacks the id, or the id is there but holds no sound. A
  // test that must tell them apart uses the command's error message.
  CWaveSound* Sound(uint16_t id) const { return GetSoundByID(game.soundSet.get(), id); }

  // Kept to compare by address, which shows whether the same object came back and not merely an
  // equal one.
  CWaveSound* shared = nullptr;
};

TEST_F(GraphicsCommandsTest, RecordedChangesAreUndoneAtTheMapChange) {
  const Rgb original = ColorOf(12);
  // Each body is run, checked, reversed and checked again. Where one script changes the same id
  // twice, the reversal has to go back past both steps: a frame created and then replaced is gone,
  // and a frame replaced twice shows its first contents again.
  const struct {
    const char* body;
    // The lambdas reach the fixture through a reference to the base test class, so the members
    // they use must be public.
    std::function<bool(GraphicsCommandsTest&)> holds;  // what is true until the change
    std::function<bool(GraphicsCommandsTest&)> after;
  } cases[] = {
      {"1 CreateFrame 500\n", [](auto& t) { return t.HasFrame(500); },
       [](auto& t) { return !t.HasFrame(500); }},
      {"1 CreateFrame 500 -NOREV\n", [](auto& t) { return t.HasFrame(500); },
       [](auto& t) { return t.HasFrame(500); }},
      {"1 CreateFrame 500\n2 CreateFrame 500 -COPY 12 -REPLACE\n",
       [&](auto& t) { return t.Pixel(500, 0, 0) == original; },
       [](auto& t) { return !t.HasFrame(500); }},
      {"1 CreateFrame 12 -COPY PC -REPLACE\n2 CreateFrame 12 -COPY PC -REPLACE\n",
       [](auto& t) { return t.Pixel(12, 3, 3) == ColorOf(worldtest::kHero); },
       [&](auto& t) { return t.Pixel(12, 3, 3) == original; }},
      // Without "-REPLACE" the existing frame is replaced all the same, and comes back.
      {"1 CreateFrame 12\n", [](auto& t) { return t.Pixel(12, 0, 0) == Rgb{}; },
       [&](auto& t) { return t.Pixel(12, 0, 0) == original; }},
      {"1 CreateTile 40 -FCOUNT 2\n", [](auto& t) { return t.HasTile(40); },
       [](auto& t) { return !t.HasTile(40); }},
      {"1 CreateTile 9 -COPY 9 -REPLACE -NAME Moss\n",
       [](auto& t) { return std::string(t.tiles.GetByID(9)->GetName()) == "Moss"; },
       [](auto& t) { return std::string(t.tiles.GetByID(9)->GetName()) == "Reeds"; }},
      {"1 CreateSound 20 -LOAD blip.wav\n", [](auto& t) { return t.Sound(20) != nullptr; },
       [](auto& t) { return t.Sound(20) == nullptr; }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.body), Lines{}) << c.body;
    EXPECT_TRUE(c.holds(*this)) << c.body;
    EXPECT_EQ(ChangeMap(), Lines{}) << c.body;
    EXPECT_TRUE(c.after(*this)) << c.body;
    // The list of recorded changes is gone after processing, so a second map change would not undo
    // anything twice.
    EXPECT_EQ(game.tcRevList, nullptr) << c.body;
    // The -NOREV case leaves frame 500 behind on purpose, and it must be out of the way for the
    // case that creates it anew. In other cases there may be nothing to remove, so the result is
    // not checked.
    frames.RemoveByID(500, 1);
  }
  EXPECT_EQ(game.redrawPending, 0);
}

TEST_F(GraphicsCommandsTest, CreateFrameTakesACopyBeforeAFile) {
  // The file does not exist, and the script still succeeds without a word: with a copy source
  // given, the file is not opened.
  EXPECT_EQ(Run("1 CreateFrame 600 -COPY 5 -LOAD missing.grd\n"), Lines{});
  EXPECT_EQ(Pixel(600, kLast, 0), ColorOf(5));
  EXPECT_EQ(Run("1 DeleteFrame 600\n"), Lines{});  // the set has room for one more
  // Copy id 0 counts as no copy source, so here the file is used.
  EXPECT_EQ(Run("1 CreateFrame 601 -COPY 0 -LOAD fit.grd\n"), Lines{});
  EXPECT_EQ(Pixel(601, 4, 4), (Rgb{0x33, 0x33, 0x33}));
  // The frame must not be left half made: id 602 has to be absent after each failure, whether the
  // fault lies in the options, the source frame or the file.
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 CreateFrame 602 -LOAD small.grd\n",
       "SCRIPT ERROR (CreateFrame): Load dims 8 8 4 do not match 32 32 4"},
      {"1 CreateFrame 602 -LOAD ..\\outside.grd\n",
       "SCRIPT ERROR (CreateFrame): Could not load ..\\outside.grd"},
      {"1 CreateFrame 602 -COPY 99\n", "SCRIPT ERROR (CreateFrame): Could not get copy frame 99"},
      {"1 CreateFrame 602 -REPLACE\n",
       "SCRIPT ERROR (CreateFrame): Could not find replace frame 602"},
      {"1 CreateFrame 602 -COPY\n", "SCRIPT ERROR (CreateFrame -COPY): Argument underrun"},
      {"1 CreateFrame 602 -LOAD\n", "SCRIPT ERROR (CreateFrame -LOAD): Argument underrun"},
      {"1 CreateFrame 602 12\n", "SCRIPT ERROR (CreateFrame): Invalid option: 12"},
      {"1 CreateFrame\n", "SCRIPT ERROR (CreateFrame): Argument underrun"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.body, 0), (Lines{c.error, "SCRIPT ERROR: Line 0"})) << c.body;
    EXPECT_FALSE(HasFrame(602)) << c.body;
  }
}

TEST_F(GraphicsCommandsTest, CreateTileFramesAndCopies) {
  // Sets each option once, with a count of 2 so that frame indexes 0 and 1 are both valid. The
  // number given to -GID ends up in the tile's value field.
  EXPECT_EQ(Run("1 CreateTile 40 -FCOUNT 2 -FRAME 0 100 -FRAME 1 101 -NAME Pool -VIEW BLOCKED "
                "-TERRAIN WATER -GID 12\n"),
            Lines{});
  const CTile* pool = tiles.GetByID(40);
  ASSERT_NE(pool, nullptr);
  uint16_t frame = 0;
  EXPECT_EQ(pool->GetFrameCount(), 2);
  EXPECT_TRUE(pool->GetFrame(1, &frame) && frame == 101);
  EXPECT_STREQ(pool->GetName(), "Pool");
  EXPECT_EQ(pool->view, kViewBlocked);
  EXPECT_EQ(pool->terrain, kTerrainWater);
  EXPECT_EQ(pool->value, 12);
  // Without -FCOUNT the new tile has no place at index 2, so adding the frame fails and the
  // message names both frame and tile.
  EXPECT_EQ(Run("1 CreateTile 40 -FRAME 2 101\n", 0),
            (Lines{"SCRIPT ERROR (CreateTile -FRAME): Could not add frame 101 to tile 40",
                   "SCRIPT ERROR: Line 0"}));
  // A copy keeps the copied frame list whatever the count says.
  EXPECT_EQ(Run("1 CreateTile 41 -COPY 9 -FCOUNT 4\n"), Lines{});
  // Tile 9 has one frame, and the copy keeps that count although the line asked for 4. The name
  // comes along too.
  EXPECT_EQ(tiles.GetByID(41)->GetFrameCount(), 1);
  EXPECT_STREQ(tiles.GetByID(41)->GetName(), "Reeds");
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 CreateTile 42 -FCOUNT 0\n", "SCRIPT ERROR (CreateTile): Could not init tile"},
      {"1 CreateTile 42 -REPLACE\n", "SCRIPT ERROR (CreateTile): Could not find replace tile 42"},
      {"1 CreateTile 42 -FCOUNT\n", "SCRIPT ERROR (CreateTile -FCOUNT): Argument underrun"},
      {"1 CreateTile 42 -SHINY\n", "SCRIPT ERROR (CreateTile): Invalid option: -SHINY"},
  };
  // These errors come up before the tile enters the set, so id 42 must still be absent after each
  // of them.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.body, 0), (Lines{c.error, "SCRIPT ERROR: Line 0"})) << c.body;
    EXPECT_FALSE(HasTile(42)) << c.body;
  }
  // -NAME is read in a later pass than -FCOUNT, after the tile has been added. This check stands
  // after the loop because it leaves tile 42 behind, which the loop would report as a failure.
  EXPECT_EQ(Run("1 CreateTile 42 -NAME\n", 0),
            (Lines{"SCRIPT ERROR (CreateTile -NAME): Argument underrun", "SCRIPT ERROR: Line 0"}));
  EXPECT_TRUE(HasTile(42));  // the second pass failed on a tile already in the set
}

TEST_F(GraphicsCommandsTest, DeletingAbsentThings) {
  // Deleting a frame or tile that is not there succeeds silently, while the same request for a
  // sound is an error.
  EXPECT_EQ(Run("1 DeleteFrame 300\n2 DeleteTile 300\n"), Lines{});
  EXPECT_EQ(Run("1 DeleteSound 30\n", 0),
            (Lines{"SCRIPT ERROR (DeleteSound): Could not delete ID 30", "SCRIPT ERROR: Line 0"}));
  EXPECT_EQ(Run("1 DeleteFrame 5\n2 DeleteTile 9\n"), Lines{});
  EXPECT_FALSE(HasFrame(5));
  EXPECT_FALSE(HasTile(9));
}

TEST_F(GraphicsCommandsTest, DeletedTilesAndFramesInViewAreNotReadAgain) {
  // The party's cell shows tile 6; an effect on it reads the cell's tile.
  ASSERT_EQ(game.RedrawAll(), 1);
  ASSERT_EQ(overhead.GetViewTile(5, 5), tiles.GetByID(6));
  // Both commands run in one script, so the effect comes right after the deletion with no redraw
  // by the test in between.
  EXPECT_EQ(Run("1 DeleteTile 6\n2 TileFX 1 1\n"), Lines{});
  // The cell gives up its tile instead of keeping a pointer to a deleted one. For a deleted frame,
  // the cells fall back to the blank frame, so drawing still has pixels to read.
  EXPECT_EQ(overhead.GetViewTile(5, 5), nullptr);
  // Every other cell shows frame 1; the draw reads the cells' pixels.
  EXPECT_EQ(Run("1 DeleteFrame 1\n"), Lines{});
  EXPECT_EQ(overhead.GetViewFrame(0, 0), overhead.GetBlankFrame());
  EXPECT_EQ(overhead.Display(), 1);
  EXPECT_EQ(game.redrawPending, 0);
}

TEST_F(GraphicsCommandsTest, UnrecordedReplacementsInViewAreNotReadAgain) {
  ASSERT_EQ(game.RedrawAll(), 1);
  // With -NOREV the old tile is not kept for a later reversal, so a view cell still pointing at it
  // would read freed memory. The cells must refer to the new tile by the time the effect runs.
  EXPECT_EQ(Run("1 CreateTile 1 -COPY 1 -REPLACE -NOREV\n2 TileFX 1 1 -POS 5 5\n"), Lines{});
  EXPECT_EQ(overhead.GetViewTile(0, 0), tiles.GetByID(1));
  EXPECT_EQ(Run("1 CreateFrame 1 -REPLACE -NOREV\n"), Lines{});
  // The same rule for frames: the cell has to show the set's new frame 1 before Display reads its
  // pixels.
  EXPECT_EQ(overhead.GetViewFrame(0, 0), frames.GetByID(1));
  EXPECT_EQ(overhead.Display(), 1);
}

TEST_F(GraphicsCommandsTest, EditFramePaintsInPlace) {
  // Frame 7 starts as solid 24 75 90, which is also the colour the -REPCOLOR case names as the one
  // to replace.
  const Rgb red{255, 0, 0}, old = ColorOf(7);
  // Options act in the order written, and what was painted before an error stays. With "-PIXELS 0
  // 0 1 -COLOR 1 2 3" the pixel at 0 0 is already black when the lone 1 is found, as the colour
  // comes too late. An option with no complete pair paints nothing.
  const struct {
    const char* body;
    int result;
    // Messages give the row as stored, not as typed: y = 0 is reported as 31, and y = 32 becomes
    // 31 - 32 = -1.
    Lines lines;
    // Pixels just outside a change are listed as well. -COPYSEC 5 10 20 0 0 3 3 copies a block
    // whose corners are both included, so 4 by 4 pixels land from 10 20 to 13 23, and 14 23 keeps
    // the old colour. -MIRROR H swaps top and bottom, moving 0 0 to 0 31.
    std::vector<std::pair<std::pair<int, int>, Rgb>> pixels;  // (x, y) from the top
  } cases[] = {
      {"1 EditFrame 7 -COLOR 255 0 0 -PIXELS 0 0 1 1 -MIRROR H\n",
       1,
       {},
       {{{0, kLast}, red}, {{1, kLast - 1}, red}, {{0, 0}, old}}},
      {"1 EditFrame 7 -PIXELS 0 0 1 -COLOR 1 2 3\n",
       0,
       {"SCRIPT ERROR (EditFrame -PIXELS): Uneven number of args", "SCRIPT ERROR: Line 0"},
       {{{0, 0}, {}}, {{1, 0}, old}}},
      {"1 EditFrame 7 -PIXELS 32 0\n",
       0,
       {"SCRIPT ERROR (EditFrame -PIXELS): Could not set pixel for frame 7 at 32 31",
        "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 7 -PIXELS\n",
       0,
       {"SCRIPT ERROR (EditFrame -PIXELS): Argument underrun", "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 7 -PIXELS -COLOR 1 2 3\n",
       0,
       {"SCRIPT ERROR (EditFrame -PIXELS): Argument underrun", "SCRIPT ERROR: Line 0"},
       {{{0, 0}, old}}},
      {"1 EditFrame 7 -PIXELS 3 -COLOR 1 2 3\n",
       0,
       {"SCRIPT ERROR (EditFrame -PIXELS): Argument underrun", "SCRIPT ERROR: Line 0"},
       {{{3, 0}, old}}},
      {"1 EditFrame 7 -COPYSEC 5 10 20 0 0 3 3\n",
       1,
       {},
       {{{10, 20}, ColorOf(5)},
        {{13, 23}, ColorOf(5)},
        {{14, 23}, old},
        {{10, 24}, old},
        {{9, 20}, old}}},
      {"1 EditFrame 7 -TCOLOR 0 0 0 -TCOPY PC\n", 1, {}, {{{0, 0}, ColorOf(worldtest::kHero)}}},
      {"1 EditFrame 7 -TCOLOR 240 100 90 -TCOPY PC\n", 1, {}, {{{0, 0}, old}}},
      {"1 EditFrame 7 -COPYCOLOR 5 0 0 -REPCOLOR 24 75 90\n", 1, {}, {{{6, 6}, ColorOf(5)}}},
      {"1 EditFrame 7 -COPYCOLOR 5 0 32\n",
       0,
       {"SCRIPT ERROR (EditFrame -COPYCOLOR): Could not get pixel 0 -1 from frame 5",
        "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 7 -COPY 12\n", 1, {}, {{{6, 6}, ColorOf(12)}}},
      {"1 EditFrame 7 -LOAD fit.grd\n", 1, {}, {{{6, 6}, {0x33, 0x33, 0x33}}}},
      // A file of the same total size but other dimensions leaves the frame as it was.
      {"1 EditFrame 7 -LOAD tall.grd\n",
       0,
       {"SCRIPT ERROR (EditFrame -LOAD): Dims 64 16 4 do not match 32 32 4",
        "SCRIPT ERROR: Line 0"},
       {{{0, 0}, old}, {{31, 31}, old}}},
      {"1 EditFrame 7 -LOAD ..\\fit.grd\n",
       0,
       {"SCRIPT ERROR (EditFrame -LOAD): Could not load ..\\fit.grd", "SCRIPT ERROR: Line 0"},
       {{{0, 0}, old}}},
      {"1 EditFrame 7 -COPY 99\n",
       0,
       {"SCRIPT ERROR (EditFrame -COPY): Could not find frame 99", "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 7 -MIRROR\n",
       0,
       {"SCRIPT ERROR (EditFrame -MIRROR): Argument underrun", "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 7 -BLUR\n",
       0,
       {"SCRIPT ERROR (EditFrame): Invalid option: -BLUR", "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 99\n",
       0,
       {"SCRIPT ERROR (EditFrame): Could not find frame 99", "SCRIPT ERROR: Line 0"},
       {}},
      {"1 EditFrame 7\n", 1, {}, {{{0, 0}, old}, {{31, 31}, old}}},
  };
  // Edits change the frame in place and are not recorded, so frame 7 is rebuilt after each case to
  // give the next one a clean start.
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.body, c.result), c.lines) << c.body;
    for (const auto& [at, color] : c.pixels)
      EXPECT_EQ(Pixel(7, at.first, at.second), color)
          << c.body << " at " << at.first << " " << at.second;
    // The set still owns a buffer under the ID, which a fresh copy of the frame replaces.
    ASSERT_NE(frames.GetByID(7), nullptr) << c.body;
    ASSERT_EQ(frames.RemoveByID(7, 1), 1);
    AddFrame(7);
  }
}

TEST_F(GraphicsCommandsTest, AliasedSoundsOutliveTheReplacementOfOneID) {
  CWaveSound* before = shared;
  // Nothing holds the old sound for a reversal here, so id 4 alone must keep it alive.
  EXPECT_EQ(Run("1 CreateSound 3 -LOAD blip.wav -REPLACE -NOREV\n"), Lines{});
  EXPECT_EQ(Sound(4), before);
  EXPECT_NE(Sound(3), before);
  // Playing it goes beyond the pointer comparison: the sound behind id 4 must still be usable
  // after id 3 let go of it.
  EXPECT_EQ(PlaySoundByID(game.soundSet.get(), 4, 1), 1);
}

TEST_F(GraphicsCommandsTest, ADeletedAliasComesBackWithTheReversal) {
  // After these two lines neither id refers to the first sound, so the recorded change is what
  // keeps it until the map change.
  EXPECT_EQ(Run("1 CreateSound 3 -LOAD blip.wav -REPLACE\n2 DeleteSound 4\n"), Lines{});
  EXPECT_EQ(Sound(4), nullptr);
  EXPECT_EQ(ChangeMap(), Lines{});
  EXPECT_EQ(Sound(3), shared);
  // The returned sound must also play, which an equal address alone would not show.
  EXPECT_EQ(PlaySoundByID(game.soundSet.get(), 3, 1), 1);
}

TEST_F(GraphicsCommandsTest, AReplacementWithoutASoundGivesTheOldOneBack) {
  // -REPLACE without -LOAD is accepted and leaves the id holding no sound, while the alias under
  // id 4 is untouched.
  EXPECT_EQ(Run("1 CreateSound 3 -REPLACE\n"), Lines{});
  EXPECT_EQ(Sound(3), nullptr);
  EXPECT_EQ(Sound(4), shared);
  EXPECT_EQ(ChangeMap(), Lines{});
  EXPECT_EQ(Sound(3), shared);
}

TEST_F(GraphicsCommandsTest, SoundErrors) {
  // -NOREV matters here, because the end of this test expects that no change has been recorded.
  ASSERT_EQ(Run("1 CreateSound 3 -REPLACE -NOREV\n"), Lines{});  // ID 3 holds no sound now
  // The sound's own line names the file it could not open.
  ASSERT_EQ(Run("1 CreateSound 20 -LOAD none.wav\n", 0),
            (Lines{"ERROR (CWaveSound::LoadFile): Could not open file: DATA1\\none.wav",
                   "SCRIPT ERROR (CreateSound): Could not load none.wav", "SCRIPT ERROR: Line 0"}));
  // The path with "..\\" is refused before any file is opened, as the loader's own line is missing
  // from the output. Id 3 exists but is empty, and creating over it gives a different message from
  // replacing it.
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 CreateSound 20 -LOAD ..\\blip.wav\n",
       "SCRIPT ERROR (CreateSound): Could not load ..\\blip.wav"},
      {"1 CreateSound 20 -REPLACE\n",
       "SCRIPT ERROR (CreateSound): Could not find replace sound 20"},
      {"1 CreateSound 3 -LOAD blip.wav\n", "SCRIPT ERROR (CreateSound): ID 3 holds no sound"},
      {"1 CreateSound 3 -LOAD blip.wav -REPLACE\n",
       "SCRIPT ERROR (CreateSound): Could not get replace sound 3"},
      {"1 CreateSound 20 -LOAD\n", "SCRIPT ERROR (CreateSound -LOAD): Argument underrun"},
      {"1 CreateSound 20 -LOUD\n", "SCRIPT ERROR (CreateSound): Invalid option: -LOUD"},
      {"1 DeleteSound 0\n", "SCRIPT ERROR (DeleteSound): Could not delete ID 0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Run(c.body, 0), (Lines{c.error, "SCRIPT ERROR: Line 0"})) << c.body;
  EXPECT_EQ(Sound(3), nullptr);
  // None of the failed commands left a change behind to be undone.
  EXPECT_EQ(game.tcRevList, nullptr);
}

// The demo's script of the marsh pools on the fixture's sets: frame 3 and 4 the water's frames,
// tile 3 the water and sound 2 the step.
TEST_F(GraphicsCommandsTest, TheDemoPoolsGlowUntilTheMapChanges) {
  // Makes room in the frame set for frame 4 and for the two frames the script creates.
  for (uint16_t id : {5, 7, 12}) frames.RemoveByID(id, 1);
  AddFrame(4);
  auto* water = new CTile;
  water->InitFrames(2);
  water->SetFrame(0, 3);
  water->SetFrame(1, 4);
  // Slot 2 is where the set keeps tile 3. The pointer is kept to see below that this very tile
  // returns.
  ASSERT_EQ(tiles.SetAt(2, 3, water), 1);  // in place of the fixture's tile 3
  CWaveSound* step = LoadCreateSound(2, (dir.path() + "/DATA1/blip.wav").c_str());
  ASSERT_EQ(game.soundSet->SetAt(2, 2, step), 1);
  const std::string demo = std::string(ORVEL_SCENARIO_DIR) + "/DATA1/";
  const std::string squelch = testsupport::ReadFile(demo + "squelch.wav");
  // An empty file would make the later comparison of sound bytes meaningless, so the test stops
  // here if the demo's file could not be read.
  ASSERT_FALSE(squelch.empty());
  dir.Write("DATA1/squelch.wav", squelch);
  dir.Write("DATA1/script55.dat", testsupport::ReadFile(demo + "script55.dat"));
  {
    // The capture has its own block so that it ends before ChangeMap starts another one.
    testsupport::PrintCapture capture;
    ScriptPtr script(LoadScriptByID(1, 55));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(RunScript(game, script.get()), 1);
    EXPECT_EQ(capture.Lines(), Lines{"A pale glow spreads over the water."});
  }
  const Rgb speck{150, 255, 150};
  EXPECT_EQ(Pixel(900, 4, 5), speck);
  // The corner still has the water's own colour, which shows that frame 900 is a copy of frame 3
  // with specks painted on it. Frame 901 stands in the same relation to frame 4.
  EXPECT_EQ(Pixel(900, 0, 0), ColorOf(3));
  EXPECT_EQ(Pixel(901, 6, 7), speck);
  EXPECT_EQ(Pixel(901, 0, 0), ColorOf(4));
  uint16_t first = 0, second = 0;
  // Tile 3 keeps its id and now names the new frames, so map cells with that tile need no change.
  ASSERT_TRUE(tiles.GetByID(3)->GetFrame(0, &first) && tiles.GetByID(3)->GetFrame(1, &second));
  EXPECT_EQ(first, 900);
  EXPECT_EQ(second, 901);
  ASSERT_NE(Sound(2), nullptr);
  // The sound keeps the file's bytes whole, header included, so its data can be compared directly
  // with what was read from disk.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Sound(2)->data.get()), Sound(2)->size),
            squelch);

  EXPECT_EQ(ChangeMap(), Lines{});
  EXPECT_FALSE(HasFrame(900));
  EXPECT_FALSE(HasFrame(901));
  // The same tile and sound objects are back under their ids, not copies of them.
  EXPECT_EQ(tiles.GetByID(3), water);
  EXPECT_EQ(Sound(2), step);
}

}  // namespace
