// The vector frame and vector tile commands run as script lines in a game wired to a real
// first-person display, and what the reversal at the next map set-up makes of their changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameDisplays.h"
#include "PrintCapture.h"
#include "ScriptRun.h"
#include "commands/CommandFamilies.h"
#include "display/VFrame.h"
#include "display/VTile.h"
#include "script/RunScript.h"
#include "script/ScriptFile.h"
#include "world/Game.h"

namespace {

using Lines = std::vector<std::string>;

constexpr uint16_t kWallFrame = 12, kPlainFrame = 20, kTile = 40, kCondTile = 41;

// Cell bytes of a 4-byte image: blue, green, red, 0.
struct Cell {
  uint8_t b = 0, g = 0, r = 0, x = 0;
  bool operator==(const Cell&) const = default;
};

// A 2 x 2 image filled with one colour except for a black corner at (0, 0). The corner lets a test
// see whether a colour change passes over black or treats it like the other pixels.
std::unique_ptr<CBArray> Image(Cell fill) {
  auto image = std::make_unique<CBArray>();
  image->Init(2, 2, 4);
  image->FillPattern(&fill, 4);
  const Cell black{};
  image->SetCell(&black, 0, 0);
  return image;
}

// The displays' game with a wall frame 12 holding two images (each black at 0 0), an empty
// frame 20, tile 40 drawing frame 12 and tile 41 whose one condition shows row 1 for the front
// piece, with default EMPTY; DATA1 holds a frame file and two image grids.
class VectorCommandsTest : public ::testing::Test, public worldtest::GameDisplays {
 public:
  // Commands are registered first, then frames and tiles go into the sets under fixed IDs.
  // release() gives up the pointer on the way in, so the fixture must not delete these objects
  // itself; the tests remove them by ID.
  VectorCommandsTest() {
    EXPECT_EQ(RegisterScriptCommands(game), 1);
    game.scenarioID = 1;
    auto wall = std::make_unique<CVFrame>();
    // Room for three entities but just two images, so Types(12) reads {2, 2, 0}. The spare slot is
    // what lets a copy of this frame take one more entity from vein.dat.
    wall->Init(3);
    wall->Add<kVFImage>(Image({10, 20, 30, 0}));
    wall->Add<kVFImage>(Image({100, 60, 200, 0}));
    EXPECT_EQ(fpFrames.AddToFreeSlot(kWallFrame, wall.release()), 1);
    auto plain = std::make_unique<CVFrame>();
    plain->Init(1);
    EXPECT_EQ(fpFrames.AddToFreeSlot(kPlainFrame, plain.release()), 1);
    auto tile = std::make_unique<CVTile>();
    tile->Init(1, 1);
    tile->SetFrame(0, 0, kWallFrame);
    EXPECT_EQ(fpTiles.AddToFreeSlot(kTile, tile.release()), 1);
    auto cond = std::make_unique<CVTile>();
    cond->Init(2, 1);
    cond->SetFrame(0, 0, kWallFrame);
    cond->SetFrame(1, 0, kPlainFrame);
    // Row 0 draws frame 12 and row 1 frame 20, so the frame a piece gets tells which row was
    // picked. Copies of this tile are checked against it later.
    cond->InitConditions(1);
    cond->GetCondition(0)->row = 1;
    cond->conditionDefault = kCondDefaultEmpty;
    EXPECT_EQ(fpTiles.AddToFreeSlot(kCondTile, cond.release()), 1);
    dir.Write("DATA1/vein.dat", "COLOR 1 2 3\n");
    // Two entities, a colour and a line, so a frame loading this needs two free slots.
    dir.Write("DATA1/strokes.dat", "COLOR 1 2 3\nLINE 0 0 5 5\n");
    CBArray grid;
    grid.Init(3, 2, 4);
    grid.FillBytes(0x44);
    grid.Save((dir.path() + "/DATA1/wide.grd").c_str());
    // Three bytes a cell against the four of wide.grd; -ILOAD is expected to refuse this one for
    // an image.
    CBArray rgb;
    rgb.Init(3, 2, 3);
    rgb.Save((dir.path() + "/DATA1/rgb.grd").c_str());
  }

  // The lines run as one script; what it printed.
  Lines Run(const std::string& body, int expect = 1) {
    return cmdtest::RunScript5(game, dir, "SCRIPT: 40\n" + body + "END\n", expect);
  }
  // A failing line's message and the engine's line report.
  static Lines Error(const std::string& message) { return {message, "SCRIPT ERROR: Line 0"}; }

  // Plays the reversal a map change performs, without changing the map. The capture is opened
  // before the call so that anything the reversal prints is returned; the tests expect an empty
  // list.
  Lines ChangeMap() {
    testsupport::PrintCapture capture;
    EXPECT_EQ(game.CheckProcessTCRevList(), 1);
    return capture.Lines();
  }

  // Looks the frame up anew at each call. A command or the reversal may put another object under
  // the same ID, so a pointer kept across a script run can go stale.
  CVFrame* Frame(uint16_t id) { return fpFrames.GetByID(id); }
  CVTile* Tile(uint16_t id) { return fpTiles.GetByID(id); }
  // Image numbers count from 1. The cell starts as 1 1 1 1, so a missing image gives a value no
  // test expects instead of passing for black.
  Cell Pixel(int image, int x, int y) {
    Cell cell{1, 1, 1, 1};
    if (CBArray* grid = GetVFrameImage(Frame(kWallFrame), image)) grid->GetCell(&cell, x, y);
    return cell;
  }
  // Entities are numbered from 1 up to the capacity, and an unused slot shows as type 0, so the
  // list's length is the capacity and not the number of entities in use. An absent frame gives an
  // empty list.
  std::vector<uint16_t> Types(uint16_t id) {
    std::vector<uint16_t> types;
    CVFrame* frame = Frame(id);
    for (int p = 1; frame && p <= frame->GetCapacity(); ++p) types.push_back(frame->GetType(p));
    return types;
  }
  // Columns count from 0, unlike a frame's entities. An absent tile gives an empty list.
  std::vector<uint16_t> Row(uint16_t id, int row) {
    std::vector<uint16_t> frames;
    const CVTile* tile = Tile(id);
    for (int c = 0; tile && c < tile->GetColumns(); ++c) frames.push_back(tile->GetFrame(row, c));
    return frames;
  }
  // What the tile draws for every piece, distance and facing.
  static std::vector<int> Drawn(const CVTile& tile) {
    // 7 pieces by 4 distances by 4 facings make 112 entries, in a fixed order, so two tiles can be
    // compared by what they draw. -1 marks a view for which the tile gives no frame, which keeps
    // it apart from frame ID 0.
    std::vector<int> drawn;
    for (int piece = 0; piece <= 6; ++piece)
      for (int distance = 0; distance <= 3; ++distance)
        for (int facing = 0; facing < 4; ++facing) {
          uint16_t frame = 0;
          drawn.push_back(tile.GetFrameFor(&frame, 0, piece, distance, facing) ? frame : -1);
        }
    return drawn;
  }
};

TEST_F(VectorCommandsTest, RecordedChangesAreUndoneAtTheMapChange) {
  // Each case runs a command, checks its effect, reverses it and checks again. The cases share one
  // game, so those on frame 12 and tile 40 rely on the previous reversal having brought the old
  // object back.
  const struct {
    const char* body;
    std::function<bool(VectorCommandsTest&)> holds;  // until the change
    std::function<bool(VectorCommandsTest&)> after;
  } cases[] = {
      {"1 CreateVFrame 900 -ECOUNT 4\n",
       [](auto& t) { return t.Frame(900) && t.Frame(900)->GetCapacity() == 4; },
       [](auto& t) { return !t.Frame(900); }},
      {"1 CreateVFrame 900 -NOREV\n", [](auto& t) { return t.Frame(900) != nullptr; },
       [](auto& t) { return t.Frame(900) != nullptr; }},
      {"1 CreateVTile 50\n", [](auto& t) { return t.Tile(50) != nullptr; },
       [](auto& t) { return !t.Tile(50); }},
      {"1 CreateVTile 50 -NOREV\n", [](auto& t) { return t.Tile(50) != nullptr; },
       [](auto& t) { return t.Tile(50) != nullptr; }},
      {"1 CreateVFrame 12 -COPY 20 -REPLACE\n",
       [](auto& t) { return t.Types(kWallFrame) == std::vector<uint16_t>{0}; },
       [](auto& t) {
         // The two images and the free slot of the fixture's frame 12, where the copy of frame 20
         // had a single empty slot.
         return t.Types(kWallFrame) == std::vector<uint16_t>{2, 2, 0};
       }},
      // Without "-REPLACE" the tile under the ID is replaced all the same, and comes back.
      {"1 CreateVTile 40 -FRAME 0 0 20\n",
       [](auto& t) { return t.Row(kTile, 0) == std::vector<uint16_t>{kPlainFrame}; },
       [](auto& t) { return t.Row(kTile, 0) == std::vector<uint16_t>{kWallFrame}; }},
      {"1 CreateVFrame 12\n", [](auto& t) { return t.Types(kWallFrame).size() == 1; },
       [](auto& t) { return t.Types(kWallFrame).size() == 3; }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.body), Lines{}) << c.body;
    EXPECT_TRUE(c.holds(*this)) << c.body;
    EXPECT_EQ(ChangeMap(), Lines{}) << c.body;
    EXPECT_TRUE(c.after(*this)) << c.body;
    // The list is used up by the reversal; with "-NOREV" nothing was recorded to begin with.
    EXPECT_EQ(game.tcRevList, nullptr) << c.body;
    // The "-NOREV" objects outlive the map change and would still hold their IDs in the next case.
    // For the other cases there is nothing left to delete here.
    DeleteVFrameByID(&fpFrames, 900);
    DeleteVTileByID(&fpTiles, 50);
  }
}

TEST_F(VectorCommandsTest, WithoutAFirstPersonDisplayNothingIsMade) {
  // The fixture's sets still hold frame 12 and tile 40, but the commands reach them through the
  // game, so cutting these two links is enough to make them fail.
  game.SetFPDisplay(nullptr);
  game.fpTileSet = nullptr;
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 CreateVFrame 900\n", "SCRIPT ERROR (CreateVFrame): Could not get frameset"},
      {"1 EditVFrame 12\n", "SCRIPT ERROR (EditVFrame): Could not get frameset"},
      {"1 DeleteVFrame 12\n", "SCRIPT ERROR (DeleteVFrame): Could not get frameset"},
      {"1 CreateVTile 50\n", "SCRIPT ERROR (CreateVTile): Could not add tile 50 to tileset"},
      {"1 DeleteVTile 40\n", "SCRIPT ERROR (DeleteVTile): Could not delete ID 40"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.body, 0), Error(c.error)) << c.body;
  // A command that fails before changing a set leaves no entry to reverse.
  EXPECT_EQ(game.tcRevList, nullptr);
}

TEST_F(VectorCommandsTest, EditVFrameAddsEntities) {
  EXPECT_EQ(Run("1 CreateVFrame 900 -ECOUNT 4\n2 EditVFrame 900 -ECOLOR 255 255 0 -ELINE 0 0 10 "
                "10\n"),
            Lines{});
  // Options fill the free slots in the order they are written; the last two of the four stay 0.
  EXPECT_EQ(Types(900), (std::vector<uint16_t>{kVFColor, kVFLine, 0, 0}));
  const VFColor* color = Frame(900)->Get<kVFColor>(1);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(*color, (VFColor{255, 255, 0}));
  EXPECT_EQ(Frame(900)->Get<kVFLine>(2)->x2, 10);
  // Two slots are free: -EREV takes the third and -FRAME the fourth, so -EBOX finds the frame
  // full. The script fails, yet the two entities added before it stay.
  EXPECT_EQ(Run("1 EditVFrame 900 -EREV 1 0 1 0 -FRAME 20 -EBOX 1 2 3 4\n", 0),
            Error("SCRIPT ERROR (EditVFrame -EBOX): Could not add to frame"));
  EXPECT_EQ(Types(900), (std::vector<uint16_t>{kVFColor, kVFLine, kVFRev, kVFFrame}));
  // The first and third of the four flags are set, giving 1 + 4.
  EXPECT_EQ(Frame(900)->Get<kVFRev>(3)->value, 5);
  EXPECT_EQ(Frame(900)->Get<kVFFrame>(4)->frameID, kPlainFrame);

  // The copy brings capacity 3 with two images, and the colour from the file goes into the slot
  // that is left.
  EXPECT_EQ(Run("1 CreateVFrame 901 -COPY 12 -LOAD vein.dat\n"), Lines{});
  EXPECT_EQ(Types(901), (std::vector<uint16_t>{kVFImage, kVFImage, kVFColor}));
  EXPECT_EQ(Run("1 CreateVFrame 902 -ECOUNT 2 -LOAD strokes.dat\n"), Lines{});
  EXPECT_EQ(Types(902), (std::vector<uint16_t>{kVFColor, kVFLine}));
}

TEST_F(VectorCommandsTest, EditVFrameChangesImages) {
  // Half of image 2's blue 100, green 60 and red 200.
  const Cell half{50, 30, 100, 0}, black{};
  EXPECT_EQ(Run("1 EditVFrame 12 -GETIMAGE 2 -ADJICOLORS M 0.5 0.5 0.5\n"), Lines{});
  EXPECT_EQ(Pixel(2, 1, 1), half);
  EXPECT_EQ(Pixel(2, 0, 0), black);
  EXPECT_EQ(Pixel(1, 1, 1), (Cell{10, 20, 30, 0}));
  // Without -GETIMAGE the edit works on image 1. Adding 1 turns its 10 20 30 into 11 21 31, which
  // the -REPICOLOR step further down depends on.
  EXPECT_EQ(Run("1 EditVFrame 12 -TRANSP 0 -ADJICOLORS A 1 1 1\n"), Lines{});
  EXPECT_EQ(Pixel(1, 0, 0), (Cell{1, 1, 1, 0}));  // the black pixel changed too
  EXPECT_EQ(Run("1 EditVFrame 12 -GETIMAGE 2 -TCOLOR 8 8 8 -SETIGREY\n"), Lines{});
  // Grey is the mean of the channels: (50 + 30 + 100) / 3 = 60. The values come from the halving
  // above, so these steps can't be reordered.
  EXPECT_EQ(Pixel(2, 1, 1), (Cell{60, 60, 60, 0}));
  EXPECT_EQ(Run("1 EditVFrame 12 -COLOR 9 9 9 -REPICOLOR 10 20 30\n"), Lines{});
  EXPECT_EQ(Pixel(1, 1, 1), (Cell{11, 21, 31, 0}));  // not that colour any more: unchanged
  EXPECT_EQ(Run("1 EditVFrame 12 -ILOAD wide.grd\n"), Lines{});
  int width = 0, height = 0, cellSize = 0;
  GetVFrameImage(Frame(kWallFrame), 1)->GetDims(&width, &height, &cellSize);
  // Width 3 and height 2 packed into one number, 3 * 10 + 2.
  EXPECT_EQ(width * 10 + height, 32);
  // Column 2 did not exist in the old 2 x 2 image, so this cell can come from the loaded grid
  // alone.
  EXPECT_EQ(Pixel(1, 2, 1), (Cell{0x44, 0x44, 0x44, 0x44}));

  // Frame 12 has a third slot but no third image, and frame 20 has no image 1 for the default
  // choice. The remaining cases cover bad types, short argument lists, files that don't load and
  // missing source frames.
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"1 EditVFrame 12 -GETIMAGE 3\n",
       "SCRIPT ERROR (EditVFrame -GETIMAGE): Could not get image number 3 for frame 12"},
      {"1 EditVFrame 20 -SETIGREY\n",
       "SCRIPT ERROR (EditVFrame -SETIGREY): Could not get image number 1 for frame 20"},
      {"1 EditVFrame 12 -ADJICOLORS X 1 1 1\n",
       "SCRIPT ERROR (EditVFrame -ADJICOLORS): Invalid type: X"},
      {"1 EditVFrame 12 -ADJICOLORS M 1 1\n",
       "SCRIPT ERROR (EditVFrame -ADJICOLORS): Argument underrun"},
      {"1 EditVFrame 12 -ILOAD rgb.grd\n",
       "SCRIPT ERROR (EditVFrame -ILOAD): Could not load rgb.grd"},
      {"1 EditVFrame 12 -ILOAD ..\\wide.grd\n",
       "SCRIPT ERROR (EditVFrame -ILOAD): Could not load ..\\wide.grd"},
      {"1 EditVFrame 12 -ELINE 1 2 3\n", "SCRIPT ERROR (EditVFrame -ELINE): Argument underrun"},
      {"1 EditVFrame 12 -WOBBLE\n", "SCRIPT ERROR (EditVFrame): Invalid option: -WOBBLE"},
      {"1 CreateVFrame 903 -LOAD ..\\vein.dat\n",
       "SCRIPT ERROR (CreateVFrame): Could not load DATA1\\..\\vein.dat"},
      {"1 CreateVFrame 903 -COPY 99\n", "SCRIPT ERROR (CreateVFrame): Could not get copy frame 99"},
      {"1 CreateVFrame 903 -REPLACE\n",
       "SCRIPT ERROR (CreateVFrame): Could not find replace frame 903"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.body, 0), Error(c.error)) << c.body;
  // None of the failed creations leaves a frame behind under the ID.
  EXPECT_EQ(Frame(903), nullptr);

  // An option that fails keeps the ones before it.
  EXPECT_EQ(
      Run("1 EditVFrame 12 -GETIMAGE 2 -COLOR 7 7 7 -REPICOLOR 60 60 60 -GETIMAGE 3\n", 0),
      Error("SCRIPT ERROR (EditVFrame -GETIMAGE): Could not get image number 3 for frame 12"));
  // The 60 60 60 left by the earlier -SETIGREY was already replaced when the second -GETIMAGE
  // failed.
  EXPECT_EQ(Pixel(2, 1, 1), (Cell{7, 7, 7, 0}));
  // An absent frame is an error exit without a message of its own.
  EXPECT_EQ(Run("1 EditVFrame 77 -COLOR 1 1 1\n", 0), Lines{"SCRIPT ERROR: Line 0"});
}

TEST_F(VectorCommandsTest, GreyKeyIsTheTransparentRedWhenItsChannelsAreEqual) {
  // Pixel (0, 0) of image 2 is black; with key 8 a result of 8 is moved off it.
  auto* image = GetVFrameImage(Frame(kWallFrame), 2);
  // The channels of near average to (7 + 8 + 9) / 3 = 8, exactly the key, without the pixel itself
  // being the key colour.
  const Cell eight{8, 8, 8, 0}, near{7, 8, 9, 0};
  image->SetCell(&eight, 0, 1);
  image->SetCell(&near, 1, 0);
  EXPECT_EQ(Run("1 EditVFrame 12 -GETIMAGE 2 -TCOLOR 8 8 8 -SETIGREY\n"), Lines{});
  EXPECT_EQ(Pixel(2, 0, 1), eight);               // the key, left alone
  EXPECT_EQ(Pixel(2, 1, 0), (Cell{9, 9, 9, 0}));  // a mean of 8 moved off the key
  // The first run turned this pixel to 9 9 9, so it is set again. The image is edited in place,
  // which is why the pointer taken before the runs still serves.
  image->SetCell(&near, 1, 0);
  EXPECT_EQ(Run("1 EditVFrame 12 -GETIMAGE 2 -TCOLOR 8 8 9 -SETIGREY\n"), Lines{});
  EXPECT_EQ(Pixel(2, 1, 0), eight);  // the key is 0 now
  EXPECT_EQ(Pixel(2, 0, 0), Cell{});
}

TEST_F(VectorCommandsTest, CreateVTileOptions) {
  const struct {
    const char* options;
    // The tile's frames row by row after the run. A failing option leaves the tile with what came
    // before it, while an unknown option or a missing source or replace tile leaves no tile,
    // written as an empty list.
    std::vector<std::vector<uint16_t>> rows;
    const char* error;  // null for success
  } cases[] = {
      {"-FPCOUNT 2 -FCOUNT 3 -FRAMES 0 10 11 -FRAME 1 2 20", {{10, 11, 11}, {0, 0, 20}}, nullptr},
      {"-FCOUNT 2 -FRAME 2 0 5",
       {{0, 0}},
       "SCRIPT ERROR (CreateVTile -FRAME): Could not add frame 5 to tile 50"},
      {"-FRAMES 0 -NAME x", {{0}}, "SCRIPT ERROR (CreateVTile -FRAMES): Argument underrun"},
      {"-FRAMES 3 9",
       {{0}},
       "SCRIPT ERROR (CreateVTile -FRAMES): Could not add frame 9 to tile 50"},
      {"-CONARRAY 200",
       {{0}},
       "SCRIPT ERROR (CreateVTile -CONARRAY): Could not init/reinit to size -56"},
      {"-CONARRAY 1 -CONDIR 3 0 N",
       {{0}},
       "SCRIPT ERROR (CreateVTile -CONDIR): Could not get condition 3"},
      {"-CONARRAY 1 -CONDIR 0 1 Q", {{0}}, "SCRIPT ERROR (CreateVTile -CONDIR): Invalid dir: Q"},
      {"-CONDF MAYBE", {{0}}, "SCRIPT ERROR (CreateVTile -CONDF): Invalid type: MAYBE"},
      {"-COPY 41 -FPCOUNT 3", {{12}, {20}, {0}}, nullptr},
      {"-WOBBLE", {}, "SCRIPT ERROR (CreateVTile): Invalid option: -WOBBLE"},
      {"-COPY 99", {}, "SCRIPT ERROR (CreateVTile): Could not get copy tile 99"},
      {"-REPLACE", {}, "SCRIPT ERROR (CreateVTile): Could not find replace tile 50"},
  };
  // In the first case row 0 has three columns but two frames given, so the last one repeats: 10 11
  // 11. The count 200 is reported as -56, which is 200 - 256, a signed byte. Copying the two-row
  // tile 41 with -FPCOUNT 3 adds a row of 0.
  for (const auto& c : cases) {
    const std::string body = "1 CreateVTile 50 " + std::string(c.options) + "\n";
    EXPECT_EQ(Run(body, c.error ? 0 : 1), c.error ? Error(c.error) : Lines{}) << body;
    const CVTile* tile = Tile(50);
    // An absent tile counts as 0 rows, which matches the empty list.
    EXPECT_EQ(tile ? tile->GetRows() : 0, int(c.rows.size())) << body;
    for (size_t row = 0; tile && row < c.rows.size(); ++row)
      EXPECT_EQ(Row(50, int(row)), c.rows[row]) << body << " row " << row;
    // Frees the ID even after a failed run, since a failing option may have left a tile there that
    // the next case would otherwise meet.
    DeleteVTileByID(&fpTiles, 50);
  }
}

TEST_F(VectorCommandsTest, CreateVTileConditionsAndCopies) {
  // Condition 0 sends piece 0 to row 1 when facing north or south. With the default POS, whatever
  // the condition doesn't match takes the row of its own piece number: row 0 with frame 10, or row
  // 1 with frame 11.
  EXPECT_EQ(Run("1 CreateVTile 50 -FPCOUNT 2 -FRAMES 0 10 -FRAMES 1 11 -CONARRAY 1 -CONDIR 0 1 N "
                "S -CONDF POS -NAME Vein\n"),
            Lines{});
  // This reference is good until tile 50 is deleted further down and must not be used after that.
  const CVTile& tile = *Tile(50);
  EXPECT_STREQ(tile.GetName(), "Vein");
  for (int facing = 0; facing < 4; ++facing) {
    uint16_t frame = 0;
    ASSERT_EQ(tile.GetFrameFor(&frame, 0, 0, 1, facing), 1);
    EXPECT_EQ(frame, facing % 2 == 0 ? 11 : 10) << facing;  // north and south take row 1
    ASSERT_EQ(tile.GetFrameFor(&frame, 0, 1, 1, facing), 1);
    EXPECT_EQ(frame, 11) << facing;  // piece 1's own row
  }
  // The copy keeps the source's conditions and default: it draws as the source does.
  EXPECT_EQ(Run("1 CreateVTile 51 -COPY 41\n"), Lines{});
  // Compared through what is drawn, so a lost condition or a lost EMPTY default would show up as a
  // different entry.
  EXPECT_EQ(Drawn(*Tile(51)), Drawn(*Tile(kCondTile)));
  DeleteVTileByID(&fpTiles, 50);
  // With no conditions left, the copy draws by piece number: piece 0 takes row 0 and piece 1 row
  // 1.
  EXPECT_EQ(Run("1 CreateVTile 52 -COPY 41 -CONARRAY 0\n"), Lines{});
  uint16_t frame = 0;
  for (int piece : {0, 1}) {
    ASSERT_EQ(Tile(52)->GetFrameFor(&frame, 0, piece, 2, 0), 1);
    EXPECT_EQ(frame, piece == 0 ? kWallFrame : kPlainFrame);
  }
  DeleteVTileByID(&fpTiles, 51);
  DeleteVTileByID(&fpTiles, 52);
  auto big = std::make_unique<CVTile>();
  big->Init(7, 2);
  ASSERT_EQ(fpTiles.AddToFreeSlot(60, big.release()), 1);
  EXPECT_EQ(Run("1 CreateVTile 61 -COPY 60 -FPCOUNT 3 -FCOUNT 4\n"), Lines{});
  // The copy keeps the source's 7 rows although 3 were asked for, and widens from 2 columns to 4,
  // so the larger count wins: 7 * 10 + 4.
  EXPECT_EQ(Tile(61)->GetRows() * 10 + Tile(61)->GetColumns(), 74);
}

TEST_F(VectorCommandsTest, DeletesOfAbsentIDsFail) {
  EXPECT_EQ(Run("1 DeleteVFrame 77\n", 0),
            Error("SCRIPT ERROR (DeleteVFrame): Could not delete ID 77"));
  EXPECT_EQ(Run("1 DeleteVTile 77\n", 0),
            Error("SCRIPT ERROR (DeleteVTile): Could not delete ID 77"));
  // IDs that exist are deleted without a message, and the lookups below then find nothing.
  EXPECT_EQ(Run("1 DeleteVFrame 20\n2 DeleteVTile 41\n"), Lines{});
  EXPECT_EQ(Frame(kPlainFrame), nullptr);
  EXPECT_EQ(Tile(kCondTile), nullptr);
}

// Nesting stops at depth 32, but breadth had no bound: frames each naming the next four times
// draw 4^n frames. One top-level render draws at most 4,096 and leaves the rest out.
TEST_F(VectorCommandsTest, NestedFramesAreBoundedPerRender) {
  // Frame 908 is the empty end of the chain. Frames 901 to 907 each name the next one four times,
  // so 907 would be drawn 4^6 = 4,096 times and 908 four times as often. The chain is eight frames
  // deep, well under the depth bound, so the breadth bound alone is met.
  std::string body = "1 DeleteVFrame 12\n1 DeleteVFrame 20\n1 CreateVFrame 908 -NOREV\n";
  for (int id = 901; id <= 907; ++id) {
    const std::string next = " -FRAME " + std::to_string(id + 1);
    body += "1 CreateVFrame " + std::to_string(id) + " -ECOUNT 4 -NOREV\n1 EditVFrame " +
            std::to_string(id) + next + next + next + next + "\n";
  }
  body += "1 CreateVTile 2 -FRAME 0 0 901 -VIEW BLOCKED -NOREV\n";
  EXPECT_EQ(Run(body), Lines{});
  // Opened after the script has run, so the lines compared below come from the redraw.
  testsupport::PrintCapture capture;
  // Leaving frames out still counts as a successful redraw, and the message comes once however
  // many were dropped.
  EXPECT_EQ(firstPerson.FullRedraw(), 1);
  EXPECT_EQ(capture.Lines(),
            Lines{"DEBUG (CVFRenderer::Render): More than 4096 nested frames, the rest left out"});
}

// A frame that names itself fails at the depth bound, and the redraw returns.
TEST_F(VectorCommandsTest, SelfNestingFrameFailsAtTheDepthBound) {
  // Following the first self-reference down reaches the depth bound long before 4,096 frames are
  // drawn, so the render fails and the message about left-out frames doesn't appear.
  EXPECT_EQ(Run("1 CreateVFrame 900 -ECOUNT 4 -NOREV\n2 EditVFrame 900 -FRAME 900 -FRAME 900 "
                "-FRAME 900 -FRAME 900\n3 CreateVTile 2 -FRAME 0 0 900 -VIEW BLOCKED -NOREV\n"),
            Lines{});
  testsupport::PrintCapture capture;
  firstPerson.FullRedraw();
  EXPECT_EQ(capture.Lines(), Lines{"ERROR (FullRedraw vector): Render failed"});
}

}  // namespace
