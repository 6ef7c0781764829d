#include "graphics/monochrome.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "messages/run_log.h"

namespace {

constexpr DWORD kPatternOrDestination = 0xFA0089;
// The destination where the source is 1 (white), the pattern where it is 0.
constexpr DWORD kColourWhereSourceBlack = 0xB8074A;

void Report(void (FRunLog::*reporter)(const CString &, const CString &), const char *site,
            const CString &detail = CString()) {
  if (FRunLog *log = GetRunLog()) (log->*reporter)(site, detail);
}

// A mono bitmap's packed rows (a set bit is white), as the bitmap's own bits give them.
struct MaskRows {
  int width = 0;
  int height = 0;
  int rowBytes = 0;
  std::vector<BYTE> bits;
  BYTE *Row(int y) { return bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes); }
};

// The rows of the bitmap selected in the DC; false when it is not one bit a pixel.
bool ReadRows(const CDC &dc, MaskRows &rows) {
  BITMAP header;
  HGDIOBJ current = ::GetCurrentObject(dc.m_hDC, OBJ_BITMAP);
  if (!current || !::GetObject(current, sizeof header, &header) || header.bmBitsPixel != 1) return false;
  rows.width = header.bmWidth;
  rows.height = header.bmHeight;
  rows.rowBytes = header.bmWidthBytes;
  rows.bits.resize(static_cast<std::size_t>(rows.rowBytes) * static_cast<std::size_t>(rows.height));
  const LONG bytes = static_cast<LONG>(rows.bits.size());
  if (bytes <= 0 || ::GetBitmapBits(static_cast<HBITMAP>(current), bytes, rows.bits.data()) != bytes) return false;
  // The bits past the last pixel of a row are white, so that they never count as black.
  const int used = (rows.width + 7) / 8;
  const BYTE past = rows.width % 8 ? static_cast<BYTE>(0xFF >> (rows.width % 8)) : 0;
  for (int y = 0; y < rows.height; ++y) {
    BYTE *row = rows.Row(y);
    row[used - 1] |= past;
    std::fill(row + used, row + rows.rowBytes, BYTE{0xFF});
  }
  return true;
}

// The stock brush's 8 x 8 tile, a byte a row, as the copy of the mask would draw it. Stock
// brushes never change, so each is drawn once and kept (shading asks for it per zone).
bool StockTile(int stockObject, std::array<BYTE, 8> &dots) {
  static std::mutex guard;
  static std::map<int, std::array<BYTE, 8>> made;
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto found = made.find(stockObject); found != made.end()) {
    dots = found->second;
    return true;
  }
  FMonochromeBitmap tile;
  if (!tile.Create(8, 8)) return false;
  FMonochromeDC tileDC(&tile, FPoint(0, 0), FALSE);
  if (!tileDC.m_hDC) return false;
  tileDC.SelectStockObject(stockObject);
  MaskRows pattern;
  if (!tileDC.PatBlt(0, 0, 8, 8, PATCOPY) || !ReadRows(tileDC, pattern)) return false;
  for (int y = 0; y < 8; ++y) dots[static_cast<std::size_t>(y)] = pattern.Row(y)[0];
  made[stockObject] = dots;
  return true;
}

// Keeps the rows' black only where the stock brush's dots are black too, eight pixels a byte.
bool AddPattern(MaskRows &rows, int stockObject) {
  std::array<BYTE, 8> tile;
  if (!StockTile(stockObject, tile)) return false;
  for (int y = 0; y < rows.height; ++y) {
    const BYTE dots = tile[static_cast<std::size_t>(y % 8)];
    BYTE *row = rows.Row(y);
    // Eight bytes at a time.
    const std::uint64_t eight = dots * 0x0101010101010101ULL;
    int b = 0;
    for (; b + 8 <= rows.rowBytes; b += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + b, sizeof word);
      word |= eight;
      std::memcpy(row + b, &word, sizeof word);
    }
    for (; b < rows.rowBytes; ++b) row[b] |= dots;
  }
  return true;
}

int PaintColourOfRect(FMonochromeDC *mask, CDC *destination, COLORREF colour, const FRect &area) {
  if (!destination) return 0;
  const COLORREF text = destination->SetTextColor(RGB(0, 0, 0));
  const COLORREF background = destination->GetBkColor();
  const int x = area.left;
  const int y = area.top;
  const int w = area.right - area.left;
  const int h = area.bottom - area.top;
  // Where the mask is black the destination turns black, then takes the colour.
  int done = destination->BitBlt(x, y, w, h, mask, x, y, SRCAND);
  if (done) {
    destination->SetTextColor(colour);
    destination->SetBkColor(RGB(0, 0, 0));
    done = destination->BitBlt(x, y, w, h, mask, x, y, SRCINVERT);
  }
  destination->SetTextColor(text);
  destination->SetBkColor(background);
  return done ? 1 : 0;
}

// PaintColour of a mask whose rows are given. White mask pixels leave a white-backed
// destination as it was, and without a mapping the mask's pixels are the destination's: then
// only the stretches of rows that hold black are painted.
int PaintBlackRows(FMonochromeDC *mask, CDC *destination, COLORREF colour, MaskRows &rows) {
  if (destination->GetBkColor() != RGB(255, 255, 255) || destination->GetMapMode() != MM_TEXT ||
      mask->GetMapMode() != MM_TEXT) {
    return mask->PaintColourOfSize(destination, colour, FPoint(rows.width, rows.height));
  }
  // On a colour bitmap one pass does what PaintColourOfRect's two do on white: the colour
  // where the mask is black, the destination elsewhere.
  BITMAP target;
  HGDIOBJ surface = ::GetCurrentObject(destination->GetSafeHdc(), OBJ_BITMAP);
  const bool onePass = surface && ::GetObject(surface, sizeof target, &target) && target.bmBitsPixel == 32;
  CBrush brush;
  CBrush *oldBrush = nullptr;
  COLORREF oldText = 0;
  if (onePass && brush.CreateSolidBrush(colour)) {
    oldBrush = destination->SelectObject(&brush);
    if (oldBrush) oldText = destination->SetTextColor(RGB(0, 0, 0));
  }
  const auto paint = [&](const FRect &area) {
    if (!oldBrush) return PaintColourOfRect(mask, destination, colour, area);
    return destination->BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, mask, area.left,
                               area.top, kColourWhereSourceBlack)
               ? 1
               : 0;
  };
  int done = 1;
  constexpr int kBandRows = 16;
  for (int top = 0; top < rows.height && done; top += kBandRows) {
    const int bottom = std::min(rows.height, top + kBandRows);
    int first = rows.rowBytes;
    int last = -1;
    for (int y = top; y < bottom; ++y) {
      const BYTE *row = rows.Row(y);
      for (int b = 0; b < first; ++b) {
        if (row[b] != 0xFF) {
          first = b;
          break;
        }
      }
      for (int b = rows.rowBytes - 1; b > last; --b) {
        if (row[b] != 0xFF) {
          last = b;
          break;
        }
      }
    }
    if (last < first) continue;
    const int right = std::min(rows.width, last * 8 + 8);
    done = paint(FRect(first * 8, top, right, bottom));
  }
  if (oldBrush) {
    destination->SelectObject(oldBrush);
    destination->SetTextColor(oldText);
  }
  return done;
}

}  // namespace

FMonochromeBitmap::FMonochromeBitmap(int resourceId) : FBitmap(resourceId) {
  if (m_hObject && GetHeader().bmBitsPixel != 1) {
    Report(&FRunLog::ReportDefinitionError, "MonoBmp:Cstr:E001", Describe());
  }
}

int FMonochromeBitmap::Create(const FPoint &size) { return Create(size.x, size.y); }

int FMonochromeBitmap::Create(int width, int height) { return Create(width, height, nullptr); }

int FMonochromeBitmap::Create(int width, int height, const void *bits) {
  if (width == 0 || height == 0) {
    Report(&FRunLog::ReportLogicError, "MonoBmp:Crte1:E001A", FPoint(width, height).ToText(TRUE));
    return 0;
  }
  if (width < 0 || height < 0) {
    Report(&FRunLog::ReportLogicError, "MonoBmp:Crte1:E001B", FPoint(width, height).ToText(TRUE));
    return 0;
  }
  DeleteObject();
  if (!CreateBitmap(width, height, 1, 1, bits)) {
    Report(&FRunLog::ReportSystemError, "MonoBmp:Crte1:E002", FPoint(width, height).ToText(TRUE));
    return 0;
  }
  return SetHeader();
}

FMonochromeDC::FMonochromeDC(FMonochromeBitmap *bitmap, const FPoint &origin, BOOL clear) {
  if (!CreateCompatibleDC(nullptr)) {
    Report(&FRunLog::ReportSystemError, "MonoDC:Cstr1:E001");
    return;
  }
  SelectBitmap(bitmap, clear);
  SetWindowOrg(origin.x, origin.y);
}

FMonochromeDC::FMonochromeDC(CDC *dc, FMonochromeBitmap *bitmap, BOOL clear) {
  if (!dc) {
    Report(&FRunLog::ReportLogicError, "MonoDC:Cstr2:E001");
    return;
  }
  if (!CreateCompatibleDC(nullptr)) {
    Report(&FRunLog::ReportSystemError, "MonoDC:Cstr2:E002");
    return;
  }
  if (bitmap) SelectBitmap(bitmap, clear);
}

FMonochromeDC::~FMonochromeDC() {
  if (m_hDC && savedObject_) ::SelectObject(m_hDC, savedObject_);
}

FPoint FMonochromeDC::GetBitmapSize() const {
  BITMAP header;
  HGDIOBJ current = ::GetCurrentObject(m_hDC, OBJ_BITMAP);
  if (!current || !::GetObject(current, sizeof header, &header)) return FPoint(0, 0);
  return FPoint(header.bmWidth, header.bmHeight);
}

void FMonochromeDC::Clear() {
  const FPoint size = GetBitmapSize();
  const POINT origin = GetWindowOrg();
  PatBlt(origin.x, origin.y, size.x, size.y, WHITENESS);
}

BOOL FMonochromeDC::SelectBitmap(CBitmap *bitmap, BOOL clear) {
  HGDIOBJ replaced = ::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr);
  if (replaced) savedObject_ = replaced;
  if (clear) Clear();
  return replaced != nullptr;
}

BOOL FMonochromeDC::SelectOther(CBitmap *bitmap) {
  return ::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr) != nullptr;
}

void FMonochromeDC::RestoreBitmap() {
  if (savedObject_) ::SelectObject(m_hDC, savedObject_);
}

BOOL FMonochromeDC::CombineAnd(CDC *other) {
  const FPoint size = GetBitmapSize();
  return BitBlt(0, 0, size.x, size.y, other, 0, 0, SRCAND);
}

BOOL FMonochromeDC::CombineMergePaint(CDC *other) {
  const FPoint size = GetBitmapSize();
  return BitBlt(0, 0, size.x, size.y, other, 0, 0, MERGEPAINT);
}

int FMonochromeDC::PaintColour(CDC *destination, COLORREF colour) {
  return PaintColourOfSize(destination, colour, GetBitmapSize());
}

int FMonochromeDC::PaintColourOfSize(CDC *destination, COLORREF colour, const FPoint &size) {
  return PaintColourOfRect(this, destination, colour, FRect(0, 0, size.x, size.y));
}

void FMonochromeDC::DrawHatch(int type, int penWidth, int spacing, COLORREF colour) {
  if (penWidth < 1 || spacing < 1 || type < 1 || type > 3) return;
  const FPoint size = GetBitmapSize();
  const LONG w = size.x;
  const LONG h = size.y;
  CPen pen(PS_SOLID, penWidth, colour);
  CPen *old = SelectObject(&pen);
  if (type == 1) {
    for (LONG x = 0; x <= w; x += spacing) {
      MoveTo(x, 0);
      LineTo(x, h);
    }
  } else {
    for (LONG d = 0; d < w + h; d += spacing) {
      if (type == 2) {
        MoveTo(std::max<LONG>(0, d - h), std::min<LONG>(d, h));
        LineTo(std::min<LONG>(d, w), std::max<LONG>(0, d - w));
      } else {
        MoveTo(std::max<LONG>(0, d - h), std::max<LONG>(0, h - d));
        LineTo(std::min<LONG>(d, w), d > w ? w + h - d : h);
      }
    }
  }
  SelectObject(old);
}

int FMonochromeDC::Shade(CDC *destination, COLORREF colour, int stockObject) {
  if (!destination) return 0;
  const FPoint size = GetBitmapSize();
  // The black mask pixels keep only the pattern's black dots: on the packed rows where the
  // bitmap gives them (the copy made from them at once), else by raster operations.
  MaskRows rows;
  const bool packed = ReadRows(*this, rows) && AddPattern(rows, stockObject);
  FMonochromeBitmap dots;
  if (!dots.Create(size.x, size.y, packed ? rows.bits.data() : nullptr)) return 0;
  FMonochromeDC copy(&dots, FPoint(0, 0), FALSE);
  if (!copy.m_hDC) return 0;
  if (packed) return PaintBlackRows(&copy, destination, colour, rows);
  if (!copy.BitBlt(0, 0, size.x, size.y, this, 0, 0, SRCCOPY)) return 0;
  copy.SelectStockObject(stockObject);
  if (!copy.PatBlt(0, 0, size.x, size.y, kPatternOrDestination)) return 0;
  return copy.PaintColourOfSize(destination, colour, size);
}
