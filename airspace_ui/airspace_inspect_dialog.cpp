/*
 * Keeps an open window in step with the zone last pointed at or named. OnWndMsg sorts the posted
 * messages: a feature leaves its entity in inspected_ and goes through Refresh, an object goes
 * straight on, and both are looked up in the chart airspace before ShowEntity climbs to the zone,
 * fills the window and tells the map's views. shown_ holds the zone on display, and meeting it
 * again closes the dialog. A lookup that fails while showing or zooming closes it too.
 */
#include "airspace_ui/airspace_inspect_dialog.h"

#include <new>

#include "airspace/airspace.h"
#include "airspace/airspace_entity.h"
#include "map/map_document.h"
#include "map/oro_feature.h"
#include "messages/private_messages.h"
#include "messages/update_hints.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "replay/replay_control.h"
#include "replay/replay_document.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"
#include "ui/box_report_sink.h"

namespace {

constexpr int kNotamViewerFrame = 5;

}  // namespace

// The zone export, written with the XML airspace writer above this folder.
int ExportZone(FAirspaceEntity* entity, FReportSink& sink);

namespace {

// The kinds are tried in order, each over the whole chain of ancestors, so a waypoint inside a
// zone yields the zone; a segment or waypoint is returned only when no zone lies above it.
FDrawingEntity* FindZoneOf(FDrawingEntity* entity) {
  if (!entity) return nullptr;
  for (DWORD kind : {airspace_kinds::kZone, airspace_kinds::kSegment, airspace_kinds::kWaypoint})
    if (FDrawingEntity* found = entity->FindSelfOrAncestorOfKind(kind)) return found;
  return nullptr;
}

// Gives null without a chart airspace too, which the callers treat like an entity that has gone.
FDrawingEntity* StillInAirspace(FDrawingEntity* entity) {
  FAirspace* airspace = FAirspace::GetChartAirspace();
  return airspace ? airspace->FindAirspaceEntity(entity) : nullptr;
}

}  // namespace

FAirspaceInspectDialog::FAirspaceInspectDialog(const ROroFeature* feature, DWORD placement)
    : FModelessDialog(kTemplateId, kWindowKind, static_cast<int>(FAirspace::kLayerNameId)),
      feature_(feature),
      inspected_(feature ? feature->GetDrawingEntity() : nullptr),
      placement_(placement) {
  placementCode_ = placement;
  OnCommandId(kZoomId, [this] { OnZoom(); });
  OnCommandId(kExportId, [this] { OnExport(); });
}

FAirspaceInspectDialog* FAirspaceInspectDialog::Open(const ROroFeature* feature, DWORD placement) {
  auto* dialog = new (std::nothrow) FAirspaceInspectDialog(feature, placement);
  if (dialog && !dialog->CreateModeless(nullptr)) {
    // A window that closed while it was made has deleted the dialog with it.
    return nullptr;
  }
  return dialog;
}

BOOL FAirspaceInspectDialog::OnInitDialog() {
  // The template keeps "&Export" hidden; the pilot is offered it.
  ShowItem(kExportId);
  zoom_ = new (std::nothrow) PToggleButton;
  // Without an attached button zoom_ stays null: IsZoomDown then reads as up and OnZoom does
  // nothing.
  if (zoom_ && !AttachControl(kZoomId, zoom_)) zoom_ = nullptr;
  const BOOL result = FModelessDialog::OnInitDialog();
  PlaceAboveFrame();
  // Comes last because it may close the dialog; the result is already saved and no member is used
  // afterwards.
  Refresh();
  return result;
}

void FAirspaceInspectDialog::PlaceAboveFrame() {
  FMainFrame* main = GetMainFrame();
  if (!main) return;
  CWnd* frame = main->FindFrameOfKind(kFrameTransits);
  // A minimised transit frame counts as absent, and the NOTAM viewer's is tried instead.
  if (!frame || frame->IsIconic()) frame = main->FindFrameOfKind(kNotamViewerFrame);
  if (!frame || frame->IsIconic() || (placement_ & 0xFFFF) != kPlaceBottom) return;
  RECT reference;
  frame->GetWindowRect(&reference);
  RECT own;
  GetWindowRect(&own);
  // With the frame's top at 600, a caption of 20 and an own height of 300, the bottom goes to 620
  // and the top to 320, so the dialog overlaps the frame by its caption only.
  const int bottom = reference.top + ::GetSystemMetrics(SM_CYCAPTION);
  MoveWindow(own.left, bottom - (own.bottom - own.top), own.right - own.left, own.bottom - own.top);
}

void FAirspaceInspectDialog::Refresh() {
  // Null after a null feature or after OnInspectObject; the zone on show is then left as it is.
  if (!inspected_) return;
  // The entity may have gone with a NOTAM merge; the pointer is only compared until found.
  FDrawingEntity* entity = StillInAirspace(inspected_);
  if (!entity) {
    CloseDialog();
    return;
  }
  ShowEntity(entity);
}

void FAirspaceInspectDialog::ShowEntity(FDrawingEntity* entity) {
  FDrawingEntity* zone = FindZoneOf(entity);
  if (!zone || zone == shown_) {
    CloseDialog();
    return;
  }
  shown_ = zone;
  ShowTitle();
  AppendToCaption(zone->GetFullTitle());
  const FAirspaceEntity* airspaceZone = FAirspaceEntity::From(zone);
  SetItemText(kTextId, airspaceZone ? airspaceZone->GetInfoText().GetString() : "");
  TellViews();
}

void FAirspaceInspectDialog::TellViews() const {
  ROroDocument* document = GetActiveMapDocument();
  if (!document || !shown_) return;
  document->UpdateAllViews(nullptr, static_cast<LPARAM>(IsZoomDown() ? kHintOfferObject : kHintMarkZone), shown_);
}

void FAirspaceInspectDialog::OnInspectFeature(const ROroFeature* feature) {
  if (!feature || feature == feature_) {
    CloseDialog();
    return;
  }
  feature_ = feature;
  inspected_ = feature->GetDrawingEntity();
  Refresh();
}

void FAirspaceInspectDialog::OnInspectObject(FDrawingEntity* entity) {
  if (!entity) {
    CloseDialog();
    return;
  }
  // Both are cleared so that a later Refresh does nothing and the feature picked before is not
  // taken for a repeat.
  feature_ = nullptr;
  inspected_ = nullptr;
  // A posted entity may have gone since it was posted.
  FDrawingEntity* held = StillInAirspace(entity);
  if (!held) {
    CloseDialog();
    return;
  }
  ShowEntity(held);
}

void FAirspaceInspectDialog::OnUpdateHint(WPARAM hint) {
  if (hint == kHintFeaturesGone || hint == kHintFlightOpened || hint == kHintFlightAltitude) Refresh();
}

void FAirspaceInspectDialog::OnZoom() {
  if (!zoom_) return;
  zoom_->Toggle();
  ::InvalidateRect(zoom_->m_hWnd, nullptr, TRUE);
  ::SetFocus(m_hWnd);
  // The zone may have gone since it was shown, so it is looked up before TellViews hands it to the
  // views.
  if (shown_ && !StillInAirspace(shown_)) {
    CloseDialog();
    return;
  }
  TellViews();
}

void FAirspaceInspectDialog::OnExport() {
  // The zone on show, however it came (the map, the browser, the transit view), while the
  // airspace still holds it.
  FDrawingEntity* zone = shown_ ? StillInAirspace(shown_) : nullptr;
  if (!zone) return;
  ExportZone(FAirspaceEntity::From(zone), BoxReportSink());
}

// Messages handled here end with result 0 and TRUE; the rest go to the base class, which sets
// their result.
BOOL FAirspaceInspectDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_INSPECT_FEATURE:
      OnInspectFeature(platform::PostedPointer<const ROroFeature>(lParam));
      break;
    case WM_INSPECT_OBJECT:
      // Posted as an entity pointer; only compared until the airspace is found to hold it.
      OnInspectObject(platform::PostedPointer<FDrawingEntity>(lParam));
      break;
    case WM_POST_UPDATE_HINT:
      OnUpdateHint(wParam);
      break;
    default:
      return FModelessDialog::OnWndMsg(message, wParam, lParam, result);
  }
  *result = 0;
  return TRUE;
}

BOOL FAirspaceInspectDialog::PreTranslateMessage(MSG* msg) {
  const FReplayDocument* document = GetReplayDocument();
  // The replay control is offered the message first, so it still gets its keys while this dialog
  // has the focus.
  if (CReplayControl* replay = document ? document->GetReplayControl() : nullptr; replay && replay->PreTranslateKey(msg))
    return TRUE;
  return FModelessDialog::PreTranslateMessage(msg);
}
