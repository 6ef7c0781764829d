/*
 * Shows a flight's fix count, take-off, landing, duration, date and source fields on a tab page.
 * The constructor creates the window; OnInitDialog then attaches the controls and calls Fill,
 * which takes the texts from the flight. The controls must be attached before Fill, since it skips
 * edits that have no window. Both methods keep tracking off while they load the fields.
 */
#include "analysis/fix_summary_dialog.h"

#include "analysis/flight_summary.h"
#include "analysis/string_ids.h"
#include "flight/flight.h"
#include "flight/flight_fix.h"
#include "foundation/digit_picture.h"
#include "foundation/string_map.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "platform/win/command_ids.h"
#include "ui/compound_wnd.h"
#include "ui/date_wnd.h"
#include "ui/field_edit.h"
#include "ui/field_edit_list.h"

namespace {

constexpr char kSummaryFixPicture[] = "9999999990";
constexpr char kSummaryFixSample[] = "   999999";
constexpr char kSummaryTimeSample[] = "24:00:00  ";

CString SummaryFixNumberText(const FFlightFix& fix) {
  return FormatByPicture(static_cast<double>(fix.GetRecordNumber()), kSummaryFixPicture).Trim();
}

}  // namespace

// A failed creation is reported under the caller's site code, or not at all without an
// application; the page object then remains without a window.
void CreateSummaryPage(FTabModeless* page, CWnd* owner, const char* site) {
  if (page->CreatePage(owner)) return;
  if (FApplication* app = GetApplication()) app->ReportSystemError(site, CString());
}

FFixSummaryDialog::FFixSummaryDialog(CWnd* owner) : FTabModeless(kTemplateId, owner, kIdsFixesTab) {
  CreateSummaryPage(this, owner, "FixSmryDlg:Cstr:E001");
}

FFixSummaryDialog::~FFixSummaryDialog() = default;

BOOL FFixSummaryDialog::OnInitDialog() {
  SetTracking(FALSE);
  const BOOL result = FTabModeless::OnInitDialog();
  CFlight* flight = GetFlight();
  if (!flight) return CloseDialog();
  static const UINT kIds[6] = {kFixCountId, kTakeOffFixId, kTakeOffTimeId, kLandingFixId, kLandingTimeId, kDurationId};
  for (int i = 0; i < 6; ++i) {
    edits_[i] = std::make_unique<FEdit>();
    // Entries 0, 1 and 3 hold fix numbers, the others times. The order of the ids must match that
    // of the texts in Fill.
    edits_[i]->SubclassItemCentred(kIds[i], this, i == 0 || i == 1 || i == 3 ? kSummaryFixSample : kSummaryTimeSample);
  }
  const FDate date = flight->GetDate();
  date_ = std::make_unique<CDateWnd>(kElementReadOnly);
  date_->SubclassItem(kDateId, this, &date);
  source_ = std::make_unique<FFieldEdit>();
  source_->Attach(kSourceId, this, "source", GetFieldEdits());
  imported_ = std::make_unique<FFieldEdit>();
  imported_->Attach(kImportedId, this, "imported", GetFieldEdits());
  Fill();
  DisableItem(IDOK);
  SetDefaultButton(IDCANCEL);
  SetTracking(TRUE);
  return result;
}

void FFixSummaryDialog::Fill() {
  CFlight* flight = GetFlight();
  if (!flight || !flight->GetSummary()) return;
  // Entries not set below stay empty, which clears whatever an earlier fill left in the edit.
  CString texts[6];
  texts[0] = FormatByPicture(static_cast<double>(flight->CountRecords()), kSummaryFixPicture).Trim();
  const FFlightFix takeOff = flight->GetRangeStartFix();
  const FFlightFix landing = flight->GetRangeEndFix();
  if (flight->GetSummary()->IsTakeOffMissing()) {
    // No take-off, hence no landing and no flight duration.
    texts[1] = texts[3] = StrLoad(kIdsNoneDetected);
  } else {
    if (!takeOff.IsTimeUndefined()) {
      texts[1] = SummaryFixNumberText(takeOff);
      texts[2] = takeOff.GetFixTime().Format24Hour();
    }
    if (!landing.IsTimeUndefined()) {
      texts[3] = SummaryFixNumberText(landing);
      texts[4] = landing.GetFixTime().Format24Hour();
    }
    texts[5] = FTime::FromSeconds(flight->GetFlightDuration(FALSE)).GetString("99999:90:00").Trim();
  }
  for (int i = 0; i < 6; ++i)
    if (edits_[i] && edits_[i]->m_hWnd) edits_[i]->SetWindowText(texts[i].GetString());
  // OnInitDialog calls this with tracking already off, so the former state is restored instead of
  // tracking simply being switched on.
  const BOOL tracking = IsTracking();
  SetTracking(FALSE);
  GetFieldEdits()->LoadAll(flight->GetSourceFields());
  SetTracking(tracking);
}
