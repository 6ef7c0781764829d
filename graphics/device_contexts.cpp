/*
 * Sets up DCs for windows, the display, bitmaps and masks. Construction goes from the handle to
 * the palette and then to the bitmap; destruction runs backwards through the class chain, so the
 * bitmap leaves before the palette and the palette before the handle. Later steps test the handle,
 * which is null after a failed creation. The inverse mask is copied from the AND mask, so that one
 * must be made first.
 */
#include "graphics/device_contexts.h"

#include "graphics/application_palette.h"
#include "graphics/bitmap.h"
#include "graphics/application.h"
#include "messages/run_log.h"

namespace {

void Report(void (FRunLog::*reporter)(const CString &, const CString &), const char *site) {
  // The member pointer chooses a system or a logic error; with no run log the report is dropped.
  if (FRunLog *log = GetRunLog()) (log->*reporter)(site, CString());
}

// The application palette into a colour DC, in the foreground; the palette it
// replaced.
CPalette *SelectApplicationPaletteInto(CDC &dc) {
  FApplication *application = GetApplication();
  CApplPalette *palette = application ? application->GetPalette() : nullptr;
  // A null result also tells RestorePalette that there is nothing to put back.
  if (!dc.m_hDC || !palette) return nullptr;
  return dc.SelectPalette(palette, FALSE);
}

void RestorePalette(CDC &dc, CPalette *saved) {
  if (dc.m_hDC && saved) dc.SelectPalette(saved, FALSE);
}

}  // namespace

FClientDC::FClientDC(CWnd *window) : CClientDC(window) { savedPalette_ = SelectApplicationPaletteInto(*this); }

FClientDC::~FClientDC() { RestorePalette(*this, savedPalette_); }

FDisplayDC::FDisplayDC() {
  if (!CreateDC("DISPLAY", nullptr, nullptr, nullptr)) {
    Report(&FRunLog::ReportSystemError, "DsplyDC:Cstr1:E001");
    return;
  }
  savedPalette_ = SelectApplicationPaletteInto(*this);
}

FDisplayDC::~FDisplayDC() { RestorePalette(*this, savedPalette_); }

FMemoryDC::FMemoryDC() {
  if (!CreateCompatibleDC(nullptr)) {
    Report(&FRunLog::ReportSystemError, "MemDC:Cstr1:E001");
    return;
  }
  SelectApplicationPalette();
}

FMemoryDC::FMemoryDC(CDC *dc) {
  if (!dc) {
    Report(&FRunLog::ReportLogicError, "MemDC:Cstr2:E001");
    return;
  }
  if (!CreateCompatibleDC(dc)) {
    Report(&FRunLog::ReportSystemError, "MemDC:Cstr2:E002");
    return;
  }
  SelectApplicationPalette();
}

FMemoryDC::FMemoryDC(CWnd *window) {
  if (!window) {
    Report(&FRunLog::ReportLogicError, "MemDC:Cstr3:E001");
    return;
  }
  BOOL made;
  {
    // The window's DC is needed only while the compatible one is made, so this scope releases it
    // at once.
    CClientDC client(window);
    made = client.m_hDC && CreateCompatibleDC(&client);
  }
  if (!made) {
    Report(&FRunLog::ReportSystemError, "MemDC:Cstr3:E002");
    return;
  }
  SelectApplicationPalette();
}

FMemoryDC::~FMemoryDC() { RestorePalette(*this, savedPalette_); }

void FMemoryDC::SelectApplicationPalette() { savedPalette_ = SelectApplicationPaletteInto(*this); }

FBitmapDC::FBitmapDC(CBitmap *bitmap, const FRect &rect) { SelectAndClip(bitmap, rect); }

FBitmapDC::FBitmapDC(CDC *dc, CBitmap *bitmap, const FRect &rect) : FMemoryDC(dc) { SelectAndClip(bitmap, rect); }

FBitmapDC::FBitmapDC(CWnd *window, CBitmap *bitmap, const FRect &rect) : FMemoryDC(window) {
  SelectAndClip(bitmap, rect);
}

void FBitmapDC::SelectAndClip(CBitmap *bitmap, const FRect &rect) {
  bitmap_ = bitmap;
  if (!m_hDC) return;
  // The result is null if the selection fails, for instance for a bitmap still selected in another
  // DC, and the destructor then selects nothing back.
  savedObject_ = ::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr);
  // A region leaves out its right and bottom edges: (2, 3, 5, 7) lets 3 by 4 pixels through. A
  // rectangle outside the limits leaves the DC unclipped.
  if (RectWithinCoordinateLimits(rect) && clipRegion_.CreateRectRgnIndirect(&rect)) SelectClipRgn(&clipRegion_);
}

FBitmapDC::~FBitmapDC() {
  if (!m_hDC) return;
  if (savedObject_) ::SelectObject(m_hDC, savedObject_);
  SelectClipRgn(nullptr);
}

FXORMaskDC::FXORMaskDC(CDC *source, const FBitmap *bitmap) : FMemoryDC(source) {
  const FPoint size = bitmap ? bitmap->GetSize() : FPoint(0, 0);
  // Made compatible with the source because a new memory DC holds a monochrome bitmap, and a
  // bitmap compatible with that would have no colour.
  if (!m_hDC || !mask_.CreateCompatibleBitmap(source, size.x, size.y)) return;
  savedObject_ = ::SelectObject(m_hDC, mask_.m_hObject);
  BitBlt(0, 0, size.x, size.y, source, 0, 0, SRCCOPY);
}

FXORMaskDC::~FXORMaskDC() {
  // The mask must leave the DC here, because the member bitmap is destroyed before the base class
  // deletes the DC.
  if (m_hDC && savedObject_) ::SelectObject(m_hDC, savedObject_);
}

FANDMaskDC::FANDMaskDC(CDC *source, const FBitmap *bitmap, COLORREF key) : FMemoryDC(source) {
  const FPoint size = bitmap ? bitmap->GetSize() : FPoint(0, 0);
  if (!m_hDC || !mask_.CreateBitmap(size.x, size.y, 1, 1, nullptr)) return;
  savedObject_ = ::SelectObject(m_hDC, mask_.m_hObject);
  // Copying colour to one bit a pixel makes the source's background colour 1.
  const COLORREF background = source->SetBkColor(key);
  BitBlt(0, 0, size.x, size.y, source, 0, 0, SRCCOPY);
  // The caller's DC gets its own background colour back.
  source->SetBkColor(background);
}

FANDMaskDC::~FANDMaskDC() {
  if (m_hDC && savedObject_) ::SelectObject(m_hDC, savedObject_);
}

FInvANDMaskDC::FInvANDMaskDC(FANDMaskDC *andMask, const FBitmap *bitmap) : FMemoryDC(andMask) {
  const FPoint size = bitmap ? bitmap->GetSize() : FPoint(0, 0);
  if (!m_hDC || !mask_.CreateBitmap(size.x, size.y, 1, 1, nullptr)) return;
  savedObject_ = ::SelectObject(m_hDC, mask_.m_hObject);
  // Each bit is flipped during the copy, so a pixel of the key colour, 1 in the AND mask, becomes
  // 0 here.
  BitBlt(0, 0, size.x, size.y, andMask, 0, 0, NOTSRCCOPY);
}

FInvANDMaskDC::~FInvANDMaskDC() {
  if (m_hDC && savedObject_) ::SelectObject(m_hDC, savedObject_);
}

BOOL DCRectVisible(CDC *dc, const RECT *rect) {
  if (!rect || !dc) return FALSE;
  return dc->RectVisible(rect);
}
