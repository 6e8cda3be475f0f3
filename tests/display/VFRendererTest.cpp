/*
 * Renders small vector frames into an 8 x 4 image and compares the result as rows of colour
 * letters. Load builds the frame set from text and hands image and set to the renderer as plain
 * pointers, Draw renders one frame, and Picture reads the image back. Drawing adds to what is
 * already there, so tests that render again call Clear in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "VFSupport.h"
#include "display/VFRenderer.h"

namespace {

using testsupport::ChangeDir;
using testsupport::TempDir;
using Rows = std::vector<std::string>;

class VFRendererTest : public ::testing::Test {
 protected:
  void Load(const std::string& text) {
    set = vftest::LoadText(dir, text);
    ASSERT_TRUE(set);
    ASSERT_TRUE(r.SetImage(image.get()));
    r.SetFrameSet(set.get());
  }
  int Draw(uint16_t id, float scale, int x = 0, int y = 0) {
    return r.RenderFrameID(id, x, y, scale, scale);
  }
  Rows Picture() { return vftest::Rows(*image); }
  void Clear() { image->FillBytes(0); }

  TempDir dir;
  ChangeDir here{dir.path()};
  std::unique_ptr<CVFrameSet> set;
  // Set and image stay owned by the fixture; the renderer is declared after them and so is
  // destroyed first.
  std::unique_ptr<CBArray> image = vftest::BlackImage(8, 4);
  CVFRenderer r;
};

TEST_F(VFRendererTest, LevelOfDetailFollowsTheCallScale) {
  Load(
      "FS: 4\n"
      "F: 1 8\nCSCALE 1.0 1.0\nCOLOR 255 0 0\nLINE 0 0 7 0\nCELSE\nCOLOR 0 255 0\nLINE 0 2 7 2\n"
      "CEND\n"
      "F: 2 4\nCSCALE 1 1\nLINE 0 0 7 0\nCEND\nLINE 0 3 7 3\n");
  ASSERT_TRUE(Draw(1, 1.0f));
  EXPECT_EQ(Picture(), (Rows{"RRRRRRRR", "........", "........", "........"}));
  Clear();
  // Below the CSCALE limit the CELSE part is drawn. At 0.5 the green line moves from row 2 to row
  // 1 and its end from 7 to 3.5, which is cut to 3.
  ASSERT_TRUE(Draw(1, 0.5f));
  EXPECT_EQ(Picture(), (Rows{"........", "GGGG....", "........", "........"}));
  Clear();
  ASSERT_TRUE(Draw(2, 0.5f));  // no CELSE: the block is skipped whole
  EXPECT_EQ(Picture(), (Rows{"........", "WWWW....", "........", "........"}));
}

TEST_F(VFRendererTest, NestedFrameNeitherInheritsNorLeavesState) {
  Load(
      "FS: 2\n"
      "F: 1 4\nCOLOR 255 0 0\nOFFSET 4 0\nFRAME 2\nLINE 0 0 1 0\n"
      "F: 2 1\nLINE 0 1 1 1\n");
  ASSERT_TRUE(Draw(1, 1.0f));
  // The red and the offset of 4 set before FRAME reach neither the nested line nor the one after
  // it: both are white and start at column 0.
  EXPECT_EQ(Picture(), (Rows{"WW......", "WW......", "........", "........"}));
}

TEST_F(VFRendererTest, NestingEndsAtDepth32) {
  std::string text = "FS: 33\n";
  // Frames 1 to 32 each call the next one, so the frame drawn first decides how deep frame 33
  // lies.
  for (int id = 1; id < 33; ++id)
    text += "F: " + std::to_string(id) + " 1\nFRAME " + std::to_string(id + 1) + "\n";
  text += "F: 33 1\nLINE 0 0 0 0\n";
  Load(text);
  EXPECT_EQ(Draw(2, 1.0f), 1);  // frame 33 at depth 31
  EXPECT_EQ(Picture()[0], "W.......");
  EXPECT_EQ(Draw(1, 1.0f), 0);  // at depth 32
  EXPECT_EQ(r.Render(nullptr, 0, 0, 1, 1, 0), 0);
}

TEST_F(VFRendererTest, TransformScalesOffsetsMirrors) {
  Load(
      "FS: 3\n"
      "F: 1 3\nREV 1 0 0 0\nLINE 1 0 3 0\nLINE 0 2 1 2\n"
      // The line OFFSET is not scaled; RA counts only below scale 1.
      "F: 2 4\nSCALE 2 1\nOFFSET 1 0\nRA 1 0\nLINE 0 0 2 0\n"
      "F: 3 1\nLINE 0 0 1 1\n");
  ASSERT_TRUE(Draw(1, 1.0f));
  // REV with a first value of 1 mirrors x1 across the width of 8. The first line runs from 7 - 1 =
  // 6 to 3, the second from 7 - 0 = 7 to 1.
  EXPECT_EQ(Picture(), (Rows{"...WWWW.", "........", ".WWWWWWW", "........"}));
  Clear();
  ASSERT_TRUE(Draw(2, 1.0f));
  // The ends are 0 * 2 + 1 = 1 and 2 * 2 + 1 = 5.
  EXPECT_EQ(Picture()[0], ".WWWWW..");
  Clear();
  ASSERT_TRUE(Draw(2, 0.5f));
  // At 0.5 the scales give 0 and 2; the unscaled offset of 1 and the RA of 1 move them to 2 and 4.
  EXPECT_EQ(Picture()[0], "..WWW...");
  Clear();
  ASSERT_TRUE(Draw(3, 1.0f, 5, 2));  // the call origin moves everything
  EXPECT_EQ(Picture(), (Rows{"........", "........", ".....W..", "......W."}));
}

TEST_F(VFRendererTest, LineOffTheImageFailsAfterWhatWasDrawn) {
  Load("FS: 1\nF: 1 2\nBOX 0 3 1 3\nLINE 0 0 8 0\n");
  // Column 8 is one past the edge. A line is not clipped: it draws nothing and ends the render
  // with 0, but the box before it remains.
  EXPECT_EQ(Draw(1, 1.0f), 0);
  EXPECT_EQ(Picture(), (Rows{"........", "........", "........", "WW......"}));
}

TEST_F(VFRendererTest, PixelBlocksAreClippedAndAtLeastOneCell) {
  Load(
      "FS: 2\n"
      "F: 1 2\nCOLOR 0 0 255\nPIXELS 3 0 0 1 1 -9 -9\n"
      "F: 2 2\nCOLOR 0 0 255\nPIXELS 2 0 0\n4 0\n");
  // The second block starts at (9, 5) and the third at (-11, -15). Blocks outside the image are
  // skipped without failing the call.
  ASSERT_TRUE(Draw(1, 2.0f, 7, 3));  // 2 x 2 blocks: one cut by the edges, two beyond them
  EXPECT_EQ(Picture(), (Rows{"........", "........", "........", ".......B"}));
  Clear();
  // The points land at 0 and 4 * 0.25 = 1. A side of 0.25 is raised to one cell, so both remain
  // visible.
  ASSERT_TRUE(Draw(2, 0.25f));
  EXPECT_EQ(Picture()[0], "BB......");
}

TEST_F(VFRendererTest, ImagesSkipBlackAndReferToEntities) {
  vftest::SaveImage("rg.til", {"R.G"});
  Load(
      "FS: 2\n"
      "F: 1 5\nBOX 0 0 7 0\nIMAGE rg.til\nOFFSET 4 0\nTYPE 1\nIMAGEREF 0 2\n"
      "F: 2 2\nIMAGEREF 1 2\nIMAGEREF 1 1\n");
  ASSERT_TRUE(Draw(1, 1.0f));
  // The white box shows through the black cells. IMAGEREF 0 2 takes entity 2 of the frame being
  // drawn, here at offset 4 and read from right to left.
  EXPECT_EQ(Picture()[0], "RWGWGWRW");  // TYPE 1 mirrors each row
  Clear();
  EXPECT_EQ(Draw(2, 1.0f, 0, 1), 0);  // the second names a BOX
  EXPECT_EQ(Picture()[1], "R.G.....");
}

TEST_F(VFRendererTest, FillDirectionsFollowTheType) {
  Load(
      "FS: 4\n"
      "F: 1 1\nVFILL 0 1 7 1\n"
      "F: 2 2\nTYPE 1\nVFILL 0 1 7 1\n"
      "F: 3 3\nBOX 1 0 1 3\nHFILLFVL 4 0 3 1\n"
      "F: 4 1\nPPATBOX 4 2 1 0 -FAST\n");
  // VFILL runs down from its row to the edge, or up with TYPE 1. The HFILLFVL of frame 3 starts at
  // column 4 and goes left until it meets the box in column 1. The gap of 1 in PPATBOX leaves each
  // second column black.
  const std::pair<uint16_t, Rows> cases[] = {
      {1, {"........", "WWWWWWWW", "WWWWWWWW", "WWWWWWWW"}},
      {2, {"WWWWWWWW", "WWWWWWWW", "........", "........"}},
      {3, {".WWWW...", ".WWWW...", ".WWWW...", ".WWWW..."}},
      {4, {"W.W.....", "W.W.....", "........", "........"}},
  };
  for (const auto& [id, rows] : cases) {
    Clear();
    ASSERT_TRUE(Draw(id, 1.0f)) << id;
    EXPECT_EQ(Picture(), rows) << id;
  }
}

TEST_F(VFRendererTest, DebugLinesShowTheTransform) {
  Load("FS: 1\nF: 1 5\nOFFSET 3 0\nDBG\nDBGON\nLINE 1 0 2 0\nLINE 0 1 0 1\n");
  testsupport::PrintCapture cap;
  ASSERT_TRUE(Draw(1, 1.0f, 1, 0));
  EXPECT_TRUE(cap.HasLine("*** DBG: E#2"));
  // The call origin of 1 and the frame's OFFSET of 3 add up to the 4 shown as TOS, which takes the
  // line from 1..2 to 5..6.
  EXPECT_TRUE(cap.HasLine("X: ST 1  SC 1  ESC 1  OS 1  EOS 3"));
  EXPECT_TRUE(cap.HasLine("X1: TSC 1  TOS 4  RA 0  RV 0"));
  EXPECT_TRUE(cap.HasLine("*** LINE:  E#4  TP: 5 0 6 0"));
  EXPECT_TRUE(cap.HasLine("x2: 2 * 1 (2) + 4  OS: 1 + 3 + 0  R: 0"));
  // DBGON covers the next line alone.
  EXPECT_FALSE(cap.HasLine("*** LINE:  E#5  TP: 4 1 4 1"));  // the flag is spent
}

TEST(VFRendererSetup, RefusesImagesWithoutPixels) {
  CVFRenderer r;
  CBArray empty, bytes;
  ASSERT_TRUE(bytes.Init(4, 4, 1));
  EXPECT_EQ(r.SetImage(&empty), 0);
  // One byte per cell is not a picture format here; the renderer wants 4.
  EXPECT_EQ(r.SetImage(&bytes), 0);
  EXPECT_EQ(r.RenderFrameID(1, 0, 0, 1, 1), 0);  // no frame set
}

}  // namespace
