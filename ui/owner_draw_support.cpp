/*
 * Turns an owner-draw record into the device context to draw with, reporting what is missing, and
 * draws the focus frame.
 */
#include "ui/owner_draw_support.h"

#include "foundation/rect.h"
#include "foundation/reporting.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

CDC* OwnerDrawDC(const DRAWITEMSTRUCT* item, const char* noRecordSite, const char* noDcSite) {
  if (!item) {
    if (noRecordSite) ReportSystem(noRecordSite, CString());
    return nullptr;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  if (!dc && noDcSite) ReportSystem(noDcSite, CString());
  return dc;
}

void DrawItemFocus(CDC* dc, const DRAWITEMSTRUCT& item) {
  // A focus action comes both when the focus arrives and when it leaves; drawing the inverting
  // frame a second time erases it.
  if (!dc || !(item.itemAction & ODA_FOCUS)) return;
  FRect focus(item.rcItem);
  focus.Inflate(-2, -2);
  DrawFocusRect(dc->GetSafeHdc(), &focus);
}
