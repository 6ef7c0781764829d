// The alpha image's compact buffer: sized, written and read on the locked pixels.
#include <cstddef>

#include "foundation/block_buffer.h"
#include "foundation/reporting.h"
#include "foundation/rle_list.h"
#include "graphics/alpha_image.h"
#include "graphics/gdiplus_colour.h"
#include "graphics/locked_pixels.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"

namespace {

// In the runs form an item's first byte is the count, and a count of 0 announces a literal block,
// so one item covers 1 to 255 equal pixels.
constexpr int kLongestRun = 255;
constexpr LONG kLargestSide = 0xFFFF;

constexpr LockSites kLengthSites{"AlphaImg:GetBufLen:E001A", "AlphaImg:GetBufLen:E001B", "AlphaImg:GetBufLen:E001C",
                                 "AlphaImg:GetBufLen:E002", true};
constexpr LockSites kWriteSites{"AlphaImg:CmprsTo:E001A", "AlphaImg:CmprsTo:E001B", "AlphaImg:CmprsTo:E001C",
                                "AlphaImg:CmprsTo:E003", true};
constexpr LockSites kReadSites{"AlphaImg:DcmprsFrm:E003A", "AlphaImg:DcmprsFrm:E003B", "AlphaImg:DcmprsFrm:E003C",
                               "AlphaImg:DcmprsFrm:E009", false};

// The header holds 16 bits a side: a larger image cannot be stored faithfully.
bool Storable(const FPoint& size) { return size.x <= kLargestSide && size.y <= kLargestSide; }

// The opacities as runs of at most 255 pixels, continuing across row ends.
FRLEList RunsOf(const LockedPixels& pixels) {
  FRLEList runs;
  for (int y = 0; y < pixels.GetHeight(); ++y) {
    const ARGB* row = pixels.Row(y);
    for (int x = 0; x < pixels.GetWidth(); ++x) {
      const BYTE opacity = GColour(row[x]).GetAlpha();
      // A run may grow only while it holds at most 254 pixels; after that an equal opacity opens a
      // new run. 600 transparent pixels become runs of 255, 255 and 90.
      if (runs.LastValueIs(opacity) && runs.LastCountWithin(kLongestRun - 1)) {
        runs.ExtendLastRun();
      } else {
        runs.AddRun(opacity, 1);
      }
    }
  }
  return runs;
}

void WriteLe32(BYTE* at, DWORD value) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<BYTE>(value >> (8 * k));
}

// Keeps only the low 16 bits, so the caller must have checked the side with Storable. 600 is
// written as 0x58, 0x02.
void WriteLe16(BYTE* at, LONG value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

// Each byte is widened to DWORD before its shift, which keeps a top byte of 0x80 or more out of an
// int's sign bit.
DWORD ReadLe32(const BYTE* at) {
  return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
         static_cast<DWORD>(at[3]) << 24;
}

}  // namespace

// Makes the same runs and the same choice of form as CompressTo, so the two must change together.
// It scans the whole image on each call. A 4 x 2 mask of seven transparent pixels and one opaque
// needs 4 bytes in runs against 8 raw, giving 16 with the header.
int FAlphaImage::GetItemBufferLength() const {
  if (!GetBitmap()) return 0;
  const FPoint size = GetSize();
  if (!Storable(size)) return 0;
  LockedPixels pixels(*GetBitmap(), FRect(0, 0, size.x, size.y), ImageLockModeRead, kLengthSites, true);
  if (!pixels.IsLocked()) return 0;
  const int packed = RunsOf(pixels).GetCompressedLength();
  if (!pixels.Unlock()) return 0;
  const int raw = pixels.GetWidth() * pixels.GetHeight();
  return kAlphaBufferHeader + (packed < raw ? packed : raw);
}

int FAlphaImage::CompressTo(FBuffer* buffer) const {
  if (!GetBitmap()) return 0;
  const FPoint size = GetSize();
  if (!Storable(size)) {
    ReportLogic("AlphaImg:CmprsTo:E004", StrJoinInts(size.x, size.y));
    return 0;
  }
  // Locked before any room is taken, so a bitmap that cannot be locked leaves the buffer's
  // position alone.
  LockedPixels pixels(*GetBitmap(), FRect(0, 0, size.x, size.y), ImageLockModeRead, kWriteSites, true);
  if (!pixels.IsLocked()) return 0;
  // The header's place is taken first so that the opacities follow it. It is filled in last,
  // through this pointer, which must stay valid while the payload is written.
  BYTE* header = buffer ? buffer->Reserve(kAlphaBufferHeader) : nullptr;
  if (!header) {
    ReportLogic("AlphaImg:CmprsTo:E002", StrJoin(StrTracePointer(nullptr), DescribeBuffer(buffer)));
    return 0;
  }
  // The runs hold their own copy of the opacities, so the bitmap can be unlocked before anything
  // is written from them.
  const FRLEList runs = RunsOf(pixels);
  if (!pixels.Unlock()) return 0;
  const int raw = pixels.GetWidth() * pixels.GetHeight();
  const int packed = runs.GetCompressedLength();
  // Ties go to the raw form.
  const bool useRuns = packed < raw;
  if (!(useRuns ? runs.CompressTo(buffer) : runs.AssignTo(buffer))) return 0;
  WriteLe32(header, static_cast<DWORD>(kAlphaBufferHeader + (useRuns ? packed : raw)));
  // No colour is added, so bits 0-23 stay 0 and the mask reads back black.
  WriteLe32(header + 4, useRuns ? kAlphaBufferRuns : kAlphaBufferRaw);
  WriteLe16(header + 8, pixels.GetWidth());
  WriteLe16(header + 10, pixels.GetHeight());
  return 1;
}

int FAlphaImage::DecompressFrom(FBuffer* buffer) {
  BYTE header[kAlphaBufferHeader] = {};
  if (!buffer || !buffer->ReadBytes(header, kAlphaBufferHeader)) {
    ReportCorruptIn(buffer, "AlphaImg:DcmprsFrm:E001", StrJoin(StrTraceInt(kAlphaBufferHeader), DescribeBuffer(buffer)));
    return 0;
  }
  const DWORD kind = ReadLe32(header + 4);
  const bool raw = (kind & kAlphaBufferRaw) != 0;
  // Exactly one of the two form bits must be set: equal flags mean both or neither.
  if (raw == ((kind & kAlphaBufferRuns) != 0)) {
    ReportCorruptIn(buffer, "AlphaImg:DcmprsFrm:E002",
                    StrJoin(StrTraceHex(kind), StrTraceLong(static_cast<LONG>(ReadLe32(header)))));
    return 0;
  }
  const COLORREF colour = kind & 0xFFFFFFu;
  const int width = header[8] | header[9] << 8;
  const int height = header[10] | header[11] << 8;
  // Two 16-bit sides give at most 65535 x 65535 = 4294836225, which fits even a 32-bit size_t but
  // not an int.
  const std::size_t total = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Returns 0 so that a caller can return it or assign it to result, which ends the reading loop.
  auto fail = [&](const char* site, std::size_t at) {
    ReportCorruptIn(buffer, site,
                    StrJoin(StrTraceInt(static_cast<int>(at)), DescribeBuffer(buffer),
                            StrDescribeRect(FRect(0, 0, width, height))));
    return 0;
  };
  // The size comes from the record: pixels the remaining bytes cannot hold (one byte each raw,
  // at most 255 per two-byte item) are refused before a bitmap is made.
  const std::size_t left = static_cast<std::size_t>(buffer->GetRemaining());
  if (total > (raw ? left : left / 2 * kLongestRun)) {
    return fail(raw ? "AlphaImg:DcmprsFrm:E008" : "AlphaImg:DcmprsFrm:E004", 0);
  }
  // The old bitmap is kept until the header and size have passed; from here on a failure leaves
  // the image without one.
  DeleteBitmap();
  // Cleared to the colour, transparent; a side of 0 makes no bitmap (reported there).
  if (!MakeBitmap(width, height, colour, 0) || !GetBitmap()->GetNative()) {
    DeleteBitmap();
    return 0;
  }
  int result = 0;
  {
    // The enclosing block ends the lock's lifetime before the bitmap may be deleted below.
    LockedPixels pixels(*GetBitmap(), FRect(0, 0, width, height), ImageLockModeRead | ImageLockModeWrite, kReadSites,
                        true);
    if (pixels.IsLocked()) {
      // Turns a running index into row and column: with width 4, index 7 is row 1, column 3. The
      // width cannot be 0 here, since no bitmap would have been made.
      auto set = [&](std::size_t i, BYTE opacity) {
        pixels.Row(static_cast<int>(i / static_cast<std::size_t>(width)))[i % static_cast<std::size_t>(width)] =
            GColour(colour, opacity).GetValue();
      };
      result = 1;
      for (std::size_t i = 0; result && i < total;) {
        if (raw) {
          BYTE opacity = 0;
          if (!buffer->ReadByte(opacity)) {
            result = fail("AlphaImg:DcmprsFrm:E008", i);
          } else {
            set(i++, opacity);
          }
          continue;
        }
        SHORT item = 0;
        if (!buffer->ReadShort(item)) {
          result = fail("AlphaImg:DcmprsFrm:E004", i);
          continue;
        }
        // The count is the low byte, the first in the buffer. Going through WORD prevents sign
        // extension: bytes 01 FF give count 1 and value 255.
        const std::size_t count = static_cast<WORD>(item) & 0xFFu;
        const BYTE value = static_cast<BYTE>(static_cast<WORD>(item) >> 8);
        if (count != 0) {
          // Compared with the pixels left, so i never passes total: a count of 9 at the start of a
          // 4 x 2 image is refused.
          if (count > total - i) {
            result = fail("AlphaImg:DcmprsFrm:E005", i);
            continue;
          }
          // Transparent runs need no writing because the bitmap was cleared to this colour at
          // opacity 0.
          if (value != 0) {
            for (std::size_t k = 0; k < count; ++k) set(i + k, value);
          }
          i += count;
          continue;
        }
        // A literal block: the writer ends a long group with blocks of 1 or 2, so any length from
        // 1 is read; 0, or more than the pixels left, is corrupt.
        if (value == 0 || value > total - i) {
          result = fail("AlphaImg:DcmprsFrm:E007", i);
          continue;
        }
        // Here value is the block's length. Bytes 0, 3, 10, 20, 30 set three pixels, one opacity
        // each.
        for (std::size_t k = 0; result && k < value; ++k) {
          BYTE opacity = 0;
          if (!buffer->ReadByte(opacity)) {
            result = fail("AlphaImg:DcmprsFrm:E006", i);
          } else {
            set(i++, opacity);
          }
        }
      }
    }
    // Unlocked explicitly because its failure must also reject the image.
    if (!pixels.Unlock()) result = 0;
  }
  // A partly read image is no image.
  if (!result) DeleteBitmap();
  return result;
}
