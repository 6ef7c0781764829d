/*
 * Moves handles in and out of the wrapper objects and builds the objects that need more than one
 * call. Attach and Detach keep m_hObject and the wrapper registry in step, and DeleteObject goes
 * through Detach, so a handle leaves the registry before it is deleted. The brush, font and bitmap
 * creators here end in Attach.
 */
#include "platform/gdi/gdi_object_classes.h"

#include <cmath>
#include <cstring>

#include "platform/gdi/bitmap_resources.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/wrapper_registry.h"

using namespace platform::gdi;

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return ObjectWrapper(handle); }

BOOL CGdiObject::Attach(HGDIOBJ handle) {
  // A failed create passes null, and the object held before then stays in place.
  if (!handle) return FALSE;
  DeleteObject();
  m_hObject = handle;
  AttachObjectWrapper(handle, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ handle = m_hObject;
  if (handle) DetachObjectWrapper(handle, this);
  m_hObject = nullptr;
  return handle;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  if (!stock) return FALSE;
  DeleteObject();
  m_hObject = stock;  // stock objects are never deleted, so owning one is harmless
  return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(*bitmap))) : FALSE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC* dc) {
  LOGFONT lf;
  lf.lfHeight = pointSize;
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
  if (!font) return FALSE;
  // Tenths of a point to device pixels, then to the DC's logical units.
  LOGFONT lf = *font;
  HDC target = dc ? dc->m_hDC : nullptr;
  HDC screen = nullptr;
  if (!target) target = screen = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  // 720 is 72 points to the inch times ten: at 96 dots per inch, 120 gives 96 * 120 / 720 = 16
  // pixels.
  POINT p{0, static_cast<LONG>(std::lround(::GetDeviceCaps(target, LOGPIXELSY) * font->lfHeight / 720.0))};
  POINT origin{0, 0};
  ::DPtoLP(target, &p, 1);
  ::DPtoLP(target, &origin, 1);
  // Subtracting the mapped origin removes any window offset. A negative height asks for character
  // height, not cell height.
  lf.lfHeight = -std::abs(p.y - origin.y);
  if (screen) ::DeleteDC(screen);
  return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT id) { return Attach(LoadBitmapResource(id)); }
