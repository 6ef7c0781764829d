// The main map window: its layers, its messages, the emphasis of the active layer and the
// copy of the map to the clipboard.
#include "shell/master_window.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "foundation/colour.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "geo/geo_point.h"
#include "map/map_document.h"
#include "map/master_bitmap.h"
#include "map/master_layers.h"
#include "map/string_ids.h"
#include "graphics/application.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/mfc/document.h"
#include "platform/mfc/view.h"
#include "platform/mfc/win_app.h"
#include "platform/win/application_state.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_pointer.h"
#include "platform/win/pointer.h"
#include "shell/flight_status_bar.h"
#include "shell/main_frame.h"
#include "shell/master_view.h"
#include "ui/window.h"

namespace {

// A place without a maker is skipped, so the list closes up and later layers move forward; code
// should find layers by id, not by index.
void AddLayerOf(FMasterWindow* window, ROroLayer* (*maker)(ROroWindow*)) {
  if (maker) window->AddLayer(maker(window));
}

}  // namespace

FMasterWindow::FMasterWindow() : ROroWindow("Master", nullptr, kMasterFlags) {
  const FMasterLayerPlaces& places = GetMasterLayerPlaces();
  // The order of this list becomes the order of the layers in the window, so moving an entry
  // changes the layer sequence.
  for (auto maker : {places.backdrop, places.user, places.airspace, places.waypoints, places.task, places.flight})
    AddLayerOf(this, maker);
  SetBackgroundColour(FColour::Parse(FStringOption("MAP LAYERS", "Background", "(144,168,144)").GetValue()).GetRGB());
}

BOOL FMasterWindow::Create(const RECT& rect, CWnd* parent) { return CreateMapWindow(rect, parent, kControlId, 0); }

void FMasterWindow::SetInitialRect(const FGridRect& rect, BOOL redraw) {
  // The base gets the rectangle before the check, so a bad one is reported but not held back from
  // it.
  ROroWindow::SetInitialRect(rect, redraw, TRUE);
  if (rect.IsUndefined() || rect.IsEmpty())
    ReportLogic("MstrWnd:SetIniRect:E001", StrJoin(StrTraceInt(redraw), StrDescribeGridRect(rect), StrDescribeWindow(this)));
}

// --- Emphasis.

DWORD FMasterWindow::EmphasisGroupFlags(LONG layerId) const {
  DWORD flags = 0;
  // The two tests are independent: a backdrop with the fixed bit yields 0x40 | 0x20 = 0x60, the
  // task layer just 0x20, and a layer with neither property 0.
  if (layerId == kBaseLayerId) flags |= kRedrawBaseChanged;
  const ROroLayer* layer = FindLayerById(layerId);
  if (layer && (layer->GetLayerFlags() & 0x10000000)) flags |= kRedrawFixedChanged;
  return flags;
}

// Either records the active layer or steps its level, stores the pair as "name,level", then
// applies what was stored. Without an active document neither the option nor the display changes.
void FMasterWindow::StepEmphasis() {
  ROroDocument* document = GetActiveMapDocument();
  if (!document) return;
  const FStringOption option("MAP LAYERS", "Emphasis", CString());
  FStringList list = option.GetList();
  const LONG active = document->GetActiveLayer();
  const LONG previous = GetEmphasisLayer();
  // An emphasis layer of 0 means none has been set yet, so even an active layer of 0 goes to the
  // recording branch.
  if (active == previous && previous != 0) {
    const DWORD* const end = std::end(kEmphasisLevels);
    const DWORD* found = std::find(std::begin(kEmphasisLevels), end, list.GetDwordAt(1, 0));
    // A level that is not in the list and the last one both lead to the first: 75 gives 0, 150
    // gives 0, while 90 gives 120.
    list.SetAtGrow(1, StrFromInt(static_cast<int>(found == end || found + 1 == end ? kEmphasisLevels[0] : found[1])));
  } else {
    // Only the name is replaced, so the stored level carries over: "Task,120" becomes
    // "Backdrop,120".
    list.SetAtGrow(0, document->GetLayerFlags().GetNameById(active));
  }
  option.SetValue(list.GetCommaText(FALSE));
  const LONG layer = document->GetLayerFlags().GetIdByName(std::as_const(list).GetAt(0));
  SetEmphasis(list.GetDwordAt(1, 0), layer);
  // The previous layer's groups are redrawn too, or its old emphasis would stay in their
  // snapshots. From task to backdrop the flags are 0x1 | 0x20 | 0x60 = 0x61.
  RedrawPaint(0x1 | EmphasisGroupFlags(previous) | EmphasisGroupFlags(layer));
}

// --- The clipboard copy.

void FMasterWindow::CopyMapToClipboard() {
  const ROroDocument* document = GetActiveMapDocument();
  if (!GetMapTransform() || !document || !document->GetCurrentChart()) return;
  FMasterBitmap bitmap(nullptr);
  // The bitmap is made and drawn before the clipboard is opened, so a failure here leaves the old
  // contents alone, and other programs are not locked out while the layers draw.
  if (!bitmap.CreateForRect(FPoint(kCopyWidth, kCopyHeight), GetViewGridRect(), GetScale(), FALSE)) return;
  bitmap.DrawLayersWithFlags(0, 4);
  if (!::OpenClipboard(m_hWnd)) return;
  ::EmptyClipboard();
  // Once SetClipboardData succeeds the system owns the handle, so the bitmap object has to give it
  // up first.
  HGDIOBJ handle = bitmap.Detach();
  // A bitmap the clipboard did not take is still ours to free.
  if (!::SetClipboardData(CF_BITMAP, handle)) ::DeleteObject(handle);
  ::CloseClipboard();
}

// --- Pointer and messages.

FGridPoint FMasterWindow::GridPointOf(int x, int y) const {
  const ROroTransform* transform = GetMapTransform();
  return transform ? transform->PixelToGrid(FPoint(x, y)) : FGridPoint();
}

void FMasterWindow::CentreOnClick(const FPoint& point) {
  // The check keeps the undefined point that GridPointOf returns without a transform from becoming
  // a target.
  if (GetMapTransform()) MoveToPoint(GridPointOf(point.x, point.y), 0);
}

void FMasterWindow::ZoomOnClick(const FPoint& point, int steps) {
  if (GetMapTransform()) ZoomPoint(GridPointOf(point.x, point.y), 0, steps);
}

void FMasterWindow::OnLButtonDown(DWORD keyFlags, int x, int y) {
  const BOOL shift = (keyFlags & MK_SHIFT) != 0;
  const BOOL control = (keyFlags & MK_CONTROL) != 0;
  if (shift && !control) {
    CentreOnClick(FPoint(x, y));
  } else if (control) {
    // Ctrl decides the branch and Shift only adds depth: 0 steps give the chart's own scale, 2
    // steps a quarter of it.
    ZoomOnClick(FPoint(x, y), shift ? 2 : 0);
  } else {
    ROroWindow::OnLButtonDown(keyFlags, x, y);
  }
}

void FMasterWindow::OnLButtonUp(DWORD keyFlags, int x, int y) {
  if (keyFlags & (MK_SHIFT | MK_CONTROL)) return;
  ROroWindow::OnLButtonUp(keyFlags, x, y);
}

void FMasterWindow::OnLButtonDblClk(DWORD, int x, int y) {
  // The keys held do not matter here; the result is the same scale and centre as a Ctrl click at
  // that point.
  if (GetMapTransform()) ZoomPoint(GridPointOf(x, y), 16, 0);
}

void FMasterWindow::OnMouseMove(DWORD keyFlags, int x, int y) {
  // Only the base's handling depends on the application being active; the position below is
  // updated in either case.
  if (platform::IsApplicationActive()) ROroWindow::OnMouseMove(keyFlags, x, y);
  const FMainFrame* frame = GetMainFrame();
  // The cast gives null for a missing frame, a missing bar or a bar of another class, and one test
  // below covers them all.
  auto* statusBar = dynamic_cast<FFlightStatusBar*>(frame ? frame->GetStatusBar() : nullptr);
  const ROroDocument* document = GetActiveMapDocument();
  if (!GetMapTransform() || !statusBar || !document) return;
  statusBar->ShowPosition(document->GridToGeo(GridPointOf(x, y), 1));
}

void FMasterWindow::OnPaint() {
  ROroWindow::OnPaint();
  // Posted rather than sent, so the actions run after this paint has returned and may themselves
  // change the window.
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_RUN_DOCUMENT_ACTIONS, 0, 0);
  if (paintedOnce_) return;
  const ROroDocument* document = GetActiveMapDocument();
  // Leaves paintedOnce_ unset, so paints before the first chart do not use up the one log line.
  if (!document || !document->GetCurrentChart()) return;
  WriteLogLine(StrLoad(kIdsMapPainted));
  paintedOnce_ = TRUE;
}

LRESULT FMasterWindow::OnViewUpdateAll(WPARAM wParam, LPARAM lParam) {
  FApplication* app = GetApplication();
  // The null sender excludes no view, so the view around this window gets the hint as well. wParam
  // carries the hint and lParam its object.
  if (CDocument* document = app ? app->GetActiveDocument() : nullptr)
    document->UpdateAllViews(nullptr, static_cast<LPARAM>(wParam), platform::PostedPointer<CObject>(lParam));
  return 0;
}

LRESULT FMasterWindow::OnViewUpdateOthers(WPARAM wParam, LPARAM lParam) {
  FApplication* app = GetApplication();
  // UpdateAllViews skips the sender, here the view that holds this window. A parent that is not a
  // view casts to null, and then no view is skipped.
  if (CDocument* document = app ? app->GetActiveDocument() : nullptr)
    document->UpdateAllViews(dynamic_cast<CView*>(GetParent()), static_cast<LPARAM>(wParam),
                             platform::PostedPointer<CObject>(lParam));
  return 0;
}

LRESULT FMasterWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VIEW_UPDATE_ALL) return OnViewUpdateAll(wParam, lParam);
  if (message == WM_VIEW_UPDATE_OTHERS) return OnViewUpdateOthers(wParam, lParam);
  // The frame's corner moved (a pane docked or went at the left or top): a view the program
  // fitted was fitted again into the new room by the size change, and shifted by the corner
  // too it would slide under the pane.
  if (message == WM_MAP_MOVE_TO_POINT) {
    const auto* view = dynamic_cast<const FMasterView*>(GetParent());
    // Answering 0 here keeps the base from moving the map; a view the pilot has moved or zoomed
    // goes on to the base and keeps its content in place.
    if (view && view->ShowsFittedExtent()) return 0;
  }
  return ROroWindow::WindowProc(message, wParam, lParam);
}
