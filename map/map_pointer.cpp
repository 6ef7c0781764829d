// Pointer input of a map window: the layers that take pointer messages get them under their
// locks; their pointer-following drawing is made on the pointer bitmap and copied to the
// screen.
#include "foundation/mutex_lock.h"
#include "foundation/reporting.h"
#include "graphics/device_contexts.h"
#include "graphics/oro_context.h"
#include "map/oro_window.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/value_describers.h"
#include "platform/sys/sync_object.h"
#include "platform/win/application_state.h"
#include "platform/win/pointer.h"

namespace {

// Sits above the low 16 bits, so it cannot meet the MK_ key flags, and the 0xFFFF mask in
// OnMouseMove drops it from pointerKeys_.
constexpr DWORD kFromButton = 0x10000000;
constexpr DWORD kShowPointerBitmap = 0x20;
constexpr DWORD kRefreshPointerBitmap = 0x10;

// The window's busy flag for one handler, cleared on every way out.
class BusyPointer {
 public:
  // While the flag is set TakesPointer answers no, so button and move messages that arrive during
  // a handler are dropped. Two of these must not nest: the end of the inner one would clear the
  // flag for both.
  explicit BusyPointer(DWORD& flags) : flags_(flags) { flags_ |= ROroWindow::kWindowBusy; }
  ~BusyPointer() { flags_ &= ~ROroWindow::kWindowBusy; }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  DWORD& flags_;
};

}  // namespace

BOOL ROroWindow::TakesPointer() const {
  return platform::IsApplicationActive() && (windowFlags_ & kWindowInteractive) && transform_ &&
         !(windowFlags_ & kWindowBusy);
}

void ROroWindow::OnLButtonDown(DWORD keyFlags, int x, int y) {
  if (!TakesPointer()) return;
  {
    BusyPointer busy(windowFlags_);
    // Undefined while the layers run, so a RedrawSelections made meanwhile does not replay a
    // pointer move.
    pointer_ = FPoint();
    FClientDC client(this);
    ROroContext context(this, transform_.get(), &client, GetContextFlags());
    FPoint point(x, y);
    DWORD keys = keyFlags;
    ForEachLockedLayer([&](ROroLayer* layer) {
      if (layer->HandlesMouseMessage(WM_LBUTTONDOWN)) layer->OnPointerDown(&context, point, keys, (keys & MK_SHIFT) != 0);
      return false;
    });
    keyFlags = keys;
    pointer_ = FPoint(x, y);
  }
  // Called after the block has cleared the busy flag, or the move would be refused. kFromButton
  // has the pointer bitmap copied to the screen even if no layer asks for it; 0x1 is MK_LBUTTON,
  // so the layers see the button as held.
  ROroWindow::OnMouseMove(keyFlags | kFromButton | 0x1, x, y);
}

void ROroWindow::OnLButtonUp(DWORD keyFlags, int x, int y) {
  if (!TakesPointer()) return;
  {
    BusyPointer busy(windowFlags_);
    pointer_ = FPoint();
    FClientDC client(this);
    ROroContext context(this, transform_.get(), &client, GetContextFlags());
    ForEachLockedLayer([&](ROroLayer* layer) {
      if (layer->HandlesMouseMessage(WM_LBUTTONUP))
        layer->OnPointerUp(&context, FPoint(x, y), (keyFlags & MK_SHIFT) != 0, (keyFlags & MK_CONTROL) != 0);
      return false;
    });
    pointer_ = FPoint(x, y);
  }
  ROroWindow::OnMouseMove(keyFlags | kFromButton, x, y);
}

void ROroWindow::OnMouseMove(DWORD keyFlags, int x, int y) {
  if (!TakesPointer()) return;
  BusyPointer busy(windowFlags_);
  pointer_ = FPoint();
  const FRect pixels = transform_->GetPixelRect();
  DWORD result = (keyFlags & kFromButton) ? kShowPointerBitmap : 0;
  {
    // The block ends this DC before the bitmap is painted or overwritten below; GDI lets a bitmap
    // be selected into one DC at a time.
    FBitmapDC bits(this, &pointerBitmap_, pixels);
    ROroContext context(this, transform_.get(), &bits, GetContextFlags());
    ForEachLockedLayer([&](ROroLayer* layer) {
      if (layer->HandlesMouseMessage(WM_MOUSEMOVE))
        result |= layer->OnPointerMove(&context, FPoint(x, y), (keyFlags & MK_LBUTTON) != 0, (keyFlags & MK_SHIFT) != 0);
      return false;
    });
  }
  if (result & kShowPointerBitmap) {
    FClientDC client(this);
    if (!pointerBitmap_.m_hObject || !pointerBitmap_.PaintArea(&client, pixels)) {
      ReportSystem("MapWnd:nMseMove:E001", StrJoin(StrDescribeRect(pixels), windowBitmap_.Describe(), name_));
      return;
    }
  }
  // Comes after the copy to the screen: it wipes the pointer drawing from the bitmap, so the next
  // move starts from the plain window picture.
  if (result & kRefreshPointerBitmap) CopyPicture(pointerBitmap_, windowBitmap_);
  pointer_ = FPoint(x, y);
  pointerKeys_ = keyFlags & 0xFFFF;
}

void ROroWindow::OnLButtonDblClk(DWORD, int, int) {
  if (!platform::IsApplicationActive() || !(windowFlags_ & kWindowInteractive) || !transform_ || !GetParent()) return;
  GetParent()->PostMessage(WM_MAP_DBLCLK, 0, 0);
}

// Leaving the client area, say from HTCLIENT to HTVSCROLL, calls MouseLost once; further hits with
// the same code do not repeat it.
LRESULT ROroWindow::OnNcHitTest(LPARAM screenPoint) {
  const LRESULT result = FWindow::WindowProc(WM_NCHITTEST, 0, screenPoint);
  if (result == HTCLIENT) {
    lastHitTest_ = result;
  } else if (result != lastHitTest_) {
    lastHitTest_ = result;
    MouseLost(0);
  }
  return result;
}
