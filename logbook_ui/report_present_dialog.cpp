/*
 * Shows a finished logbook query as a report in a modal dialog, from which it can be printed or
 * another selection asked for. The constructor builds the report from the result. OnInitDialog
 * then makes the report window, ties the buttons to the lower right corner and shrinks the dialog
 * around the report.
 */
#include "logbook_ui/report_present_dialog.h"

#include <algorithm>
#include <new>
#include <vector>

#include "foundation/reporting.h"
#include "logbook/logbook_query_result.h"
#include "logbook_ui/logbook_report.h"
#include "messages/private_messages.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window.h"
#include "ui/text_document_window.h"

namespace {

// Mode 12: the buttons keep their distances to the right and bottom edges.
constexpr int kKeepRightAndBottom = 12;

BOOL CollectReportDescendant(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

FReportPresentDialog::FReportPresentDialog(std::unique_ptr<FLogbookQueryResult> result, CWnd* parent)
    : FDialog(kTemplateId, parent), result_(std::move(result)) {
  // Tests the member, since the parameter has been moved from. A null result leaves no report,
  // which makes OnInitDialog close the dialog.
  if (result_) report_ = std::make_unique<FLogbookReport>(result_.get());
  OnCommandId(kNewId, [this] { OnNew(); });
  OnCommandId(kPrintId, [this] { OnPrint(); });
}

FReportPresentDialog::~FReportPresentDialog() {
  result_.reset();
  report_.reset();
  window_.reset();
}

BOOL FReportPresentDialog::OnInitDialog() {
  if (!report_) {
    CloseDialog();
    return TRUE;
  }
  CreateReportWindow();
  print_.SubclassItemAligned(kPrintId, this, kKeepRightAndBottom);
  new_.SubclassItemAligned(kNewId, this, kKeepRightAndBottom);
  cancel_.SubclassItemAligned(IDCANCEL, this, kKeepRightAndBottom);
  FitToReport();
  FDialog::OnInitDialog();
  SetTitle(report_->GetTitle());
  return TRUE;
}

void FReportPresentDialog::CreateReportWindow() {
  // A null from the nothrow new and an object without a handle both count as failure; FitToReport
  // then does nothing.
  window_.reset(new (std::nothrow) FTextDocumentWindow(GetItemRect(kReportAreaId), report_.get(), this));
  if (window_ && window_->m_hWnd) return;
  window_.reset();
  ReportMemory("RptPresDlg:CrtRptWnd:E001", CString());
}

void FReportPresentDialog::FitToReport() {
  if (!window_) return;
  const FRect client = GetClientRect();
  const FRect narrowest = GetItemRect(kNarrowestId);
  const FRect area = GetItemRect(kReportAreaId);
  const FRect report = GetControlRect(window_.get());
  // With a client 600 wide, area.right 590, report.right 300 and narrowest.right 350, the width is
  // 600 - 590 + 350 = 360.
  const int width = (client.right - client.left) - area.right + std::max(narrowest.right, std::min(area.right, report.right));
  const int height = (client.bottom - client.top) - area.bottom + std::min(area.bottom, report.bottom);
  ResizeClient(width, height, TRUE);
  std::vector<HWND> descendants;
  ::EnumChildWindows(m_hWnd, CollectReportDescendant, reinterpret_cast<LPARAM>(&descendants));
  // Sent after the enumeration has ended; a window destroyed meanwhile is skipped.
  for (HWND child : descendants)
    if (::IsWindow(child)) ::SendMessage(child, WM_APPLY_ALIGNMENT, 0, 0);
}

void FReportPresentDialog::OnNew() { EndDialog(kNewId); }

void FReportPresentDialog::OnPrint() {
  if (!result_) return;
  // Printing uses a report of its own, so the one on screen is left alone.
  FLogbookReport report(result_.get());
  report.Print();
}
