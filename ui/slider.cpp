/*
 * Wraps the trackbar and keeps linked sliders in step. A scroll by the person comes back from the
 * parent as a reflected message, becomes a linked position, updates this slider's own selection if
 * it has one, and is then sent to the group and the parent. A slider that receives such a message
 * adjusts itself but does not pass the move on. Attach the window first, then configure the range,
 * since positions and selections are checked against it.
 */
#include "ui/slider.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/reporting.h"
#include "messages/object_describers.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "messages/value_describers.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard.h"
#include "platform/win/painting.h"
#include "platform/win/virtual_keys.h"
#include "ui/control_operations.h"
#include "ui/integer_list_controls.h"
#include "ui/window.h"

CString StrDescribeSliderFields(const FSlider& slider) {
  CString range;
  range.Format("[%d : %d]", slider.GetRangeMin(), slider.GetRangeMax());
  return StrAngleBracket(StrJoin(StrTraceInt(GetControlIdOrZero(slider.m_hWnd)), StrBracketed(range, false),
                                 StrTraceInt(slider.GetPos())),
                         CString());
}

CString StrDescribeSlider(const FSlider* slider) { return slider ? StrDescribeSliderFields(*slider) : StrDescribeNull(); }

BOOL FSlider::SubclassItem(UINT id, CWnd* dialog, int alignmentMode) {
  if (!dialog || !SubclassDlgItem(id, dialog)) return FALSE;
  alignment_ = FAlignment(alignmentMode, this);
  return TRUE;
}

FIntegerRange FSlider::GetRange() const {
  if (!m_hWnd) return FIntegerRange();
  return FIntegerRange(GetRangeMin(), GetRangeMax());
}

int FSlider::GetStep() const {
  const FIntegerRange range = GetRange();
  // Widened before subtracting, as the distance between two int values can exceed an int.
  const long long span = static_cast<long long>(range.GetHighInt()) - range.GetLowInt();
  if (span <= 120) return 1;
  if (span <= 300) return 5;
  if (span <= 3600) return 60;
  return 300;
}

BOOL FSlider::ConfigureForRange(const FIntegerRange& range, int position) {
  // The reset disables the control and so returns FALSE; a range such as 5 to 5 ends here as well.
  if (range.IsUndefined() || range.GetLowInt() >= range.GetHighInt()) return Reset(TRUE);
  // Undoes the disabling that an earlier reset may have left.
  EnableWindow(TRUE);
  if (std::llabs(range.GetLowInt()) > kLimit || std::llabs(range.GetHighInt()) > kLimit) {
    ReportLogic(std::llabs(range.GetLowInt()) > kLimit ? "Sldr:Config2:E002" : "Sldr:Config2:E003",
                StrTraceRange(range));
    return FALSE;
  }
  SetRange(range.GetLowInt(), range.GetHighInt(), FALSE);
  // The trackbar holds this to the nearest end if 0 is outside the range, so a start position
  // refused below still leaves the thumb at a valid place.
  SetPos(0);
  SetLineSize(1);
  // A span of 100 has step 1 and pages by 5; a span of 1000 has step 60 and pages by 60.
  SetPageSize(std::max(GetStep(), 5));
  if (GetStyle() & TBS_AUTOTICKS) SetTicFreq(GetStep());
  SetPosition(position);
  return TRUE;
}

void FSlider::SetPosition(int position) {
  if (!GetRange().Contains(position)) {
    ReportLogic("Sldr:SetPos:E001", StrJoin(StrDescribeSlider(this), StrTraceInt(position)));
    return;
  }
  // The person's drag wins over positions set by the program.
  if (GetKeyState(static_cast<int>(VK_LBUTTON)) < 0 && ::GetFocus() == m_hWnd) return;
  SetPos(position);
}

BOOL FSlider::HasSelectionRange() const { return m_hWnd && (GetStyle() & TBS_ENABLESELRANGE); }

FIntegerRange FSlider::GetSelection() const {
  if (!HasSelectionRange()) return FIntegerRange();
  int start = 0, end = 0;
  CSliderCtrl::GetSelection(start, end);
  return FIntegerRange(start, end);
}

void FSlider::SetSelection(const FIntegerRange& range, BOOL redraw) {
  if (!HasSelectionRange()) return;
  // Checked before anything changes, so a refused selection leaves both the old one and the thumb
  // as they were.
  if (!GetRange().ContainsRange(range)) {
    ReportLogic("Sldr:SetSeln:E001", "");
    return;
  }
  CSliderCtrl::SetSelection(range.GetLowInt(), range.GetHighInt());
  // The thumb marks the low end of the selection. During a drag SetPosition leaves it alone, for
  // the thumb is then in the person's hand.
  if (GetPos() != range.GetLowInt()) SetPosition(range.GetLowInt());
  if (redraw) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // This message carries the two ends, low and high, and no sender id, unlike those sent through
  // Notify.
  NotifyGroupAndParent(kNotifyGroup | kNotifyParent, WM_SLIDER_SELECTION, static_cast<WPARAM>(range.GetLowInt()),
                       static_cast<LPARAM>(range.GetHighInt()));
}

BOOL FSlider::Reset(BOOL disable) {
  if (!m_hWnd) return FALSE;
  SetRange(0, 0, FALSE);
  SetPos(0);
  ClearTics(FALSE);
  CSliderCtrl::SetSelection(0, 0);
  if (disable) EnableWindow(FALSE);
  return IsWindowEnabled();
}

FRect FSlider::GetChannelRect() const {
  FRect rect;
  if (m_hWnd) CSliderCtrl::GetChannelRect(&rect);
  return rect;
}

FRect FSlider::GetThumbRect() const {
  FRect rect;
  if (m_hWnd) CSliderCtrl::GetThumbRect(&rect);
  return rect;
}

FIntegerRange FSlider::GetChannelSpan() const {
  const FRect channel = GetChannelRect();
  const FRect thumb = GetThumbRect();
  // Without a window there is nothing to measure (and nothing to add to).
  if (channel.IsUndefined() || thumb.IsUndefined()) return FIntegerRange();
  // The thumb's centre cannot come nearer to a channel end than half its width. A channel from 10
  // to 210 with a thumb 20 wide gives 20 to 199.
  const LONG half = (thumb.right - thumb.left) / 2;
  LONG low = channel.left + half;
  LONG high = channel.right - half - 1;
  const FRect placed = FWindow(const_cast<FSlider*>(this)).GetRectInParent();
  if (RectWithinCoordinateLimits(placed)) {
    // The channel's left and right are used as distances down the slider, so its top is added:
    // with a top of 50, 20 to 199 becomes 70 to 249.
    low += placed.top;
    high += placed.top;
  }
  return FIntegerRange(low, high);
}

void FSlider::AlignChannelTo(LONG low, LONG high) {
  const FRect r = FWindow(this).GetRectInParent();
  const FIntegerRange span = GetChannelSpan();
  if (r.IsUndefined() || span.IsUndefined()) return;
  // Each edge moves by the error at its own end, so the height may change. For a span of 70 to 249
  // asked to lie at 100 to 299, the top moves by 30 and the bottom by 50.
  const LONG top = r.top + (low - span.GetLowInt());
  const LONG bottom = r.bottom + (high - span.GetHighInt());
  MoveWindow(r.left, top, r.right - r.left, bottom - top, FALSE);
}

void FSlider::NotifyGroupAndParent(int flags, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* parent = m_hWnd ? GetParent() : nullptr;
  if (!parent) return;
  // The group comes first, so that linked sliders have already adjusted when the parent is told
  // and reads them.
  if (flags & kNotifyGroup) SendToEachControl(group_, parent, message, wParam, lParam);
  if (flags & kNotifyParent) parent->SendMessage(message, wParam, lParam);
}

void FSlider::Notify(int flags, UINT message, LONG value) {
  NotifyGroupAndParent(flags, message, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(value));
}

// With a selection, the slider's own move sets the low end and a linked one's sets the high end,
// each pushing the other end along if passed. From 20 to 40, an own move to 50 gives 50 to 50, a
// linked move to 30 gives 20 to 30, and a linked move to 10 gives 10 to 10. Without a selection, a
// linked move can only raise the position: at 30, 45 is followed and 20 is ignored.
void FSlider::OnLinkedPosition(int sender, LONG position, int flags) {
  const bool own = sender == GetDlgCtrlID();
  if (HasSelectionRange()) {
    const FIntegerRange current = GetSelection();
    const FIntegerRange selection =
        own ? FIntegerRange(position, std::max(position, current.GetHighInt()))
            : FIntegerRange(std::min(current.GetLowInt(), position), position);
    SetSelection(selection, TRUE);
  } else if (!own && GetPos() < position) {
    SetPosition(position);
  }
  Notify(flags, WM_SLIDER_MOVED, position);
}

void FSlider::OnScroll(UINT code, int thumbPosition) {
  switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_TOP:
    case SB_BOTTOM:
      // For these codes the trackbar has already moved, so its position is the new one.
      OnLinkedPosition(GetDlgCtrlID(), GetPos(), kNotifyGroup | kNotifyParent);
      break;
    case SB_THUMBTRACK:
      OnLinkedPosition(GetDlgCtrlID(), thumbPosition, kNotifyGroup | kNotifyParent);
      break;
    case SB_THUMBPOSITION:
    case SB_ENDSCROLL:
      // Goes to the parent alone, because the group followed each move as it happened. A drag can
      // end with both codes, so the parent should accept this message twice.
      Notify(kNotifyParent, WM_SLIDER_RELEASED, GetPos());
      break;
    default:  // codes above SB_ENDSCROLL
      break;
  }
}

LRESULT FSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  switch (message) {
    case WM_SLIDER_MOVED:
      // Flags of 0 stop the move from being sent on; two sliders in each other's groups would
      // otherwise answer one another without end.
      OnLinkedPosition(static_cast<int>(wParam), static_cast<LONG>(lParam), 0);
      return 0;
    case WM_REFLECT_BASE + WM_HSCROLL:
    case WM_REFLECT_BASE + WM_VSCROLL:
      // The high word is taken as signed, so that a thumb below zero keeps its value: 0xFFFB is
      // -5.
      OnScroll(LOWORD(static_cast<DWORD>(wParam)), static_cast<short>(HIWORD(static_cast<DWORD>(wParam))));
      return 1;
    default:
      return CSliderCtrl::WindowProc(message, wParam, lParam);
  }
}
