/*
 * Wraps an edit control that a dialog already has: a subclassing call attaches the object, and
 * from then on messages reach WindowProc first. Colour requests and focus notices arrive there
 * reflected from the parent, while Up and Down in a number edit become a read, a step and a
 * rewrite of the text. The setters for lines and numbers go through SetTextAndScroll, which does
 * nothing until a window is attached.
 */
#include "ui/edit.h"

#include <cmath>
#include <cstdint>

#include "foundation/decimal.h"
#include "foundation/p_decimal.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/text_extent.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "messages/trace_format.h"
#include "platform/core/text_format.h"
#include "platform/win/control_messages.h"
#include "platform/win/control_styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_messages.h"
#include "ui/control_operations.h"
#include "ui/window.h"
#include "ui/window_helpers.h"

namespace {

constexpr const char* kNumberPicture = "99999999990.0999999999999999";

}  // namespace

BOOL FEdit::SubclassItem(UINT id, CWnd* parent, const FAlignment& alignment, int margin) {
  if (!SubclassDlgItem(id, parent)) {
    ReportDefinition("Edit:Sub0:E001", StrJoin(StrTraceLong(static_cast<LONG>(id)), StrDescribeWindow(parent),
                                               StrTraceHex(static_cast<DWORD>(alignment.GetMode())),
                                               StrTraceInt(margin)));
    return FALSE;
  }
  // Kept because hiding the vertical bar takes WS_VSCROLL off the live style, and SetTextAndScroll
  // must still know that the edit was made with one.
  cachedStyle_ = CWnd::GetStyle();
  alignment_ = FAlignment(alignment.GetMode(), this);
  SetMargins(margin);
  return TRUE;
}

BOOL FEdit::SubclassItemColoured(UINT id, CWnd* dialog, int alignmentMode, COLORREF colour) {
  if (!SubclassDlgItem(id, dialog)) {
    ReportDefinition("Edit:Sub1:E001", StrJoin(StrTraceLong(static_cast<LONG>(id)), StrDescribeWindow(dialog),
                                               StrTraceHex(static_cast<DWORD>(alignmentMode))));
    return FALSE;
  }
  cachedStyle_ = CWnd::GetStyle();
  alignment_ = FAlignment(alignmentMode, this);
  if (colour != static_cast<COLORREF>(-1)) {
    background_.DeleteObject();
    background_.CreateSolidBrush(colour);
  }
  return TRUE;
}

BOOL FEdit::SubclassItemLimited(UINT id, CWnd* parent, int limit, int margin) {
  if (!SubclassItem(id, parent, FAlignment(0, nullptr), 4)) return FALSE;
  SetMargins(margin);
  // The limit holds for typing, not for SetWindowText, so text set by the program, Up and Down
  // steps included, is not cut to it.
  LimitText(limit);
  return TRUE;
}

BOOL FEdit::SubclassItemCentred(UINT id, CWnd* parent, const CString& sample) {
  if (!SubclassItem(id, parent, FAlignment(0, nullptr), 4)) return FALSE;
  const LONG width = GetWindowTextExtent(this, sample).cx;
  FRect format = GetFormatRect();
  // Half the surplus comes off each side: a rectangle 100 wide with a sample of 40 loses 30 left
  // and right. A sample wider than the rectangle makes shrink negative, and the rectangle grows.
  const LONG shrink = (format.Size().x - width) / 2;
  format.left += shrink;
  format.right -= shrink;
  const FRect client = GetClientRectOrUndefined(m_hWnd);
  format.CentreOnRect(client);
  SetFormatRect(format);
  return TRUE;
}

void FEdit::SetTextAndScroll(const CString& text, BOOL select) {
  if (!m_hWnd) return;
  SetWindowText(text.GetString());
  if (select) {
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
  }
  if (IsReadOnly() && CachedStyleHas(WS_VSCROLL)) {
    // The bar goes on first so that the scroll limit is read with the bar in place; a limit of 0
    // then hides it again.
    CWnd::ShowScrollBar(SB_VERT, TRUE);
    CWnd::ShowScrollBar(SB_VERT, GetScrollLimit(SB_VERT) > 0);
  }
}

void FEdit::SetLines(const FStringList& lines) { SetTextAndScroll(lines.GetLines(), FALSE); }

void FEdit::SetLinesIfAny(const FStringList* lines) {
  if (lines) SetLines(*lines);
}

void FEdit::SetInteger(DWORD value) {
  SetTextAndScroll(FDecimal::FromUnsigned(value, 0, CString(), "9999999990").GetString("9999999990"), FALSE);
}

double FEdit::ReadValue() const {
  CString text;
  GetWindowText(text);
  return FDecimal::FromText(text, 0, CString(), kNumberPicture).GetValue();
}

int FEdit::GetInteger() const {
  if (!IsNumber()) return 0;
  const double value = std::trunc(ReadValue());
  // Beyond 64 bits (or not a number) there are no low 32 bits to keep.
  if (!(std::fabs(value) < 9.2e18)) return 0;
  // The signed 64-bit step keeps negative values defined, and the cut to 32 bits wraps: 4294967295
  // becomes -1, and 99999999999 leaves 1215752191.
  return static_cast<int>(static_cast<uint32_t>(static_cast<int64_t>(value)));
}

int FEdit::GetRoundedInteger() const {
  if (!IsNumber()) return 0;
  return PDecimal(ReadValue()).ToInt();
}

void FEdit::SetMargins(int pixels) {
  if (m_hWnd) CEdit::SetMargins(static_cast<UINT>(pixels), static_cast<UINT>(pixels));
}

void FEdit::SetFormatRect(const RECT& rect) {
  if (m_hWnd) SetRect(&rect);
}

FRect FEdit::GetFormatRect() const {
  FRect rect;
  if (m_hWnd) GetRect(&rect);
  return rect;
}

BOOL FEdit::IsReadOnly() const { return m_hWnd && (CWnd::GetStyle() & ES_READONLY) != 0; }

BOOL FEdit::IsNumber() const { return m_hWnd && (CWnd::GetStyle() & ES_NUMBER) != 0; }

LRESULT FEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnswerApplyAlignment(message, alignment_, this)) return 0;
  // A read-only or disabled edit asks with WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT; the range
  // brings both to the same brush.
  if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX && message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC)
    return reinterpret_cast<LRESULT>(OnCtlColor());
  if (message == WM_REFLECT_BASE + WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) {
    OnSetFocus();
    return TRUE;
  }
  if (message == WM_KEYDOWN && OnKeyDown(static_cast<UINT>(wParam))) return 0;
  return CEdit::WindowProc(message, wParam, lParam);
}

HBRUSH FEdit::OnCtlColor() { return GetBackgroundBrush(); }

void FEdit::OnSetFocus() {
  if (IsReadOnly()) SetSel(-1, -1);
}

BOOL FEdit::OnKeyDown(UINT key) {
  if (!IsNumber() || (key != VK_UP && key != VK_DOWN)) return FALSE;
  // The cast undoes GetInteger's wrap, so 4294967295, read as -1, counts as the top of the range
  // again. At either end the key is still taken, but the text is not rewritten.
  const DWORD value = static_cast<DWORD>(GetInteger());
  if (key == VK_UP && value < 4294967295u) SetInteger(value + 1);
  if (key == VK_DOWN && value > 0) SetInteger(value - 1);
  return TRUE;
}
