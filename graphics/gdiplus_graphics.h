#pragma once
// GGraphics: a GDI+ graphics on a device context or on a GBitmap. The creation's own status is
// kept, not tested: a graphics on nothing has a null handle on which every call fails.
#include "platform/core/cstring.h"
#include "platform/gdiplus/gdiplus.h"

class CDC;
class FImage;
class FRect;
class GBitmap;
class ROroContext;

// GDI+ started by the application (none: not started); the drawing does nothing without it.
BOOL GdiPlusAvailable();

class GGraphics {
 public:
  // On the map context's device context, anti-aliased with flag value 1; "GGphcs:Cstr1:E001"
  // without a context or without its device context (a graphics on nothing then).
  GGraphics(const ROroContext* context, DWORD antialias);
  // "GGphcs:Cstr2:E001" without a DC.
  explicit GGraphics(const CDC* dc);
  // "GGphcs:Cstr3:E001" without a bitmap.
  explicit GGraphics(const GBitmap* bitmap);
  // On the image's bitmap; "GGphcs:Cstr4:E001" without an image or without its bitmap.
  explicit GGraphics(const FImage* image);
  GGraphics(const GGraphics&) = delete;
  GGraphics& operator=(const GGraphics&) = delete;
  ~GGraphics();

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block);

  GpGraphics* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }
  // Keeps a failed status as the last one and returns it.
  GpStatus Keep(GpStatus status) const {
    if (status != Ok) lastStatus_ = status;
    return status;
  }

  // High-quality bicubic interpolation from now on ("GGphcs:SetSmthShrnk:E001" when refused).
  void SetSmoothShrink();
  // The visible clip bounds; the undefined rectangle after "GGphcs:GetVisClipRect:E001".
  FRect GetVisibleClipRect() const;

  // On a graphics GDI+ refused to make, the status it was refused with.
  GpStatus SetSmoothingMode(GpSmoothingMode mode) {
    if (!native_ && lastStatus_ != Ok) return lastStatus_;
    return Keep(GdipSetSmoothingMode(native_, mode));
  }
  GpStatus Clear(ARGB colour) { return Keep(GdipGraphicsClear(native_, colour)); }

 protected:
  // On an image the caller names (the images' own graphics).
  explicit GGraphics(GpImage* image);

 private:
  GpGraphics* native_ = nullptr;
  mutable GpStatus lastStatus_ = Ok;
};

// StrDescribeRect of the visible clip rectangle.
CString StrDescribeGGraphics(const GGraphics& graphics);
// "<null>" for none.
CString StrDescribeGGraphicsOrNull(const GGraphics* graphics);

// The source section of the bitmap into the destination, in pixels; the status, kept by the
// graphics when it failed.
GpStatus DrawImageSection(const GGraphics& graphics, const GBitmap& bitmap, const FRect& source,
                          const FRect& destination, const GpImageAttributes* attributes);
