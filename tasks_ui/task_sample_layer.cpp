/*
 * Draws the sample with plain GDI calls in back-to-front order: the middle point's zone, the two
 * legs, then a square on each point. Colours and widths are read from the context on each
 * DrawFeatures call, so the look must be pushed before it. The geometry comes from the rectangle
 * given at construction, not from the one passed in when drawing.
 */
#include "tasks_ui/task_sample_layer.h"

#include <algorithm>
#include <cmath>

#include "foundation/string_option.h"
#include "graphics/oro_context.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"

namespace {

constexpr LONG kTaskLayerId = 9348;
// Marks a colour as absent; the part that would use it is skipped.
constexpr COLORREF kNone = static_cast<COLORREF>(-1);

}  // namespace

FTaskSampleLayer::FTaskSampleLayer(const FRect& pixels, double metresPerPixel)
    : ROroLayer(nullptr, kTaskLayerId, 0), pixels_(pixels), metresPerPixel_(metresPerPixel) {}

int FTaskSampleLayer::DrawFeatures(ROroContext* context, const FRect&) {
  if (!context) return 0;
  look_ = FSampleLook::Read(*context);
  CDC* dc = context->GetDC();
  if (!dc) return 0;
  const LONG w = pixels_.right - pixels_.left;
  const LONG h = pixels_.bottom - pixels_.top;
  // A 60 by 20 rectangle at the origin gives the points (10,15), (30,10) and (50,15).
  const POINT points[3] = {{pixels_.left + w / 6, pixels_.bottom - h / 4},
                           {pixels_.left + w / 2, pixels_.top + h / 2},
                           {pixels_.right - w / 6, pixels_.bottom - h / 4}};
  // The middle turn point's zone at the task's radius.
  const double radius = FDecimalOption("TASK,TurnPointRadius,5000.0").GetValue();
  // A radius of 5000 at 500 metres per pixel gives 10 pixels. The cap keeps the rounded value
  // within a LONG at tiny scales, and a scale of 0 or less means no zone.
  const LONG r = metresPerPixel_ > 0.0 ? static_cast<LONG>(std::lround(std::min(radius / metresPerPixel_, 1.0e6))) : 0;
  if (r > 0 && look_.fill != kNone) {
    CBrush brush(look_.fill);
    CPen none(PS_NULL, 0, 0);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&none);
    dc->Ellipse(points[1].x - r, points[1].y - r, points[1].x + r, points[1].y + r);
    // The old pen and brush go back before the local ones are destroyed, as GDI objects must not
    // be deleted while selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  }
  // The outer line under the legs, then the legs.
  const LONG inner = std::max<LONG>(look_.width, 1);
  // The second width is added on both sides: widths 2 and 1 give an outer line of 4, leaving one
  // pixel visible along each edge.
  const LONG outer = inner + 2 * std::max<LONG>(look_.secondWidth, 0);
  for (const auto& [colour, width] : {std::pair{look_.second, outer}, std::pair{look_.pen, inner}}) {
    if (colour == kNone || width <= 0) continue;
    CPen pen(PS_SOLID, static_cast<int>(width), colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(points[0]);
    dc->LineTo(points[1].x, points[1].y);
    dc->LineTo(points[2].x, points[2].y);
    dc->SelectObject(old);
  }
  if (look_.Shows("controls") && look_.text != kNone) {
    // Starting 3 pixels before the point, a 7-pixel square is centred on it.
    for (const POINT& p : points) dc->FillSolidRect(p.x - 3, p.y - 3, 7, 7, look_.text);
  }
  return 1;
}
