#pragma once
// GBrush: a GDI+ solid brush. The creation status is only kept: a failed brush has a null
// handle and the caller's fill fails with its own status. Heap copies use GDI+'s allocator.
#include "platform/core/types.h"
#include "platform/gdiplus/gdiplus_types.h"

class GBrush {
 public:
  // Opaque.
  explicit GBrush(COLORREF colour);
  GBrush(COLORREF colour, BYTE opacity);
  GBrush(const GBrush&) = delete;
  GBrush& operator=(const GBrush&) = delete;
  virtual ~GBrush();
  // A copy on the heap; null when GDI+ or the allocation fails.
  virtual GBrush* Clone() const;

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block);

  GpBrush* GetNative() const { return native_; }
  GpStatus GetLastStatus() const { return lastStatus_; }

 private:
  explicit GBrush(GpBrush* native) : native_(native), lastStatus_(Ok) {}

  GpBrush* native_ = nullptr;
  // A brush that is not yet made is NotImplemented, until the solid fill's own status.
  GpStatus lastStatus_ = NotImplemented;
};
