/*
 * Settles the drawing target once, at construction, and reports a context that offers none. The
 * wrapper made here belongs to this object, so the pointer handed out dies with it.
 */
#include "graphics/context_graphics.h"

#include "foundation/reporting.h"
#include "graphics/gdiplus_graphics.h"
#include "graphics/image.h"
#include "graphics/oro_context.h"

FGraphics::FGraphics(const ROroContext* context) {
  if (!context) return;
  if (const FImage* image = context->GetTargetImage()) {
    graphics_ = new GGraphics(image);
  } else if (const CDC* dc = context->GetDC()) {
    graphics_ = new GGraphics(dc);
  } else {
    ReportSystem("FGphcs:Cstr:E001", StrDescribeMapContext(context));
    return;
  }
  if (!graphics_) ReportSystem("FGphcs:Cstr:E002", StrDescribeMapContext(context));
}

FGraphics::~FGraphics() {
  delete graphics_;
  graphics_ = nullptr;
}
