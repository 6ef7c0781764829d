/*
 * Owns a GDI+ solid fill: the constructors convert colour and opacity to one ARGB word, and the
 * destructor deletes the handle if there is one.
 */
#include "graphics/gdiplus_brush.h"

#include <new>

#include "graphics/gdiplus_colour.h"
#include "platform/gdiplus/gdiplus.h"

GBrush::GBrush(COLORREF colour) : GBrush(colour, 255) {}

GBrush::GBrush(COLORREF colour, BYTE opacity) {
  lastStatus_ = GdipCreateSolidFill(MakeARGB(colour, opacity), &native_);
}

GBrush::~GBrush() {
  if (native_) GdipDeleteBrush(native_);
}

GBrush* GBrush::Clone() const {
  GpBrush* copy = nullptr;
  if (GdipCloneBrush(native_, &copy) != Ok) return nullptr;
  void* block = operator new(sizeof(GBrush));
  // Without a block for the wrapper nothing would own the copied brush, so it is deleted here.
  if (!block) {
    GdipDeleteBrush(copy);
    return nullptr;
  }
  return ::new (block) GBrush(copy);
}

void* GBrush::operator new(std::size_t size) noexcept { return GdipAlloc(size); }

void GBrush::operator delete(void* block) { GdipFree(block); }
