#pragma once
// Painting. A window of the layer's own classes (not a standard control) has a backing image of
// its client size: a DC from GetDC draws into it at any time and the widget shows what was
// drawn; WM_PAINT comes from the queue (only when nothing posted is waiting) for a visible
// window with something to update, and BeginPaint gives a DC on the same image, clipped to the
// update region. Tests read the backing image.
#include "platform/gdi/gdi_types.h"
#include "platform/win/window_types.h"

class QImage;
class QPainter;
class QRect;
class QRegion;

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  BOOL fErase = FALSE;  // TRUE: WM_ERASEBKGND left the background to the painter
  RECT rcPaint;         // the update region's bounding box, in client coordinates
  BOOL fRestore = FALSE;
  BOOL fIncUpdate = FALSE;
  BYTE rgbReserved[32] = {};
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// A client DC: on the backing image (on the window's own thread); otherwise, and for a null
// window, an information DC of the display, good for measuring only.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);
// Sends WM_PAINT at once when the window has something to update.
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
// Moves the client area's pixels (the scroll rectangle's, or all) by dx, dy inside the clip,
// invalidates what was uncovered and, without a scroll rectangle, moves the children too.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip);

namespace platform {

// The backing image of a window of the calling thread, null when it has none.
const QImage* BackingImage(HWND hwnd);
// Paints the window's backing image at the client rectangle as it stands, without making or
// sizing it; false for a window that has none (a standard control). A part of the asked region
// (widget coordinates) that a paint left undrawn under children that cover it no more is
// invalidated, to be painted now.
bool PaintBackingImage(QPainter& painter, HWND hwnd, const QRect& client, const QRegion& asked);
// Shows what client DCs drew on the window at once, even while its thread's loop is blocked
// (a long import), but at most once per interval of milliseconds of the tick count: TRUE when
// it was shown now, FALSE when the last showing is more recent (the loop shows it later).
BOOL ShowDrawingNow(HWND hwnd, DWORD interval);

}  // namespace platform

namespace platform::detail {

// Told by the window calls.
void ClientResized(HWND hwnd, SIZE oldSize, SIZE newSize);
void WindowShown(HWND hwnd);
void ForgetPainting(HWND hwnd);
// Default processing of WM_PAINT, WM_ERASEBKGND and WM_SETREDRAW.
LRESULT DefaultPaintMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::detail
