/*
 * Arranges a dialog around a list box whose height depends on the space available. Layout drives
 * the work: it sizes the list, places the extension, moves the buttons unless they stand clear to
 * the right, places the scroll bar, and then fits the client area to the resulting rectangles. It
 * runs at the end of OnInitDialog and again after a drill. Buttons save their template places when
 * AddTableButton attaches them, so that has to happen before the client area is first resized. The
 * record variant adds a paging scroll bar and hands horizontal scrolling to the extension.
 */
#include "ui/table_dialog.h"

#include <algorithm>

#include "foundation/string_list.h"
#include "graphics/text_extent.h"
#include "messages/private_messages.h"
#include "platform/gdi/cdc.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "platform/win/window_messages.h"
#include "storage/record_table.h"
#include "ui/data_table_listbox.h"
#include "ui/extension_dialog.h"
#include "ui/record_listbox.h"
#include "ui/slider.h"
#include "ui/window_helpers.h"

namespace {

constexpr COLORREF kListBackground = RGB(255, 255, 255);

FTableButton* ButtonAt(void* element) { return static_cast<FTableButton*>(FWndList::WindowOf(element)); }

}  // namespace

BOOL FTableButton::Attach(int id, FDialog* dialog, const FRect& band) {
  if (!dialog || !SubclassDlgItem(static_cast<UINT>(id), dialog)) return FALSE;
  button_ = dialog->GetItemRect(id);
  band_ = band;
  return TRUE;
}

// Offsets come from the rectangles saved in Attach, not from the button's present place, so
// repeated layouts do not add up. With a saved band from 0 to 300, a button from 200 to 280 and a
// new right edge of 250, x is 250 + (200 - 300) = 150.
void FTableButton::FollowBand(const FRect& band) {
  if (!m_hWnd) return;
  // Hidden during the move, because MoveWindow is told not to repaint; showing it again draws it
  // at the new place.
  ShowWindow(SW_HIDE);
  // A button in the band's left half keeps its distance from the left edge: following the
  // right edge of a list that narrows would push it out of the dialog.
  const bool leftHalf = button_.left + button_.right < band_.left + band_.right;
  const int x = leftHalf ? band.left + (button_.left - band_.left) : band.right + (button_.left - band_.right);
  const int y = band.bottom + (button_.top - band_.bottom);
  MoveWindow(x, y, button_.right - button_.left, button_.bottom - button_.top, FALSE);
  ShowWindow(SW_SHOW);
}

LRESULT FTableButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) FDialog::UpdateViewsOnHitTest();
  return CButton::WindowProc(message, wParam, lParam);
}

FTableDialog::FTableDialog(UINT templateId, CWnd* parent)
    : FDialog(templateId, parent),
      buttonBandHeight_(2 * ::GetSystemMetrics(SM_CXDLGFRAME)),
      background_(::GetSysColor(COLOR_BTNFACE)) {
  // Makes the list responsible for the buttons that SubclassButton allocates; nothing else here
  // deletes them.
  tableButtons_.SetOwnsElements(TRUE);
  OnCommandId(kDrillButton, [this] { OnDrill(); });
}

FTableDialog::~FTableDialog() {
  delete listbox_;
  listbox_ = nullptr;
  tableButtons_.RemoveAll();
  columns_.RemoveAll();
}

BOOL FTableDialog::OnInitDialog() {
  const BOOL result = FDialog::OnInitDialog();
  Layout(FALSE);
  return result;
}

void FTableDialog::SubclassButton(int id) { AddTableButton(id, new FTableButton); }

void FTableDialog::AddTableButton(int id, FTableButton* button) {
  // The button joins the list before Attach is tried, so one whose subclassing fails is still
  // owned; FollowBand skips it for want of a window.
  tableButtons_.AddWindow(button);
  button->Attach(id, this, GetButtonBand());
  const FRect r = GetItemRect(id);
  if (r.IsUndefined()) return;
  if (buttonsRect_.IsUndefined()) buttonsRect_ = r;
  else buttonsRect_.Include(r);
}

void FTableDialog::SubclassScrollBar(int id) { AttachControl(static_cast<UINT>(id), new FScrollbar); }

FRect FTableDialog::GetListRect() const {
  return listbox_ && listbox_->m_hWnd ? GetControlRect(listbox_) : FRect();
}

FRect FTableDialog::GetHeadingArea() const {
  FRect area = GetClientRect();
  const FRect list = GetListRect();
  if (!list.IsUndefined()) area.bottom = list.top;
  return area;
}

FRect FTableDialog::GetButtonBand() const {
  FRect band = GetClientRect();
  band.top = band.bottom - buttonBandHeight_;
  HWND item = ::GetDlgItem(m_hWnd, buttonBandItemId_);
  if (item) band.right = GetWindowRectRelativeTo(item, m_hWnd).right;
  return band;
}

FRect FTableDialog::GetButtonBandBelowList() const {
  FRect band = GetButtonBand();
  const FRect list = GetListRect();
  if (list.IsUndefined()) return band;
  band.top = list.bottom;
  band.bottom = band.top + buttonBandHeight_;
  return band;
}

// The frame height is rounded down to an even number. With 700 granted, a frame of 27, headings of
// 60 and a band of 40, the list gets 700 - 26 - 60 - 40 = 574.
FRect FTableDialog::GetListArea() const {
  FRect area = GetMainDialogArea();
  const int height = area.bottom - area.top;
  const int heading = GetHeadingArea().bottom - GetHeadingArea().top;
  area.top = 0;
  area.bottom = height - GetFrameHeight() / 2 * 2 - heading - buttonBandHeight_;
  return area;
}

void FTableDialog::SizeListbox() {
  if (listbox_ && listbox_->m_hWnd) listbox_->SizeToRows(GetListArea());
}

void FTableDialog::PlaceButtons() {
  const FRect band = GetButtonBandBelowList();
  for (POSITION p = tableButtons_.GetHeadPosition(); p;) ButtonAt(tableButtons_.GetNext(p))->FollowBand(band);
}

void FTableDialog::Layout(BOOL repaint) {
  SizeListbox();
  PlaceExtension(GetListArea());
  // The extent covers the list and any extension. If it ends at 300, buttons whose joint rectangle
  // starts at 320 stay put, while a start at 10 moves them all. buttonsRect_ keeps the template
  // places, so later layouts compare the same figure.
  FRect extent = GetListRect();
  if (extension_ && extension_->m_hWnd) {
    const FRect beside = GetControlRect(extension_);
    if (extent.IsUndefined()) extent = beside;
    else if (!beside.IsUndefined()) extent.Include(beside);
  }
  // Buttons wholly right of the list keep their template places.
  if (!RectWithinCoordinateLimits(extent) || !RectWithinCoordinateLimits(buttonsRect_) ||
      buttonsRect_.left < extent.right)
    PlaceButtons();
  // Must precede the measuring below, since the rightmost item may be the scroll bar itself.
  PlaceScrollBar();
  const int right = rightMargin_ >= 0 ? rightMargin_ : GetFrameMargin();
  // Without a bottom margin GetFrameMargin supplies one, and that is the right margin when one is
  // set; zero counts as set.
  const int bottom = bottomMargin_ >= 0 ? bottomMargin_ : GetFrameMargin();
  const FRect list = GetListRect();
  const FRect rightItem = GetItemRect(rightItemId_);
  const FRect bottomItem = GetItemRect(bottomItemId_);
  int width = rightItem.IsUndefined() ? 0 : rightItem.right;
  int height = bottomItem.IsUndefined() ? 0 : bottomItem.bottom;
  if (!list.IsUndefined()) {
    width = std::max<int>(width, list.right);
    height = std::max<int>(height, list.bottom);
  }
  ResizeClient(width + right, height + bottom, repaint);
  OnLayoutDone();
}

void FTableDialog::RefreshHeadingLabels() {
  for (int k = 0; k < static_cast<int>(columns_.GetCount()); ++k) columns_.GetHeading(k)->SetLabels(this);
}

// For a heading from 100 to 200 and a width of 230 the amount is 30: an item at 210 moves to 240,
// a label from 110 to 190 now ends at 220, and a list from 10 to 400 ends at 430. Items left of
// the heading, or only partly overlapping it, stay as they are.
void FTableDialog::WidenColumnTo(int headingId, int width) {
  const FRect heading = GetItemRect(headingId);
  if (heading.IsUndefined()) return;
  const int amount = width - (heading.right - heading.left);
  if (amount <= 0) return;
  for (HWND item = ::GetWindow(m_hWnd, GW_CHILD); item; item = ::GetWindow(item, GW_HWNDNEXT)) {
    FRect r = GetWindowRectRelativeTo(item, m_hWnd);
    if (r.IsUndefined()) continue;
    const bool inside = r.left >= heading.left && r.right <= heading.right && r.right > r.left;
    const bool spanning = r.left <= heading.left && r.right >= heading.right;
    if (r.left >= heading.right) r.OffsetBy(FPoint(amount, 0));
    else if (inside || spanning) r.right += amount;
    else continue;
    MoveWindowToRect(item, r, FALSE);
  }
}

// Returns 0 when no device context can be had, which makes WidenColumnTo leave the heading alone;
// an empty list gives 1.
int FTableDialog::ColumnWidthFor(const FStringList& texts, const CString& margin) {
  FMeasuringDC measure(this);
  CDC* dc = measure.Get();
  if (!dc) return 0;
  int widest = 0;
  for (int i = 0; i < texts.GetCount(); ++i)
    widest = std::max<int>(widest, GetDCTextExtent(dc, margin + texts.GetAt(i) + margin).cx);
  // A text fits only a room wider than itself.
  return widest + 1;
}

void FTableDialog::OnDrill() {
  if (!listbox_) return;
  listbox_->Drill();
  Layout(TRUE);
  if (listbox_->m_hWnd) ::SetFocus(listbox_->m_hWnd);
}

// The brush is a member because Windows still uses it after the handler returns. White is only the
// colour behind text; the brush has the button-face colour.
HBRUSH FTableDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  if (kind == CTLCOLOR_LISTBOX || kind == CTLCOLOR_SCROLLBAR) {
    if (dc) dc->SetBkColor(kListBackground);
    return background_;
  }
  return FDialog::OnCtlColor(dc, control, kind);
}

BOOL FTableDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_GET_PARENT_TABLE) {
    *result = reinterpret_cast<LRESULT>(&columns_);
    return TRUE;
  }
  return FDialog::OnWndMsg(message, wParam, lParam, result);
}

FRecordTableDialog::FRecordTableDialog(UINT templateId, FRecordTable* table, CWnd* parent)
    : FTableDialog(templateId, parent), table_(table) {
  OnCommandId(kCloseButton, [this] { OnClose(); });
}

void FRecordTableDialog::OnClose() { EndDialog(IDOK); }

// Windows sets the focus itself when this handler returns TRUE, which would undo FocusItem; hence
// FALSE whatever the base returns.
BOOL FRecordTableDialog::OnInitDialog() {
  FTableDialog::OnInitDialog();
  FocusItem(kCloseButton);
  return FALSE;
}

void FRecordTableDialog::SubclassListbox(int id) {
  auto* list = new FRecordListbox(kVerticalBar);
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, table_);
}

FRecordListbox* FRecordTableDialog::GetRecordList() const { return dynamic_cast<FRecordListbox*>(listbox_); }

void FRecordTableDialog::PlaceScrollBar() {
  const FRect list = GetListRect();
  CWnd* bar = GetScrollBar(kVerticalBar);
  if (!bar || list.IsUndefined()) return;
  const FRect r = GetControlRect(bar);
  MoveItem(kVerticalBar, FRect(list.right, list.top, list.right + (r.right - r.left), list.bottom), FALSE);
}

void FRecordTableDialog::OnVScroll(UINT code, UINT position, CWnd* bar) {
  FRecordListbox* list = GetRecordList();
  if (!bar || !list || bar != GetScrollBar(kVerticalBar)) return;
  switch (code) {
    case SB_LINEUP: list->LineUp(); break;
    case SB_LINEDOWN: list->LineDown(); break;
    case SB_PAGEUP: list->PageUp(); break;
    case SB_PAGEDOWN: list->PageDown(); break;
    case SB_THUMBPOSITION: list->ScrollTo(static_cast<int>(position)); break;
    case SB_TOP: list->GoToFirst(); break;
    case SB_BOTTOM: list->GoToLast(); break;
    default: break;  // tracking and the end of a scroll change nothing
  }
}

void FRecordTableDialog::OnHScroll(UINT code, UINT position, CWnd*) {
  CWnd* bar = GetControl(kHorizontalBar, TRUE);
  auto* extension = dynamic_cast<FExtensionDialog*>(extension_);
  if (!bar || !extension || extension->GetColumnStops().GetCount() == 0 || code == SB_ENDSCROLL) return;
  // A scroll bar control does not move its thumb by itself, so the position is read here and the
  // stop chosen by the extension is written back.
  const int current = ::GetScrollPos(bar->m_hWnd, SB_CTL);
  ::SetScrollPos(bar->m_hWnd, SB_CTL, extension->ScrollToStop(code, static_cast<int>(position), current), TRUE);
}

BOOL FRecordTableDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Null when no extension is set. The value is a CWnd pointer, so the receiver has to turn it
  // back into a CWnd before any downcast.
  if (message == WM_GET_EXTENSION_DIALOG) {
    *result = reinterpret_cast<LRESULT>(extension_);
    return TRUE;
  }
  return FTableDialog::OnWndMsg(message, wParam, lParam, result);
}
