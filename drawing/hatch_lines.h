#pragma once
// The lines that hatch a pixel rectangle, each as a pixel line (left, top) to (right, bottom)
// that starts and ends on the rectangle's edges, every spacing pixels from the top-left corner.
#include <vector>

#include "foundation/rect.h"

enum class HatchKind { kBackward, kForward, kVertical };

// "/" lines x + y = b, "\" lines y - x = b - width, "|" lines x = b, for b = 0, s, 2s, ...
// below width + height (width for "|"). None for a spacing below 1, which would never get there.
std::vector<FRect> GetHatchLines(HatchKind kind, const FRect& rect, int spacing);
