#include "graphics/gdiplus_brush.h"

#include <new>

#include "graphics/gdiplus_colour.h"
#include "platform/gdiplus/gdiplus.h"

GBrush::GBrush(COLORREF colour) : GBrush(colour, 255) {}

GBrush::GBrush(COLORREF colour, BYTE opacity) {
  LastStatus = GdipCreateSolidFill(MakeARGB(colour, opacity), &Native);
}

GBrush::~GBrush() {
  if (Native) GdipDeleteBrush(Native);
}

GBrush* GBrush::Clone() const {
  GpBrush* copy = nullptr;
  if (GdipCloneBrush(Native, &copy) != Ok) return nullptr;
  void* block = operator new(sizeof(GBrush));
  if (!block) {
    GdipDeleteBrush(copy);
    return nullptr;
  }
  return ::new (block) GBrush(copy);
}

void* GBrush::operator new(std::size_t size) noexcept { return GdipAlloc(size); }

void GBrush::operator delete(void* block) { GdipFree(block); }
