/*
 * Ties a CDC object to a device-context handle and carries out the members that need more than a
 * plain forward. The creating members pass their new handle to Attach, which stores it and
 * registers the object as its wrapper, so FromHandle can lead back from handle to object. Detach
 * undoes both, and deletion goes through it first. Members returning a POINT or SIZE start from a
 * zeroed structure that the global function fills in.
 */
#include "platform/gdi/cdc.h"

#include <cstring>

#include "platform/gdi/recording_dc.h"
#include "platform/gdi/wrapper_registry.h"

using namespace platform::gdi;

CDC::~CDC() {
  // Detaching first takes the wrapper out of the registry while the handle is still valid. A
  // derived class that gives up its DC in another way must detach it in its own destructor, which
  // runs before this one.
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC dc) { return DCWrapper(dc); }

BOOL CDC::Attach(HDC dc) {
  // A creation that failed hands its null handle on to here, so the FALSE also reports that
  // failure.
  if (!dc) return FALSE;
  // The object should hold no DC at this point: an earlier handle is overwritten without being
  // deleted or unregistered.
  m_hDC = dc;
  m_hAttribDC = dc;
  AttachDCWrapper(dc, this);
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  if (dc) DetachDCWrapper(dc, this);
  m_hDC = nullptr;
  m_hAttribDC = nullptr;
  return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData) {
  return Attach(::CreateDC(driver, device, output, initData));
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach leaves m_hDC null, so the destructor does not delete the same DC again.
  return ::DeleteDC(Detach());
}

CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}

int CDC::SelectObject(CRgn* region) {
  // For a region the returned handle value is really a small status number, not an object, so it
  // is cast to int instead of being wrapped.
  return static_cast<int>(
      reinterpret_cast<std::uintptr_t>(::SelectObject(m_hDC, region ? region->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground) {
  HPALETTE previous = ::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(*palette) : nullptr, forceBackground);
  return CPalette::FromHandle(previous);
}

POINT CDC::SetBrushOrg(int x, int y) {
  POINT p{};
  ::SetBrushOrgEx(m_hDC, x, y, &p);
  return p;
}

POINT CDC::GetBrushOrg() const {
  POINT p{};
  ::GetBrushOrgEx(m_hDC, &p);
  return p;
}

POINT CDC::GetCurrentPosition() const {
  POINT p{};
  ::GetCurrentPositionEx(m_hDC, &p);
  return p;
}

POINT CDC::SetWindowOrg(int x, int y) {
  POINT p{};
  ::SetWindowOrgEx(m_hDC, x, y, &p);
  return p;
}

POINT CDC::GetWindowOrg() const {
  POINT p{};
  ::GetWindowOrgEx(m_hDC, &p);
  return p;
}

POINT CDC::OffsetWindowOrg(int dx, int dy) {
  POINT p{};
  ::OffsetWindowOrgEx(m_hDC, dx, dy, &p);
  return p;
}

POINT CDC::SetViewportOrg(int x, int y) {
  POINT p{};
  ::SetViewportOrgEx(m_hDC, x, y, &p);
  return p;
}

POINT CDC::GetViewportOrg() const {
  POINT p{};
  ::GetViewportOrgEx(m_hDC, &p);
  return p;
}

POINT CDC::OffsetViewportOrg(int dx, int dy) {
  POINT p{};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &p);
  return p;
}

SIZE CDC::SetWindowExt(int x, int y) {
  SIZE s{};
  ::SetWindowExtEx(m_hDC, x, y, &s);
  return s;
}

SIZE CDC::GetWindowExt() const {
  SIZE s{};
  ::GetWindowExtEx(m_hDC, &s);
  return s;
}

SIZE CDC::SetViewportExt(int x, int y) {
  SIZE s{};
  ::SetViewportExtEx(m_hDC, x, y, &s);
  return s;
}

SIZE CDC::GetViewportExt() const {
  SIZE s{};
  ::GetViewportExtEx(m_hDC, &s);
  return s;
}

POINT CDC::MoveTo(int x, int y) {
  POINT p{};
  ::MoveToEx(m_hDC, x, y, &p);
  return p;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  ::SetBkColor(m_hDC, colour);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, "", 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour) {
  // Turns a size into exclusive edges: x 10 and width 5 give left 10 and right 15.
  const RECT r{x, y, x + width, y + height};
  FillSolidRect(&r, colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, width - 1, 1, topLeft);
  FillSolidRect(x, y, 1, height - 1, topLeft);
  // The negative width puts the strip inside the box: with x 0 and width 10 the rectangle runs
  // from left 10 to right 9, meaning column 9. It depends on ExtTextOut accepting reversed edges.
  // The top strip stopped at width - 1, so the top right corner takes the bottomRight colour.
  FillSolidRect(x + width, y, -1, height, bottomRight);
  FillSolidRect(x, y + height, width, -1, bottomRight);
}

BOOL CDC::TextOut(int x, int y, const char* text) {
  // A null text is passed on with a count of 0, as strlen must not be given null.
  return ::TextOut(m_hDC, x, y, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

SIZE CDC::GetTextExtent(LPCSTR text, int count) const {
  SIZE s{};
  ::GetTextExtentPoint32(m_hDC, text, count, &s);
  return s;
}

SIZE CDC::GetTextExtent(const char* text) const {
  return GetTextExtent(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

// The DC made here belongs to the object and is deleted by the CDC destructor.
CRecordingDC::CRecordingDC(int width, int height) { Attach(CreateRecordingDC(width, height)); }
