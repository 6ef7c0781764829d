#pragma once
// Bitmap resources: "bitmaps/<id>.bmp" among the compiled-in resources
// (resources/bitmaps/). A one-bit file loads as a monochrome bitmap, anything
// else in the 32-bit display format.
#include <cstddef>

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

// Null when there is no such resource or it is not a BMP file.
HBITMAP LoadBitmapResource(UINT id);
// A bitmap from the bytes of a BMP file; null when they are not one.
HBITMAP BitmapFromBmp(const void *data, std::size_t size);

}  // namespace platform::gdi
