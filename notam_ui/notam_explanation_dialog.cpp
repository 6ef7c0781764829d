/*
 * Fills a dialog with one NOTAM's texts, provided the chart's airspace still lists that NOTAM. The
 * constructor only stores the pointer; the search and the filling both happen in OnInitDialog, so
 * nothing reads through the pointer until the search has succeeded.
 */
#include "notam_ui/notam_explanation_dialog.h"

#include <cstdint>

#include "airspace/airspace.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "notam/notam_entity.h"

FNotamExplanationDialog::FNotamExplanationDialog(FNotamEntity* notam, UINT captionId, CWnd* parent)
    : FDialog(kTemplate, parent), notam_(notam), captionId_(captionId) {}

FNotamExplanationDialog::~FNotamExplanationDialog() = default;

BOOL FNotamExplanationDialog::OnInitDialog() {
  FDialog::OnInitDialog();
  if (captionId_) SetTitle(StrLoad(captionId_));
  const FAirspace* airspace = FAirspace::GetChartAirspace();
  if (!airspace || !airspace->FindNotam(static_cast<const FDrawingEntity*>(notam_))) {
    // Only the address: the NOTAM may be gone.
    ReportLogic("NtmExplnDlg:nIniDlg:E001",
                StrJoin(StrTraceInt(static_cast<int>(captionId_)),
                        StrTraceHex(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(notam_)))));
    // Ends the modal run before any text is loaded; DoModal then returns IDCANCEL.
    CloseDialog();
    return TRUE;
  }
  text_.SubclassItemColoured(kText, this, 0, static_cast<COLORREF>(-1));
  text_.SetLines(captionId_ ? notam_->GetMessages() : notam_->GetReasonTexts());
  return TRUE;
}
