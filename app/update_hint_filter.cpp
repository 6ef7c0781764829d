/*
 * Walks from the main window to the application, its document and its trace, testing each before
 * the next is used, and asks the trace about the hint last.
 */
#include "app/update_hint_filter.h"

#include "graphics/application.h"
#include "messages/trace.h"
#include "platform/mfc/win_app.h"
#include "platform/mfc/wnd.h"
#include "platform/win/window.h"

BOOL IsUpdateHintActive(LPARAM hint) {
  const CWnd* main = AfxGetMainWnd();
  if (!main || !::IsWindow(main->GetSafeHwnd())) return FALSE;
  FApplication* app = GetApplication();
  if (!app || !app->GetActiveDocument()) return FALSE;
  const FTrace* trace = app->GetTrace();
  if (!trace) return TRUE;
  return !trace->IncludesCode(static_cast<DWORD>(hint));
}
