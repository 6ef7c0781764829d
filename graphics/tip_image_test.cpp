// Tip images: the member and the work image, the head turned back along the line with the
// segment towards the line's end, no set.
#include "graphics/tip_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/point.h"
#include "foundation/rect.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"
#include "graphics/plus_context.h"
#include "graphics/silhouette_set.h"

namespace tip_image_tests {

using graphics_testing::PixelOf;
using graphics_testing::ShownSites;

constexpr ARGB kOpaqueRed = 0xFFFF0000u;

bool Covered(const FImage& image, int x, int y) { return (PixelOf(image, x, y) >> 24) >= 128; }

// The column (or row) the head covers most, leaving out the middle row (column) where the
// segment runs: the head's wide base, across from its point.
int BaseAt(const FImage& image, bool columns) {
  int base = -1;
  int most = 0;
  for (int a = 0; a < 15; ++a) {
    int n = 0;
    for (int b = 0; b < 15; ++b) {
      if (b != 7) n += columns ? Covered(image, a, b) : Covered(image, b, a);
    }
    if (n > most) {
      most = n;
      base = a;
    }
  }
  return base;
}

class TipImage : public ::testing::Test {
 protected:
  TipImage() {
    context.PushStyle(1, -1);
    context.PushPenColour(RGB(255, 0, 0));
    context.PushAlpha(90);
  }
  graphics_testing::CaptureProgram program;
  const FSilhouetteSet arrow{kSilhouetteArrow34, "arrow34 shape", 31, 5};
  FPlusContext context;
};

TEST_F(TipImage, HoldsTheMemberAndATransparentWorkImageOfItsSize) {
  const FTipImage tip(1, "arrow tip", &arrow, 14);
  EXPECT_EQ(tip.GetNameRef(), CString("arrow tip"));
  ASSERT_EQ(tip.GetSize(), FPoint(15, 15));
  const std::unique_ptr<GBitmap> member(arrow.CloneMember(14));
  const FImage expected(member.get(), CString());
  ASSERT_NE(tip.GetWorkImage(), nullptr);
  EXPECT_EQ(tip.GetWorkImage()->GetSize(), FPoint(15, 15));
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      ASSERT_EQ(PixelOf(tip, x, y), PixelOf(expected, x, y)) << x << "," << y;
      ASSERT_EQ(PixelOf(*tip.GetWorkImage(), x, y), 0u) << x << "," << y;
    }
  }
  // The member's point faces right.
  EXPECT_LT(BaseAt(tip, true), 7);
  EXPECT_TRUE(Covered(tip, 12, 7));

  FTipImage none(2, "arrow tip", nullptr, 14);
  EXPECT_EQ(none.GetWorkImage(), nullptr);
  EXPECT_EQ(none.GetBitmap(), nullptr);
  EXPECT_FALSE(none.PaintAlongLine(nullptr, FRect(100, 50, 200, 50), &context));
  EXPECT_TRUE(ShownSites().empty());
}

TEST_F(TipImage, TheHeadPointsBackToTheStartAndTheSegmentRunsTowardsTheEnd) {
  FTipImage tip(1, "arrow tip", &arrow, 14);
  // End right of the start: the head points left, the segment runs right along row 7 in the
  // pen colour at full opacity.
  ASSERT_TRUE(tip.PaintAlongLine(nullptr, FRect(100, 50, 200, 50), &context));
  const FAlphaImage& work = *tip.GetWorkImage();
  EXPECT_GT(BaseAt(work, true), 7);
  for (int x : {9, 12, 14}) EXPECT_EQ(PixelOf(work, x, 7), kOpaqueRed) << x;
  EXPECT_FALSE(Covered(work, 12, 3));

  // End below the start: the head points up, the segment runs down column 7.
  ASSERT_TRUE(tip.PaintAlongLine(nullptr, FRect(50, 100, 50, 200), &context));
  EXPECT_GT(BaseAt(work, false), 7);
  for (int y : {9, 12, 14}) EXPECT_EQ(PixelOf(work, 7, y), kOpaqueRed) << y;
  EXPECT_NE(PixelOf(work, 12, 7), kOpaqueRed);

  // Cleared first: the same as a fresh tip painted along the second line alone.
  FTipImage fresh(1, "arrow tip", &arrow, 14);
  ASSERT_TRUE(fresh.PaintAlongLine(nullptr, FRect(50, 100, 50, 200), &context));
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) ASSERT_EQ(PixelOf(work, x, y), PixelOf(*fresh.GetWorkImage(), x, y)) << x << "," << y;
  }
  EXPECT_TRUE(ShownSites().empty());
}

}  // namespace tip_image_tests
