/*
 * Shows the high point, low point and gain of the active flight, with altitudes shifted to a
 * chosen take-off height, and an altimeter text that goes with them. The site field holds that
 * height and everything else follows from it: a radio button or typing changes the field, and Fill
 * then recomputes the page. OnInitDialog has to create the controls and settle the starting height
 * before changes are tracked. The flight itself is altered only by Apply, which also tells the
 * map's views.
 */
#include "analysis/height_summary_dialog.h"

#include "analysis/decimal_list.h"
#include "analysis/fix_summary_dialog.h"
#include "analysis/flight_summary.h"
#include "analysis/string_ids.h"
#include "flight_ui/active_flight_document.h"
#include "flight/fix_cursor.h"
#include "flight/flight.h"
#include "flight/flight_document.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "foundation/dword_option.h"
#include "foundation/integer_list.h"
#include "foundation/p_decimal.h"
#include "map/map_document.h"
#include "messages/labelled_text.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "storage/string_ids.h"
#include "ui/compound_wnd.h"
#include "ui/decimal_wnd.h"
#include "ui/edit.h"
#include "ui/radio_button.h"

namespace {

constexpr char kHeightFixPicture[] = "9999999990";
constexpr char kHeightFixSample[] = "   999999";
constexpr char kHeightTimeSample[] = "24:00:00  ";
constexpr char kSiteElevationPicture[] = "99999999990.0999999999999999";

// Fix, time and altitude ids of the high point, low point, gain top and gain base.
constexpr UINT kHeightFixIds[4] = {1331, 1330, 1336, 1337};
// Indexed by row like the fix ids, so the three arrays and HeightFixOfRow must keep the same
// order.
constexpr UINT kHeightTimeIds[4] = {1332, 1333, 1338, 1339};
constexpr UINT kHeightAltitudeIds[4] = {1334, 1335, 1340, 1341};

// The default case stands for row 3, the gain base; callers pass 0 to 3.
LONG HeightFixOfRow(const FFlightSummary& summary, int row) {
  switch (row) {
    case 0: return summary.GetHighPointFix();
    case 1: return summary.GetLowPointFix();
    case 2: return summary.GetGainHighFix();
    default: return summary.GetGainLowFix();
  }
}

// Does nothing for an edit that does not exist or has no window yet.
void SetEditText(FEdit* edit, const CString& text) {
  if (edit && edit->m_hWnd) edit->SetWindowText(text.GetString());
}

}  // namespace

// The two lists are paired by position, heights ascending. A difference of 325.5 with the factor
// 8.58 gives 1013.25 + 37.94, about 1051.19; a difference of 0 gives 1013.25 itself, and a
// negative one a value below it.
double QnhForHeightDifference(double metres) {
  FDecimalList heights;
  FDecimalList factors;
  for (double h : {-250.0, 55.5, 325.5, 764.0}) heights.Add(h);
  for (double k : {8.12, 8.38, 8.58, 8.96}) factors.Add(k);
  const double k = heights.Lookup(metres, factors);
  return 1013.25 + PDecimal(metres).DivideBy(k, kDivisionLimit);
}

FHeightSummaryDialog::FHeightSummaryDialog(CWnd* owner) : FTabModeless(kTemplateId, owner, kIdsHeightTab) {
  OnCommandId(kSiteId, [this] { OnSiteEdited(); });
  CreateSummaryPage(this, owner, "FixSmryDlg:Cstr:E001");
}

FHeightSummaryDialog::~FHeightSummaryDialog() = default;

BOOL FHeightSummaryDialog::OnInitDialog() {
  // While tracking is off, OnSiteEdited refreshes the rows but neither unchecks the buttons nor
  // marks a change, so setting up the field does not count as the user's edit.
  SetTracking(FALSE);
  FTabModeless::OnInitDialog();
  CFlight* flight = GetFlight();
  // Without a flight or its summary there is nothing to show, and the code below dereferences
  // both.
  if (!flight || !flight->GetSummary()) return CloseDialog();

  const FFixCursor takeOff(flight, flight->GetSummary()->GetTakeOffFix());
  // Both sources of a take-off height, the recorded altitude and the chart's site, depend on the
  // take-off fix having a position.
  if (!takeOff.IsUnpositioned()) {
    recordedTakeOff_ = takeOff.GetAltitude(0);
    const FFlightDocument* document = GetFlightDocument();
    CString elevation = document ? document->FindChartSiteElevation(takeOff.GetGridPoint()) : CString();
    // Trim works on the string itself, so the text parsed is already trimmed. Blank text means
    // that no elevation was found, which must not be read as a height of 0.
    if (!elevation.Trim().IsEmpty())
      chartSite_ = FDecimal::FromText(elevation, 0, CString(), kSiteElevationPicture).GetValue();
  }

  for (int row = 0; row < 4; ++row) {
    fixEdits_[row] = std::make_unique<FEdit>();
    fixEdits_[row]->SubclassItemCentred(kHeightFixIds[row], this, kHeightFixSample);
    timeEdits_[row] = std::make_unique<FEdit>();
    timeEdits_[row]->SubclassItemCentred(kHeightTimeIds[row], this, kHeightTimeSample);
    altitudes_[row] = std::make_unique<CDecimalWnd>(kElementReadOnly, kElementReadOnly);
    altitudes_[row]->SubclassItemWithValue(kHeightAltitudeIds[row], this, 0);
    altitudes_[row]->SetNull();
  }
  gain_ = std::make_unique<CDecimalWnd>(kElementReadOnly, kElementReadOnly);
  gain_->SubclassItemWithValue(kGainId, this, 0);
  gain_->SetNull();
  site_ = std::make_unique<CDecimalWnd>(kElementReportsChange, kElementReportsChange);
  // The field starts from GetAltitude(1), whereas recordedTakeOff_ and the offset in Fill use
  // GetAltitude(0). Any difference between the two shows as a shift of the rows.
  site_->SubclassItemWithValue(kSiteId, this, takeOff.IsUnpositioned() ? 0 : takeOff.GetAltitude(1));

  // Each group names the other button: the import button gets the site button's id and the
  // reverse.
  const FIntegerList importGroup = FIntegerList::FromValues(kSiteRadioId);
  const FIntegerList siteGroup = FIntegerList::FromValues(kImportId);
  importButton_ = std::make_unique<FRadioButton>();
  importButton_->SubclassItem(kImportId, this, importGroup, 0);
  siteButton_ = std::make_unique<FRadioButton>();
  siteButton_->SubclassItem(kSiteRadioId, this, siteGroup, 0);
  // A source that is not known cannot be chosen.
  if (recordedTakeOff_ == kUndefined) DisableItem(kImportId);
  if (chartSite_ == kUndefined) DisableItem(kSiteRadioId);

  // Both sides are compared as whole numbers, so fractions of a metre need not prevent a match.
  // The chart's site is tried first and wins when both sources agree with the field.
  const double site = PDecimal(GetSiteValue()).ToInt();
  if (chartSite_ != kUndefined && site == PDecimal(chartSite_).ToInt())
    siteButton_->Check();
  else if (recordedTakeOff_ != kUndefined && site == PDecimal(recordedTakeOff_).ToInt())
    importButton_->Check();
  // Neither source matches the field, as with a height that was typed and applied earlier, so the
  // rows are filled from the field as it stands.
  if (importButton_->IsUnchecked() && siteButton_->IsUnchecked()) Fill();

  DisableItem(IDOK);
  SetDefaultButton(IDCANCEL);
  site_->FocusFirstElement(FALSE);
  // Switched on only after the controls have their starting values; from here on an edit of the
  // field counts as a change.
  SetTracking(TRUE);
  return FALSE;  // the focus is set
}

// Reads as 0 until the field has its window, so callers need no check of their own.
double FHeightSummaryDialog::GetSiteValue() const { return site_ && site_->m_hWnd ? site_->GetValue() : 0; }

void FHeightSummaryDialog::SetSiteValue(double metres) {
  if (site_ && site_->m_hWnd) site_->SetValue(metres);
}

void FHeightSummaryDialog::Fill() {
  CFlight* flight = GetFlight();
  const FFlightSummary* summary = flight ? flight->GetSummary() : nullptr;
  if (!summary) return;
  const FFixCursor takeOff(flight, summary->GetTakeOffFix());
  // One shift serves all rows: with the site at 450 and a recorded take-off of 430, a high point
  // recorded at 1900 is shown as 1920.
  const double offset = GetSiteValue() - (takeOff.IsUnpositioned() ? 0 : takeOff.GetAltitude(0));
  for (int row = 0; row < 4; ++row) {
    const FFixCursor fix(flight, HeightFixOfRow(*summary, row));
    // A row whose fix has no position is left as it is, and the others are still filled.
    if (fix.IsUnpositioned()) continue;
    SetEditText(fixEdits_[row].get(), FormatByPicture(static_cast<double>(fix.GetRecordNumber()), kHeightFixPicture).Trim());
    SetEditText(timeEdits_[row].get(), fix.GetTime().Format24Hour());
    if (altitudes_[row]->m_hWnd) altitudes_[row]->SetValue(fix.GetAltitude(0) + offset);
  }
  // The gain is a difference between two recorded altitudes, so the offset would cancel out and is
  // not applied.
  const FFixCursor gainHigh(flight, summary->GetGainHighFix());
  const FFixCursor gainLow(flight, summary->GetGainLowFix());
  if (!gainHigh.IsUnpositioned() && !gainLow.IsUnpositioned() && gain_->m_hWnd)
    gain_->SetValue(gainHigh.AltitudeDifference(gainLow));
  if (CWnd* altimeter = GetDlgItem(kAltimeterId)) altimeter->SetWindowText(MakeAltimeterText().GetString());
}

// Returns kUndefined without a summary or a positioned take-off; MakeAltimeterText then leaves the
// value blank.
double FHeightSummaryDialog::EstimateQnh() const {
  CFlight* flight = GetFlight();
  const FFlightSummary* summary = flight ? flight->GetSummary() : nullptr;
  if (!summary) return kUndefined;
  const FFixCursor takeOff(flight, summary->GetTakeOffFix());
  if (takeOff.IsUnpositioned()) return kUndefined;
  // A site above the recorded take-off altitude gives a pressure over 1013.25: 450 against 430 is
  // a difference of 20, or about 2.4 more with a factor near 8.4.
  return QnhForHeightDifference(GetSiteValue() - takeOff.GetAltitude(0));
}

CString FHeightSummaryDialog::MakeAltimeterText() const {
  const CFlight* flight = GetFlight();
  const DWORD flags = flight ? flight->GetFlightFlags() : 0;
  // The pressure flag decides even if the GPS flag is set too.
  bool pressure = (flags & kFlightPressureAltitudes) != 0;
  // With neither flag set, or no flight, the kind of altitude is taken from the import option,
  // where 0 means pressure, and the text says that it is assumed.
  const bool assumed = !(flags & (kFlightPressureAltitudes | kFlightGpsAltitudes));
  if (assumed) pressure = FDwordOption("IMPORT,IgcAltitude,0").GetValue() == 0;
  CString value;
  if (!pressure) {
    // GPS altitudes get the fixed 1013.25; no estimate is made from the site height.
    value = FormatByPicture(1013.25, "9999.00").Trim();
  } else if (const double qnh = EstimateQnh(); qnh != kUndefined) {
    // Rounded to quarters, so 1015.6 is shown as 1015.50.
    value = FormatByPicture(PDecimal(qnh).RoundToMultiple(0.25), "9999.00").Trim();
  }
  CString text = StrLabelled(StrLoad(pressure ? kIdsPressureAltitude : kIdsGpsAltitude), value, false);
  if (assumed) text += " " + StrLoad(kIdsAltimeterAssumed);
  return text;
}

// Acts only if the clicked button is now checked. Other ids, and a click that leaves the button
// unchecked, return before anything is filled or marked.
void FHeightSummaryDialog::OnRadio(UINT id) {
  if (id == kImportId && importButton_ && importButton_->IsChecked()) {
    SetSiteValue(recordedTakeOff_);
  } else if (id == kSiteRadioId && siteButton_ && siteButton_->IsChecked()) {
    SetSiteValue(chartSite_);
  } else {
    return;
  }
  Fill();
  MarkChanged();
}

void FHeightSummaryDialog::OnSiteEdited() {
  // Comes before the tracking test, so the rows follow the field during set-up as well.
  Fill();
  if (!IsTracking()) return;
  // A typed height comes from neither source, so no button may go on claiming it.
  importButton_->Uncheck();
  siteButton_->Uncheck();
  MarkChanged();
}

void FHeightSummaryDialog::Apply() {
  CFlight* flight = GetFlight();
  // A second Apply without a new edit does nothing, because the first one cleared the change mark.
  if (!IsChanged() || !flight) return;
  flight->SetTakeOffAltitude(GetSiteValue());
  // Without an active map document the flight still gets its new altitude; only the notice to the
  // views is left out. The flight goes along as the hint object.
  if (ROroDocument* document = GetActiveMapDocument())
    document->CallUpdateAllViews(nullptr, kHintFlightAltitude, reinterpret_cast<CObject*>(flight));
  ClearChanged();
}

BOOL FHeightSummaryDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The button's id arrives in wParam. IDOK applies without closing the page here, and any other
  // id goes to OnRadio, which ignores those that are not its two buttons.
  if (message == WM_BUTTON_CLICKED) {
    if (wParam == IDOK)
      Apply();
    else
      OnRadio(static_cast<UINT>(wParam));
    *result = 0;
    return TRUE;
  }
  return FTabModeless::OnWndMsg(message, wParam, lParam, result);
}
