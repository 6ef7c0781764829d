/*
 * Composes a square bitmap from cells of symbol shapes, then draws it on a device context or
 * captures it. The constructor works through parallel lists, taking one head element from each per
 * layer, and carries the side of the cell just drawn over to the next layer. It can end without a
 * bitmap or with only some layers, so the drawing and capturing methods check for the bitmap
 * first.
 */
#include "graphics/symbol_image.h"

#include "foundation/colour_list.h"
#include "foundation/dword_list.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/point.h"
#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "foundation/ularge_list.h"
#include "graphics/gdiplus_bitmap.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image_attributes.h"
#include "graphics/silhouette_set.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/trace_text.h"

namespace {

constexpr const char* kSymbolCaptureSwitch = "REPORTS,Image,0,sym";
constexpr const char* kSymbolAlphaSwitch = "REPORTS,Image,0,alpha";

CString DescribeIdentity(const FItem& item) { return StrJoin(StrTraceInt(item.GetId()), StrTraceText(item.GetDisplayName())); }

}  // namespace

FSymbolImage::FSymbolImage(const FItem& identity, int size, const FDWORDList& shapeIds, const FIntegerList& insets,
                           const FColourList& colours, const FULargeList& offsets) {
  // The identity is copied first because the error reports and the capture's caption read it from
  // this object.
  FItem::operator=(identity);
  if (!MakeBitmap(size, size, 0, 0)) return;
  // Working copies, since taking the head removes it and the caller's lists must stay whole.
  FDWORDList ids(shapeIds);
  FIntegerList insetsLeft(insets);
  FColourList coloursLeft(colours);
  FULargeList offsetsLeft(offsets);
  const GGraphics graphics(static_cast<const FImage*>(this));
  const FRect whole(0, 0, size, size);
  int current = size;
  while (ids.GetCount() > 0) {
    const DWORD id = FDWORDList::FromElement(ids.PopHead());
    const FSilhouetteSet* shape = GetActiveSymbolShape(static_cast<LONG>(id));
    if (!shape) {
      ReportLogic("SymbImg:Cstr:E001", StrJoin(StrTraceHex(id), DescribeIdentity(*this)));
      return;
    }
    // The inset counts from the cell last drawn, not from the size asked for. With size 20 and a
    // first cell of 23, an inset of 4 asks for 19.
    if (insetsLeft.GetCount() > 0) current -= FIntegerList::FromElement(insetsLeft.PopHead());
    const FRect source = shape->GetSourceRect(current);
    FRect destination(0, 0, source.right - source.left, source.bottom - source.top);
    destination.CentreOnRect(whole);
    // The offset follows the centring, which would otherwise undo it. Whatever then lies outside
    // the square is cut off.
    destination.OffsetBy(FPoint(offsetsLeft.PopHeadPoint()));
    const GImageAttributes attributes(coloursLeft.RemoveHeadColour());
    const GBitmap* strip = shape->GetBitmap();
    // A missing strip or an undefined cell is turned into a failure status, so it takes the same
    // error path as a failed drawing.
    const GpStatus status = strip && !source.IsUndefined()
                                ? DrawImageSection(graphics, *strip, source, destination, attributes.GetNative())
                                : InvalidParameter;
    if (status != Ok) {
      ReportSystem("SymbImg:Cstr:E003",
                   StrJoin(StrTraceInt(current), StrTraceHex(id), DescribeIdentity(*this), StrTraceInt(status)));
      return;
    }
    // The shape may supply a cell of another side than asked for, and the next inset starts from
    // that real side.
    current = source.right - source.left;
  }
  // Reached only when no layer failed, as the errors above return early. Called from a
  // constructor, Report is this class's own version even for a derived object.
  if (FFlagOption(CString(kSymbolCaptureSwitch)).IsSet() && FFlagOption(CString(kSymbolAlphaSwitch)).IsSet())
    Report(StrTraceInt(size));
}

int FSymbolImage::Draw(CDC* dc, const FPoint& point) const {
  // Tested before the device context, so an absent bitmap or undefined point returns 0 without a
  // report.
  if (!GetBitmap() || point.IsUndefined()) return 0;
  if (!dc) {
    ReportLogic("SymbImg:Draw:E001", CString());
    return 0;
  }
  FRect destination = GetRect();
  destination.CentreOn(point);
  return DrawSection(dc, GetRect(), destination);
}

int FSymbolImage::DrawRotated(CDC* dc, const FPoint& point, const FAngle& angle) const {
  if (!GetBitmap() || point.IsUndefined()) return 0;
  if (!dc) {
    ReportLogic("SymbImg:Draw2:E001", CString());
    return 0;
  }
  FRect destination = GetRect();
  destination.CentreOn(point);
  // The qualification is needed because the DrawRotated of this class hides the base's overloads.
  return FImage::DrawRotated(dc, GetRect(), destination, angle);
}

CString FSymbolImage::Report(const CString& caption) {
  if (!GetBitmap()) return CString();
  FImage white(GetWidth(), GetHeight(), RGB(255, 255, 255), 255);
  if (!white.GetBitmap()) return CString();
  {
    // The block ends the graphics object before the finished picture is captured.
    const GGraphics graphics(&white);
    const GpStatus status = DrawImageSection(graphics, *GetBitmap(), GetRect(), GetRect(), nullptr);
    if (status != Ok) {
      ReportSystem("SymbImg:Rprt:E001", StrJoin(StrTraceText(caption), StrDescribeImage(this), StrTraceInt(status)));
      return CString();
    }
  }
  const CString name = GetDisplayName();
  return white.ReportImage(name.IsEmpty() ? caption : name + " - " + caption);
}
