/*
 * Prints a text document through a chosen printer, page by page. Run gets the DC and page size
 * from the print dialog, creates the font and pen, lets the document prepare itself on that DC and
 * then starts the job. Each pass of its loop prints one page row, which PrintPageRow may split
 * into several sheets; PrintPage draws header, body and footer for each. An FPrintStatus carries
 * the document's position from row to row until it reports completion. Coordinates are in
 * MM_LOMETRIC, where y grows upwards, so places down the page are negative.
 */
#include "ui/print_job.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/date.h"
#include "foundation/decimal.h"
#include "foundation/integer_list.h"
#include "foundation/main_window_progress.h"
#include "foundation/point.h"
#include "foundation/reporting.h"
#include "messages/message.h"
#include "platform/mfc/print_dialog.h"
#include "platform/mfc/win_app.h"
#include "ui/print_status.h"
#include "ui/string_ids.h"
#include "ui/text_document.h"

namespace {

constexpr DWORD kPrintDialogFlags =
    PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION;

// The application's name and the heading with one blank between them, unless one is there.
CString JoinJobName(const CString& name, const CString& heading) {
  if (name.IsEmpty()) return heading;
  // "Skorvelan" and "Task briefing" give "Skorvelan Task briefing". Both strings are tested for
  // emptiness before a character of theirs is read.
  const bool blankAtJoin = name[name.GetLength() - 1] == ' ' || (!heading.IsEmpty() && heading[0] == ' ');
  return name + (blankAtJoin ? "" : " ") + heading;
}

}  // namespace

FPrintJob::FPrintJob(FTextDocument* document)
    : document_(document),
      body_{kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate, kUndefinedCoordinate} {
  // The 26 matches the drop of the footer text below the body in PrintFooter; with the default
  // font height the footer takes 40 + 26 = 66.
  footerHeight_ = GetFontHeight() + 26;
}

FPrintJob::~FPrintJob() {
  // The pen and font go before the DC they may still be known to.
  pen_.DeleteObject();
  font_.DeleteObject();
  printer_.DeleteDC();
}

int FPrintJob::GetFontHeight() const {
  const int height = document_ ? document_->GetFontHeight() : 0;
  return height > 0 ? height : 40;
}

void FPrintJob::ComputeBody() {
  // On a portrait page with font height 40 this gives left 100, top -(100 + 90) = -190, right 2030
  // - 50 = 1980 and bottom 66 + 90 - 2920 = -2764.
  body_.left = leftMargin_;
  body_.top = -(headerHeight_ + topMargin_);
  body_.right = pageWidth_ - rightMargin_;
  body_.bottom = footerHeight_ + bottomMargin_ - pageHeight_;
}

void FPrintJob::Run() {
  if (!document_ || !EstimateLayout() || !CreateGDIObjects()) return;
  // Mapping mode and font are set before Prepare, so that whatever the document measures on this
  // DC is in the units and font of the printed page.
  printer_.SetMapMode(MM_LOMETRIC);
  CFont* previous = printer_.SelectObject(&font_);
  document_->Prepare(&printer_, SIZE{BodyWidth(), body_.top - body_.bottom});
  printer_.SelectObject(previous);
  // Left before the progress begins, so that a begin message is always followed by its end.
  if (!StartJob()) return;
  SendProgressBegin(kIdsPrinting, 0);
  FPrintStatus status(body_);
  int pageNumber = 1;
  do {
    status = PrintPageRow(status, pageNumber++);
  } while (!status.IsComplete());
  SendProgressEnd();
  EndDoc(printer_);
}

int FPrintJob::EstimateLayout() {
  CPrintDialog dialog(FALSE, kPrintDialogFlags, nullptr);
  if (dialog.DoModal() != IDOK) return 0;
  printer_.DeleteDC();
  // Attached before the device mode is checked: the destructor then deletes the DC even when this
  // method returns 0.
  printer_.Attach(dialog.GetPrinterDC());
  const DEVMODE* mode = dialog.GetDevMode();
  if (!mode) {
    ReportSystem("PrtJob:EstLayt:E001", "no device mode");
    return 0;
  }
  if (mode->dmPaperSize != DMPAPER_A4) {
    // dmDeviceName is a fixed array that a long name can fill without a terminator, so the length
    // is bounded.
    const CString device(mode->dmDeviceName, static_cast<int>(strnlen(mode->dmDeviceName, CCHDEVICENAME)));
    FMessage::WithArgument(kIdsPaperNotA4, device).ShowWarning();
  }
  // dmOrientation counts only when dmFields marks it as set. Landscape swaps the sides, and the
  // body then ends at right 2870 and bottom -1874.
  if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE) {
    pageWidth_ = 2920;
    pageHeight_ = 2030;
  }
  ComputeBody();
  return 1;
}

int FPrintJob::CreateGDIObjects() {
  if (!font_.CreateFont(GetFontHeight(), 0, 0, 0, 700, FALSE, FALSE, FALSE, 0, 0, 0, 0, 38, "Arial")) {
    ReportSystem("PrtJob:CrtGDIObjs:E001", "font");
    return 0;
  }
  if (!pen_.CreatePen(PS_SOLID, 4, RGB(0, 0, 0))) {
    ReportSystem("PrtJob:CrtGDIObjs:E002", "pen");
    return 0;
  }
  return 1;
}

int FPrintJob::StartJob() {
  const CWinApp* app = AfxGetApp();
  // PrintHeader prints jobName_ too, so this has to run before the first page.
  jobName_ = JoinJobName(app && app->m_pszAppName ? CString(app->m_pszAppName) : CString(), document_->GetHeading());
  DOCINFO info;
  info.cbSize = 20;
  info.lpszDocName = jobName_;
  if (StartDoc(printer_, &info) <= 0) {
    ReportMemory("PrtJob:StrtJob:E001", jobName_);
    return 0;
  }
  return 1;
}

FPrintStatus FPrintJob::PrintPageRow(const FPrintStatus& in, int pageNumber) {
  if (!document_) {
    ReportLogic("PrtJob:PrtPgeRow:E001", "no document");
    FPrintStatus done(RECT{0, 0, pageWidth_, -pageHeight_});
    // Marked complete so that a loop waiting for completion ends.
    done.SetComplete();
    return done;
  }
  CFont* previous = printer_.SelectObject(&font_);
  // The print font is selected so that boundaries measured from text fit the printed text. The
  // returned list belongs to this method, which deletes it after copying.
  FIntegerList* boundaries = document_->GetColumnBoundaries(&printer_);
  printer_.SelectObject(previous);
  std::vector<int> x;
  if (boundaries) {
    for (int i = 0; i < boundaries->GetCount(); ++i) x.push_back(boundaries->GetValueAt(i));
    delete boundaries;
  }
  // Fewer than two boundaries cut nothing: the row is one sheet, so the run still moves on.
  if (x.size() < 2) return PrintPage(in, 0, BodyWidth(), pageNumber, -1);

  const std::size_t last = x.size() - 1;
  FPrintStatus out(in);
  int subPage = -1;
  // Each sheet takes as many whole columns as fit. With boundaries 0, 1000, 2000, 2500 and a body
  // 1880 wide, 0 to 2000 is too wide, so the first sheet is 0 to 1000; 1000 to 2500 fits and is
  // the second.
  for (std::size_t s = 0; s < last;) {
    std::size_t e = s;
    while (e < last && x[e + 1] - x[s] <= BodyWidth()) ++e;
    // A column wider than the body still prints, on a sheet of its own clipped to the body.
    if (e == s) e = s + 1;
    // Stays -1 when one sheet holds the whole row, which keeps the sheet number out of the page
    // label.
    if (s > 0 || e < last) ++subPage;
    // Every sheet starts from the same status, so all show the same stretch of the document; the
    // last sheet's result moves the run on.
    out = PrintPage(in, x[s], x[e], pageNumber, subPage);
    s = e;
  }
  return out;
}

FPrintStatus FPrintJob::PrintPage(const FPrintStatus& in, int xStart, int xEnd, int pageNumber, int subPage) {
  StartPage(printer_);
  printer_.SetMapMode(MM_LOMETRIC);
  CPen* previousPen = printer_.SelectObject(&pen_);
  CFont* previousFont = printer_.SelectObject(&font_);
  PrintHeader();
  const FPrintStatus page(in, POINT{0, 0});
  const FPrintStatus out = PrintBody(page, xStart, xEnd);
  PrintFooter(out, pageNumber, subPage);
  // Putting the old objects back leaves pen_ and font_ unselected, as their deletion requires.
  printer_.SelectObject(previousPen);
  printer_.SelectObject(previousFont);
  EndPage(printer_);
  return out;
}

int FPrintJob::PrintHeader() {
  // With the default measures the box runs from -100 to -176 and the text starts at -118, 18 below
  // its top.
  const int t = body_.top + topMargin_;
  if (!PrintLeft(t - 18, "  " + jobName_)) return 0;
  if (!PrintRight(t - 18, FToday().FormatDayMonthYear('/') + "  ")) return 0;
  return DrawBox(RECT{body_.left, t, body_.right, t - GetFontHeight() - 36});
}

FPrintStatus FPrintJob::PrintBody(const FPrintStatus& status, int xStart, int xEnd) {
  const int width = std::min(xEnd - xStart, BodyWidth());
  RECT clip{body_.left - 2, body_.top, body_.left + width + 2, body_.bottom};
  // Clip regions are in device units. The conversion comes before the window origin is moved, or
  // the clip would shift with it.
  printer_.LPtoDP(&clip);
  CRgn region;
  if (!region.CreateRectRgnIndirect(&clip)) {
    ReportSystem("PrtJob:PrtBdy:E001", "clip region");
    return FPrintError(status);
  }
  const int selected = printer_.SelectClipRgn(&region);
  if (selected == ERROR || selected == NULLREGION) {
    if (selected == ERROR) {
      ReportSystem("PrtJob:PrtBdy:E002", "select clip region");
    } else {
      ReportSystem("PrtJob:PrtBdy:E003", "empty clip region");
    }
    printer_.SelectClipRgn(nullptr);
    return FPrintError(status);
  }
  FPrintStatus clipped(status);
  clipped.SetClipRegion(&region);
  // Maps the document's point (xStart, 0) to the body's top-left corner. For xStart 1000 and left
  // 100 the origin is 900, so x 1100 lands at 200, 100 into the body.
  printer_.SetWindowOrg(xStart - body_.left, -body_.top);
  FPrintStatus result = document_->LayoutPage(&printer_, clipped);
  printer_.SetWindowOrg(0, 0);
  printer_.SelectClipRgn(nullptr);
  // The region is local to this method, so the returned status must not keep its address.
  result.SetClipRegion(nullptr);
  if (!region.DeleteObject()) ReportSystem("PrtJob:PrtBdy:E004", "delete clip region");
  return result;
}

int FPrintJob::PrintFooter(const FPrintStatus& status, int pageNumber, int subPage) {
  if (!DrawBorder(body_.bottom - 10)) return 0;
  const int y = body_.bottom - 26;
  if (!PrintLeft(y, document_->GetFooterText())) return 0;
  // The label is left out only when the first page is also the last and was not cut into sheets.
  if (!status.IsComplete() || pageNumber != 1 || subPage != -1) return PrintRight(y, MakePageLabel(pageNumber, subPage));
  return 1;
}

int FPrintJob::PrintLeft(int y, const CString& text) {
  if (!printer_.TextOut(body_.left, y, text, text.GetLength())) {
    ReportSystem("PrtJob:PrtLeft:E001", text);
    return 0;
  }
  return 1;
}

int FPrintJob::PrintRight(int y, const CString& text) {
  const SIZE extent = printer_.GetTextExtent(text, text.GetLength());
  // The measured width is taken off so that the text ends at the body's right edge; this relies on
  // the print font being selected.
  if (!printer_.TextOut(body_.right - extent.cx, y, text, text.GetLength())) {
    ReportSystem("PrtJob:PrtRght:E001", text);
    return 0;
  }
  return 1;
}

int FPrintJob::DrawBorder(int y) {
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 6, RGB(0, 0, 0))) {
    ReportSystem("PrtJob:DrwBdr:E001", "pen");
    return 0;
  }
  CPen* previous = printer_.SelectObject(&pen);
  if (!previous) {
    ReportSystem("PrtJob:DrwBdr:E002", "select pen");
    return 0;
  }
  printer_.MoveTo(body_.left, y);
  const BOOL drawn = printer_.LineTo(body_.right, y);
  // Deselected before DeleteObject, since GDI does not delete a pen that is still selected into a
  // DC.
  printer_.SelectObject(previous);
  if (!drawn) {
    ReportSystem("PrtJob:DrwBdr:E003", "line");
    return 0;
  }
  if (!pen.DeleteObject()) {
    ReportSystem("PrtJob:DrwBdr:E004", "delete pen");
    return 0;
  }
  return 1;
}

int FPrintJob::DrawBox(const RECT& rect) {
  CPen pen;
  if (!pen.CreatePen(PS_INSIDEFRAME, 4, RGB(0, 0, 0))) {
    ReportSystem("PrtJob:DrwBox:E001", "pen");
    return 0;
  }
  CPen* previousPen = printer_.SelectObject(&pen);
  if (!previousPen) {
    ReportSystem("PrtJob:DrwBox:E002", "select pen");
    return 0;
  }
  // PrintHeader writes its texts before this box, and a filling brush would paint over them.
  CGdiObject* previousBrush = printer_.SelectStockObject(NULL_BRUSH);
  if (!previousBrush) {
    printer_.SelectObject(previousPen);
    ReportSystem("PrtJob:DrwBox:E003", "select brush");
    return 0;
  }
  const BOOL drawn = printer_.Rectangle(&rect);
  printer_.SelectObject(previousPen);
  printer_.SelectObject(previousBrush);
  if (!drawn) {
    ReportSystem("PrtJob:DrwBox:E004", "rectangle");
    return 0;
  }
  if (!pen.DeleteObject()) {
    ReportSystem("PrtJob:DrwBox:E005", "delete pen");
    return 0;
  }
  return 1;
}

CString FPrintJob::MakePageLabel(int pageNumber, int subPage) const {
  CString number = FDecimal::FromInt(pageNumber, 0, CString(), "990").GetString("990");
  // Page 3 with sheet 1 gives "3.1", and sheets count from 0; -1 gives plain "3".
  if (subPage >= 0) number += "." + FDecimal::FromInt(subPage, 0, CString(), "90").GetString("90");
  return FMessage::WithArgument(kIdsPageLabel, number).GetText();
}
