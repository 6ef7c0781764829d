#pragma once
// The rounding of pixel positions platform/gdi uses, for the coverage masks here.
#include "platform/gdi/whole_pixels.h"

namespace platform::gdiplus {

using platform::gdi::Ceiling;
using platform::gdi::Floor;

}  // namespace platform::gdiplus
