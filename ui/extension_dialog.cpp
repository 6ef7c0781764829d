/*
 * Lays a child dialog over a placeholder item and keeps its list box in step with the owner's
 * record list. The list finds its owner by sending WM_GET_OWNER_DIALOG to its parent, which the
 * dialog answers, and then takes the owner's height and hands over keys and selections. Sideways
 * scrolling works from the stops that ComputeColumnStops collects, so that call comes before
 * ScrollToStop, which without stops returns the position it was given.
 */
#include "ui/extension_dialog.h"

#include <algorithm>

#include "messages/private_messages.h"
#include "platform/mfc/client_dc.h"
#include "platform/win/control_messages.h"
#include "platform/win/owner_draw.h"
#include "platform/win/painting.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/window.h"
#include "storage/record_table.h"
#include "ui/record_listbox.h"
#include "ui/window_helpers.h"

namespace {

// Pixels for one line step, cut short at the first or last stop.
constexpr int kLineStep = 10;

}  // namespace

FRecordListbox* FExtensionListbox::GetOwnerListbox() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  // The message's result is a bare pointer, usable because both windows belong to the same
  // process. A missing parent, an owner of another type or a list that is not a record list gives
  // null, which the callers check.
  auto* owner = parent ? reinterpret_cast<CWnd*>(::SendMessage(parent, WM_GET_OWNER_DIALOG, 0, 0)) : nullptr;
  auto* table = dynamic_cast<FTableDialog*>(owner);
  return table ? dynamic_cast<FRecordListbox*>(table->GetList()) : nullptr;
}

int FExtensionListbox::SizeToRows(const FRect&) {
  FRecordListbox* owner = GetOwnerListbox();
  if (!m_hWnd || !owner || !owner->m_hWnd) return visibleRows_;
  const int height = GetWindowRectOrUndefined(owner->m_hWnd).Size().y;
  // Hidden during the move, which itself asks for no repaint, so the list is drawn once at its new
  // height.
  ShowWindow(SW_HIDE);
  MoveWindow(placement_.left, placement_.top, placement_.right - placement_.left, height, FALSE);
  ShowWindow(SW_SHOW);
  visibleRows_ = owner->GetVisibleRows();
  return visibleRows_;
}

void FExtensionListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // An item id of -1 stands for an empty list, where there is no row to draw.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  DrawRecordRow(item, dynamic_cast<FRecordTable*>(source_));
  // Selection is passed on from drawing: a row being redrawn because it has just become selected
  // also becomes the owner's selection.
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED)) {
    if (FRecordListbox* owner = GetOwnerListbox()) owner->SelectAndNotify(GetCurSel());
  }
}

LRESULT FExtensionListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    if (FRecordListbox* owner = GetOwnerListbox()) owner->OnKeyDown(static_cast<UINT>(wParam));
    // Keys stop here even without an owner list, so this list does not move its own selection.
    return 0;
  }
  return FDataTableListbox::WindowProc(message, wParam, lParam);
}

FExtensionDialog::FExtensionDialog(UINT templateId, FTableDialog* owner, int placeholderId, int itemId)
    : FTableDialog(templateId, owner), owner_(owner) {
  if (!owner) return;
  // Read once, so the owner's items must exist before the extension is constructed.
  placement_ = owner->GetItemRect(placeholderId);
  bottomItemId_ = rightItemId_ = buttonBandItemId_ = itemId;
}

void FExtensionDialog::SubclassListbox(int id) {
  auto* list = new FExtensionListbox;
  listbox_ = list;
  // Both lists draw from the owner's table; an owner that is not a record-table dialog leaves this
  // list without a source.
  auto* records = dynamic_cast<FRecordTableDialog*>(owner_);
  list->Attach(static_cast<UINT>(id), this, records ? records->GetTable() : nullptr);
}

void FExtensionDialog::PlaceOverItem() {
  if (!m_hWnd || placement_.IsUndefined()) return;
  const FPoint size = GetWindowRectOrUndefined(m_hWnd).Size();
  MoveWindow(placement_.left, placement_.top, std::min<int>(placement_.right - placement_.left, size.x), size.y, FALSE);
  FDataTableListbox* ownerList = owner_ ? owner_->GetList() : nullptr;
  if (!ownerList || !ownerList->m_hWnd || !listbox_ || !listbox_->m_hWnd) return;
  // Measured in screen coordinates after the dialog has moved, or the difference would belong to
  // the old place. With the owner's list at 216 and this one at 210, the list moves down by 6.
  const int dy = GetWindowRectOrUndefined(ownerList->m_hWnd).top - GetWindowRectOrUndefined(listbox_->m_hWnd).top;
  const FRect own = GetControlRect(listbox_);
  listbox_->MoveWindow(own.left, own.top + dy, own.right - own.left, own.bottom - own.top, FALSE);
}

void FExtensionDialog::ComputeColumnStops(int selectedFieldId) {
  selectedStop_ = 0;
  stops_.RemoveAll();
  if (!listbox_ || !listbox_->m_hWnd) return;
  const int overflow =
      GetWindowRectOrUndefined(listbox_->m_hWnd).Size().x - (placement_.right - placement_.left);
  if (overflow <= 0) return;
  CClientDC dc(this);
  for (int k = 0; k < static_cast<int>(columns_.GetCount()); ++k)
    columns_.GetHeading(k)->AddFieldStops(&dc, stops_, overflow, &selectedStop_, selectedFieldId);
  // Added last because it is the end of the travel: a list 300 wide over a placement of 100 stops
  // at 200, its right edges in line.
  stops_.AddValue(overflow);
}

int FExtensionDialog::ScrollToStop(UINT code, int thumb, int current) {
  // SB_ENDSCROLL lies just above SB_BOTTOM, so the end of a scroll changes nothing.
  if (code > SB_BOTTOM || stops_.GetCount() == 0) return current;
  const int head = stops_.GetValueAt(0);
  const int tail = stops_.GetValueAt(stops_.GetCount() - 1);
  int next = current;
  switch (code) {
    case SB_LINELEFT: next = current - kLineStep > head ? current - kLineStep : head; break;
    case SB_LINERIGHT: next = current + kLineStep < tail ? current + kLineStep : tail; break;
    case SB_PAGELEFT:
      // Paging relies on ascending stops. With 60, 120 and 200, the search from the end takes 120
      // back to 60, and the one from the front takes it on to 200; with no stop beyond, the
      // position stays.
      for (int k = stops_.GetCount() - 1; k >= 0; --k) {
        if (stops_.GetValueAt(k) < current) {
          next = stops_.GetValueAt(k);
          break;
        }
      }
      break;
    case SB_PAGERIGHT:
      for (int k = 0; k < stops_.GetCount(); ++k) {
        if (stops_.GetValueAt(k) > current) {
          next = stops_.GetValueAt(k);
          break;
        }
      }
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = std::clamp(thumb, head, tail); break;
    case SB_TOP: next = head; break;
    case SB_BOTTOM: next = tail; break;
  }
  // Moving on from 60 to 120 shifts the contents by -60, to the left; null rectangles take the
  // child windows along. The position is not stored here, so the caller keeps the returned value
  // for the next call.
  if (m_hWnd && next != current) ::ScrollWindow(m_hWnd, current - next, 0, nullptr, nullptr);
  return next;
}

BOOL FExtensionDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_GET_OWNER_DIALOG) {
    *result = reinterpret_cast<LRESULT>(owner_);
    return TRUE;
  }
  return FTableDialog::OnWndMsg(message, wParam, lParam, result);
}
