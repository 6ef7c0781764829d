/*
 * Reduces a set of edge bits to one edge, then widens that edge to the anchors of a frame docked
 * there.
 */
#include "shell/frame_side.h"

#include <initializer_list>

namespace {
constexpr int kLeft = 1;
constexpr int kTop = 2;
constexpr int kRight = 4;
constexpr int kBottom = 8;
}  // namespace

int NormaliseSide(int bits) {
  if ((bits & (kLeft | kRight)) == (kLeft | kRight)) {
    if ((bits & (kTop | kBottom)) == kTop) return kTop;
    if ((bits & (kTop | kBottom)) == kBottom) return kBottom;
  }
  if ((bits & (kTop | kBottom)) == (kTop | kBottom)) {
    if ((bits & (kLeft | kRight)) == kLeft) return kLeft;
    if ((bits & (kLeft | kRight)) == kRight) return kRight;
  }
  // With 15 neither pair test above returns, so left wins.
  for (int side : {kLeft, kTop, kRight}) {
    if (bits & side) return side;
  }
  return kBottom;
}

int DockedAlignmentMode(int bits) {
  // Each mode leaves out only the opposite edge: left gives 15 - 4 = 11.
  switch (NormaliseSide(bits)) {
    case kLeft: return kLeft | kTop | kBottom;
    case kTop: return kLeft | kTop | kRight;
    case kRight: return kTop | kRight | kBottom;
    default: return kLeft | kRight | kBottom;
  }
}
