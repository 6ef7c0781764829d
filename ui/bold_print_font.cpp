/*
 * Selects a bold font into a drawing context for as long as the object lives, so the context has
 * to outlive it.
 */
#include "ui/bold_print_font.h"

#include "foundation/reporting.h"
#include "graphics/graphics_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/gdi/cdc.h"

FBoldPrintFont::FBoldPrintFont(CDC* dc, int height) {
  if (!dc) return;
  if (!CreateFont(height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, 0, 0, 0, 0, 38, "Arial")) {
    ReportSystem("BldPrtFnt:Cstr:E001", StrJoin(StrTraceInt(height), StrDescribeDC(dc)));
    return;
  }
  dc_ = dc;
  previous_ = dc->SelectObject(this);
}

FBoldPrintFont::~FBoldPrintFont() {
  // A font still selected into a context must not be deleted, hence this order.
  if (dc_) dc_->SelectObject(previous_);
  DeleteObject();
}
