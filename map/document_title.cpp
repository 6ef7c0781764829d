// The map document's title and title kind: the main window shows the highest-ranked content
// (a flight's file over a task's name over a waypoint file's name), after the application's
// name and the current chart; and the extents the views show.
#include "charts/chart.h"
#include "map/map_document.h"
#include "graphics/application.h"
#include "messages/update_hints.h"
#include "platform/mfc/framework_ids.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

void ROroDocument::SetTitleText(const CString& text) {
  titleText_ = text;
  CString title;
  if (const FApplication* app = GetApplication()) title = app->GetAppName();
  if (const FChart* chart = GetCurrentChart()) {
    title += "  [" + chart->GetName() + "]  ";
  } else {
    title += " - ";
  }
  title += text;
  if (CWnd* main = AfxGetMainWnd()) main->SetWindowText(title);
}

void ROroDocument::SetTitle(WORD kind, const CString& text) {
  const bool allowed = kind == 1 ? titleKind_ == 0 : kind >= titleKind_;
  if (!allowed) return;
  SetTitleKind(kind);
  SetTitleText(text);
}

void ROroDocument::ClearTitle(WORD kind) {
  if (titleKind_ != kind) return;
  SetTitleKind(1);
  SetTitleText(CString());
}

void ROroDocument::ResetTitle() {
  SetTitleKind(0);
  SetTitleText(CString());
}

void ROroDocument::SetTitleKind(WORD kind) {
  titleKind_ = kind;
  RedrawToolBar();
}

void ROroDocument::RedrawToolBar() {
  const CWnd* main = AfxGetMainWnd();
  if (HWND toolBar = main ? ::GetDlgItem(main->GetSafeHwnd(), AFX_IDW_TOOLBAR) : nullptr)
    ::InvalidateRect(toolBar, nullptr, FALSE);
}

void ROroDocument::ShowExtent(const FGridRect& extent, LPARAM flag) {
  extentToShow_ = extent;
  UpdateAllViews(nullptr, kHintShowExtent, reinterpret_cast<CObject*>(flag));
}

void ROroDocument::SetMapExtent(const FGridRect& extent, double scale) {
  mapExtent_ = extent;
  mapScale_ = scale;
  if (!extent.HasBothEnds()) {
    SetTitleKind(0);
    return;
  }
  UpdateAllViews(nullptr, kHintMapExtent, nullptr);
  if (titleKind_ == 0) SetTitleKind(1);
}
