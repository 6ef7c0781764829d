#pragma once
// DIB rows as images, for the calls of the layer that read DIB memory (StretchDIBits, GDI+).
#include <QImage>
#include <cstdint>

#include "platform/gdi/dib.h"

namespace platform::gdi {

// Whether the header is one DibToImage reads: biSize of 40 or more, a width above 0, a height
// other than 0, 1, 4, 8, 24 or 32 bits uncompressed, or 32 bits with BI_BITFIELDS (read with the
// usual masks, blue in the low byte).
bool IsReadableDib(const BITMAPINFOHEADER& header);

// The area (top-down pixel coordinates, within the DIB) of a readable DIB as an opaque 32-bit
// image; table is the colour table (used below 24 bits), bits the first byte of the rows. A null
// image when the area is empty or no image could be had.
QImage DibToImage(const BITMAPINFOHEADER& header, const BYTE* table, const BYTE* bits, const RECT& area);

}  // namespace platform::gdi
