/*
 * Paints a bar with a caption and a percentage, moved either by direct calls or by the WM_PROGRESS
 * messages that WindowProc turns into the same calls. Begin sets the total and starts from 0, and
 * MoveTo follows with new positions. Both store total_, position_ and text_ first and paint
 * afterwards, so OnPaint works from stored state. A total of 0 or less means no task: MoveTo then
 * does nothing and the bar is drawn empty.
 */
#include "setup/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "foundation/percent.h"
#include "foundation/reporting.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/core/rect_functions.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_object_classes.h"
#include "platform/win/message_pointer.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"
#include "setup/setup_messages.h"
#include "ui/dialog.h"
#include "ui/paint_dc.h"

namespace {

constexpr const char* kPercentPicture = "9999999990";

// The bar moves while its page's thread works (a copy, the making of tiles) and its loop waits:
// what was painted goes to the screen at once.
void ShowAtOnce(HWND bar) { platform::ShowDrawingNow(bar, 0); }

}  // namespace

int FProgressBar::Create(FDialog* dialog, int controlId, COLORREF background, COLORREF bar) {
  if (!dialog) {
    ReportLogic("PrgsBar:Crte:E001", StrTraceInt(controlId));
    return 0;
  }
  // kNoColour means that the caller makes no choice, and the colour held so far stays.
  if (background != kNoColour) background_ = background;
  if (bar != kNoColour) bar_ = bar;
  return FWindow::Create("Progress Bar", WS_CHILD | WS_VISIBLE, dialog->GetItemRect(controlId), dialog,
                         static_cast<UINT>(controlId), 0);
}

void FProgressBar::Begin(int total, const CString& caption) {
  total_ = total;
  caption_ = caption;
  position_ = 0;
  text_ = MakeText();
  // Without a window the state is still kept, ready for the first paint after Create.
  if (!IsCreated()) return;
  RedrawNow();
  ShowAtOnce(GetHwnd());
}

void FProgressBar::AddToTotal(int steps) { Begin(total_ + steps, caption_); }

CString FProgressBar::MakeText() const {
  if (total_ <= 0) return CString();
  CString text = caption_;
  return StrAppendWord(text, FPercent(position_, total_).GetString(kPercentPicture));
}

COLORREF FProgressBar::GetBackgroundColour() const {
  return background_ != kNoColour ? background_ : GetSysColor(COLOR_WINDOW);
}

COLORREF FProgressBar::GetBarColour() const { return bar_ != kNoColour ? bar_ : GetSysColor(COLOR_HIGHLIGHT); }

int FProgressBar::GetFillWidth(int width) const {
  if (total_ <= 0) return 0;
  // Width 200 at position 50 of 200 is 25 percent, so 50 pixels.
  return static_cast<int>(std::lround(width * FPercent(position_, total_).GetValue() / 100.0));
}

void FProgressBar::MoveTo(LONGLONG position) {
  if (total_ <= 0) return;
  // Text and fill are taken before position_ changes, to be compared with the new ones below.
  const CString oldText = text_;
  const int width = GetClientWidth();
  const int oldFill = GetFillWidth(width);
  // The clamp runs on 64 bits, so a position beyond the int range is cut to total_ before the cast
  // narrows it.
  position_ = static_cast<int>(std::clamp<LONGLONG>(position, 0, total_));
  text_ = MakeText();
  // A copy of hundreds of megabytes steps thousands of times: only a visible change repaints,
  // and while the text stays, only the strip the fill's edge crossed changes.
  if (!IsCreated()) return;
  const int fill = GetFillWidth(width);
  if (text_ != oldText) {
    RedrawNow();
    ShowAtOnce(GetHwnd());
  } else if (fill != oldFill) {
    RECT strip{};
    CWnd::GetClientRect(&strip);
    ::InflateRect(&strip, -1, -1);
    const int from = strip.left;
    // The fill is measured on the whole client width but drawn inside the frame, so both ends are
    // clamped. With the inner area from 1 to 101 and the fill going from 20 to 21, the strip is 21
    // to 22, one pixel wide.
    strip.left = std::max<LONG>(strip.left, from + std::min(fill, oldFill));
    strip.right = std::min<LONG>(strip.right, from + std::max(fill, oldFill));
    if (strip.right > strip.left) {
      ::RedrawWindow(GetHwnd(), &strip, nullptr, RDW_UPDATENOW | RDW_INVALIDATE);
      ShowAtOnce(GetHwnd());
    }
  }
}

void FProgressBar::OnPaint() {
  FPaintDC dc(this);
  RECT r{};
  CWnd::GetClientRect(&r);
  RECT inner = r;
  ::InflateRect(&inner, -1, -1);
  // What lies outside the area to paint stays as it is: a step paints the fill's edge alone.
  RECT painted = r;
  dc.GetClipBox(&painted);
  const auto touches = [&painted](const RECT& part) {
    RECT common{};
    return ::IntersectRect(&common, &part, &painted) != FALSE;
  };
  // The frame lies outside inner, so it is drawn only when the area to paint reaches beyond inner.
  if (painted.left < inner.left || painted.top < inner.top || painted.right > inner.right || painted.bottom > inner.bottom) {
    CBrush frame(GetBarColour());
    dc.FrameRect(&r, &frame);
  }
  if (total_ <= 0) {
    dc.FillSolidRect(&inner, GetSysColor(COLOR_BTNFACE));
    return;
  }
  const CString& text = text_;
  const int width = r.right - r.left;
  const int fill = GetFillWidth(width);
  const SIZE extent = dc.GetTextExtent(text.GetString());
  const int x = (width - extent.cx) / 2;
  const int y = ((r.bottom - r.top) - extent.cy) / 2;
  const auto draw = [&](int left, int right, COLORREF ink, COLORREF paper) {
    RECT clip{std::max(left, inner.left), inner.top, std::min(right, inner.right), inner.bottom};
    if (clip.right <= clip.left || !touches(clip)) return;
    dc.SetTextColor(ink);
    dc.SetBkColor(paper);
    // ETO_OPAQUE fills the clip with the paper colour and ETO_CLIPPED cuts the text to it. As both
    // calls place the text at the same x and y, a letter on the fill's edge changes colour where
    // the edge crosses it.
    dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &clip, text.GetString(), static_cast<UINT>(text.GetLength()), nullptr);
  };
  draw(inner.left + fill, inner.right, GetBarColour(), GetBackgroundColour());
  draw(inner.left, inner.left + fill, GetBackgroundColour(), GetBarColour());
}

LRESULT FProgressBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PROGRESS_BEGIN:
      Begin(static_cast<int>(lParam), StrLoad(static_cast<UINT>(wParam)));
      return 0;
    case WM_PROGRESS_BEGIN_TEXT:
      Begin(static_cast<int>(lParam), CString(wParam ? platform::MessagePointer<const char>(wParam) : ""));
      return 0;
    case WM_PROGRESS_STEP:
      // The sum is made in 64 bits, so one beyond the int range still reaches the clamp in MoveTo
      // intact.
      MoveTo(static_cast<LONGLONG>(position_) + static_cast<LONGLONG>(lParam));
      return 0;
    case WM_PROGRESS_SET:
      MoveTo(static_cast<LONGLONG>(lParam));
      return 0;
    case WM_PROGRESS_END:
      Begin(0, CString());
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      return FWindow::WindowProc(message, wParam, lParam);
  }
}
