#include <QWidget>

#include <mutex>
#include <unordered_map>

#include "platform/core/clock.h"
#include "platform/core/vector_state.h"
#include "platform/win/painting.h"
#include "platform/win/window.h"

namespace platform {

namespace {

std::mutex shownMutex;
std::unordered_map<HWND, DWORD> lastShown;

}  // namespace

BOOL ShowDrawingNow(HWND hwnd, DWORD interval) {
  // The long work that shows its drawing here goes on at once: it starts settled.
  SettleVectorState();
  QWidget* widget = WidgetOf(hwnd);
  if (!widget || !widget->isVisible()) return FALSE;
  const DWORD now = GetTickCount();
  {
    std::lock_guard lock(shownMutex);
    auto [entry, added] = lastShown.try_emplace(hwnd, now);
    // Wrap-safe: the difference of two tick counts.
    if (!added && now - entry->second < interval) return FALSE;
    entry->second = now;
  }
  widget->repaint();
  SettleVectorState();
  return TRUE;
}

}  // namespace platform
