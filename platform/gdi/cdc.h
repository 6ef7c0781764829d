/*
 * Gives drawing code one object whose members call the global GDI functions with the held handle
 * as first argument. Handles that come back from a selection are turned into wrapper objects by
 * FromHandle, so callers can keep the previous pen or brush as a pointer and select it again
 * later. Drawing state such as colours, mapping and clipping is kept by the DC, not here, so two
 * wrappers of one handle would see the same state. A DC has to be attached or created before the
 * drawing members are of use.
 */
#pragma once
// The framework's device-context class: a thin wrapper of an HDC, so code written against CDC
// draws on any DC (image, memory, recording). A CDC deletes the DC it holds when destroyed;
// window DCs (CClientDC, CPaintDC) release theirs in their own destructors.
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_object_classes.h"

class CDC {
 public:
  CDC() = default;
  // Virtual, so deleting through a CDC pointer runs the destructor of the derived class first,
  // which may have its own way to give up the DC.
  virtual ~CDC();
  // Copying is ruled out because two objects holding one handle would each delete it.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Lets a CDC be passed straight to a global function that takes an HDC; ownership stays with the
  // object.
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  // Asks the wrapper registry for the object that stands for the handle, the one Attach registered
  // if there is one.
  static CDC* FromHandle(HDC dc);
  // Takes ownership: the handle will be deleted with this object unless Detach is called first.
  // Returns FALSE for a null handle.
  BOOL Attach(HDC dc);
  // Hands the handle back to the caller, who then has to delete or release it. The result is null
  // when nothing was attached.
  HDC Detach();

  BOOL CreateCompatibleDC(CDC* dc);
  BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
  BOOL DeleteDC();
  int SaveDC() { return ::SaveDC(m_hDC); }
  // Takes the number that SaveDC returned and brings back the state saved then, undoing attribute,
  // clip and selection changes made in between.
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  // A DC on a printer (one whose capabilities name a raster printer).
  BOOL IsPrinting() const { return GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER; }

  // Selection: each returns the object that was selected before.
  CPen* SelectObject(CPen* pen);
  // A null pointer is passed on as a null handle, here and in the other selecting members. Put the
  // previous object back before the selected one is destroyed, since the DC refers to it by
  // handle.
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  // Unlike the other overloads this returns a status number, so there is no previous region to
  // select again.
  int SelectObject(CRgn* region);
  CGdiObject* SelectStockObject(int index);
  CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
  }

  // Attributes.
  COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_hDC, colour); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_hDC, colour); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  // The mode decides how pens and brushes combine with the pixels already there; R2_XORPEN drawn
  // twice restores them.
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
  int GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
  int SetArcDirection(int direction) { return ::SetArcDirection(m_hDC, direction); }
  int GetArcDirection() const { return ::GetArcDirection(m_hDC); }
  int SetTextCharacterExtra(int extra) { return ::SetTextCharacterExtra(m_hDC, extra); }
  int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hDC); }
  // Returns the origin that was set before, as the other origin and extent setters do, so that a
  // caller can put it back.
  POINT SetBrushOrg(int x, int y);
  POINT GetBrushOrg() const;
  POINT GetCurrentPosition() const;

  // Mapping.
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  POINT SetWindowOrg(int x, int y);
  POINT SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  POINT GetWindowOrg() const;
  POINT OffsetWindowOrg(int dx, int dy);
  POINT SetViewportOrg(int x, int y);
  POINT SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  POINT GetViewportOrg() const;
  POINT OffsetViewportOrg(int dx, int dy);
  SIZE SetWindowExt(int x, int y);
  SIZE GetWindowExt() const;
  SIZE SetViewportExt(int x, int y);
  SIZE GetViewportExt() const;
  // Converts in place and overwrites the points passed in; without a count just one point is
  // converted.
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  // A RECT is four LONGs in the order left, top, right, bottom, the same layout as two POINTs, so
  // its two corners are converted as an array of 2. Under a mapping that flips an axis the result
  // can have top greater than bottom.
  void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }

  // Clipping.
  int SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr); }
  // The mode says how the region is combined with the present clip, for example RGN_AND to narrow
  // it, where the overload without a mode replaces the clip.
  int SelectClipRgn(CRgn* region, int mode) {
    return ::ExtSelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr, mode);
  }
  int GetClipBox(LPRECT box) const { return ::GetClipBox(m_hDC, box); }
  // Can only make the clip smaller; save the DC state first if the wider clip is needed again.
  int IntersectClipRect(int left, int top, int right, int bottom) {
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
  }
  // The rectangle is read here without a null check, as in the other overloads that take a
  // rectangle apart.
  int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom) {
    return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
  }
  int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

  // Lines and shapes.
  POINT MoveTo(int x, int y);
  POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  // The count becomes unsigned, so it must not be negative: -1 would turn into 4294967295.
  BOOL PolylineTo(const POINT* points, int count) { return ::PolylineTo(m_hDC, points, static_cast<DWORD>(count)); }
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  // The vertices of all polygons lie one after another in points, and counts gives the length of
  // each run: counts of 3 and 4 use 7 points.
  BOOL PolyPolygon(const POINT* points, const INT* counts, int polygons) {
    return ::PolyPolygon(m_hDC, points, counts, polygons);
  }
  BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
  BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int left, int top, int right, int bottom, int width, int height) {
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
  }
  // The corner is a size, not a position: x is the width and y the height of the ellipse that
  // rounds the corners.
  BOOL RoundRect(LPCRECT r, POINT corner) {
    return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y);
  }
  BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
  BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
  // The first four numbers are the box of the full ellipse. The last two points need not lie on
  // it: the rays from the centre through them mark where the arc starts and ends, and
  // SetArcDirection chooses the way round.
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Arc(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Arc(LPCRECT r, POINT start, POINT end) {
    return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Pie(LPCRECT r, POINT start, POINT end) {
    return ::Pie(m_hDC, r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Chord(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Chord(LPCRECT r, POINT start, POINT end) {
    return ::Chord(m_hDC, r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  // Differs from Arc in that a line joins the current position to the start of the arc, and the
  // current position moves to its end.
  BOOL ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::ArcTo(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL ArcTo(LPCRECT r, POINT start, POINT end) {
    return ::ArcTo(m_hDC, r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  // Figures drawn between BeginPath and EndPath are collected instead of painted. StrokePath or
  // FillPath comes after EndPath and uses the path up, so a second one needs a new path.
  BOOL BeginPath() { return ::BeginPath(m_hDC); }
  BOOL EndPath() { return ::EndPath(m_hDC); }
  BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
  BOOL StrokePath() { return ::StrokePath(m_hDC); }
  BOOL FillPath() { return ::FillPath(m_hDC); }
  void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  // As the framework does it: through an opaque ExtTextOut, leaving the background colour set.
  void FillSolidRect(LPCRECT rect, COLORREF colour);
  // Takes a width and height, where Rectangle and its relatives take the right and bottom edges.
  void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
  void FrameRect(LPCRECT rect, CBrush* brush) {
    ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
  }
  // Inverting the same rectangle twice restores the picture, so no copy of the pixels is needed to
  // undo it.
  void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
  // Region and brush are both dereferenced, so neither may be null; FillRect and FrameRect do
  // accept a null brush pointer. The same holds for the other region members below.
  BOOL FillRgn(CRgn* region, CBrush* brush) { return ::FillRgn(m_hDC, *region, *brush); }
  BOOL PaintRgn(CRgn* region) { return ::PaintRgn(m_hDC, *region); }
  BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
    return ::FrameRgn(m_hDC, *region, *brush, width, height);
  }
  BOOL InvertRgn(CRgn* region) { return ::InvertRgn(m_hDC, *region); }
  // Returns a colour, whereas SetPixelV reports only success.
  COLORREF SetPixel(int x, int y, COLORREF colour) { return ::SetPixel(m_hDC, x, y, colour); }
  COLORREF SetPixel(POINT p, COLORREF colour) { return ::SetPixel(m_hDC, p.x, p.y, colour); }
  BOOL SetPixelV(int x, int y, COLORREF colour) { return ::SetPixelV(m_hDC, x, y, colour); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }

  // Raster operations.
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD rop) {
    // A null source is allowed through for raster operations that read no source, such as
    // BLACKNESS.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sx, sy, rop);
  }
  BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, int sw, int sh, DWORD rop) {
    // The source has its own size, sw by sh; where it differs from width by height the picture is
    // scaled, in the manner chosen with SetStretchBltMode.
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }

  // Text.
  BOOL TextOut(int x, int y, LPCSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
  // Measures the text itself, so it needs a terminating zero; use the overload with a count for
  // part of a string.
  BOOL TextOut(int x, int y, const char* text);
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, const INT* dx) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
  }
  int DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    // The rectangle is not const because with DT_CALCRECT the call writes the measured size into
    // it instead of drawing.
    return ::DrawText(m_hDC, text, count, rect, format);
  }
  // The count of -1 tells DrawText to find the end of the text by its terminating zero.
  int DrawText(const char* text, LPRECT rect, UINT format) { return ::DrawText(m_hDC, text, -1, rect, format); }
  int DrawShadowedText(LPCSTR text, int count, LPRECT rect, UINT format, COLORREF shadow, int offset) {
    return ::DrawShadowedText(m_hDC, text, count, rect, format, shadow, offset);
  }
  // A line drawn again and again, laid out once and found again in the kept line.
  int DrawKeptText(LPCSTR text, int count, LPRECT rect, UINT format, platform::gdi::KeptLine* kept) {
    return ::DrawKeptText(m_hDC, text, count, rect, format, kept);
  }
  // The kept line has to be the same object from one drawing to the next, or there is no earlier
  // layout to find.
  int DrawKeptShadowedText(LPCSTR text, int count, LPRECT rect, UINT format, COLORREF shadow, int offset,
                           platform::gdi::KeptLine* kept) {
    return ::DrawKeptShadowedText(m_hDC, text, count, rect, format, shadow, offset, kept);
  }
  SIZE GetTextExtent(LPCSTR text, int count) const;
  SIZE GetTextExtent(const char* text) const;
  // Same result as GetTextExtent, because Attach gives output and attributes one and the same DC.
  SIZE GetOutputTextExtent(const char* text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
  BOOL GetOutputTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
  int GetTextFace(int size, LPSTR face) const { return ::GetTextFace(m_hDC, size, face); }

  // The owned handle, null while nothing is attached. Change it through Attach and Detach, which
  // keep the wrapper registry in step; a direct assignment would bypass it.
  HDC m_hDC = nullptr;
  // Set and cleared together with m_hDC; the members here pass m_hDC even when they only query.
  HDC m_hAttribDC = nullptr;
};

// A CDC on a recording device context (platform/gdi/recording_dc.h): draws into an image of its
// own and logs every call, for tests of what a feature draws.
class CRecordingDC : public CDC {
 public:
  // The size is that of the image drawn into, in pixels. Explicit, so a plain number is not
  // silently turned into a device context.
  explicit CRecordingDC(int width = 1280, int height = 1024);
};
