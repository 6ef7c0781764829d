/*
 * Solid brushes as heap objects around one ARGB colour: creating or cloning hands the caller an
 * independent object to free with GdipDeleteBrush, and each call answers a null pointer argument
 * with InvalidParameter before it reads or writes anything.
 */
#include "platform/gdiplus/gdiplus.h"
#include "platform/gdiplus/gdiplus_objects.h"

GpStatus GdipCreateSolidFill(ARGB colour, GpSolidFill** brush) {
  if (!brush) return InvalidParameter;
  *brush = new GpBrush{colour};
  return Ok;
}

GpStatus GdipGetSolidFillColor(GpSolidFill* brush, ARGB* colour) {
  if (!brush || !colour) return InvalidParameter;
  *colour = brush->colour;
  return Ok;
}

GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB colour) {
  if (!brush) return InvalidParameter;
  brush->colour = colour;
  return Ok;
}

GpStatus GdipCloneBrush(GpBrush* brush, GpBrush** clone) {
  if (!brush || !clone) return InvalidParameter;
  *clone = new GpBrush(*brush);
  return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
  if (!brush) return InvalidParameter;
  delete brush;
  return Ok;
}
