#pragma once
// GPen: a GDI+ pen with the program's constructors (rounded joins, the drawing context's
// attributes) and a status: the creation status, then that of the last failed call. Failures
// of the constructors are reported with their site and end the constructor; the pen stays
// usable with the settings made so far.
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/gdiplus/gdiplus.h"

class FColour;
class FLineCap;
class FPlusContext;

class GPen {
 public:
  // Opaque, of the width.
  GPen(COLORREF colour, int width);
  GPen(const FColour& colour, int width);
  // Opaque, with the GDI+ start and end caps.
  GPen(COLORREF colour, int width, DWORD startCap, DWORD endCap);
  // The context's pen colour at its opacity, zoomed width and dash style, with round joins;
  // opaque black of width 1 (and the GDI+ joins) without a context.
  explicit GPen(const FPlusContext* context);
  GPen(const GPen&) = delete;
  GPen& operator=(const GPen&) = delete;
  ~GPen();

  GpPen* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }

  // False (the status kept) when GDI+ refuses; no report.
  BOOL SetColour(COLORREF colour, BYTE opacity);
  // Start cap in bits 0-15, end cap in bits 16-31, flat dash caps.
  BOOL SetCaps(DWORD caps);
  // End cap << 16 | start cap, as read back.
  DWORD GetCaps() const;
  // Flag value 2: inset alignment ("Gpen:SetAlgn:E001" when refused); other words do nothing.
  BOOL SetAlignment(DWORD flags);
  // The ARGB colour; opaque black after "Gpen:GetClr:E001" when it cannot be read.
  ARGB GetColour() const;
  // The line cap's custom cap on the start; false without one.
  BOOL SetStartCap(const FLineCap* cap);
  GpStatus SetDashStyle(int style) { return Keep(::GdipSetPenDashStyle(native_, static_cast<GpDashStyle>(style))); }
  GpStatus SetLineJoin(GpLineJoin join) { return Keep(::GdipSetPenLineJoin(native_, join)); }
  GpStatus SetWidth(REAL width) { return Keep(::GdipSetPenWidth(native_, width)); }

 private:
  void Create(ARGB colour, REAL width);
  GpStatus Keep(GpStatus status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
  }

  GpPen* native_ = nullptr;
  mutable GpStatus lastStatus_ = Ok;
};

// "<[width] 'AARRGGBB' [end start]>".
CString StrDescribeGPen(const GPen& pen);
