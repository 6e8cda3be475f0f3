/*
 * Checks the loader that turns VFSET.dat text into frames made of numbered entities. FS: makes the
 * set, F: adds a frame with a fixed number of slots, and later lines fill those slots in order or,
 * with the IC commands, edit the current image. A load that makes its own set returns it whole or
 * returns null. In append mode the lines go to a frame supplied by the caller, which keeps what
 * was added before a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "VFSupport.h"
#include "display/VFrame.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;
using Rows = std::vector<std::string>;

class VFrameSetFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<CVFrameSet> Load(const std::string& text) { return vftest::LoadText(dir, text); }

  TempDir dir;
  ChangeDir here{dir.path()};
};

TEST_F(VFrameSetFileTest, EntityLinesMakeTheirPayloads) {
  vftest::SaveImage("a.til", {"RG"});
  auto set = Load(
      "QUENDALIRAFILE DATA V1\n"
      "FS: 2   # frames\n"
      "F: 7 40\n"
      "LINE 1 2 3 4\n"
      "IMAGE a.til\n"
      "IMAGEREF 7 2\n"
      "VFILL -1 2 3 70000\n"
      "HFILL 0 0 0 0\n"
      "HFILLFVL 5 6 7\n"
      "HFILLFVL 5 6 7 2\n"
      "BOX 0 0 1 1\n"
      "FRAME 9\n"
      "COLOR 10 20 30\n"
      "REV 1 0 5 0\n"
      "SCALE 0.5 2\n"
      "OFFSET -3 4\n"
      "RA 1.5 -2.25\n"
      "RA2 3 4\n"
      "TYPE 258\n"
      "CSCALE 1 0.5\n"
      "CEND\nCELSE\nDBGON\nDBG\nTEST\n"
      "PIXELS 2 1 2\n 3 4 # rest of the line\n"
      "CLINE 0 1 2 3 -RT 1 -RAM 0.5\n"
      "CLINE 0 1 2 3\n"
      "PPATBOX 10 11 1 2 -OFFSET 3 4 -FAST\n"
      "UNKNOWN 1 2\n"
      "/* LINE 9 9 9 9\n*/\n");
  ASSERT_TRUE(set);
  // Frame 7 has 40 slots, more than the lines need, so the first empty slot shows where the
  // entities end.
  CVFrame* f = set->GetByID(7);
  ASSERT_TRUE(f);
  // The types are listed in line order, and entity numbers start at 1. The final 0 shows that
  // neither the unknown word nor the LINE inside the block comment took a slot.
  const uint16_t types[] = {1,  2,  3,  4,  5,  6,  6,  7,  8,  9,  10, 11, 12, 13,
                            14, 15, 16, 17, 18, 22, 23, 24, 19, 20, 20, 21, 0};
  for (int i = 0; i < int(std::size(types)); ++i) EXPECT_EQ(f->GetType(i + 1), types[i]) << i;
  const VFCoords* line = f->Get<kVFLine>(1);
  // The four coordinates are packed into one number, so a swapped or lost value changes the sum.
  EXPECT_EQ(line->x1 * 1000 + line->y1 * 100 + line->x2 * 10 + line->y2, 1234);
  EXPECT_EQ(f->Get<kVFVFill>(4)->y2, int16_t(70000 - 65536));  // stored as a short
  EXPECT_EQ(f->Get<kVFVFill>(4)->x1, -1);
  EXPECT_EQ(f->Get<kVFImageRef>(3)->position, 2);
  // The mode is optional and becomes 0 when left out.
  EXPECT_EQ(f->Get<kVFHFillFVL>(6)->mode, 0);
  EXPECT_EQ(f->Get<kVFHFillFVL>(7)->mode, 2);
  EXPECT_EQ(f->Get<kVFFrame>(9)->frameID, 9);
  EXPECT_EQ(*f->Get<kVFColor>(10), (VFColor{10, 20, 30}));
  // The first and third values of "1 0 5 0" set their flags; 5 counts like 1, as anything but zero
  // does.
  EXPECT_EQ(f->Get<kVFRev>(11)->value, kVFMirrorX1 | kVFMirrorX2);
  EXPECT_EQ(f->Get<kVFScale>(12)->x, 0.5f);
  EXPECT_EQ(f->Get<kVFOffset>(13)->dx, -3);
  EXPECT_EQ(f->Get<kVFRA>(14)->y, -2.25f);
  // 258 is cut to a byte: 258 - 256 = 2.
  EXPECT_EQ(f->Get<kVFType>(16)->value, 2);
  // The count of 2 means two pairs, and reading them continues on the next line of the file.
  EXPECT_EQ(f->Get<kVFPixels>(23)->values, (std::vector<int16_t>{1, 2, 3, 4}));
  const VFCLine* cline = f->Get<kVFCLine>(24);
  EXPECT_EQ(cline->minorMode, 1);
  EXPECT_EQ(cline->majorOffset, 0.5f);
  EXPECT_EQ(f->Get<kVFCLine>(25)->minorMode, 0);
  const VFPatBox* box = f->Get<kVFPPatBox>(26);
  // Width 10, height 11 and gap 1 give 10000 + 110 + 1; the next check packs yGap 2 and the
  // offsets 3 and 4.
  EXPECT_EQ(box->width * 1000 + box->height * 10 + box->xGap, 10111);
  EXPECT_EQ(box->yGap * 100 + box->xOffset * 10 + box->yOffset, 234);
  EXPECT_EQ(box->flags, kVFPatBoxFast);
  EXPECT_EQ(vftest::Rows(*f->Get<kVFImage>(2)), (Rows{"RG"}));
}

struct FailureCase {
  const char* what;
  std::string text;
  const char* message;  // printed before the closing line; null for none
};

TEST_F(VFrameSetFileTest, FailuresFreeTheNewSet) {
  vftest::SaveImage("a.til", {"RG"});
  // Grids of one byte per cell are saved without trouble but are refused as images.
  CBArray bytes;
  ASSERT_TRUE(bytes.Init(2, 2, 1));
  ASSERT_TRUE(bytes.Save("bytes.til"));
  // a.til is 2 x 1, so column 2, row 1 and row 5 all lie outside it. The last case fails because
  // the frame's single slot already holds the image that is to be copied.
  const FailureCase cases[] = {
      {"entity before any frame", "FS: 1\nLINE 1 2 3 4\n", nullptr},
      {"frame before the set", "F: 1 2\n", nullptr},
      {"missing value", "FS: 1\nF: 1 2\nLINE 1 2 3\n", nullptr},
      {"unreadable value", "FS: 1\nF: 1 2\nSCALE 1 x\n", nullptr},
      {"full frame", "FS: 1\nF: 1 1\nTEST\nTEST\n", nullptr},
      {"frame without slots", "FS: 1\nF: 1 0\n", nullptr},
      {"more frames than slots", "FS: 1\nF: 1 1\nF: 2 1\n",
       "ERROR (LoadCreateVFrameSet): Frame set full, frame 2 refused"},
      {"CLINE option", "FS: 1\nF: 1 1\nCLINE 1 2 3 4 -XX 5\n",
       "ERROR (LoadCreateVFrameSet/CLINE): Invalid option: -XX"},
      {"PPATBOX option", "FS: 1\nF: 1 1\nPPATBOX 1 2 3 4 -SLOW\n", nullptr},
      {"image that does not load", "FS: 1\nF: 1 1\nIMAGE none.til\n", nullptr},
      {"image of bytes", "FS: 1\nF: 1 1\nIMAGE bytes.til\n", nullptr},
      {"image outside the folder", "FS: 1\nF: 1 1\nIMAGE ..\\a.til\n", nullptr},
      {"construction without an image", "FS: 1\nF: 1 1\nICCOLOR 1 2 3\n", nullptr},
      {"box off the image", "FS: 1\nF: 1 1\nIMAGE a.til\nICIMAGEBOX 0 0 2 0\n",
       "ERROR (ICIMAGEBOX): Failed"},
      {"line off the image", "FS: 1\nF: 1 1\nIMAGE a.til\nICIMAGELINE 0 0 0 1\n",
       "ERROR (ICIMAGELINE): Failed"},
      {"fill off the image", "FS: 1\nF: 1 1\nIMAGE a.til\nICIMAGEVFILL 0 5 0 0\n",
       "ERROR (ICIMAGEVFILL): Failed"},
      {"copy of a missing file", "FS: 1\nF: 1 1\nIMAGE a.til\nICCOPYIMAGE no.til 0 0 0 0 0 0\n",
       "ERROR (ICCOPYIMAGE): Failed"},
      {"copy of a missing frame", "FS: 1\nF: 1 1\nIMAGEREFCOPY 9 1\n",
       "ERROR (IMAGEREFCOPY): Could not get frame 9"},
      {"copy of a missing image", "FS: 1\nF: 1 1\nIMAGEREFCOPY 1 1\n",
       "ERROR (IMAGEREFCOPY): Could not get image 1"},
      {"copy into a full frame", "FS: 1\nF: 1 1\nIMAGE a.til\nIMAGEREFCOPY 1 1\n",
       "ERROR (IMAGEREFCOPY): Could not create add new image to frame"},
  };
  for (const FailureCase& c : cases) {
    // A new capture for each case keeps the lines of one failure out of the next comparison.
    PrintCapture cap;
    EXPECT_FALSE(Load(c.text)) << c.what;
    std::vector<std::string> expected;
    if (c.message) expected.push_back(c.message);
    // The closing line comes with each failure, after the specific message if there is one.
    expected.push_back("ERROR (LoadCreateVFrameSet): Failed");
    EXPECT_EQ(cap.Lines(), expected) << c.what;
  }
}

TEST_F(VFrameSetFileTest, NothingToLoadIsSilent) {
  PrintCapture cap;
  EXPECT_FALSE(LoadCreateVFrameSet(".", "none.dat"));
  // Text without FS:, frames or entities gives null, but it does not count as an error.
  EXPECT_FALSE(Load("# no set here\nUNKNOWN 1\n\n"));
  EXPECT_TRUE(cap.Lines().empty());
}

TEST_F(VFrameSetFileTest, ImageConstructionChangesTheCurrentImage) {
  vftest::SaveImage("base.til", {"....", "...."});
  vftest::SaveImage("src.til", {"BB", "GG"});
  auto set = Load(
      "FS: 2\n"
      "F: 1 2\nIMAGE base.til\n"
      "ICCOLOR 255 0 0\nICIMAGEBOX 0 0 1 1\n"
      "ICIMAGELINE 3 0 3 1\n"
      "ICCOPYIMAGE src.til 2 1 0 1 1 1\n"
      "F: 2 2\nIMAGEREFCOPY 1 1\n"
      "ICCOLOR 255 255 255\nICREPIMAGECOLOR 255 0 0\n");
  ASSERT_TRUE(set);
  // The box covers columns 0 and 1, and the line covers column 3. ICCOPYIMAGE then puts the "GG"
  // row of the source at (2, 1), over the lower end of that line. The red seen here after frame 2
  // recoloured its copy shows that the two images share no cells.
  EXPECT_EQ(vftest::Rows(*GetVFrameImage(set->GetByID(1), 1)), (Rows{"RR.R", "RRGG"}));
  // The copy is an image of its own.
  EXPECT_EQ(vftest::Rows(*GetVFrameImage(set->GetByID(2), 1)), (Rows{"WW.W", "WWGG"}));
}

TEST_F(VFrameSetFileTest, VerticalFillStopsAtTheConstructionColour) {
  vftest::SaveImage("base.til", {"...", "...", "RRR", "..."});
  auto set = Load("FS: 1\nF: 1 1\nIMAGE base.til\nICCOLOR 255 0 0\nICIMAGEVFILL 0 0 2 0\n");
  ASSERT_TRUE(set);
  // The fill goes down from row 0 in each column and halts at the red row 2, so row 3 stays black.
  EXPECT_EQ(vftest::Rows(*GetVFrameImage(set->GetByID(1), 1)), (Rows{"RRR", "RRR", "RRR", "..."}));
}

TEST_F(VFrameSetFileTest, AppendModeAddsToTheCallersFrame) {
  CVFrameSet set;
  ASSERT_TRUE(set.Init(2, 0));
  CVFrame frame;
  ASSERT_TRUE(frame.Init(2));
  // Without FS: or F: lines the entities can go nowhere but into the frame passed in.
  dir.Write("more.dat", "LINE 1 1 1 1\nCOLOR 1 2 3\n");
  ASSERT_EQ(LoadCreateVFrameSet(".", "more.dat", &set, &frame), 1);
  EXPECT_EQ(frame.GetType(2), kVFColor);
  // Failing, the frame keeps what came before the failing line.
  CVFrame other;
  // With a single slot the LINE fits and the COLOR after it fails the load.
  ASSERT_TRUE(other.Init(1));
  PrintCapture cap;
  EXPECT_EQ(LoadCreateVFrameSet(".", "more.dat", &set, &other), 0);
  EXPECT_EQ(other.GetType(1), kVFLine);
  EXPECT_TRUE(cap.HasLine("ERROR (LoadCreateVFrameSet): Failed"));
}

// A new set replaces the one being read, which goes with its frames; the set of an
// append-mode caller stays the caller's.
TEST_F(VFrameSetFileTest, AnotherSetLineStartsANewSet) {
  auto set = Load("FS: 1\nF: 1 2\nLINE 1 1 1 1\nFS: 3\nF: 2 1\nTEST\n");
  ASSERT_TRUE(set);
  // The capacity of 3 comes from the second FS: line, and frame 1 went with the first set.
  EXPECT_EQ(set->GetCapacity(), 3);
  EXPECT_FALSE(set->GetByID(1));
  ASSERT_TRUE(set->GetByID(2));
  EXPECT_EQ(set->GetByID(2)->GetType(1), kVFTest);

  // A new set has no current frame yet.
  PrintCapture cap;
  // TEST fails here although the first set had a frame with free slots: the new FS: line also
  // drops the current frame.
  EXPECT_FALSE(Load("FS: 1\nF: 1 2\nFS: 1\nTEST\n"));
  EXPECT_EQ(cap.Lines(), std::vector<std::string>{"ERROR (LoadCreateVFrameSet): Failed"});

  CVFrameSet callers;
  ASSERT_TRUE(callers.Init(2, 0));
  CVFrame frame;
  ASSERT_TRUE(frame.Init(2));
  dir.Write("set.dat", "LINE 1 1 1 1\nFS: 3\nF: 1 1\nTEST\nFS: 2\nF: 2 1\n");
  ASSERT_EQ(LoadCreateVFrameSet(".", "set.dat", &callers, &frame), 1);
  // The LINE before the first FS: belongs to the caller's frame. After that line the entities go
  // to the new set, so slot 2 stays empty and the caller's set gains no frames.
  EXPECT_EQ(frame.GetType(1), kVFLine);
  EXPECT_EQ(frame.GetType(2), 0);
  EXPECT_FALSE(callers.GetByID(1));
  EXPECT_FALSE(callers.GetByID(2));
  // The second TEST overflows the new frame, and the failed load must leave the caller's set as
  // empty as before.
  dir.Write("set.dat", "FS: 3\nF: 1 1\nTEST\nTEST\n");
  EXPECT_EQ(LoadCreateVFrameSet(".", "set.dat", &callers, &frame), 0);
  EXPECT_FALSE(callers.GetByID(1));
}

}  // namespace
