/*
 * Lets the user edit the current chart's NOTAM filter settings on two pages and then runs the
 * filter with them. FilterNotams opens the owner dialog, which creates the pages; each page reads
 * its settings as comma-separated fields when it is initialised and writes them back in Save. A
 * page's Save button doesn't call that method itself: it sends a message to the owner, which saves
 * the pages and ends the dialog with the button's id. Only that result lets FilterNotams apply the
 * filter, tell the views and show the summary.
 */
#include "notam_ui/notam_filter_dialog.h"

#include "airspace/airspace.h"
#include "airspace/airspace_document.h"
#include "airspace/string_ids.h"
#include "airspace_formats/string_ids.h"
#include "charts/chart.h"
#include "charts/chart_manager.h"
#include "foundation/date.h"
#include "foundation/digit_picture.h"
#include "foundation/import_status.h"
#include "foundation/nested_csv_list.h"
#include "foundation/time_of_day.h"
#include "geo/geo_rect.h"
#include "map/map_document.h"
#include "graphics/application.h"
#include "messages/plural.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/title_case.h"
#include "messages/trace_format.h"
#include "messages/update_hints.h"
#include "notam/notam_filter.h"
#include "notam_ui/notam_summary_dialog.h"
#include "notam/notam_vocabularies.h"
#include "notam/string_ids.h"
#include "platform/core/text_format.h"
#include "platform/mfc/win_app.h"
#include "platform/win/control_messages.h"

namespace {

constexpr LPARAM kNoticeFiltered = 4;
// The end of day for a chart with no stored time limits, 24 * 3600 seconds. The Default button
// uses 23:59:59 instead, 86399.
constexpr LONG kWholeDay = 86400;
constexpr LONG kLastSecond = 86399;
constexpr int kDefaultCeiling = 2450;
constexpr char kNumberPicture[] = "99999999990.0999999999999999";
constexpr char kDefaultCategories[] = "F,M,L,C,I,N,P,S";
constexpr char kDefaultCriteria[] = "AD,AG,AH,AK,AL,AM,AN,AO,AP,AR,AS,AW,CC,CE,CF,CG,CH,CI,CL,CM,CR,CS,CT,HW,HX,TT";

// A key with no value reads as empty text. The callers rely on a missing field then coming back
// empty, which selects their fallbacks.
FNestedCSVList ReadFilterSetting(const FChartManager& manager, const char* key) {
  return FNestedCSVList(manager.ReadChartString(key, CString()), FALSE, TRUE);
}

// Field 0 of each limits setting is its tick box; anything but "1", an empty field included,
// counts as off.
BOOL IsSwitchOn(const FNestedCSVList& setting) { return setting.GetAt(0).Trim() == "1"; }

// The fallback stands in for an empty field only: a stored "0" is taken as zero.
double ReadFilterNumber(const FNestedCSVList& setting, int index, double fallback) {
  const CString text = setting.GetAt(index).Trim();
  return text.IsEmpty() ? fallback : platform::ParseDouble(text.GetString());
}

CString FormatFilterNumber(double value) {
  CString text = FormatByPicture(value, kNumberPicture);
  // Trimmed so that no padding blanks get into the comma-separated setting.
  return text.Trim();
}

// Blank fields are dropped, so "F, ,M" gives the two codes F and M and an empty setting gives an
// empty list.
FStringList SplitCodes(const CString& text) {
  FStringList codes;
  const FNestedCSVList fields(text, FALSE, TRUE);
  for (int i = 0; i < static_cast<int>(fields.GetCount()); ++i) {
    const CString code = fields.GetAt(i).Trim();
    if (!code.IsEmpty()) codes.AddTail(code);
  }
  return codes;
}

// The counterpart of SplitCodes: it writes the keys in the order of the ids, and no ids give an
// empty string, which is read back as nothing ticked.
CString JoinCodes(const FDefinitionSet& set, const FDWORDList& ids) {
  CString text;
  for (int i = 0; i < static_cast<int>(ids.GetCount()); ++i) {
    if (!text.IsEmpty()) text += ",";
    text += set.GetDefinitionKey(static_cast<LONG>(ids.GetValueAt(i)));
  }
  return text;
}

void CheckDefaults(FCheckListbox& list, const FDefinitionSet& set, const char* codes) {
  // Cleared first, so that the defaults replace the present ticks and don't add to them.
  list.UncheckAll();
  // A code unknown to the vocabulary ticks nothing: the default categories name eight codes, but
  // "I" has no entry, so seven rows are ticked.
  list.CheckItems(set.FindIdsByField(SplitCodes(codes), 0));
}

}  // namespace

// The pages.

FNOTAMFilterModeless::FNOTAMFilterModeless(UINT templateId, CWnd* owner, const CString& title)
    : FTabModeless(templateId, owner, title) {
  // SendMessage returns only after the owner has handled the message, so by then the pages are
  // saved and the dialog has been told to end. The page's id goes along as lParam.
  OnCommandId(kSaveId, [this] {
    if (CWnd* owner = GetOwner()) ::SendMessage(owner->m_hWnd, WM_BUTTON_CLICKED, kSaveId, static_cast<LPARAM>(GetPageId()));
  });
  OnCommandId(kDefaultId, [this] { OnDefault(); });
}

FNOTAMLimitsDialog::FNOTAMLimitsDialog(CWnd* owner)
    : FNOTAMFilterModeless(kTemplateId, owner, StrTitleCase(StrPluralFromId(kIdsLimitWord), CString(), CString())) {
  // Each page class creates its window in its own constructor: during the base class's constructor
  // a virtual call wouldn't reach this class's overrides.
  if (!CreatePage(owner))
    if (FApplication* app = GetApplication()) app->ReportSystemError("NtmLmtsDlg:Cstr:E001", CString());
}

FNOTAMLimitsDialog::~FNOTAMLimitsDialog() = default;

BOOL FNOTAMLimitsDialog::OnInitDialog() {
  const BOOL result = FNOTAMFilterModeless::OnInitDialog();
  FChartManager* manager = CurrentChartManager();
  const FChart* chart = manager ? manager->GetCurrentChart() : nullptr;
  // Returns before the controls are subclassed. Their m_hWnd then stays null, which EnableControls
  // tests for.
  if (!chart || !manager->GetChartProfile()) {
    DisableItem(kSaveId);
    return result;
  }
  const FNestedCSVList coords = ReadFilterSetting(*manager, kNotamCoordLimitsKey);
  // The first corner holds the north and west edges, the second the south and east ones. Fields 1
  // to 4 are stored as north, south, east, west, and a missing one falls back to its own edge.
  const FGeoRect edges = chart->GetGeoRect();
  north_.SubclassItem(kNorth, this, ReadFilterNumber(coords, 1, edges.GetFirstCorner().GetLatitude()));
  south_.SubclassItem(kSouth, this, ReadFilterNumber(coords, 2, edges.GetSecondCorner().GetLatitude()));
  east_.SubclassItem(kEast, this, ReadFilterNumber(coords, 3, edges.GetSecondCorner().GetLongitude()));
  west_.SubclassItem(kWest, this, ReadFilterNumber(coords, 4, edges.GetFirstCorner().GetLongitude()));
  if (IsSwitchOn(coords)) CheckButton(kChart);

  // Stored days are shown only on the day they were saved.
  const FNestedCSVList dates = ReadFilterSetting(*manager, kNotamDateLimitsKey);
  const FToday today;
  FDate from = today, to = today;
  // Fields are the switch, the day of saving, from and to. With "1,20160529,20160601,20160602"
  // both days return on 29 May 2016; on 30 May both pickers show today, while the tick box still
  // follows field 0.
  if (dates.GetAt(1).Trim() == today.GetDigits()) {
    from = FDate::FromText(dates.GetAt(2).Trim(), 0);
    to = FDate::FromText(dates.GetAt(3).Trim(), 0);
  }
  fromDate_.SubclassItem(kFromDate, this, &from);
  toDate_.SubclassItem(kToDate, this, &to);
  if (IsSwitchOn(dates)) CheckButton(kAnyDate);

  const FNestedCSVList times = ReadFilterSetting(*manager, kNotamTimeLimitsKey);
  // Times are stored as seconds since midnight, so 3600 is one o'clock.
  const FTime start = FTime::FromSeconds(static_cast<LONG>(ReadFilterNumber(times, 1, 0)));
  const FTime end = FTime::FromSeconds(static_cast<LONG>(ReadFilterNumber(times, 2, kWholeDay)));
  fromTime_.SubclassItem(kFromTime, this, &start);
  toTime_.SubclassItem(kToTime, this, &end);
  if (IsSwitchOn(times)) CheckButton(kAnyTime);

  const FNestedCSVList ceiling = ReadFilterSetting(*manager, kNotamCeilingKey);
  SetItemNumber(kCeiling, static_cast<int>(ReadFilterNumber(ceiling, 1, kDefaultCeiling)));
  if (IsSwitchOn(ceiling)) CheckButton(kUnlimited);
  // Comes last because it reads the tick boxes set above.
  EnableControls();
  return result;
}

// Matches the entry fields to the four tick boxes: a ticked box locks the values it makes
// irrelevant. Coordinates and ceiling become read-only, dates and times are disabled.
void FNOTAMLimitsDialog::EnableControls() {
  const BOOL chart = IsButtonChecked(kChart);
  for (CCoordinateWnd* field : {static_cast<CCoordinateWnd*>(&north_), static_cast<CCoordinateWnd*>(&south_),
                                static_cast<CCoordinateWnd*>(&east_), static_cast<CCoordinateWnd*>(&west_)})
    if (field->m_hWnd) field->SetReadOnly(chart);
  EnableItem(kFromDate, !IsButtonChecked(kAnyDate));
  EnableItem(kToDate, !IsButtonChecked(kAnyDate));
  EnableItem(kFromTime, !IsButtonChecked(kAnyTime));
  EnableItem(kToTime, !IsButtonChecked(kAnyTime));
  if (IsButtonChecked(kUnlimited))
    MakeEditReadOnly(kCeiling);
  else
    MakeEditWritable(kCeiling);
}

void FNOTAMLimitsDialog::SetArea(double north, double south, double east, double west) {
  north_.SetLatitude(north);
  south_.SetLatitude(south);
  east_.SetLongitude(east);
  west_.SetLongitude(west);
}

// Sets today's full day within the chart's edges and no ceiling. Only the controls change; the
// settings stay as they are until Save.
void FNOTAMLimitsDialog::OnDefault() {
  FChartManager* manager = CurrentChartManager();
  const FChart* chart = manager ? manager->GetCurrentChart() : nullptr;
  if (!chart) return;
  const FGeoRect edges = chart->GetGeoRect();
  CheckButton(kChart);
  SetArea(edges.GetFirstCorner().GetLatitude(), edges.GetSecondCorner().GetLatitude(), edges.GetSecondCorner().GetLongitude(),
          edges.GetFirstCorner().GetLongitude());
  const FToday today;
  UncheckButton(kAnyDate);
  fromDate_.SetDate(&today);
  toDate_.SetDate(&today);
  UncheckButton(kAnyTime);
  const FTime start = FTime::FromSeconds(0), end = FTime::FromSeconds(kLastSecond);
  fromTime_.SetTime(&start);
  toTime_.SetTime(&end);
  CheckButton(kUnlimited);
  SetItemNumber(kCeiling, kDefaultCeiling);
  // Boxes ticked from code don't pass through the click branch of OnCommand, so the entry fields
  // are matched here.
  EnableControls();
}

// Writes the fields in the order in which OnInitDialog reads them; a change to one needs the same
// change in the other. Without a chart profile or a window nothing is written.
void FNOTAMLimitsDialog::Save() {
  FChartManager* manager = CurrentChartManager();
  if (!manager || !manager->GetChartProfile() || !m_hWnd) return;
  const auto state = [this](int id) { return CString(IsButtonChecked(id) ? "1" : "0"); };
  manager->WriteChartString(kNotamCoordLimitsKey, state(kChart) + "," + FormatFilterNumber(north_.GetLatitude()) + "," +
                                                      FormatFilterNumber(south_.GetLatitude()) + "," +
                                                      FormatFilterNumber(east_.GetLongitude()) + "," +
                                                      FormatFilterNumber(west_.GetLongitude()));
  // The day of saving goes in as field 1, by which OnInitDialog decides whether the two days still
  // hold.
  const FToday today;
  manager->WriteChartString(kNotamDateLimitsKey, state(kAnyDate) + "," + today.GetDigits() + "," + fromDate_.GetDate().GetDigits() +
                                                     "," + toDate_.GetDate().GetDigits());
  manager->WriteChartString(kNotamTimeLimitsKey, state(kAnyTime) + "," + StrFromInt(fromTime_.GetTime().GetSeconds()) + "," +
                                                     StrFromInt(toTime_.GetTime().GetSeconds()));
  manager->WriteChartString(kNotamCeilingKey, state(kUnlimited) + "," + StrFromInt(GetItemInteger(kCeiling)));
}

BOOL FNOTAMLimitsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (id == kChart || id == kAnyDate || id == kAnyTime || id == kUnlimited)) {
    // The base class gets the click first; the entry fields are then matched to the boxes.
    const BOOL handled = FNOTAMFilterModeless::OnCommand(wParam, lParam);
    EnableControls();
    return handled;
  }
  return FNOTAMFilterModeless::OnCommand(wParam, lParam);
}

FNOTAMQCodeDialog::FNOTAMQCodeDialog(CWnd* owner) : FNOTAMFilterModeless(kTemplateId, owner, StrLoad(kIdsQCodeTab)) {
  if (!CreatePage(owner))
    if (FApplication* app = GetApplication()) app->ReportSystemError("NtmQCdeDlg:Cstr:E001", CString());
}

FNOTAMQCodeDialog::~FNOTAMQCodeDialog() = default;

BOOL FNOTAMQCodeDialog::OnInitDialog() {
  const BOOL result = FNOTAMFilterModeless::OnInitDialog();
  FChartManager* manager = CurrentChartManager();
  // The lists stay without a window here, and both OnDefault and Save check for that.
  if (!manager || !FAirspace::GetChartAirspace() || !manager->GetChartProfile()) {
    DisableItem(kSaveId);
    return result;
  }
  // The lists only read the shared vocabularies.
  categories_.SubclassItemWithDefinitions(kCategories, this, const_cast<FNotamQCategories*>(&GetNotamQCategories()),
                                          SplitCodes(manager->ReadChartString(kNotamXCategoriesKey, CString())));
  criteria_.SubclassItemWithDefinitions(kCriteria, this, const_cast<FNotamQCriteria*>(&GetNotamQCriteria()),
                                        SplitCodes(manager->ReadChartString(kNotamXCriteriaKey, CString())));
  return result;
}

void FNOTAMQCodeDialog::OnDefault() {
  if (categories_.m_hWnd) CheckDefaults(categories_, GetNotamQCategories(), kDefaultCategories);
  if (criteria_.m_hWnd) CheckDefaults(criteria_, GetNotamQCriteria(), kDefaultCriteria);
}

// Both lists must be live: codes joined from a list that was never filled would be empty and wipe
// the stored ones.
void FNOTAMQCodeDialog::Save() {
  FChartManager* manager = CurrentChartManager();
  if (!manager || !FAirspace::GetChartAirspace() || !manager->GetChartProfile() || !categories_.m_hWnd || !criteria_.m_hWnd) return;
  manager->WriteChartString(kNotamXCategoriesKey, JoinCodes(GetNotamQCategories(), categories_.GetCheckedIds()));
  manager->WriteChartString(kNotamXCriteriaKey, JoinCodes(GetNotamQCriteria(), criteria_.GetCheckedIds()));
}

// The owner.

FNOTAMFilterDialog::FNOTAMFilterDialog(CWnd* parent) : FTabOwnerDialog(kTemplateId, parent) {
  // A missing parent is reported, but construction goes on.
  if (!parent)
    if (FApplication* app = GetApplication()) app->ReportLogicError("NtmFltrDlg:Cstr:E001", CString());
}

FNOTAMFilterDialog::~FNOTAMFilterDialog() = default;

BOOL FNOTAMFilterDialog::OnInitDialog() {
  // Each page deletes itself with its window.
  limits_ = new FNOTAMLimitsDialog(this);
  AddPage(limits_);
  qCode_ = new FNOTAMQCodeDialog(this);
  AddPage(qCode_);
  // Runs after the pages have been added; their order gives the tabs' order, Limits at index 0 and
  // Q Code at 1.
  return FTabOwnerDialog::OnInitDialog();
}

void FNOTAMFilterDialog::OnTabSelChange(NMHDR* header, LRESULT* result) {
  // The base class switches pages first, so the visibility tested next is that of the new tab. The
  // flag is never cleared: going back to Limits still leaves the Q codes to be saved.
  FTabOwnerDialog::OnTabSelChange(header, result);
  if (qCode_ && qCode_->m_hWnd && qCode_->IsWindowVisible()) qCodeOpened_ = TRUE;
}

BOOL FNOTAMFilterDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_BUTTON_CLICKED && wParam == static_cast<WPARAM>(FNOTAMFilterModeless::kSaveId)) {
    // A page the pilot never opened keeps its settings as they were.
    if (limits_ && limits_->m_hWnd) limits_->Save();
    if (qCodeOpened_ && qCode_ && qCode_->m_hWnd) qCode_->Save();
    // Follows the saving, which reads the pages' controls and so needs their windows.
    EndDialog(FNOTAMFilterModeless::kSaveId);
    *result = 0;
    return TRUE;
  }
  return FTabOwnerDialog::OnWndMsg(message, wParam, lParam, result);
}

void FilterNotams(FAirspace* airspace) {
  if (!airspace) return;
  FNOTAMFilterDialog dialog(AfxGetMainWnd());
  // Any other result, such as IDCANCEL, leaves the NOTAMs unfiltered.
  if (dialog.DoModal() != FNOTAMFilterModeless::kSaveId) return;
  FImportStatus status;
  ApplyNotamFilter(airspace, status);
  // The notice travels in the pointer argument as a plain number, so a view must compare it and
  // not dereference it.
  if (ROroDocument* document = GetActiveMapDocument())
    document->UpdateAllViews(nullptr, kHintNotamNotice, reinterpret_cast<CObject*>(kNoticeFiltered));
  // The count is looked up by its label, "total NOTAMs", built from the same words as the
  // summary's row. With a count of zero no summary appears.
  if (status.GetCount(StrLoad(kIdsTotalWord) + " " + StrPluralFromId(kIdsNotamWord)) > 0) {
    FNotamSummaryDialog summary(&status, airspace->GetNotamStatusTexts());
    summary.DoModal();
  }
}
