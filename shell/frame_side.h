#pragma once
// The edge a docking frame takes from a set of edge bits (1 left, 2 top, 4 right, 8 bottom),
// and the alignment mode of a frame docked there.
#include "platform/core/types.h"

// A set naming both left and right reads its top or bottom bit alone; one naming both top and
// bottom its left or right bit alone; otherwise left, top, right in that order, and bottom
// when none (so an empty set is the bottom).
int NormaliseSide(int bits);
// 11 left (anchored left, top and bottom), 7 top, 14 right, 13 bottom, for the normalised side.
int DockedAlignmentMode(int bits);
