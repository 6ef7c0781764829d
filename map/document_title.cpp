// The map document's title and content level: the main window shows the highest-ranked
// content (a flight's file over a task's name over a waypoint file's name), after the
// application's name and the current chart.
#include "charts/chart.h"
#include "map/map_document.h"
#include "messages/application.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"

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

void ROroDocument::SetTitle(WORD level, const CString& text) {
  const bool allowed = level == 1 ? contentLevel_ == 0 : level >= contentLevel_;
  if (!allowed) return;
  SetContentLevel(level);
  SetTitleText(text);
}

void ROroDocument::ClearTitle(WORD level) {
  if (contentLevel_ != level) return;
  SetContentLevel(1);
  SetTitleText(CString());
}

void ROroDocument::ResetTitle() {
  SetContentLevel(0);
  SetTitleText(CString());
}

void ROroDocument::SetContentLevel(WORD level) { contentLevel_ = level; }

void ROroDocument::SetRequestedExtent(const FGridRect& extent) {
  requestedExtent_ = extent;
  UpdateAllViews(nullptr, 3, nullptr);
}

void ROroDocument::SetShownExtent(const FGridRect& extent) {
  shownExtent_ = extent;
  if (!extent.HasBothEnds()) {
    SetContentLevel(0);
    return;
  }
  UpdateAllViews(nullptr, 6, nullptr);
  if (contentLevel_ == 0) SetContentLevel(1);
}
