#include "shell/status_bar.h"

#include <algorithm>

#include "messages/private_messages.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/painting.h"

namespace {

// width × position ÷ total, rounded half away from zero.
LONG ProgressBarWidth(LONG width, LPARAM position, LPARAM total) {
  const long long twice = 2LL * width * position;
  return static_cast<LONG>(twice >= 0 ? (twice + total) / (2 * total) : -((-twice + total) / (2 * total)));
}

}  // namespace

void FStatusBar::BeginProgress(UINT captionId, LPARAM steps) {
  CString caption;
  caption.LoadString(captionId);
  if (GetCount() > 0) SetPaneText(0, caption, TRUE);
  if (m_hWnd) ::UpdateWindow(m_hWnd);
  if (steps <= 0 || GetCount() == 0 || !m_hWnd) return;
  total_ = steps;
  // Measured as a plain client DC of the bar measures it, whatever the panes' font.
  CClientDC dc(this);
  const LONG captionWidth = dc.GetTextExtent(caption.GetString(), caption.GetLength()).cx;
  RECT pane;
  GetItemRect(0, &pane);
  frame_ = FRect(pane);
  frame_.left = std::min<LONG>(frame_.right, frame_.left + captionWidth + 3);
  bar_ = FRect(frame_.left, frame_.top, frame_.left, frame_.bottom);
  DrawFrame(&dc);
  platform::ShowDrawingNow(m_hWnd, kShowInterval);
}

void FStatusBar::ResetProgress() {
  total_ = 0;
  position_ = 0;
  frame_ = FRect(0, 0, 0, 0);
  bar_ = FRect(0, 0, 0, 0);
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void FStatusBar::DrawProgress() {
  if (total_ < 1 || !m_hWnd) return;
  // Most lines of a long import leave the bar as wide as it was: nothing to draw then.
  const LONG frameWidth = frame_.right - frame_.left;
  const LONG width = std::min(frameWidth, ProgressBarWidth(frameWidth, position_, total_));
  if (width <= 0 || width == bar_.right - bar_.left) return;
  CClientDC dc(this);
  FillBar(&dc, TRUE);
  platform::ShowDrawingNow(m_hWnd, kShowInterval);
}

void FStatusBar::DrawFrame(CDC* dc) const {
  HBRUSH brush = ::CreateSolidBrush(kProgressColour);
  ::FrameRect(dc->GetSafeHdc(), &frame_, brush);
  ::DeleteObject(brush);
}

void FStatusBar::FillBar(CDC* dc, BOOL grownOnly) {
  const LONG frameWidth = frame_.right - frame_.left;
  const LONG width = std::min(frameWidth, ProgressBarWidth(frameWidth, position_, total_));
  if (width <= 0) return;
  // A growing bar already shows its old part: only the new strip is filled.
  const LONG from = grownOnly && bar_.right > frame_.left && bar_.right < frame_.left + width ? bar_.right : frame_.left;
  bar_ = FRect(frame_.left, frame_.top, frame_.left + width, frame_.bottom);
  const FRect strip(from, bar_.top, bar_.right, bar_.bottom);
  // A brush fill: no text painter to set up for each strip.
  HBRUSH brush = ::CreateSolidBrush(kProgressColour);
  ::FillRect(dc->GetSafeHdc(), &strip, brush);
  ::DeleteObject(brush);
}

void FStatusBar::DrawBar(CDC* dc) {
  CStatusBar::DrawBar(dc);
  if (total_ < 1) return;
  DrawFrame(dc);
  FillBar(dc);
}

void FStatusBar::AdvanceProgress(UINT message, LPARAM value) {
  if (total_ <= 0) return;
  position_ = message == WM_PROGRESS_STEP ? position_ + value : value;
  DrawProgress();
}

BOOL FStatusBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_PROGRESS_STEP || message == WM_PROGRESS_SET) {
    AdvanceProgress(message, lParam);
    *result = 0;
    return TRUE;
  }
  return CStatusBar::OnWndMsg(message, wParam, lParam, result);
}
