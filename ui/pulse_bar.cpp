/*
 * Shows progress as a sliding image whose place depends on the clock, not on how often it is
 * stepped. Step and Restart change position_ and redraw, and OnPaint draws the image there. Until
 * Create has made the image, Step and SetAlertColour do nothing and OnPaint only fills the
 * background.
 */
#include "ui/pulse_bar.h"

#include "foundation/dword_option.h"
#include "foundation/reporting.h"
#include "graphics/alpha_image.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/core/clock.h"
#include "platform/win/system_metrics.h"
#include "ui/dialog.h"
#include "ui/paint_dc.h"

namespace {

constexpr int kPulseDayLength = 86400000;

// UTC has no daylight saving jumps, so midnight is the one regular wrap that Step has to correct.
int PulseClockNow() {
  SYSTEMTIME utc;
  GetSystemTime(&utc);
  return platform::MillisecondsOfDay(utc);
}

}  // namespace

FPulseBar::~FPulseBar() { delete pulseImage_; }

BOOL FPulseBar::Create(FDialog* dialog, int itemId, COLORREF colour, int period) {
  pulseColour_ = colour;
  period_ = period;
  if (!dialog) {
    ReportLogic("PulseBar:Crte:E001", StrTraceInt(itemId));
    return FALSE;
  }
  const FRect rect = dialog->GetItemRect(itemId);
  const CString detail = StrJoin(StrTraceInt(itemId), StrDescribeRect(rect));
  if (!FWindow::Create("Pulse Bar", WS_CHILD | WS_VISIBLE, rect, dialog, static_cast<UINT>(itemId), 0)) {
    ReportSystem("PulseBar:Crte:E002", detail);
    return FALSE;
  }
  const int side = rect.IsUndefined() ? 0 : rect.Size().y;
  auto* image = new FAlphaImage(side, side);
  if (!image->HasPixels()) {
    delete image;
    ReportSystem("PulseBar:Crte:E003", detail);
    return FALSE;
  }
  // The old image goes only once the new one has pixels, so a failed Create leaves the previous
  // image in place.
  delete pulseImage_;
  pulseImage_ = image;
  pulseImage_->PaintPulse(pulseColour_);
  if (FFlagOptions("REPORTS,Image,0,sym", "REPORTS,Image,0,alpha").AllSet()) pulseImage_->ReportImage("pulse image");
  return TRUE;
}

void FPulseBar::Step() {
  const int now = PulseClockNow();
  // Past midnight the clock starts again from 0; the time since the last step stays positive.
  int elapsed = now - lastStepTime_;
  // Example: last step at 86399950, now 100, gives -86399850, corrected to 150 ms.
  if (elapsed < 0) elapsed += kPulseDayLength;
  const int periods = period_ > 0 ? elapsed / period_ : 0;
  // Returning before lastStepTime_ is updated lets short intervals add up: with a period of 100,
  // calls every 40 ms move the pulse on the third, at 120.
  if (periods <= 0 || !pulseImage_) return;
  const int advance = periods <= 2 ? 1 : periods <= 6 ? 2 : 3;
  // A bar no wider than its image leaves the pulse no room: it stays at the left edge.
  const int room = GetClientWidth() - pulseImage_->GetWidth();
  // The remainder keeps the position from 0 to room - 1: with room 180, position 179 and advance 3
  // wrap to 2.
  position_ = room > 0 ? (position_ + advance) % room : 0;
  RedrawNow();
  // Time beyond whole periods is dropped: 250 ms at period 100 counts as 2, and the next step is
  // timed from now.
  lastStepTime_ = now;
}

void FPulseBar::Restart() {
  lastStepTime_ = PulseClockNow();
  position_ = 0;
  RedrawNow();
}

// Repaints the image only. pulseColour_ keeps the colour given to Create.
void FPulseBar::SetAlertColour() {
  if (!pulseImage_) return;
  pulseImage_->PaintPulse(kAlertColour);
  Invalidate(FALSE);
}

void FPulseBar::OnPaint() {
  FPaintDC dc(this);
  RECT client;
  CWnd::GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  if (!pulseImage_) return;
  const LONG width = pulseImage_->GetWidth();
  const LONG height = pulseImage_->GetHeight();
  const LONG top = client.top + (client.bottom - client.top - height) / 2;
  pulseImage_->Draw(&dc, FRect(position_, top, position_ + width, top + height));
  // Drawn after the pulse, so the two nested edges stay visible where it touches the border.
  FRect frame(client);
  dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  frame.Inflate(-1);
  dc.Draw3dRect(&frame, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
}

LRESULT FPulseBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    OnPaint();
    return 0;
  }
  return FWindow::WindowProc(message, wParam, lParam);
}
