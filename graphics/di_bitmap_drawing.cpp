// Drawing a DIB: the source cut to the picture, the destination cut in proportion, and the
// locked block checked against the DIB before any row of it is read.
#include <cstdint>
#include <cstring>

#include "foundation/rounded_division.h"
#include "graphics/di_bitmap.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/core/rect_functions.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/dib.h"

int FDIBitmap::Draw(CDC* dc, const FRect& source, const FRect& destination) {
  // kAttachFailed isn't listed: such a drawing is tried again. The two listed states last until a
  // direct lock or load gets a block.
  if (loadState_ == kOpenFailed || loadState_ == kReadFailed) return 0;
  if (source.IsEmpty() || destination.IsEmpty()) return 1;
  FRect cut;
  cut.SetToIntersection(source, GetRect());
  // A source wholly outside the picture leaves nothing to draw.
  if (cut.IsEmpty()) return 1;
  FRect into(destination);
  if (!EqualRect(&cut, &source)) {
    const double ws = source.right - source.left;
    const double hs = source.bottom - source.top;
    const double wd = destination.right - destination.left;
    const double hd = destination.bottom - destination.top;
    // Each cut edge moves the destination by its share, which keeps the scale. For a picture 50
    // wide, source -10 to 90 drawn into 0 to 200 has left = 10 × 200 / 100 = 20 and right = 200 -
    // 40 × 200 / 100 = 120.
    into.left += MulDivRounded(cut.left - source.left, wd, ws);
    into.right -= MulDivRounded(source.right - cut.right, wd, ws);
    into.top += MulDivRounded(cut.top - source.top, hd, hs);
    into.bottom -= MulDivRounded(source.bottom - cut.bottom, hd, hs);
  }
  BYTE* block = LockBitmap();
  if (!block) return 0;
  const int result = IsJPEG() ? DrawJPEG(dc, cut, into) : DrawStretched(dc, cut, into, block);
  // Undoes just the lock taken above, after a failed drawing too, so an owner's lock outside
  // stays.
  Unlock();
  return result;
}

BOOL FDIBitmap::IsBlockSound(const BYTE* block) const {
  BITMAPINFOHEADER own{};
  if (dataSize_ >= sizeof own) std::memcpy(&own, block, sizeof own);
  // Widened before the sign change, since the negative of -0x80000000 doesn't fit in 32 bits.
  const std::uint64_t rows = header_.biHeight < 0 ? -static_cast<std::int64_t>(header_.biHeight) : header_.biHeight;
  const std::uint64_t stride = platform::gdi::DibStride(header_.biWidth, header_.biBitCount);
  const std::uint64_t bitsOffset = GetBitsOffset();
  // The offset is tested before the unsigned subtraction, which would wrap, and a division
  // replaces rows × stride, which could overflow. A 3 by 2 picture of 24 bits has 64 bytes: 12 <=
  // 24 / 2 passes; with 200 rows 24 / 200 is 0 and it fails.
  const bool sound = dataSize_ >= sizeof own && header_.biSize == 40 && own.biSize == 40 &&
                     own.biWidth == header_.biWidth && own.biHeight == header_.biHeight &&
                     own.biBitCount == header_.biBitCount && own.biCompression == header_.biCompression &&
                     own.biClrUsed == header_.biClrUsed && bitsOffset <= dataSize_ &&
                     (rows == 0 || stride <= (dataSize_ - bitsOffset) / rows);
  if (!sound) {
    if (FApplication* app = GetApplication()) {
      app->ReportCorruptDataAt("DIB:DrwStrch:E001",
                               StrJoin(StrDescribeDIBitmap(this), StrTraceInt(own.biWidth), StrTraceInt(own.biHeight),
                                       StrTraceHex(own.biBitCount)),
                               fileName_);
    }
  }
  return sound;
}

int FDIBitmap::DrawStretched(CDC* dc, const FRect& source, const FRect& destination, BYTE* block) {
  if (!dc || source.IsEmpty() || destination.IsEmpty() || !block) return 0;
  if (!IsBlockSound(block)) return 0;
  dc->SetStretchBltMode(COLORONCOLOR);
  // Rows are stored from the bottom up, so the source's lower edge is counted from there: of 100
  // rows, source rows 0 to 50 start at 100 - 50 = 50.
  const int drawn =
      StretchDIBits(dc->GetSafeHdc(), destination.left, destination.top, destination.right - destination.left,
                    destination.bottom - destination.top, source.left, header_.biHeight - source.bottom,
                    source.right - source.left, source.bottom - source.top, block + GetBitsOffset(),
                    reinterpret_cast<const BITMAPINFO*>(block), DIB_RGB_COLORS, SRCCOPY);
  // GDI_ERROR is negative as an int, so it counts as failure like 0 lines.
  return drawn > 0 ? 1 : 0;
}
