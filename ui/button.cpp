/*
 * Wraps a system button, places it when its parent is resized and paints it when it is
 * owner-drawn. Creating or attaching comes first, because the alignment is measured from the live
 * window; WindowProc later answers the alignment message from it. An image passes through
 * MakeImageFromBitmap into image_, which DrawFace reads at every painting. DrawItem obtains the
 * context, and DrawFace asks the virtual IsDrawnDown whether to paint the button sunk, so a
 * derived kind can change that without painting anew.
 */
#include "ui/button.h"

#include <algorithm>
#include <memory>
#include <new>

#include "foundation/reporting.h"
#include "graphics/alpha_image.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_image.h"
#include "graphics/rect_drawing.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/gdi/cdc.h"
#include "platform/win/control_styles.h"
#include "platform/win/dialog.h"
#include "platform/win/icons.h"
#include "platform/win/system_metrics.h"
#include "ui/control_operations.h"
#include "ui/owner_draw_support.h"
#include "ui/window.h"

namespace {

constexpr COLORREF kFrameGrey = RGB(128, 128, 128);
constexpr COLORREF kPressedFace = PALETTERGB(224, 224, 224);
// The colour key of button faces: pure blues become see-through.
constexpr COLORREF kFaceKeyLow = RGB(0, 0, 124);
constexpr COLORREF kFaceKeyHigh = RGB(0, 0, 255);
// The grey range given to DrawGray for the image of a disabled button.
constexpr BYTE kGreyLow = 108;
constexpr BYTE kGreyHigh = 160;

// An image object can exist without a usable bitmap, so existence and size are checked separately
// and reported under different codes.
bool HasPixels(const FImage& image) { return image.GetBitmap() && image.GetWidth() > 0 && image.GetHeight() > 0; }

}  // namespace

FButton::FButton() = default;
FButton::~FButton() = default;

BOOL FButton::Create(UINT id, CWnd* parent, const RECT& rect, DWORD style, int alignment) {
  const BOOL created = CButton::Create("", style, rect, parent, id);
  // Measured only after creation succeeded, since the alignment needs the window's handle and its
  // parent.
  if (created) alignment_ = FAlignment(alignment, this);
  return created;
}

BOOL FButton::SubclassItemAligned(UINT id, CWnd* parent, int alignment) {
  if (parent && SubclassDlgItem(id, parent)) {
    alignment_ = FAlignment(alignment, this);
    return TRUE;
  }
  ReportDefinition("Btn:Sub1:E001", StrJoin(StrTraceInt(static_cast<int>(id)), StrDescribeWindow(parent),
                                           StrTraceHex(static_cast<DWORD>(alignment))));
  return FALSE;
}

BOOL FButton::SubclassItemWithAlignment(UINT id, CWnd* parent, const FAlignment& alignment) {
  if (parent && SubclassDlgItem(id, parent)) {
    alignment_ = alignment;
    // Only the mode of the given alignment survives; its rectangles may come from another window
    // and are replaced by this one's.
    alignment_.Rebaseline(this);
    return TRUE;
  }
  ReportDefinition("Btn:Sub2:E001", StrJoin(StrTraceInt(static_cast<int>(id)), StrDescribeWindow(parent),
                                           StrDescribeAlignment(alignment)));
  return FALSE;
}

BOOL FButton::SubclassItemWithImage(UINT id, CWnd* parent, UINT bitmapId, const FAlignment& alignment) {
  if (m_hWnd) {
    ReportDefinition("Btn:Sub3:E001", StrJoin(StrTraceInt(static_cast<int>(id)), StrDescribeWindow(parent),
                                             StrTraceLong(static_cast<LONG>(bitmapId)), StrDescribeAlignment(alignment)));
    return FALSE;
  }
  return SubclassItemWithBitmap(id, parent, bitmapId, alignment);
}

BOOL FButton::SubclassItemWithBitmap(UINT id, CWnd* parent, UINT bitmapId, const FAlignment& alignment) {
  if (!SubclassItemWithAlignment(id, parent, alignment)) return FALSE;
  // The return value tells only whether the item was attached; a failure to make the image is
  // reported by MakeImage itself.
  MakeImage(bitmapId);
  return TRUE;
}

BOOL FButton::SubclassItemWithIcon(UINT id, CWnd* parent, UINT iconId, int alignment) {
  if (!SubclassItemAligned(id, parent, alignment)) return FALSE;
  ShowIcon(iconId);
  return TRUE;
}

void FButton::ShowIcon(UINT iconId) {
  SetIcon(LoadIcon(nullptr, MAKEINTRESOURCE(static_cast<int>(iconId))));
  SetWindowText("");
}

BOOL FButton::MakeImage(UINT bitmapId) {
  FBitmap bitmap;
  bitmap.LoadResource(static_cast<int>(bitmapId));
  return MakeImageFromBitmap(&bitmap, bitmapId);
}

BOOL FButton::MakeImageFromBitmap(FBitmap* bitmap, UINT bitmapId) {
  const CString detail = StrJoin(StrDescribeWindow(this), StrTraceLong(static_cast<LONG>(bitmapId)));
  // The non-throwing new gives null when memory runs out, which lets the failure be reported like
  // the others.
  std::unique_ptr<FBitmapImage> loaded(new (std::nothrow) FBitmapImage(bitmap));
  if (!loaded) {
    ReportSystem("Btn:MkeImg:E001A", detail);
    return FALSE;
  }
  if (!HasPixels(*loaded)) {
    ReportSystem("Btn:MkeImg:E001B", detail);
    return FALSE;
  }
  // MakeTransparent hands back a separate image that this pointer owns; the loaded one is freed on
  // return.
  std::unique_ptr<FImage> transparent(loaded->MakeTransparent(kFaceKeyLow, kFaceKeyHigh));
  if (!transparent) {
    ReportSystem("Btn:MkeImg:E002A", detail);
    return FALSE;
  }
  if (!HasPixels(*transparent)) {
    ReportSystem("Btn:MkeImg:E002B", detail);
    return FALSE;
  }
  image_ = std::move(transparent);
  return TRUE;
}

// BS_OWNERDRAW is 0x0B, a value of several bits and not a flag. An automatic radio button, 0x09,
// shares two of them, so a plain non-zero test would take it for owner-drawn.
BOOL FButton::IsOwnerDrawn() const { return m_hWnd && (GetStyle() & BS_OWNERDRAW) == BS_OWNERDRAW; }

BOOL FButton::IsChecked() const {
  if (!m_hWnd) return FALSE;
  // The system keeps no check state for an owner-drawn button, so the wrapper's own state answers.
  if (IsOwnerDrawn()) return toggleState_ == 1;
  return GetCheck() == BST_CHECKED;
}

BOOL FButton::IsUnchecked() const {
  if (!m_hWnd) return FALSE;
  // The state starts at 0, so an owner-drawn button that never toggles counts as unchecked.
  if (IsOwnerDrawn()) return toggleState_ == 0;
  return GetCheck() == BST_UNCHECKED;
}

void FButton::DrawItem(LPDRAWITEMSTRUCT item) {
  // Without a context nothing is painted; OwnerDrawDC is given the two report codes for that.
  if (CDC* dc = OwnerDrawDC(item, "Btn:DrwItm:E001", "Btn:DrwItm:E002")) DrawFace(*item, dc);
}

bool FButton::IsDrawnDown(const DRAWITEMSTRUCT& item) const { return (item.itemState & ODS_SELECTED) != 0; }

void FButton::DrawFace(const DRAWITEMSTRUCT& item, CDC* dc) {
  // A change of focus alone repaints nothing, as the face shows no focus mark.
  if (!(item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  const bool down = IsDrawnDown(item);
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  // A disabled button keeps the normal face colour even when down, though its edges are still
  // drawn sunk.
  const COLORREF face = down && !disabled ? kPressedFace : GetSysColor(COLOR_BTNFACE);
  FRect rect(item.rcItem);
  PaintRect(rect, dc, face);
  // The first colour goes to the top and left edges, the second to the bottom and right. White
  // over black looks raised; swapping them looks sunk.
  dc->Draw3dRect(&rect, down ? kOwnerDrawBlack : kOwnerDrawWhite, down ? kOwnerDrawWhite : kOwnerDrawBlack);
  rect.Inflate(-1, -1);
  dc->Draw3dRect(&rect, down ? kFrameGrey : face, down ? face : kFrameGrey);

  const FRect whole(item.rcItem);
  const FPoint size = whole.Size();
  // The image gets a centred square as wide as the shorter side, less a margin for the frame: a 40
  // by 24 button starts from 24 by 24.
  const LONG side = std::min(size.x, size.y);
  FRect square(0, 0, side, side);
  square.CentreOnRect(whole);
  square.Inflate(-3, -3);
  square.Grow(-1, -1);
  // Moves the image one pixel right and down, so that it sinks with the face.
  if (down) square.OffsetBy(FPoint(1, 1));
  // Face and frame are painted by now, so a button without an image still looks like one.
  if (!image_) return;
  if (disabled)
    image_->DrawGray(dc, square, kGreyLow, kGreyHigh);
  else
    image_->Draw(dc, square);
}

LRESULT FButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // An alignment message ends here; everything else goes on to the system's button.
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  return CButton::WindowProc(message, wParam, lParam);
}
