#include "graphics/monochrome.h"

#include <algorithm>

#include "messages/application.h"

namespace {

constexpr DWORD kPatternOrDestination = 0xFA0089;

void Report(void (FApplication::*reporter)(const CString &, const CString &), const char *site,
            const CString &detail = CString()) {
  if (FApplication *application = GetApplication()) (application->*reporter)(site, detail);
}

}  // namespace

FMonochromeBitmap::FMonochromeBitmap(int resourceId) : FBitmap(resourceId) {
  if (m_hObject && GetHeader().bmBitsPixel != 1) {
    Report(&FApplication::ReportDefinitionError, "MonoBmp:Cstr:E001", Describe());
  }
}

int FMonochromeBitmap::Create(const FPoint &size) { return Create(size.x, size.y); }

int FMonochromeBitmap::Create(int width, int height) {
  if (width == 0 || height == 0) {
    Report(&FApplication::ReportLogicError, "MonoBmp:Crte1:E001A", FPoint(width, height).ToText(TRUE));
    return 0;
  }
  if (width < 0 || height < 0) {
    Report(&FApplication::ReportLogicError, "MonoBmp:Crte1:E001B", FPoint(width, height).ToText(TRUE));
    return 0;
  }
  DeleteObject();
  if (!CreateBitmap(width, height, 1, 1, nullptr)) {
    Report(&FApplication::ReportSystemError, "MonoBmp:Crte1:E002", FPoint(width, height).ToText(TRUE));
    return 0;
  }
  return SetHeader();
}

FMonochromeDC::FMonochromeDC(FMonochromeBitmap *bitmap, const FPoint &origin, BOOL clear) {
  if (!CreateCompatibleDC(nullptr)) {
    Report(&FApplication::ReportSystemError, "MonoDC:Cstr1:E001");
    return;
  }
  SelectBitmap(bitmap, clear);
  SetWindowOrg(origin.x, origin.y);
}

FMonochromeDC::FMonochromeDC(CDC *dc, FMonochromeBitmap *bitmap, BOOL clear) {
  if (!dc) {
    Report(&FApplication::ReportLogicError, "MonoDC:Cstr2:E001");
    return;
  }
  if (!CreateCompatibleDC(nullptr)) {
    Report(&FApplication::ReportSystemError, "MonoDC:Cstr2:E002");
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
  if (!destination) return 0;
  const COLORREF text = destination->SetTextColor(RGB(0, 0, 0));
  const COLORREF background = destination->GetBkColor();
  // Where the mask is black the destination turns black, then takes the colour.
  int done = destination->BitBlt(0, 0, size.x, size.y, this, 0, 0, SRCAND);
  if (done) {
    destination->SetTextColor(colour);
    destination->SetBkColor(RGB(0, 0, 0));
    done = destination->BitBlt(0, 0, size.x, size.y, this, 0, 0, SRCINVERT);
  }
  destination->SetTextColor(text);
  destination->SetBkColor(background);
  return done ? 1 : 0;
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
  FMonochromeBitmap dots;
  if (!dots.Create(size)) return 0;
  FMonochromeDC copy(&dots, FPoint(0, 0), TRUE);
  if (!copy.m_hDC || !copy.BitBlt(0, 0, size.x, size.y, this, 0, 0, SRCCOPY)) return 0;
  // The black mask pixels keep only the pattern's black dots.
  copy.SelectStockObject(stockObject);
  if (!copy.PatBlt(0, 0, size.x, size.y, kPatternOrDestination)) return 0;
  return copy.PaintColourOfSize(destination, colour, size);
}
