// Soft images: the base's sizes, each member softened by its own number of passes, no base,
// the capture.
#include "graphics/soft_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/dword_option.h"
#include "foundation/rect.h"
#include "graphics/graphics_test_support.h"
#include "graphics/image_test_support.h"

namespace soft_image_tests {

using graphics_testing::PixelOf;
using graphics_testing::ShownSites;

// One rectangle is used for both images, so they must have the same strip layout. The first
// differing pixel ends the comparison.
bool SameMember(const FImage& a, const FImage& b, const FRect& member) {
  for (int y = member.top; y < member.bottom; ++y) {
    for (int x = member.left; x < member.right; ++x) {
      if (PixelOf(a, x, y) != PixelOf(b, x, y)) return false;
    }
  }
  return true;
}

class SoftImage : public ::testing::Test {
 protected:
  graphics_testing::CaptureProgram program;
};

TEST_F(SoftImage, EachMemberOfTheDiscIsSoftenedBySixthsOfItsSide) {
  const FSilhouetteSet disc(kSilhouetteDisc, "disc shape", 65, 3);
  const FSoftImage soft(kSoftDiscShape, "soft disc shape", &disc);
  EXPECT_EQ(soft.GetId(), kSoftDiscShape);
  ASSERT_EQ(soft.GetSizes().GetCount(), 32);
  EXPECT_EQ(soft.GetSizes().GetValueAt(0), 65);
  EXPECT_EQ(soft.GetSizes().GetValueAt(31), 3);
  EXPECT_EQ(soft.GetSize(), disc.GetSize());
  // The passes follow from whole-number division: 65 gives 68 / 6 = 11, plus 1 makes 12, while 7,
  // 5 and 3 all come to 2.
  for (auto [side, passes] : {std::pair{65, 12}, {33, 7}, {9, 3}, {7, 2}, {5, 2}, {3, 2}}) {
    const FRect member = disc.GetSourceRect(side);
    FSilhouetteSet reference;
    // Each round starts from the untouched disc and softens one member only, so passes from
    // earlier rounds cannot add up.
    reference.CopyFrom(&disc);
    for (int pass = 0; pass < passes; ++pass) reference.Soften(member);
    EXPECT_TRUE(SameMember(soft, reference, member)) << side;
    // One pass more must change the member again, which shows that the count is exact and that
    // softening had not settled.
    reference.Soften(member);
    EXPECT_FALSE(SameMember(soft, reference, member)) << side;
  }
  EXPECT_TRUE(ShownSites().empty());
  // Without a base nothing is copied, so there is no member to soften and no strip.
  const FSoftImage none(kSoftDiscShape, "soft disc shape", nullptr);
  EXPECT_EQ(none.GetSizes().GetCount(), 0);
  EXPECT_EQ(none.GetBitmap(), nullptr);
}

TEST_F(SoftImage, TheMaskIsCapturedUnderThePluralOfItsName) {
  const FSilhouetteSet disc(kSilhouetteDisc, "disc shape", 9, 3);
  FFlagOption(CString("REPORTS,Image,0,table")).Set(true);
  FFlagOption(CString("REPORTS,Image,0,alpha")).Set(true);
  // The capture happens in the constructor, so the switches are set before it and after the disc
  // is built.
  const FSoftImage soft(kSoftDiscShape, "soft disc shape", &disc);
  FFlagOption(CString("REPORTS,Image,0,table")).Set(false);
  FFlagOption(CString("REPORTS,Image,0,alpha")).Set(false);
  std::stringstream log;
  log << std::ifstream(program.folder.File("log.txt")).rdbuf();
  EXPECT_NE(log.str().find(program.folder.File("soft disc shapes-alpha.bmp")), std::string::npos) << log.str();
}

}  // namespace soft_image_tests
