/*
 * Parses a definition text into a name, sizes and rectangles, and fills the rectangles in order
 * into the square of each size. One constructor starts from a fresh strip, the other from a copy
 * of another set turned back to grey. The conversion to alpha has to follow the last fill, because
 * the mask is made from the painted pixels.
 */
#include "graphics/rectangular_image.h"

#include "foundation/csv_list.h"
#include "foundation/nested_csv_list.h"
#include "foundation/p_integer.h"
#include "foundation/reporting.h"
#include "graphics/gdiplus_brush.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/shape_rect.h"

namespace {

// Name, sizes and the rectangle texts (each without its brackets).
struct Definition {
  explicit Definition(const CString& text) : parts(text, FALSE, TRUE), sizes(parts.GetAt(1), TRUE),
                                             rectangles(parts.GetAt(2), FALSE, TRUE) {}
  CString Name() const { return parts.GetAt(0); }
  // Must stay ahead of the other two members: they are initialised from it, and members are built
  // in the order of declaration.
  FNestedCSVList parts;
  FCSVList sizes;
  FNestedCSVList rectangles;
};

}  // namespace

FRectangularImage::FRectangularImage(LONG identifier, const CString& definition) {
  const Definition parsed(definition);
  if (SetParameters(identifier, parsed.Name(), parsed.sizes.GetIntAt(0, 0), parsed.sizes.GetIntAt(1, 0)))
    PaintShapes(parsed.rectangles);
}

FRectangularImage::FRectangularImage(LONG identifier, const FSilhouetteSet* base, const CString& definition) {
  const Definition parsed(definition);
  SetId(identifier);
  SetName(parsed.Name());
  CopyFrom(base);
  ConvertToGray();
  // Without a base there are no sizes, so the loop does not run.
  for (int i = 0; i < GetSizes().GetCount(); ++i) PaintShape(GetSizes().GetValueAt(i), parsed.rectangles);
  ConvertToAlpha();
  ReportBuild(nullptr);
}

void FRectangularImage::PaintShapes(const FStringList& rectangles) {
  if (!MakeStrip()) return;
  for (int i = 0; i < GetSizes().GetCount(); ++i) PaintShape(GetSizes().GetValueAt(i), rectangles);
  ConvertToAlpha();
  ReportBuild(nullptr);
}

void FRectangularImage::PaintShape(int size, const FStringList& rectangles) {
  if (!GetBitmap()) return;
  FRect cell = GetSourceRect(size);
  if (cell.IsUndefined()) return;
  // Keeps the outermost pixels free: a square of 61 leaves 59, columns 1 to 59.
  cell.Inflate(-1);
  for (POSITION pos = rectangles.GetHeadPosition(); pos;) {
    const FShapeRect rectangle(rectangles.GetNext(pos), cell);
    // An unusable rectangle costs only itself; a failed fill below ends the member.
    if (!rectangle.IsPaintable()) continue;
    const GBrush brush(rectangle.GetColour());
    const GGraphics graphics(static_cast<const FImage*>(this));
    // GDI+ takes a width and a height, so the far edges are turned into differences.
    const GpStatus status =
        graphics.Keep(GdipFillRectangleI(graphics.GetNative(), brush.GetNative(), rectangle.left, rectangle.top,
                                         rectangle.right - rectangle.left, rectangle.bottom - rectangle.top));
    if (status != Ok) {
      ReportSystem("RectImg:PntShpe:E001", PInteger(status).FormatIntegerText("9999999990"));
      return;
    }
  }
}
