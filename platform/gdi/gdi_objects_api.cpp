// The object calls: stock objects, creation of pens, brushes, fonts and bitmaps, deletion,
// description, and the bits of bitmaps.
#include <cassert>
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/last_error.h"
#include "platform/gdi/api_support.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

using namespace platform::gdi;

namespace {

// Font creations still to be refused. CreateFontIndirect counts this down, and it is atomic so
// that calls on several threads together spend it exactly once per refusal.
std::atomic<int> refusedFonts{0};

// H is named by the caller and T deduced, so each creation call gets back the table's handle as
// its own handle type.
template <class H, class T>
H AddObject(std::shared_ptr<T> object) {
  return static_cast<H>(ObjectTable::Instance().Add(std::move(object)));
}

// Eight monochrome pixels as one byte, the leftmost in the top bit, any nonzero pixel a 1: each
// byte's flag moves to its own bit of the top byte by one multiplication.
static_assert(std::endian::native == std::endian::little, "pixels are read eight at a time, the first lowest");
// Needs eight readable bytes; callers with fewer pixels left in a row copy them into a padded
// buffer first.
std::uint8_t PackedBits(const uchar* eight) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  std::uint64_t v;
  std::memcpy(&v, eight, 8);
  // Adding 0x7F to the low seven bits carries into the top bit unless they are zero, and cannot
  // spill into the next byte (0x7F + 0x7F = 0xFE). Or-ing v back catches 0x80, whose low bits are
  // zero. The shift leaves a 0 or 1 in each byte.
  const std::uint64_t nonzero = ((((v & kLow7) + kLow7) | v) & ~kLow7) >> 7;
  // The factor has bits 0, 9, 18 up to 63, so the flag of byte i lands on bit 63 - i. No two
  // products share a bit, so nothing carries into the result. The first pixel alone gives 0x80,
  // the first and last together 0x81.
  return static_cast<std::uint8_t>((nonzero * 0x8040201008040201ULL) >> 56);
}

// PackedBits for the leading pairs of the row's whole bytes, sixteen pixels at once where the
// instruction set gathers a flag per byte; returns how many bytes it packed.
int PackedBitsWide(const uchar* line, std::uint8_t* row, int whole) {
  // Stays 0 without SSE2, which leaves the whole row to the caller's PackedBits loop.
  int k = 0;
#if defined(__SSE2__)
  // The gathered flags have the leftmost pixel lowest: each byte's bits are turned round.
  static constexpr auto kTurned = [] {
    // Built at compile time: 0x01 becomes 0x80 and 0x03 becomes 0xC0.
    std::array<std::uint8_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      for (int i = 0; i < 8; ++i) {
        if (b & (1 << i)) t[static_cast<std::size_t>(b)] |= static_cast<std::uint8_t>(0x80 >> i);
      }
    }
    return t;
  }();
  // A step reads sixteen pixels, so it needs two whole bytes left. With whole = 5 it packs four
  // and returns 4.
  for (; k + 2 <= whole; k += 2) {
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 8 * k));
    // The comparison marks black pixels, so the mask is inverted to mark nonzero ones, as
    // PackedBits does. The inversion also sets the bits above the sixteen flags, which the & 0xFF
    // below drops.
    const unsigned set = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(pixels, _mm_setzero_si128())));
    row[k] = kTurned[set & 0xFF];
    row[k + 1] = kTurned[(set >> 8) & 0xFF];
  }
#else
  (void)line;
  (void)row;
  (void)whole;
#endif
  return k;
}

// The eight monochrome pixels (0 or 255, the leftmost first) of each packed byte.
const std::array<std::uint8_t, 8>& UnpackedBits(std::uint8_t packed) {
  // Built on first use and kept for the life of the program, so the returned reference stays
  // valid. 0xA0 unpacks to FF 00 FF and five zeros.
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (int b = 0; b < 256; ++b) {
      for (int i = 0; i < 8; ++i) t[b][i] = (b & (0x80 >> i)) ? 0xFF : 0x00;
    }
    return t;
  }();
  return table[packed];
}

}  // namespace

HGDIOBJ GetStockObject(int id) { return StockObject(id); }

// Device contexts are refused here. A stock object reports success but stays in the table, so
// programs may delete one without effect.
BOOL DeleteObject(HGDIOBJ object) {
  auto found = ObjectTable::Instance().Find(object);
  if (!found || found->Type() == OBJ_DC || found->Type() == OBJ_MEMDC) return FALSE;
  if (found->IsStock()) return TRUE;
  // This call's own reference goes first, so that it does not keep the object alive through the
  // table's deletion.
  found.reset();
  if (!ObjectTable::Instance().Delete(object)) return FALSE;
  ForgetWrappers(object);
  return TRUE;
}

// Returns 0 for a handle the table does not know; no OBJ_ kind has that value.
DWORD GetObjectType(HGDIOBJ object) {
  auto found = ObjectTable::Instance().Find(object);
  return found ? found->Type() : 0;
}

// Returns the number of bytes of the description. A null buffer asks for that size alone; a buffer
// that is too small gets nothing and 0 is returned. Regions and device contexts have no
// description here and give 0.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  auto found = ObjectTable::Instance().Find(object);
  if (!found) return 0;
  auto give = [&](const auto& value) {
    const int n = static_cast<int>(sizeof(value));
    if (!buffer) return n;
    if (size < n) return 0;
    std::memcpy(buffer, &value, sizeof(value));
    return n;
  };
  switch (found->Type()) {
    case OBJ_PEN:
      return give(static_cast<Pen&>(*found).Log());
    case OBJ_BRUSH:
      return give(static_cast<Brush&>(*found).Log());
    case OBJ_FONT:
      return give(static_cast<Font&>(*found).Log());
    case OBJ_BITMAP: {
      const Bitmap& b = static_cast<Bitmap&>(*found);
      // The type stays 0 and bmBits null from the structure's defaults, so the caller gets no
      // pointer to the pixels; GetBitmapBits copies them out.
      BITMAP bm;
      bm.bmWidth = b.Image().width();
      bm.bmHeight = b.Image().height();
      bm.bmWidthBytes = b.WidthBytes();
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b.BitsPixel());
      return give(bm);
    }
    case OBJ_PAL:
      // A palette is described by its entry count alone, as a WORD.
      return give(static_cast<WORD>(static_cast<Palette&>(*found).Entries().size()));
    default:
      return 0;
  }
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return AddObject<HPEN>(std::make_shared<Pen>(*pen));
}

HPEN CreatePen(int style, int width, COLORREF colour) {
  LOGPEN lp;
  lp.lopnStyle = static_cast<UINT>(style);
  lp.lopnWidth.x = width;
  lp.lopnColor = colour;
  return CreatePenIndirect(&lp);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  // For this style lbHatch carries a bitmap handle instead of a hatch number; an unknown handle
  // makes the result null.
  if (brush->lbStyle == BS_PATTERN) return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
  return AddObject<HBRUSH>(std::make_shared<Brush>(*brush));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  // The style is left at the structure's default, BS_SOLID.
  LOGBRUSH lb;
  lb.lbColor = colour;
  return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
  LOGBRUSH lb;
  lb.lbStyle = BS_HATCHED;
  lb.lbColor = colour;
  lb.lbHatch = static_cast<ULONG_PTR>(hatch);
  return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  auto b = FindObject<Bitmap>(bitmap, OBJ_BITMAP);
  if (!b) return nullptr;
  return AddObject<HBRUSH>(std::make_shared<Brush>(b->Image(), b->IsMonochrome()));
}

// Replaces any count still pending; zero or a negative count ends the refusals.
void platform::gdi::RefuseFontCreations(int count) { refusedFonts.store(std::max(count, 0)); }

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return nullptr;
  // A failed exchange reloads left, so the loop tries again with the current count and stops at
  // zero. With a count of 2 and three calls at once, two are refused and one goes on. A null font
  // returned earlier and spends nothing.
  for (int left = refusedFonts.load(); left > 0;) {
    if (refusedFonts.compare_exchange_weak(left, left - 1)) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
  }
  return AddObject<HFONT>(std::make_shared<Font>(*font));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                 DWORD pitchAndFamily, LPCSTR face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // At most 31 characters are copied; the last byte keeps its zero from LOGFONT's initialiser and
  // ends a longer name.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  auto context = FindDC(dc);
  if (!context) return nullptr;
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A zero side is raised to 1 by itself, so 0 by 20 makes a bitmap of 1 by 20.
  auto bitmap = Bitmap::Create(std::max(width, 1), std::max(height, 1), context->CompatibleBitsPixel());
  if (!bitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return AddObject<HBITMAP>(std::move(bitmap));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Bits given for every pixel leave nothing to clear first.
  const bool given = bits && (bitsPerPixel == 1 || bitsPerPixel == 32) && width > 0 && height > 0;
  // A depth other than 1 makes a 32-bit bitmap. Bits of a depth other than 1 or 32 are not read,
  // so that bitmap is cleared and stays black.
  auto bitmap = Bitmap::Create(std::max(width, 1), std::max(height, 1), bitsPerPixel == 1 ? 1 : 32, !given);
  if (!bitmap) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The handle must exist before the bits are set, because SetBitmapBits looks the bitmap up by
  // it.
  HBITMAP handle = AddObject<HBITMAP>(bitmap);
  if (bits && (bitsPerPixel == 1 || bitsPerPixel == 32)) {
    // The size comes from the bitmap, so the caller's rows must be padded to 16 bits: a monochrome
    // row of 10 pixels takes 2 bytes.
    SetBitmapBits(handle, static_cast<DWORD>(bitmap->WidthBytes() * bitmap->Image().height()), bits);
  }
  return handle;
}

// Bitmap bits: rows top first, each padded to 16 bits. Colour pixels are 4 bytes B, G, R, X;
// monochrome rows hold 8 pixels a byte, the leftmost in the top bit, 1 for white.
LONG GetBitmapBits(HBITMAP bitmap, LONG bytes, LPVOID bits) {
  auto b = FindObject<Bitmap>(bitmap, OBJ_BITMAP);
  if (!b || !bits || bytes <= 0) return 0;
  const QImage& image = b->Image();
  const int rowBytes = b->WidthBytes();
  // Whole rows only: with rows of 2 bytes, a request for 5 copies two rows and returns 4.
  const int rows = std::min<int>(image.height(), bytes / rowBytes);
  auto* out = static_cast<std::uint8_t*>(bits);
  const int width = image.width();
  const bool mono = b->IsMonochrome();
  if (!mono && image.bytesPerLine() == rowBytes) {
    // Colour rows are laid out alike on both sides: one copy (a whole snapshot of a window).
    std::memcpy(out, image.constBits(), static_cast<std::size_t>(rows) * static_cast<std::size_t>(rowBytes));
    return rows * rowBytes;
  }
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* row = out + static_cast<std::ptrdiff_t>(y) * rowBytes;
    if (mono) {
      const uchar* line = image.constScanLine(y);
      const int whole = width / 8;
      // Clears the part-filled byte and the padding, so the caller's buffer keeps no old data
      // there.
      std::memset(row + whole, 0, static_cast<std::size_t>(rowBytes - whole));
      int k = PackedBitsWide(line, row, whole);
      // Takes over where the wide version stopped: of five whole bytes, at most the fifth is left.
      for (; k < whole; ++k) row[k] = PackedBits(line + 8 * k);
      if (const int rest = width - whole * 8) {
        // The last pixels, with black past them.
        uchar last[8] = {};
        // Copying just the remaining pixels avoids reading past the row. Two white pixels left
        // over give 0xC0.
        std::memcpy(last, line + whole * 8, static_cast<std::size_t>(rest));
        row[whole] = PackedBits(last);
      }
    } else {
      std::memcpy(row, image.constScanLine(y), static_cast<std::size_t>(rowBytes));
    }
  }
  return rows * rowBytes;
}

// Depth and size must match exactly, as nothing is converted or scaled.
BOOL CopyBitmapPixels(HBITMAP target, HBITMAP source) {
  auto to = FindObject<Bitmap>(target, OBJ_BITMAP);
  auto from = FindObject<Bitmap>(source, OBJ_BITMAP);
  if (!to || !from || to->BitsPixel() != from->BitsPixel() || to->Image().size() != from->Image().size()) return FALSE;
  assert(to->owner.load() == nullptr && "a selected bitmap's pixels are the DC's");
  // QImage shares pixels on assignment and separates them when one side is next written.
  if (to != from) to->Image() = from->Image();
  return TRUE;
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD bytes, const void* bits) {
  auto b = FindObject<Bitmap>(bitmap, OBJ_BITMAP);
  if (!b || !bits) return 0;
  QImage& image = b->Image();
  const int rowBytes = b->WidthBytes();
  // Rows beyond the given bytes keep their pixels, and a partial last row is ignored.
  const int rows = std::min<int>(image.height(), static_cast<int>(bytes / static_cast<DWORD>(rowBytes)));
  const auto* in = static_cast<const std::uint8_t*>(bits);
  const int width = image.width();
  const bool mono = b->IsMonochrome();
  // The image's own rows, asked for once rather than row by row.
  uchar* const lines = rows > 0 ? image.bits() : nullptr;
  // The step between rows can exceed the width: QImage normally pads rows to 32 bits, so 10
  // one-byte pixels take 12 bytes.
  const qsizetype stride = image.bytesPerLine();
  for (int y = 0; y < rows; ++y) {
    const std::uint8_t* row = in + static_cast<std::ptrdiff_t>(y) * rowBytes;
    if (mono) {
      uchar* line = lines + y * stride;
      const int whole = width / 8;
      for (int k = 0; k < whole; ++k) std::memcpy(line + 8 * k, &UnpackedBits(row[k]), 8);
      if (const int rest = width - whole * 8) {
        // Copies just the pixels that exist; the unused low bits of the last byte are dropped.
        std::memcpy(line + 8 * whole, &UnpackedBits(row[whole]), static_cast<std::size_t>(rest));
      }
    } else {
      auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
      for (int x = 0; x < width; ++x) {
        std::uint32_t p;
        // The caller's buffer need not be aligned for 32-bit reads. Bytes 10 20 30 00 are read as
        // 0x00302010 and stored as 0xFF302010.
        std::memcpy(&p, row + 4 * x, 4);
        line[x] = p | 0xFF000000u;  // the bitmap stays opaque
      }
    }
  }
  return rows * rowBytes;
}
