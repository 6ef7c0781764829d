/*
 * Moves one waypoint record between the chart's table and a form. The edit dialog loads or creates
 * the record first; the base OnInitDialog then attaches the field windows and PopulateDialog fills
 * them from record_. Texts travel through CString members and UpdateData, while position and
 * elevation are read straight from their own windows. Typing arrives in OnCommand, which converts
 * one position into the other and enables Save. SaveRecord checks the fields, writes them to
 * record_ and hands that to the table; Save ends the dialog only if the table accepts it.
 */
#include "waypoints_ui/waypoint_record_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "charts/chart.h"
#include "charts/string_ids.h"
#include "foundation/decimal.h"
#include "foundation/reporting.h"
#include "geo/projection.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "messages/str_edit.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/window_messages.h"
#include "ui/edit.h"
#include "waypoints/string_ids.h"
#include "waypoints_ui/waypoint_briefing_document.h"
#include "waypoints_ui/waypoint_document.h"
#include "waypoints/waypoint_record.h"
#include "waypoints/waypoints.h"
#include "waypoints/waypoints_describers.h"

namespace {

// Null without an active map document, so callers test the result. It is looked up on each use and
// not kept in the dialog.
const FChart* DocumentChart() {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GetCurrentChart() : nullptr;
}

FWaypoints* ChartWaypoints() {
  const FWaypointDocument* document = GetWaypointDocument();
  return document ? document->GetChartWaypoints() : nullptr;
}

// The record keeps line feeds; the multi-line edit shows carriage return and line feed.
CString LinesForEdit(CString text) {
  // Existing pairs are reduced first, otherwise the second step would turn "\r\n" into "\r\r\n".
  // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
  text.Replace("\r\n", "\n");
  text.Replace("\n", "\r\n");
  return text;
}

CString LinesFromEdit(CString text) {
  text.Replace("\r\n", "\n");
  return text;
}

// Rounded half away from zero to whole metres.
LONG WholeMetres(double value) { return static_cast<LONG>(std::lround(value)); }

// Copies at most size bytes and leaves the rest zero: three characters in an eight-byte field are
// followed by five zero bytes. Blanks are not removed here.
void CopyTrimmed(char* to, std::size_t size, const CString& text) {
  // Fixed-width record fields: no terminator when the text fills the field.
  std::memset(to, 0, size);
  const std::string& from = text.str();
  std::memcpy(to, from.data(), std::min(size, from.size()));
}

}  // namespace

FWaypointRecordDialog::FWaypointRecordDialog(const FWaypoint& waypoint, DWORD mode, DWORD placementCode, CWnd* parent)
    : FDialog(kTemplateId, parent), mode_(mode), waypoint_(waypoint) {
  placementCode_ = placementCode;
  OnCommandId(kPrintId, [this] { OnPrint(); });
}

// Defined here because the header only forward-declares CWaypointRecord, and unique_ptr needs the
// complete type to delete it.
FWaypointRecordDialog::~FWaypointRecordDialog() = default;

// Takes ownership and deletes any earlier record, so a pointer obtained from GetRecord before this
// call is no longer valid.
void FWaypointRecordDialog::SetRecord(std::unique_ptr<CWaypointRecord> record) { record_ = std::move(record); }

// Exchanges the texts only. Latitude, longitude, easting, northing and elevation are not part of
// UpdateData.
void FWaypointRecordDialog::DoDataExchange(CDataExchange* dx) {
  FDialog::DoDataExchange(dx);
  DDX_Text(dx, kLabelId, label_);
  DDX_Text(dx, kNameId, name_);
  DDX_Text(dx, kNumberId, number_);
  DDX_Text(dx, kTypeId, type_);
  DDX_Text(dx, kSourceId, source_);
  DDX_Text(dx, kExactPointId, exactPoint_);
  DDX_Text(dx, kDescriptionId, description_);
  DDX_Text(dx, kChartId, chart_);
}

BOOL FWaypointRecordDialog::OnInitDialog() {
  // Without a waypoint table there is nothing to show: the base initialisation still runs, then
  // the dialog closes before any field is subclassed.
  if (!ChartWaypoints()) {
    FDialog::OnInitDialog();
    CloseDialog();
    return TRUE;
  }
  // The field windows must be attached before PopulateDialog, which sets coordinates and elevation
  // directly on them.
  labelEdit_.SubclassItemLimited(kLabelId, this, FWaypoint::kLabelLength, 0);
  nameEdit_.SubclassItemLimited(kNameId, this, FWaypoint::kNameLength, 0);
  numberEdit_.SubclassItemLimited(kNumberId, this, kNumberLength, 0);
  typeEdit_.SubclassItemLimited(kTypeId, this, kTypeLength, 0);
  for (int id : {kSourceId, kExactPointId, kChartId}) SetLimitText(id, 0);
  latitude_.SubclassItem(kLatitudeId, this, 0.0);
  longitude_.SubclassItem(kLongitudeId, this, 0.0);
  easting_.SubclassItemWithValue(kEastingId, this, 0.0);
  northing_.SubclassItemWithValue(kNorthingId, this, 0.0);
  elevation_.SubclassItemWithValue(kElevationId, this, 0.0);
  FDialog::OnInitDialog();
  if (!PopulateDialog()) {
    CloseDialog();
    return TRUE;
  }
  AppendToCaption(name_);
  // PopulateDialog has only filled the CString members; this puts them into the controls.
  UpdateData(FALSE);
  return TRUE;
}

void FWaypointRecordDialog::ShowGeoPoint(const FGeoPoint& point) {
  // An undefined point empties both fields, since a zero would read as a real position on the
  // equator or the Greenwich meridian.
  if (point.IsUndefined()) {
    latitude_.SetNull();
    longitude_.SetNull();
    return;
  }
  latitude_.SetLatitude(point.GetLatitude());
  longitude_.SetLongitude(point.GetLongitude());
}

void FWaypointRecordDialog::ShowGridPoint(const FGridPoint& point) {
  easting_.SetPoint(point);
  northing_.SetPoint(point);
}

int FWaypointRecordDialog::PopulateDialog() {
  if (!record_) {
    ReportLogic("WptRecDlg:PopDlg:E001", StrDescribeWaypoint(waypoint_));
    return 0;
  }
  const FWaypoint& waypoint = record_->GetWaypoint();
  label_ = waypoint.GetLabel();
  name_ = waypoint.GetName();
  number_ = record_->GetNumber();
  type_ = record_->GetType();
  source_ = record_->GetSource();
  exactPoint_ = record_->GetExactPoint();
  description_ = LinesForEdit(record_->GetDescription());
  ShowGeoPoint(waypoint.GetGeoPoint());
  ShowGridPoint(waypoint.GetGridPoint());
  const FChart* chart = DocumentChart();
  chart_ = chart ? chart->GetName() : CString();
  const CString elevation = record_->GetElevation();
  // Empty text stays an empty field, distinct from an elevation of 0.
  if (elevation.IsEmpty())
    elevation_.SetNull();
  else
    elevation_.SetValue(FDecimal::FromText(elevation, 0, CString(), kDecimalPicture).GetValue());
  // Cleared after loading, so that only later edits count as changes and SaveRecord can keep the
  // stored text otherwise.
  elevation_.SetChanged(FALSE);
  return 1;
}

void FWaypointRecordDialog::OnPrint() {
  if (!record_) return;
  FWaypointbriefDocument document(record_.get());
  document.Print();
}

FWaypointEditDialog::FWaypointEditDialog(const FWaypoint& waypoint, DWORD mode, CWnd* parent)
    : FWaypointRecordDialog(waypoint, mode, kPlaceCentre, parent) {
  // The main window is told only after a successful save. The hint is posted, so it is handled
  // later from the message queue, and a refused save leaves the dialog open.
  OnCommandId(kSaveId, [this] {
    if (!SaveRecord()) return;
    if (CWnd* main = AfxGetMainWnd())
      main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintWaypointsChanged), 0);
    EndDialog(kSaveId);
  });
  // Only the position is filled in; name and label are kept. Without a chart the waypoint stays
  // undefined.
  if (!waypoint_.IsUndefined()) return;
  const FChart* chart = DocumentChart();
  if (!chart) return;
  waypoint_ = FWaypoint(chart->GetGridRect().GetCentre(), waypoint.GetName(), waypoint.GetLabel(), 1);
}

BOOL FWaypointEditDialog::OnInitDialog() {
  FWaypoints* table = ChartWaypoints();
  if (table) {
    ShowItem(kSaveId);
    ShowItem(2);
    for (int id : {kMoreId, kEditId, kScrollId, kPrintId}) HideItem(id);
    // The record must be in place before the base OnInitDialog runs, because PopulateDialog reads
    // it there. If the name is not found, record_ is null and the base reports it and closes the
    // dialog.
    if (mode_ == kModeEdit)
      SetRecord(table->GetRecordByName(waypoint_.GetName(), TRUE));
    else
      SetRecord(std::make_unique<CWaypointRecord>(waypoint_));
    PrefixTitle(mode_ == kModeEdit ? kIdsEditWord : kIdsNewWord);
    m_nIDHelp = kHelpId;
  }
  FWaypointRecordDialog::OnInitDialog();
  // The base may already have closed the dialog, so buttons and focus are touched only if the
  // window, table and record all exist.
  if (!m_hWnd || !table || !record_) return TRUE;
  if (mode_ == kModeEdit) {
    DisableAndSwitchDefault(kSaveId, IDCANCEL);
    FocusItem(IDCANCEL);
  } else {
    EnableAndMakeDefault(kSaveId);
    FocusItem(kLabelId);
  }
  // FALSE tells Windows that the focus has already been set here.
  return FALSE;
}

BOOL FWaypointEditDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kLabelId: case kNameId: case kNumberId: case kTypeId: case kSourceId: case kExactPointId:
    case kDescriptionId:
      // Filling the controls also raises EN_CHANGE; the visibility test keeps that from enabling
      // Save before the user has typed.
      if (code == EN_CHANGE && m_hWnd && IsWindowVisible()) EnableAndMakeDefault(kSaveId);
      break;
    case kElevationId: EnableAndMakeDefault(kSaveId); return TRUE;
    case kLatitudeId: case kLongitudeId: GeoChanged(); return TRUE;
    case kEastingId: case kNorthingId: GridChanged(); return TRUE;
    default: break;
  }
  return FWaypointRecordDialog::OnCommand(wParam, lParam);
}

FGeoPoint FWaypointEditDialog::FieldsGeoPoint() const {
  const double latitude = latitude_.GetLatitude();
  const double longitude = longitude_.GetLongitude();
  // One empty half makes the whole point undefined. The exact comparison works because the value
  // is a marker and not a computed number.
  if (latitude == kUndefinedFieldValue || longitude == kUndefinedFieldValue) return FGeoPoint::Undefined();
  return FGeoPoint(latitude, longitude);
}

FGridPoint FWaypointEditDialog::FieldsGridPoint() const {
  const double easting = easting_.GetEasting();
  const double northing = northing_.GetNorthing();
  if (easting == kUndefinedFieldValue || northing == kUndefinedFieldValue) return FGridPoint::Undefined();
  return FGridPoint(easting, northing);
}

// Rewrites the grid fields only, leaving the latitude and longitude being typed untouched. An
// incomplete position or a missing projection empties the grid, which SaveRecord later refuses.
void FWaypointEditDialog::GeoChanged() {
  if (const FChart* chart = DocumentChart()) {
    const FGeoPoint geo = FieldsGeoPoint();
    const FProjection* projection = chart->GetProjection();
    const FGridPoint grid = geo.IsUndefined() || !projection ? FGridPoint::Undefined() : projection->ToGrid(geo);
    ShowGridPoint(grid);
  }
  EnableAndMakeDefault(kSaveId);
}

// The mirror of GeoChanged: the grid fields are the source and latitude and longitude are
// replaced.
void FWaypointEditDialog::GridChanged() {
  if (const FChart* chart = DocumentChart()) {
    const FGridPoint grid = FieldsGridPoint();
    const FProjection* projection = chart->GetProjection();
    const FGeoPoint geo = grid.IsUndefined() || !projection ? FGeoPoint::Undefined() : projection->ToGeo(grid);
    ShowGeoPoint(geo);
  }
  EnableAndMakeDefault(kSaveId);
}

bool FWaypointEditDialog::SaveRecord() {
  const FChart* chart = DocumentChart();
  FWaypoints* table = ChartWaypoints();
  if (!record_ || !chart || !table) return false;
  // Must come before the checks, which read the members and not the controls.
  UpdateData(TRUE);
  if (!ValidateMinLength(label_, "LABEL", kLabelId, 1) || !ValidateMinLength(name_, "NAME", kNameId, 1))
    return false;
  const FGeoPoint geo = FieldsGeoPoint();
  const FGridPoint grid = FieldsGridPoint();
  // Both positions are needed, as both are stored. The focus goes to the pair that still has a
  // value, the one whose conversion failed: latitude 89.5 with an empty grid focuses the latitude.
  if (geo.IsUndefined() || grid.IsUndefined()) {
    FMessage::WithArgument(kIdsOutsideChartRange, chart->GetName()).ShowWarning();
    if (geo.IsUndefined())
      easting_.FocusFirstElement(FALSE);
    else
      latitude_.FocusFirstElement(FALSE);
    return false;
  }
  WaypointData data;
  data.latitude = geo.GetLatitude();
  data.longitude = geo.GetLongitude();
  // The grid is stored in whole metres, so 1234.5 becomes 1235 and -1234.5 becomes -1235; latitude
  // and longitude are not rounded here.
  data.easting = WholeMetres(grid.GetX());
  data.northing = WholeMetres(grid.GetY());
  CopyTrimmed(data.label, sizeof data.label, label_);
  CopyTrimmed(data.name, sizeof data.name, name_);
  record_->SetWaypoint(FWaypoint(data));
  // Trimmed before cutting, so blanks do not use up the column: " 1234567" becomes "1234567" and
  // is then cut to "123456".
  StrTrim(number_);
  StrTrim(type_);
  record_->SetNumber(number_.Left(kNumberLength));
  record_->SetType(type_.Left(kTypeLength));
  record_->SetSource(source_);
  record_->SetExactPoint(exactPoint_);
  record_->SetDescription(LinesFromEdit(description_));
  // The field shows whole display units: an elevation the pilot left alone keeps its exact text.
  if (elevation_.IsChanged()) {
    if (elevation_.IsEmpty())
      record_->SetElevation(CString());
    else
      record_->SetElevation(elevation_.GetValue());
  }
  // Inserting can ask for confirmation when the name exists. A result of zero or less means
  // nothing was stored, although record_ already holds the typed values; the next save writes them
  // again.
  const LONG result = mode_ == kModeEdit ? table->ReplaceRecord(*record_)
                                         : table->InsertRecord(*record_, FWaypoints::kInsertConfirm |
                                                                             FWaypoints::kInsertRebuildLabels);
  return result > 0;
}
