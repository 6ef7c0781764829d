/*
 * Turns map areas into pages of a printed briefing and draws them. The builders reshape or split
 * an area to the proportions of the page body and add one paragraph per page. At printing, Place
 * fits the paragraph's area into the real page size, and DrawMap renders it off screen and sends
 * the image to the device context.
 */
#include "map/briefing_document.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "charts/chart.h"
#include "graphics/bitmap_image.h"
#include "graphics/rect_drawing.h"
#include "map/map_document.h"
#include "map/master_bitmap.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "ui/print_status.h"

namespace {

// The page body in millimetres with the briefing font: 188 wide and 258 high.
constexpr LONG kBodyWidth = 188;
constexpr LONG kBodyHeight = 258;

FGridRect Enlarged(const FGridRect& area, LONG w, LONG h) {
  FGridRect rect = area;
  rect.MatchAspect(w, h);
  return rect;
}

}  // namespace

FGridRect FBriefingDocument::AddMapPage(const FGridRect& rect, const CString& caption) {
  AddParagraph(new ROroParagraph(rect, 0, caption));
  return rect;
}

FGridRect FBriefingDocument::AddSquareMapPage(const FGridRect& area) {
  return AddMapPage(Enlarged(area, kBodyWidth, kBodyWidth), GetTitle());
}

FGridRect FBriefingDocument::AddFullMapPage(const FGridRect& area) {
  return AddMapPage(Enlarged(area, kBodyWidth, kBodyHeight), GetTitle());
}

FGridRect FBriefingDocument::AddPointMapPage(const FGridPoint& point, int scaleThousands) {
  // At 1:500,000 a millimetre covers 500 metres, so half the body width comes to 500 * 94 = 47,000
  // metres.
  return AddMapPage(FGridRect(point, scaleThousands * (kBodyWidth / 2.0)), GetTitle());
}

FGridRect FBriefingDocument::AddTwoMapPages(const FGridRect& area) {
  // Shaped as 376 by 258, the area splits at its middle into two halves that each have the 188 by
  // 258 shape of one body.
  const FGridRect whole = Enlarged(area, 2 * kBodyWidth, kBodyHeight);
  const double middle = whole.GetCentre().GetX();
  FGridRect left = whole, right = whole;
  left.SetRight(middle);
  right.SetLeft(middle);
  // Only the right-hand page carries the title, so it appears once for the pair.
  AddMapPage(left, CString());
  AddMapPage(right, GetTitle());
  return whole;
}

FGridRect FBriefingDocument::AddScaledMapPages(const FGridRect& area, double metresPerMillimetre) {
  // The negated comparisons also reject NaN sizes, which would otherwise reach the casts to int
  // below.
  if (area.IsUndefined() || !(area.Width() > 0) || !(area.Height() > 0)) return FGridRect();
  const double pw = metresPerMillimetre * kBodyWidth;
  const double ph = metresPerMillimetre * kBodyHeight;
  // Rounding up covers the whole area at a fixed scale: at 750 metres per millimetre a page spans
  // 141,000 metres, so a width of 300,000 takes 3 columns, 423,000 in all.
  const int columns = static_cast<int>(std::ceil(area.Width() / pw));
  const int rows = static_cast<int>(std::ceil(area.Height() / ph));
  FGridRect grid(area.GetTopLeft(), columns * pw, rows * ph);
  grid.CentreOn(area);
  const FGridPoint origin = grid.GetTopLeft();
  // Pages run row by row from the top left; northings fall as the rows advance, hence the minus.
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      AddMapPage(FGridRect(FDecPoint(origin.GetX() + column * pw, origin.GetY() - row * ph), pw, ph), GetTitle());
  return grid;
}

FGridRect FBriefingDocument::AddMapPagesByLayout(const FGridRect& area, DWORD layout, BOOL square) {
  switch (layout) {
    case kSinglePage:
      return square ? AddSquareMapPage(area) : AddFullMapPage(area);
    case kTwoPages:
      return AddTwoMapPages(area);
    case kScale1000k:
      return AddScaledMapPages(area, 1000);
    default:
      return AddScaledMapPages(area, 750);
  }
}

ROroParagraph::ROroParagraph(const FGridRect& area, int spacingBefore, const CString& caption)
    : FParagraph(nullptr, spacingBefore), area_(area) {
  Name = caption;
}

FRect ROroParagraph::FitRect(CDC* dc, const SIZE& body, int top) const {
  const LONG width = std::lround(area_.Width());
  const LONG height = std::lround(area_.Height());
  LONG w = body.cx, h = body.cy;
  // An area without size keeps the whole body. Otherwise the cross products, in double to avoid
  // LONG overflow, pick the limiting side: 200,000 by 100,000 in a body of 1880 by 2580 keeps the
  // width and gets height 940.
  if (width > 0 && height > 0) {
    // The largest rectangle of the map's shape in the body, centred across.
    if (static_cast<double>(width) * body.cy >= static_cast<double>(height) * body.cx)
      h = static_cast<LONG>(std::lround(static_cast<double>(body.cx) * height / width));
    else
      w = static_cast<LONG>(std::lround(static_cast<double>(body.cy) * width / height));
  }
  const LONG left = (body.cx - w) / 2;
  // The sign makes the rectangle hang down the page in either axis direction, so bottom can be
  // less than top and callers must not assume a positive height.
  return FRect(left, top, left + w, top + GetSign(dc) * h);
}

SIZE ROroParagraph::Measure(CDC* dc, const SIZE& body) {
  const FRect rect = FitRect(dc, body, 0);
  return SIZE{rect.right - rect.left, std::abs(rect.bottom - rect.top) + ScaleSpacing(dc, spacingBefore_)};
}

FPrintStatus ROroParagraph::Place(CDC* dc, const FPrintStatus& in) {
  FPrintStatus out(in);
  if (!dc) return out;
  const FRect rect = FitRect(dc, in.GetPageSize(), in.GetDepth());
  const LONG height = rect.bottom - rect.top;
  // Without room below earlier content, the status goes back without being marked complete. At
  // depth 0 the map is placed regardless, since another page would offer no more space.
  if (std::abs(in.GetDepth() + height) > in.GetPageSize().cy && in.GetDepth() != 0) return out;
  DrawMap(dc, rect);
  // The frame reaches outside the map rectangle, so clipping is lifted for it and the status's
  // region is selected again afterwards.
  dc->SelectClipRgn(nullptr);
  // Outwards on the printer, where y grows upwards.
  FRect frame = rect;
  frame.top += 2;
  frame.right += 2;
  DrawRectFrame(frame, dc, RGB(0, 0, 0), 4);
  dc->SelectClipRgn(in.GetClipRegion());
  out.IncludeWidth(rect.right - rect.left);
  out.SetDepth(in.GetDepth() + height);
  out.SetComplete();
  return out;
}

void ROroParagraph::DrawMap(CDC* dc, const FRect& target) const {
  const ROroDocument* document = GetActiveMapDocument();
  const FChart* chart = document ? document->GetCurrentChart() : nullptr;
  if (!chart || !dc) return;
  // The scale the main map would show the area at decides the detail drawn.
  FRect client(0, 0, 1024, 768);
  // A missing main window or an empty client area leaves the 1024 by 768 default, so the scale
  // never comes from a zero size.
  if (CWnd* main = AfxGetMainWnd()) {
    RECT r{};
    main->GetClientRect(&r);
    if (r.right > r.left && r.bottom > r.top) client = FRect(r);
  }
  const ROroTransform transform(area_, client, chart, 0.0);
  // The target may be upside down, and the bitmap needs a positive size.
  FRect rect(std::min(target.left, target.right), std::min(target.top, target.bottom),
             std::max(target.left, target.right), std::max(target.top, target.bottom));
  const FPoint size(rect.right - rect.left, rect.bottom - rect.top);
  FMasterBitmap bitmap(nullptr);
  if (!bitmap.CreateForRect(size, area_, transform.GetScale(), FALSE)) return;
  bitmap.DrawLayersWithFlags(0, 4);
  const FBitmapImage image(&bitmap);
  // The image prints in device pixels from where the context's origin already stands.
  FRect device = rect;
  dc->LPtoDP(&device);
  POINT origin{0, 0};
  dc->LPtoDP(&origin);
  // Mapping to device units can flip the y axis, so the corners are ordered again. Subtracting the
  // mapped origin avoids counting it twice: an edge at 150 with the origin at 100 is passed as 50.
  device = FRect(std::min(device.left, device.right) - origin.x, std::min(device.top, device.bottom) - origin.y,
                 std::max(device.left, device.right) - origin.x, std::max(device.top, device.bottom) - origin.y);
  image.Print(dc, FRect(0, 0, size.x, size.y), device);
}
