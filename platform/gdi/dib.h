#pragma once
// Device-independent bitmaps: the BITMAPINFO record (the header, then the colour table) and the
// two calls that move pixels between GDI bitmaps, DIB rows and device contexts.
//
// DIB rows run bottom-up for a positive height and top-down for a negative one; each row is
// padded to a multiple of 4 bytes; colour entries and 24-bit pixels are blue, green, red.
#include <cstdint>

#include "platform/gdi/bitmap_info.h"
#include "platform/gdi/gdi_types.h"

struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};

// The table starts biSize bytes into the record; read it through that offset, not bmiColors,
// whenever the header may be longer than 40 bytes.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Compressions.
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr DWORD BI_JPEG = 4;
inline constexpr DWORD BI_PNG = 5;

// Colour-table usage: only RGB entries are known.
inline constexpr UINT DIB_RGB_COLORS = 0;

// Rows of a bitmap as an uncompressed 24- or 32-bit DIB of the header's width and height
// (other formats are a programming error). Without bits, only biSizeImage is filled in; with
// bits, DIB lines start to start + lines - 1 (in the DIB's own row order) are copied to them,
// pixels past the bitmap's edge and row padding zero. The lines that were (or would be)
// copied; 0 for an unknown DC or bitmap, or a header without width or height.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);

// Draws the DIB's source rectangle (sx, sy from the lower left corner for a bottom-up DIB, from
// the upper left for a top-down one; sw × sh pixels) stretched into (x, y, width, height),
// taking the nearest source pixel whatever the stretch mode; pixels of the rectangle outside the
// DIB are not drawn. Uncompressed 1, 4, 8 (with the table), 24 and 32 bits. The source lines
// drawn; 0 when nothing could be drawn: an unknown DC, no bits, a compressed or unknown format,
// a size of 0 or below, or a source rectangle wholly outside the DIB.
int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop);

namespace platform::gdi {

// Bytes of one DIB row: width × bits padded to a multiple of 4 (0 for a negative width); in 64
// bits, so that no header can make it wrap.
std::uint64_t DibStride(LONG width, WORD bitCount);

}  // namespace platform::gdi
