#include "replay/auxiliary_map_window.h"

#include "flight_ui/flight_layer.h"
#include "map/map_document.h"
#include "map/master_layers.h"
#include "messages/title_case.h"
#include "replay/frame_layer.h"
#include "replay/string_ids.h"
#include "shell/main_frame.h"

FTrackWindow::FTrackWindow()
    : ROroWindow(StrTitleCaseFromIds(kIdsPanel, kIdsTrack, CString(), CString()), nullptr, kWindowKind) {
  SetBackgroundColour(kBackground);
  if (const auto make = GetMasterLayerPlaces().trackTask)
    if (ROroLayer* task = make(this)) AddLayer(task);
  AddLayer(new FFlightLayer(this, kLayerNeverHidden));
  AddLayer(new FFrameLayer(this));
}

BOOL FTrackWindow::Create(UINT id, const RECT& rect, CWnd* parent) {
  createdRect_ = FRect(rect.left, rect.top, rect.right, rect.top + (rect.right - rect.left));
  return CreateMapWindow(createdRect_, parent, id, 0);
}

LRESULT FTrackWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) {
    const FMainFrame* frame = GetMainFrame();
    ROroDocument* document = GetActiveMapDocument();
    if (frame && frame->IsApplicationActive() && document) document->CallUpdateAllViews(nullptr, 0, nullptr);
  }
  return ROroWindow::WindowProc(message, wParam, lParam);
}

FAuxiliaryMapWindow::FAuxiliaryMapWindow() = default;

FAuxiliaryMapWindow::~FAuxiliaryMapWindow() = default;

int FAuxiliaryMapWindow::Create(UINT id, CWnd* parent, const RECT& rect) {
  if (!FClamWindow::Create(id, parent, rect)) return 0;
  FContainerWindow& content = GetContent();
  auto map = std::make_unique<FTrackWindow>();
  const FRect inside = content.GetClientRect();
  if (!map->Create(FTrackWindow::kId, inside, &content)) return 0;
  map_ = std::move(map);
  content.AddVertical(map_.get());
  FitToContents();
  return 1;
}

void FAuxiliaryMapWindow::FitToContents() {
  // A container keeps its height when none of its windows shows, and a window refuses to be
  // moved to an empty rectangle; the map is the content's only window, so folded the content
  // is made empty here and the section keeps only its strip.
  FContainerWindow& content = GetContent();
  if (content.GetVisibleHeight() <= 0) {
    const FRect r = content.GetRectInParent();
    if (!r.IsUndefined()) ::MoveWindow(content.GetHwnd(), r.left, r.top, r.Size().x, 0, FALSE);
  }
  FClamWindow::FitToContents();
}

FTrackWindow* FAuxiliaryMapWindow::GetMap() {
  return dynamic_cast<FTrackWindow*>(GetContent().FindChildById(FTrackWindow::kId));
}
