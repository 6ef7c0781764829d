/*
 * Lets the user set up a waypoint merge and remembers the choices with the current chart.
 * OnInitDialog reads the saved columns and parameters back into the controls, OnSkip steps through
 * samples of the source, and OnMerge checks the column names, saves everything and closes with
 * kMerge. The settings live in two chart strings, so opening and merging both need a current chart
 * and cancel without one.
 */
#include "waypoints_ui/waypoint_merge_setup_dialog.h"

#include "foundation/nested_csv_list.h"
#include "geo/geo_formats.h"
#include "map/map_document.h"
#include "messages/message.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "ui/options_document.h"
#include "waypoints/string_ids.h"

namespace {

// The chart's strings while there is a current chart; null otherwise.
FOptionsDocument* ChartManager() {
  // Asked anew on each use instead of being stored, because the chart can change while the dialog
  // is open.
  const ROroDocument* document = GetActiveMapDocument();
  return document && document->GetCurrentChart() ? GetOptionsDocument() : nullptr;
}

// In brackets so that the commas of the text survive the list; an empty text stays empty.
CString Bracketed(const CString& text) { return text.IsEmpty() ? text : "(" + text + ")"; }

}  // namespace

FWptMergeSetupDialog::FWptMergeSetupDialog(const CString& sourcePath, const CString& tablePath, CWnd* parent)
    : FDialog(kTemplate, parent), tablePath_(tablePath), columns_(sourcePath) {
  OnCommandId(kSkip, [this] { OnSkip(); });
  OnCommandId(kMerge, [this] { OnMerge(); });
}

FWptMergeSetupDialog::~FWptMergeSetupDialog() = default;

BOOL FWptMergeSetupDialog::OnInitDialog() {
  FOptionsDocument* manager = ChartManager();
  // Tested before the base class sets up the dialog, so a cancelled one touches no controls.
  if (!manager) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  FDialog::OnInitDialog();
  SetStaticTextFitted(kSourcePathStatic, columns_.GetSourcePath(), FALSE);
  SetStaticTextFitted(kTablePathStatic, tablePath_, FALSE);
  const FNestedCSVList saved(manager->ReadChartString("WaypointMergeColumns", CString()), FALSE, TRUE);
  if (!columns_.Create(GetItemRect(kColumnsPlace), this, kColumnWindow, saved)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  const FNestedCSVList parameters(manager->ReadChartString("WaypointMergeParms", CString()), FALSE, TRUE);
  // A short or empty list, as on first use, gives empty texts, which the code below turns into
  // defaults. Positions are 0 coordinate format, 1 elevation unit, 2 source, 3 type, and must
  // match the order OnMerge writes.
  const auto parameter = [&parameters](int i) { return i < parameters.GetCount() ? parameters.GetAt(i) : CString(); };
  // Held by the dialog because the coordinate control receives only a bare pointer to it.
  formats_ = std::make_unique<FGeoFormats>();
  BOOL loaded = coordinates_.SubclassItem(kCoordinates, this, formats_.get());
  // Falls back to the first format when none was saved or the saved text is no longer in the list.
  if (loaded && (parameter(0).IsEmpty() || !coordinates_.SelectByText(parameter(0)))) coordinates_.SetCurSel(0);
  // An empty parameter becomes unit 0 through atoi. Once one control fails, loaded stays false,
  // the later ones are not attached, and the dialog is cancelled at the end.
  loaded = loaded && elevationUnit_.Subclass(kElevationUnit, this, static_cast<int>(atoi(parameter(1).GetString())));
  FStringList schemes;
  schemes.AddTail(CString("TPX"));
  schemes.AddTail(CString("CUP"));
  loaded = loaded && type_.SubclassAndLoad(kType, this, schemes, parameter(3));
  source_ = parameter(2);
  SetItemText(kSourceText, source_.GetString());
  if (!loaded) EndDialog(IDCANCEL);
  return TRUE;
}

void FWptMergeSetupDialog::OnSkip() {
  // Taken before the next sample is read, so it keeps the offset from before that read. The button
  // goes dead once no further sample can be read.
  startOffset_ = columns_.GetOffset();
  EnableItem(kSkip, columns_.ReadNextSample());
}

void FWptMergeSetupDialog::OnMerge() {
  FOptionsDocument* manager = ChartManager();
  if (!manager) {
    EndDialog(IDCANCEL);
    return;
  }
  source_ = GetItemText(kSourceText);
  const FStringList& names = columns_.GetNames();
  // Stops at the first missing name: with only LATITUDE and LABEL the warning names LONGITUDE. The
  // dialog stays open and nothing has been saved yet.
  for (const char* required : {"LATITUDE", "LONGITUDE", "LABEL", "NAME"}) {
    if (names.Contains(required, TRUE)) continue;
    FMessage::WithArgument(kIdsRequiredColumnMissing, CString(required)).ShowWarning();
    return;
  }
  manager->WriteChartString("WaypointMergeColumns", names.GetCSVLine(FALSE, FALSE));
  const int unit = elevationUnit_.GetCurSel();
  FStringList parameters;
  parameters.AddTail(Bracketed(coordinates_.GetText()));
  // No selection gives a negative index, which is saved as 0.
  parameters.AddTail(CString(std::to_string(unit > 0 ? unit : 0)));
  parameters.AddTail(Bracketed(source_));
  parameters.AddTail(Bracketed(type_.GetText()));
  manager->WriteChartString("WaypointMergeParms", parameters.GetCSVLine(FALSE, FALSE));
  // Copied into a member before the dialog closes, while the control can still be asked.
  coordinateFormat_ = static_cast<int>(coordinates_.GetSelectedItemData());
  EndDialog(kMerge);
}
