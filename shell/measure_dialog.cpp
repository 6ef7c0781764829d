/*
 * Turns notices about a measuring drawing into two geographic points, a bearing and a distance,
 * and sends the choice of line and circle back as update hints. Notices arrive in OnWndMsg, pass
 * through ShowDrawing, which filters by layer and checks that the drawing still exists, and end in
 * ShowMeasure, which reads the points back from the two point controls. In the other direction the
 * toggles are the only store of the mode: their handlers read them and post the bits to the main
 * window. The controls exist only from OnInitDialog on, so methods that can run earlier test them
 * for null.
 */
#include "shell/measure_dialog.h"

#include "foundation/decimal.h"
#include "geo/geo_point.h"
#include "geo/geometry_constants.h"
#include "geo/heading.h"
#include "map/map_document.h"
#include "map/measure_drawing.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/message_pointer.h"
#include "shell/tool_manager.h"
#include "shell/user_layer.h"
#include "ui/geopoint_window.h"
#include "ui/toggle_button.h"

namespace {

// Distances below this are shown in metres, from it on in the unit for task distances.
constexpr double kMeasureKilometreFrom = 1000;
constexpr double kMeasureUndefinedDegrees = -2147483647.0;
// The current chart's projection.
constexpr DWORD kMeasureChartProjection = 1;

// The comparison is strict, so a coordinate equal to the limit counts as undefined too, even when
// the point itself does not say so.
BOOL IsMeasuredPoint(const FGeoPoint& point) {
  return !point.IsUndefined() && point.GetLatitude() > kMeasureUndefinedDegrees && point.GetLongitude() > kMeasureUndefinedDegrees;
}

FGeoPoint MeasuredGeoOf(const FGridPoint& point) {
  const ROroDocument* document = GetActiveMapDocument();
  return document ? document->GridToGeo(point, kMeasureChartProjection) : FGeoPoint::Undefined();
}

}  // namespace

FMeasureDialog::FMeasureDialog(int toolKind) : FModelessDialog(kTemplateId, toolKind, toolKind) {
  OnCommandId(kResetButton, [this] { OnReset(); });
  OnCommandId(kLineButton, [this] { OnLine(); });
  OnCommandId(kCircleButton, [this] { OnCircle(); });
}

BOOL FMeasureDialog::OnInitDialog() {
  // The controls are created and attached before the base's OnInitDialog runs, and the toggles are
  // set only after it.
  start_ = new FGeopointWindow;
  end_ = new FGeopointWindow;
  line_ = new QToggleButton;
  circle_ = new QToggleButton;
  for (CWnd* control : {static_cast<CWnd*>(start_), static_cast<CWnd*>(end_), static_cast<CWnd*>(line_),
                        static_cast<CWnd*>(circle_)})
    controls_.AddWindow(control);
  start_->SubclassItem(kStartPoint, this, FGeoPoint::Undefined());
  end_->SubclassItem(kEndPoint, this, FGeoPoint::Undefined());
  line_->SubclassItemWithIcon(kLineButton, this, kLineIcon, 0);
  circle_->SubclassItemWithIcon(kCircleButton, this, kCircleIcon, 0);
  FModelessDialog::OnInitDialog();
  PlaceItemAtCorner(IDCANCEL, IDCANCEL, FALSE, FALSE);
  // Both toggles start down, so the first mode bits read are line and circle together.
  line_->Check();
  circle_->Check();
  return TRUE;
}

BOOL FMeasureDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_QUERY_TOGGLE_BUTTON:
      *result = OnQueryButton(lParam);
      return TRUE;
    // A moved or newly picked drawing may have changed at both ends, a stretched one only at its
    // end point, so the latter leaves the start control alone.
    case WM_MAP_FEATURE_MOVED:
    case WM_MAP_FEATURE_PICKED:
      OnMeasureStart(wParam, platform::PostedPointer<const FMeasureDrawing>(lParam));
      *result = 0;
      return TRUE;
    case WM_MAP_FEATURE_STRETCHED:
      OnMeasureEnd(wParam, platform::PostedPointer<const FMeasureDrawing>(lParam));
      *result = 0;
      return TRUE;
    case WM_POST_UPDATE_HINT:
      // Only hint 2 resets; other hints are answered with 0 as well and do not reach the base.
      if (wParam == 2) OnReset();
      *result = 0;
      return TRUE;
    default:
      return FModelessDialog::OnWndMsg(message, wParam, lParam, result);
  }
}

void FMeasureDialog::OnCancel() {
  const ROroDocument* document = GetActiveMapDocument();
  // Without a document or tool manager there is no tool to end, and the dialog still closes.
  if (FToolManager* tools = document ? document->GetToolManager() : nullptr) tools->ResetTool(TRUE, FALSE);
  FModelessDialog::OnCancel();
}

LRESULT FMeasureDialog::OnQueryButton(LPARAM id) const {
  if (id == kCircleButton) return circle_ && circle_->IsChecked() ? 1 : 0;
  if (id == kLineButton) return line_ && line_->IsChecked() ? 1 : 0;
  return 0;
}

void FMeasureDialog::OnMeasureStart(WPARAM layerId, const FMeasureDrawing* drawing) {
  ShowDrawing(layerId, drawing, TRUE);
}

void FMeasureDialog::OnMeasureEnd(WPARAM layerId, const FMeasureDrawing* drawing) {
  ShowDrawing(layerId, drawing, FALSE);
}

void FMeasureDialog::ShowDrawing(WPARAM layerId, const FMeasureDrawing* drawing, BOOL both) {
  if (layerId != static_cast<WPARAM>(FUserLayer::kLayerId)) return;
  // No drawing at all clears the display, whereas one that has since gone, caught below, leaves
  // the last values standing.
  if (!drawing) {
    ClearPoints(both);
    return;
  }
  // The notice was posted, so the drawing may have been deleted in the meantime; this must come
  // before the first access through the pointer.
  if (!FMeasureDrawing::IsAlive(drawing)) return;
  if (both && start_) start_->SetPoint(MeasuredGeoOf(drawing->GetPosition()));
  if (end_) end_->SetPoint(MeasuredGeoOf(drawing->GetStretchPoint()));
  ShowMeasure();
}

void FMeasureDialog::ShowMeasure() {
  if (!start_ || !end_) return;
  const FGeoPoint start = start_->GetGeoPoint();
  const FGeoPoint end = end_->GetGeoPoint();
  // Returns without touching the texts; clearing them is the work of ClearPoints.
  if (!IsMeasuredPoint(start) || !IsMeasuredPoint(end)) return;
  // Measures the angle from the other axis and in the opposite sense: 0 becomes pi/2 and pi/2
  // becomes 0. An input of -3pi/4 gives 5pi/4, which the next line brings back to -3pi/4. One turn
  // is enough for inputs between -pi and pi.
  double angle = kHalfPi - start.BearingTo(end);
  if (angle > kPi) angle -= 2 * kPi;
  if (angle < -kPi) angle += 2 * kPi;
  FHeading heading(angle, 0, CString(), CString());
  SetStaticTextFitted(kBearingText, heading.GetHeadingText("990", TRUE), FALSE);
  FDecimal distance(start.DistanceTo(end), 0, CString(), "99999999990.0999999999999999");
  // 999 is shown in metres, 1000 already in the task unit with one decimal.
  const CString text = distance.GetValue() < kMeasureKilometreFrom ? distance.GetStringInUnits("Metres", "990", TRUE)
                                                            : distance.GetStringInUnits("TaskDistance", "99999999990.0", TRUE);
  SetStaticTextFitted(kDistanceText, text, FALSE);
}

void FMeasureDialog::ClearPoints(BOOL both) {
  if (both && start_) start_->Clear();
  if (end_) end_->Clear();
  SetItemText(kBearingText, "");
  SetItemText(kDistanceText, "");
}

DWORD FMeasureDialog::GetModeBits() const {
  DWORD bits = 0;
  if (OnQueryButton(kLineButton)) bits |= FMeasureDrawing::kDrawLine;
  if (OnQueryButton(kCircleButton)) bits |= FMeasureDrawing::kDrawCircle;
  return bits;
}

void FMeasureDialog::PostModeBits() const {
  // Posted to the main window, which may be missing or have no handle while the program starts or
  // closes.
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintMeasure), GetModeBits());
}

// Posts 0 instead of the mode bits and leaves the toggles as they are, so the chosen mode outlasts
// a reset.
void FMeasureDialog::OnReset() {
  ClearPoints(TRUE);
  if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
    main->PostMessage(WM_POST_UPDATE_HINT, static_cast<WPARAM>(kHintMeasure), 0);
}

void FMeasureDialog::OnLine() {
  // When Line has just gone up, Circle is forced down before the bits are read, so they are never
  // both 0. With Circle up, releasing Line therefore posts the circle bit alone.
  if (line_ && !line_->IsChecked() && circle_) circle_->Check();
  PostModeBits();
}

void FMeasureDialog::OnCircle() {
  // The mirror of OnLine: releasing Circle presses Line.
  if (circle_ && !circle_->IsChecked() && line_) line_->Check();
  PostModeBits();
}
