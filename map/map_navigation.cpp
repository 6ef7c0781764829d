// What a map window shows: the initial view, zooms, moves, and the two scroll bars over the
// window's scrollable extent.
#include <cmath>

#include "charts/chart.h"
#include "geo/geo_point.h"
#include "geo/projection.h"
#include "geo/scale_list.h"
#include "map/oro_window.h"

namespace {

// The point has a geographic position within the bounds of the chart's projection (a point far
// outside would give a view whose pixels cannot be reached).
bool IsOnChart(const FChart* chart, const FDecPoint& point) {
  const FProjection* projection = chart ? chart->GetProjection() : nullptr;
  return projection && !point.IsUndefined() && !projection->ToGeo(FGridPoint(point)).IsUndefined();
}

// Turns an offset into a bar position: 150 of a scrollable 600 lands at a quarter of kScrollRange.
// The callers rule out a scrollable of zero or less, which would break the division.
LONG RoundedPosition(double offset, double scrollable) {
  return static_cast<LONG>(std::lround(ROroWindow::kScrollRange * offset / scrollable));
}

}  // namespace

// Without a chart the present view stays as it is; with a chart and an undefined rect the view is
// reset and nothing replaces it. Otherwise home and extent both start as the new view's rectangle.
void ROroWindow::SetInitialRect(const FGridRect& rect, BOOL redraw, BOOL fitToChart) {
  const FChart* chart = GetChart();
  if (!chart) return;
  ResetView();
  if (rect.IsUndefined()) {
    Invalidate(TRUE);
    return;
  }
  transform_ = std::make_unique<ROroTransform>(rect, clientWithoutBars_, chart, 0.0);
  if (fitToChart && chart->GetFirstZoomScales()) {
    const double smallest = chart->GetFirstZoomScales()->GetSmallest();
    // A larger value is further out. With a smallest of 5000, a start of 1000 and steps to 2000,
    // 4000 and 8000, the loop ends at 8000. The break keeps it from running for ever once ZoomOut
    // no longer raises the value.
    while (smallest > transform_->GetScale().GetValue()) {
      const double before = transform_->GetScale().GetValue();
      transform_->ZoomOut(1);
      if (transform_->GetScale().GetValue() <= before) break;
    }
  }
  homeRect_ = transform_->GetGridRect();
  extent_ = homeRect_;
  if (redraw) RedrawPaint(0x502);
}

// Builds the view up to four times, since the pixels left for it depend on the scroll bars and the
// need for bars depends on the view. Each rebuild also takes the new view into the extent, so the
// next test sees the latest sizes.
void ROroWindow::ZoomRect(const FGridRect& rect, int fitMode) {
  const FChart* chart = GetChart();
  if (!chart || rect.IsUndefined()) return;
  FRect pixels = clientWithoutBars_;
  auto rebuild = [&] {
    transform_ = std::make_unique<ROroTransform>(rect, pixels, chart, static_cast<double>(fitMode));
    IncludeInExtent(transform_->GetGridRect());
  };
  rebuild();
  if (GetScrollableHeight() > 0) {
    pixels.right = clientWithBars_.right;
    rebuild();
  }
  if (GetScrollableWidth() > 0) {
    pixels.bottom = clientWithBars_.bottom;
    rebuild();
  }
  // Giving up the bottom strip to the horizontal bar shortens the view, so the extent may now be
  // taller than the view even if the first test found otherwise.
  if (GetScrollableHeight() > 0) {
    pixels.right = clientWithBars_.right;
    rebuild();
  }
  RedrawPaint(0x502);
}

// An undefined point stands for the centre of the present view, so a view must exist then. A point
// off the chart leaves the old view standing. Otherwise the transform is rebuilt at the point and
// zoomed in steps times. Of offsetMode, bits 0x8 and 0x2 reach Scroll: 0xF becomes 0xA.
void ROroWindow::ZoomPoint(const FDecPoint& point, DWORD offsetMode, int steps) {
  if (!transform_ && point.IsUndefined()) return;
  const FDecPoint centre = point.IsUndefined() ? FDecPoint(GetViewGridRect().GetCentre()) : point;
  if (!IsOnChart(GetChart(), centre)) return;
  transform_ = std::make_unique<ROroTransform>(FGridPoint(centre), clientWithoutBars_, GetChart());
  for (int i = 0; i < steps; ++i) transform_->ZoomIn(1);
  transform_->Scroll(offsetMode & 0xA);
  if (homeRect_.IsUndefined()) homeRect_ = transform_->GetGridRect();
  IncludeInExtent(transform_->GetGridRect());
  RedrawPaint(0x502);
}

void ROroWindow::ZoomInAbout(const FDecPoint& point, int scaleList) {
  if (!transform_) return;
  // Taken at the old scale, so that the point can be put back on this pixel after the zoom and
  // stay still on the screen. Read after ZoomIn, it would already be the moved pixel.
  const FPoint pixel = point.IsUndefined() ? FPoint() : transform_->GridToPixel(point);
  transform_->ZoomIn(scaleList);
  if (!point.IsUndefined()) transform_->PlacePointAtPixel(point, pixel);
  RedrawPaint(0x502);
}

void ROroWindow::ZoomOutAbout(const FDecPoint& point, int scaleList) {
  if (!transform_) return;
  const FPoint pixel = point.IsUndefined() ? FPoint() : transform_->GridToPixel(point);
  transform_->ZoomOut(scaleList);
  if (!point.IsUndefined()) transform_->PlacePointAtPixel(point, pixel);
  // The wider view may reach past the extent, so the extent grows with it; ZoomInAbout leaves the
  // extent alone.
  IncludeInExtent(transform_->GetGridRect());
  RedrawPaint(0x502);
}

void ROroWindow::MoveToPoint(const FDecPoint& point, DWORD flags) {
  if (!transform_ || !IsOnChart(GetChart(), point)) return;
  SetTransformPixels(clientWithoutBars_);
  transform_->CentreOn(point);
  IncludeInExtent(transform_->GetGridRect());
  RedrawPaint(flags | 0x502);
}

// dx and dy are pixels from the view's top left corner: 10 and -5 start the view 10 pixels further
// right and 5 further up. The cast to LONG brings back a negative dx carried in the unsigned
// WPARAM.
LRESULT ROroWindow::OnMoveToPoint(WPARAM dx, LPARAM dy) {
  if (!transform_) return 0;
  const FRect& pixels = transform_->GetPixelRect();
  const FGridPoint corner =
      transform_->PixelToGrid(FPoint(pixels.left + static_cast<LONG>(dx), pixels.top + static_cast<LONG>(dy)));
  transform_->SetOrigin(corner);
  RedrawPaint(0x602);
  return 0;
}

FGridRect ROroWindow::GetGridRectOfPixels(const FRect& pixels) const {
  return transform_ ? transform_->PixelRectToGrid(pixels) : FGridRect();
}

CString ROroWindow::GetScaleText() const {
  const FChart* chart = GetChart();
  return chart ? chart->GetScaleText(GetScale()) : CString();
}

// --- Scroll bars.

double ROroWindow::GetScrollableHeight() const {
  return transform_ ? extent_.Height() - GetViewGridRect().Height() : extent_.Height();
}

double ROroWindow::GetScrollableWidth() const {
  return transform_ ? extent_.Width() - GetViewGridRect().Width() : extent_.Width();
}

double ROroWindow::GetVerticalOffset() const {
  // Grid y grows upwards, so the distance scrolled down is the extent's top less the view's: 1000
  // less 700 gives 300.
  return transform_ ? extent_.Top() - GetViewGridRect().Top() : extent_.Top();
}

double ROroWindow::GetHorizontalOffset() const {
  return transform_ ? GetViewGridRect().Left() - extent_.Left() : extent_.Left();
}

void ROroWindow::UpdateScrollBars() {
  if (!extent_.IsUndefined() && transform_) {
    auto show = [&](int bar) {
      ::ShowScrollBar(m_hWnd, bar, TRUE);
      ::SetScrollRange(m_hWnd, bar, 0, kScrollRange, FALSE);
      // A shown bar takes pixels from the client area, so the transform follows at once and the
      // next test uses the smaller view. That is also why the height is tested again after the
      // horizontal bar.
      SetTransformPixels(GetClientRect());
    };
    if (GetScrollableHeight() > 0) show(SB_VERT);
    if (GetScrollableWidth() > 0) show(SB_HORZ);
    if (GetScrollableHeight() > 0) show(SB_VERT);
  }
  ResumeRedraw();
}

void ROroWindow::UpdateScrollPositions() {
  if (!transform_) return;
  const double width = GetScrollableWidth();
  if (width > 0) ::SetScrollPos(m_hWnd, SB_HORZ, RoundedPosition(GetHorizontalOffset(), width), TRUE);
  const double height = GetScrollableHeight();
  if (height > 0) ::SetScrollPos(m_hWnd, SB_VERT, RoundedPosition(GetVerticalOffset(), height), TRUE);
}

void ROroWindow::RefreshScrollBars() {
  if (!extent_.IsUndefined() && transform_) {
    // Ranges come before positions, because Windows clamps a position to the range in force.
    UpdateScrollBars();
    UpdateScrollPositions();
    ResumeRedraw();
    RedrawNow();
    return;
  }
  ResumeRedraw();
}

namespace {

// The step of a scroll code in pixels over a client size; false for the codes that do
// nothing. Quality 0x2000 ends a scroll.
bool ScrollStep(UINT code, LONG position, LONG current, LONG size, double scrollablePixels, LONG& step,
                DWORD& quality) {
  quality = ROroWindow::kRedrawQuick;
  switch (code) {
    case SB_LINEUP:
      step = -(size / 10);
      return true;
    case SB_LINEDOWN:
      step = size / 10;
      return true;
    case SB_PAGEUP:
      step = -(size / 2);
      return true;
    case SB_PAGEDOWN:
      step = size / 2;
      return true;
    case SB_THUMBPOSITION:
      step = static_cast<LONG>(std::lround((position - current) * scrollablePixels / ROroWindow::kScrollRange));
      return true;
    case SB_THUMBTRACK:
    case SB_TOP:
    case SB_BOTTOM:
      return false;
    case SB_ENDSCROLL:
      quality = ROroWindow::kRedrawFull;
      step = 0;
      // A step of 0 still counts as a scroll, so the view is redrawn in full quality where it came
      // to rest.
      return true;
    default:
      step = 0;
      return true;
  }
}

}  // namespace

// ScrollStep works in pixels, so the scrollable width is divided by the metres per pixel on the
// way in and the step multiplied by them on the way out: 80 pixels at 5 metres move the view 400
// metres.
void ROroWindow::OnHScroll(UINT code, UINT position, CWnd*) {
  if (!transform_) return;
  const double metres = transform_->GetMetresPerPixelX();
  const double scrollable = GetScrollableWidth();
  if (metres <= 0 || scrollable <= 0) return;
  const LONG current = RoundedPosition(GetHorizontalOffset(), scrollable);
  LONG step = 0;
  DWORD quality = 0;
  if (!ScrollStep(code, static_cast<LONG>(position), current, GetClientRect().Size().x, scrollable / metres, step,
                  quality))
    return;
  ScrollView(step * metres, 0, quality);
}

void ROroWindow::OnVScroll(UINT code, UINT position, CWnd*) {
  if (!transform_) return;
  const double metres = transform_->GetMetresPerPixelY();
  const double scrollable = GetScrollableHeight();
  if (metres <= 0 || scrollable <= 0) return;
  const LONG current = RoundedPosition(GetVerticalOffset(), scrollable);
  LONG step = 0;
  DWORD quality = 0;
  if (!ScrollStep(code, static_cast<LONG>(position), current, GetClientRect().Size().y, scrollable / metres, step,
                  quality))
    return;
  ScrollView(0, -step * metres, quality);
}

// The callers have checked transform_. MoveInside keeps the view within the extent, so a step that
// is too long ends at the edge. The view keeps its size, so the bars need new positions but no new
// ranges.
void ROroWindow::ScrollView(double dx, double dy, DWORD quality) {
  FGridRect view = GetViewGridRect();
  view.Offset(dx, dy);
  view.MoveInside(extent_);
  transform_->SetOrigin(view.GetTopLeft());
  RedrawPaint(quality | 0x602);
}
