// The edge a set of edge bits names, and the alignment mode of a frame docked there.
#include "shell/frame_side.h"

#include <gtest/gtest.h>

TEST(FrameSide, EdgeBitsNormaliseToOneEdgeAndItsDockedMode) {
  struct Case {
    int bits;
    int side;
    int mode;
  };
  const Case cases[] = {
      {0, 8, 13},           // empty: bottom
      {1, 1, 11}, {2, 2, 7}, {4, 4, 14}, {8, 8, 13},
      {1 | 4 | 2, 2, 7},    // left and right: top alone gives top
      {1 | 4 | 8, 8, 13},   // bottom alone gives bottom
      {1 | 4, 1, 11},       // neither: the first of left, top, right
      {1 | 4 | 2 | 8, 1, 11},
      {2 | 8 | 1, 1, 11},   // top and bottom: left alone gives left
      {2 | 8 | 4, 4, 14},   // right alone gives right
      {2 | 8, 2, 7},
      {4 | 8, 4, 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseSide(c.bits), c.side) << c.bits;
    EXPECT_EQ(DockedAlignmentMode(c.bits), c.mode) << c.bits;
  }
}
