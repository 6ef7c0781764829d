/*
 * Wraps drawing handles in objects that own them, with most calls forwarded inline to the global
 * function of the same name. A create call passes the new handle to Attach, which deletes the one
 * held before, so an object can be created anew without clearing it first. The objects convert to
 * their handle type and can stand where a drawing call wants a handle, while ownership stays with
 * the object.
 */
#pragma once
// The framework's drawing-object classes: thin owners of pen, brush, font, bitmap and region
// handles. An object deletes the handle it holds when it is destroyed. FromHandle gives the
// object that owns a handle, or a temporary one that lives until the handle is deleted. They
// are framework objects (CObject), so owning object lists can hold and delete them.
#include "platform/core/object.h"
#include "platform/gdi/gdi.h"

class CDC;

class CGdiObject : public CObject {
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  // A copy would hold the same handle and delete it a second time, so objects are passed by
  // pointer or reference.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  static CGdiObject* FromHandle(HGDIOBJ handle);

  BOOL Attach(HGDIOBJ handle);
  // The caller takes over the handle and has to delete it; the object is then empty and its
  // destructor deletes nothing.
  HGDIOBJ Detach();
  BOOL DeleteObject();
  BOOL CreateStockObject(int index);
  // The leading :: reaches the global function; the bare name would find this member instead,
  // whose arguments come in another order.
  int GetObject(int count, LPVOID buffer) const { return ::GetObject(m_hObject, count, buffer); }
  UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
  // Resets nothing: the result just says whether a handle is held.
  BOOL UnrealizeObject() { return m_hObject != nullptr; }

  // Null means nothing is held. Writing it directly passes by both the wrapper registry and the
  // deletion of the old handle, so go through Attach and Detach.
  HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot return CreatePen's result, so after a failed create the pen is simply
  // empty; GetSafeHandle tells.
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  // The cast is not checked, so the handle has to name a pen. The same goes for FromHandle in the
  // classes below, each for its own kind.
  static CPen* FromHandle(HPEN handle) { return static_cast<CPen*>(CGdiObject::FromHandle(handle)); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }

  BOOL CreatePen(int style, int width, COLORREF colour) { return Attach(::CreatePen(style, width, colour)); }
  BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
  int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
};

// Named ahead because CBrush takes a CBitmap pointer. The class is still incomplete there, so
// CreatePatternBrush, which converts the bitmap to its handle, is defined in the .cpp file.
class CBitmap;

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // explicit keeps a bare number from turning into a brush unnoticed.
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  CBrush(int hatch, COLORREF colour) { CreateHatchBrush(hatch, colour); }
  explicit CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }
  static CBrush* FromHandle(HBRUSH handle) { return static_cast<CBrush*>(CGdiObject::FromHandle(handle)); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

  BOOL CreateSolidBrush(COLORREF colour) { return Attach(::CreateSolidBrush(colour)); }
  BOOL CreateHatchBrush(int hatch, COLORREF colour) { return Attach(::CreateHatchBrush(hatch, colour)); }
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  BOOL CreatePatternBrush(CBitmap* bitmap);
  int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
};

// No constructor here makes a font: until a create call succeeds, the object converts to a null
// HFONT.
class CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT handle) { return static_cast<CFont*>(CGdiObject::FromHandle(handle)); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }

  BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  // A size in tenths of a point, turned into logical units of dc (the display when null).
  BOOL CreatePointFont(int pointSize, LPCSTR face, CDC* dc = nullptr);
  // font->lfHeight holds tenths of a point here, not logical units: 120 is 12 points. The caller's
  // structure is copied, not changed.
  BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
};

class CBitmap : public CGdiObject {
 public:
  static CBitmap* FromHandle(HBITMAP handle) { return static_cast<CBitmap*>(CGdiObject::FromHandle(handle)); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // The bitmap resource of that id (platform/gdi/bitmap_resources.h).
  BOOL LoadBitmap(UINT id);
  int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
  DWORD GetBitmapBits(DWORD bytes, LPVOID bits) const {
    return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(bytes), bits));
  }
  DWORD SetBitmapBits(DWORD bytes, const void* bits) {
    return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), bytes, bits));
  }
};

class CRgn : public CGdiObject {
 public:
  static CRgn* FromHandle(HRGN handle) { return static_cast<CRgn*>(CGdiObject::FromHandle(handle)); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }

  BOOL CreateRectRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateRectRgn(left, top, right, bottom));
  }
  BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
  BOOL CreateEllipticRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
  }
  BOOL CreateEllipticRgnIndirect(LPCRECT rect) { return Attach(::CreateEllipticRgnIndirect(rect)); }
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return Attach(::CreateRoundRectRgn(left, top, right, bottom, width, height));
  }
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode) {
    return Attach(::CreatePolygonRgn(points, count, fillMode));
  }
  BOOL CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
    return Attach(::CreatePolyPolygonRgn(points, counts, polygons, fillMode));
  }
  // Writes into the region this object already holds, so one has to be created first, even an
  // empty one. A null operand is passed on as a null handle; CopyRgn relies on that for its second
  // region, since RGN_COPY reads just the first.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
  }
  int CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
  void SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(*this, left, top, right, bottom); }
  void SetRectRgn(LPCRECT rect) { ::SetRectRgn(*this, rect->left, rect->top, rect->right, rect->bottom); }
  BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
  int OffsetRgn(POINT offset) { return ::OffsetRgn(*this, offset.x, offset.y); }
  int GetRgnBox(LPRECT box) const { return ::GetRgnBox(*this, box); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
  BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion(*this, rect); }
};

class CPalette : public CGdiObject {
 public:
  static CPalette* FromHandle(HPALETTE handle) { return static_cast<CPalette*>(CGdiObject::FromHandle(handle)); }
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }

  BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
  // For a palette, GetObject writes the number of entries as a WORD. A failed query gives 0.
  int GetEntryCount() const {
    WORD count = 0;
    return GetObject(sizeof count, &count) ? count : 0;
  }
  UINT GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const {
    return ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), start, count, entries);
  }
};
