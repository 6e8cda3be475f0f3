/*
 * Loads a small frame set from text and checks copying, colour replacement, image lookup and
 * deletion on its frame 1, then capacity on a frame built by hand. SetUp makes the set anew for
 * each fixture test. The set holds the frames, and the fixture's frame pointer only refers into
 * it, so it must not be used once frame 1 is deleted.
 */
#include <gtest/gtest.h>

#include "PrintCapture.h"
#include "TestSupport.h"
#include "VFSupport.h"
#include "display/VFrame.h"

namespace {

using testsupport::ChangeDir;
using testsupport::PrintCapture;
using testsupport::TempDir;

class VFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vftest::SaveImage("a.til", {"RG"});
    vftest::SaveImage("b.til", {"B"});
    // Frame 1 fills its six slots, counted from 1, with red, a.til, a line, blue, b.til and red.
    // The images are saved first because the text refers to them by name.
    set = vftest::LoadText(dir,
                           "FS: 3\n"
                           "F: 1 6\nCOLOR 255 0 0\nIMAGE a.til\nLINE 1 2 3 4\nCOLOR 0 0 255\n"
                           "IMAGE b.til\nCOLOR 255 0 0\n"
                           "F: 2 1\nTEST\n");
    ASSERT_TRUE(set);
    frame = set->GetByID(1);
  }

  TempDir dir;
  // Stays below dir, whose path its initializer reads.
  ChangeDir here{dir.path()};
  std::unique_ptr<CVFrameSet> set;
  CVFrame* frame = nullptr;
};

TEST_F(VFrameTest, CopyIsDeepAndKeepsSlots) {
  CVFrame copy;
  ASSERT_EQ(InitByCopyVFrame(frame, &copy), 1);
  ASSERT_EQ(copy.GetCapacity(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(copy.GetType(i), frame->GetType(i)) << i;
  EXPECT_EQ(copy.Get<kVFLine>(3)->y2, 4);
  EXPECT_NE(copy.Get<kVFLine>(3), frame->Get<kVFLine>(3));
  // Painting the copy's image must leave the source at RG; an image shared by both frames would
  // turn white here.
  uint8_t white[4];
  GetVFrameImage(&copy, 1)->FillPattern(PackRGB(white, 255, 255, 255), 4);
  EXPECT_EQ(vftest::Rows(*GetVFrameImage(frame, 1)), std::vector<std::string>{"RG"});

  PrintCapture cap;
  EXPECT_EQ(InitByCopyVFrame(frame, &copy), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (InitByCopyVFrame): Frame already initialized"));
}

TEST_F(VFrameTest, ReplaceColorChangesOnlyThatColour) {
  const VFColor red{255, 0, 0}, green{0, 255, 0};
  ASSERT_EQ(ReplaceVFColor(frame, &red, &green), 1);
  // Red sat in slots 1 and 6, so both turn green, while the blue of slot 4 stays.
  EXPECT_EQ(*frame->Get<kVFColor>(1), green);
  EXPECT_EQ(*frame->Get<kVFColor>(4), (VFColor{0, 0, 255}));
  EXPECT_EQ(*frame->Get<kVFColor>(6), green);
  PrintCapture cap;
  EXPECT_EQ(ReplaceVFColor(frame, nullptr, &green), 0);
  EXPECT_TRUE(cap.HasLine("ERROR (ReplaceVFColor): Missing param(s)"));
}

TEST_F(VFrameTest, ImagesCountOverImageEntitiesOnly) {
  // Image 2 is slot 5, since colours and lines are skipped in the count. With two images, 0 and 3
  // both fall outside.
  EXPECT_EQ(vftest::Rows(*GetVFrameImage(frame, 2)), std::vector<std::string>{"B"});
  EXPECT_EQ(GetVFrameImage(frame, 3), nullptr);
  EXPECT_EQ(GetVFrameImage(frame, 0), nullptr);
  EXPECT_EQ(GetVFrameImage(nullptr, 1), nullptr);
}

TEST_F(VFrameTest, DeleteByIDFreesTheFrame) {
  EXPECT_EQ(DeleteVFrameByID(set.get(), 0), 0);
  EXPECT_EQ(DeleteVFrameByID(set.get(), 5), 0);
  EXPECT_EQ(DeleteVFrameByID(nullptr, 1), 0);
  EXPECT_EQ(DeleteVFrameByID(set.get(), 1), 1);
  EXPECT_EQ(set->GetByID(1), nullptr);
  EXPECT_NE(set->GetByID(2), nullptr);
  EXPECT_EQ(FreeVFrame(nullptr), 0);
}

TEST(VFrameAdd, RefusesWhenFull) {
  CVFrame f;
  EXPECT_EQ(f.Init(0), 0);
  ASSERT_EQ(f.Init(1), 1);
  // The refused Init(0) left the frame open to a later Init; after one success, another is
  // refused.
  EXPECT_EQ(f.Init(1), 0);
  int position = 0;
  EXPECT_EQ(f.Add<kVFTest>(NewVFPayload<kVFTest>(), &position), 1);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(f.Add<kVFTest>(NewVFPayload<kVFTest>()), 0);
  EXPECT_EQ(f.Get<kVFLine>(1), nullptr);  // holds another type
}

}  // namespace
