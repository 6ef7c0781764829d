/*
 * Shows the type summaries at the start of the logbook as two list boxes side by side, the main
 * list and its extension, with one row for each group of three records. A row's item data is the
 * number of its group's first record, from which both lists draw and which Edit and Delete work
 * on. The two lists must hold the same rows in the same order, so filling, scrolling and selecting
 * go through the main list, which passes them on. After New, Edit or a confirmed Delete, Refill
 * rebuilds the rows and works out the selection and buttons again.
 */
#include "logbook_ui/previous_experience_dialog.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "flight/string_ids.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "logbook/logbook.h"
#include "logbook/logbook_entry.h"
#include "logbook_ui/type_experience_dialog.h"
#include "logbook/type_experience_summary.h"
#include "messages/message.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/trace_text.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/scroll_codes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "storage/string_ids.h"
#include "ui/window_helpers.h"
#include "waypoints/string_ids.h"

namespace {

// Groups start at records 1, 4, 7 and so on; Fill and OnDelete both depend on this size.
constexpr int kGroupSize = 3;

// The three heading groups of the extension: group, flights, time and distance columns.
struct RoleHeading {
  int group, flights, time, distance;
};
// In the second and third groups the ids do not run in column order, so their places in these
// initialisers matter.
constexpr RoleHeading kRoleHeadings[] = {{1125, 1126, 1127, 1128}, {1132, 1130, 1129, 1131}, {1136, 1134, 1133, 1135}};

}  // namespace

// ---- main list

BOOL FPreviousExperienceListbox::AttachLogbook(UINT id, FDialog* dialog, FLogbook* logbook) {
  // Set before attaching, so that the logbook is there for any filling or drawing that attaching
  // sets off.
  logbook_ = logbook;
  return FDataTableListbox::Attach(id, dialog, nullptr, FALSE);
}

// Empties both lists and adds a row for each group, stopping at the first record that can't be
// read or is no summary. With summaries in records 1 to 6 and a flight in 7, the rows carry 1 and
// 4.
BOOL FPreviousExperienceListbox::Fill(int) {
  if (!m_hWnd) return FALSE;
  SendMessage(LB_RESETCONTENT);
  if (extensionList_ && extensionList_->m_hWnd) extensionList_->SendMessage(LB_RESETCONTENT);
  int rows = 0;
  if (logbook_) {
    for (LONG n = 1; n <= logbook_->CountRecords(); ++n) {
      const std::unique_ptr<FLogbookEntry> record(logbook_->GetRecordAt(n, FALSE));
      if (!record || !record->IsSummary()) break;
      if (n % kGroupSize != 1) continue;
      if (!AddGroupRow(n)) return FALSE;
      ++rows;
    }
  }
  // Without a group the list still gets one row, with number 0. Selecting it leaves selectedGroup_
  // at 0, so Edit and Delete stay disabled.
  if (rows == 0) return AddGroupRow(0);
  return TRUE;
}

// Adds the same text and number to both lists, which keeps their row indexes equal. If the
// extension refuses the row, the main list keeps its own and Fill gives up.
BOOL FPreviousExperienceListbox::AddGroupRow(LONG recordNumber) {
  const CString text = FormatByPicture(recordNumber, "9999999990");
  const auto data = static_cast<DWORD_PTR>(recordNumber);
  const CString detail = StrHex(static_cast<DWORD>(recordNumber));
  if (!AddItem(text, data)) {
    ReportSystem("PrevExpLbox:AddItm:E001", detail);
    return FALSE;
  }
  if (extensionList_ && extensionList_->m_hWnd && !extensionList_->AddItem(text, data)) {
    ReportSystem("PrevExpLbox:AddItm:E002", detail);
    return FALSE;
  }
  return TRUE;
}

void FPreviousExperienceListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // Windows passes -1 as the item when an empty list box has just its focus to draw, and then
  // there is no item data to use.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  {
    FTypeExperienceSummary summary(static_cast<LONG>(item->itemData), CString(), logbook_);
    DrawRow(item, &summary);
  }
  // Drawing a row as newly selected also selects it in the extension. The extension calls
  // SelectRow in the same way, and the two stop there because SelectRow returns at once for a row
  // that is already current.
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED) && extensionList_)
    extensionList_->SyncSelection(static_cast<int>(item->itemID));
}

// Counts whole rows: 100 pixels with rows of 30 give 3. The result is at least 1, and the inner
// limit prevents a division by zero.
int FPreviousExperienceListbox::GetRowsPerPage() const {
  if (!m_hWnd) return 1;
  const FRect client = GetClientRectOrUndefined(m_hWnd);
  return std::max(1, static_cast<int>(client.bottom - client.top) / std::max(1, GetRowHeight()));
}

int FPreviousExperienceListbox::GetTopRow() const {
  return m_hWnd ? static_cast<int>(const_cast<FPreviousExperienceListbox*>(this)->SendMessage(LB_GETTOPINDEX)) : 0;
}

// The highest top row that still fills the page: 10 rows at 4 a page give 6. The result is 0 when
// all rows fit, which UpdateScrollBar takes as nothing to scroll.
int FPreviousExperienceListbox::GetLastTopRow() const { return std::max(0, GetCount() - GetRowsPerPage()); }

void FPreviousExperienceListbox::SetTopRow(int row) {
  if (!m_hWnd) return;
  // The row may lie beyond the last top row, because LB_SETTOPINDEX stops at the end of the scroll
  // range by itself. An empty list gives 0.
  row = std::clamp(row, 0, std::max(0, GetCount() - 1));
  SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row));
  if (extensionList_ && extensionList_->m_hWnd) extensionList_->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row));
}

void FPreviousExperienceListbox::LineDown() {
  const int next = GetTopRow() + 1;
  SetTopRow(next >= GetLastTopRow() ? GetLastTopRow() : next);
}

void FPreviousExperienceListbox::PageDown() { SetTopRow(std::min(GetTopRow() + GetRowsPerPage(), GetLastTopRow())); }

// Selects a row from code and sees to it that the extension and the dialog learn of it. The row is
// clamped, so callers may pass one past the end, as HandleKey does for a short list.
void FPreviousExperienceListbox::SelectRow(int row) {
  if (!m_hWnd || GetCount() == 0) return;
  row = std::clamp(row, 0, GetCount() - 1);
  if (GetCurSel() == row) return;
  SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row));
  if (extensionList_) extensionList_->SyncSelection(row);
  // LB_SETCURSEL sends no notification, so the dialog would miss the change without this message.
  // It is posted, which means the dialog's selectedGroup_ follows a little later.
  const WORD code = GetCurSel() == LB_ERR ? LBN_SELCANCEL : LBN_SELCHANGE;
  if (HWND dialog = ::GetParent(m_hWnd))
    ::PostMessage(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// Returns true when the key has been dealt with, and false to leave it to the list box. Arrow keys
// are taken over just at the edge of the page, where the rows have to scroll in both lists; Page
// Up, Page Down, Home and End are taken over entirely.
bool FPreviousExperienceListbox::HandleKey(UINT key) {
  const int selected = GetCurSel();
  const int page = GetRowsPerPage();
  // With nothing selected, the arrows and Page Up start at the first row and Page Down at the last
  // row of the first page. Home and End need no selection and go on to the switch below.
  if (selected == LB_ERR) {
    switch (key) {
      case VK_PRIOR:
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        GoTop();
        SelectRow(0);
        return true;
      case VK_NEXT:
        GoTop();
        SelectRow(GetTopRow() + page - 1);
        return true;
      default: break;
    }
  }
  switch (key) {
    case VK_LEFT:
    case VK_UP:
      if (selected != GetTopRow()) return false;
      LineUp();
      SelectRow(GetTopRow());
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      // With top row 2 and 4 rows a page, Down on row 5 scrolls to top row 3 and selects row 6,
      // while on row 3 the list box moves the selection itself. In a list shorter than a page this
      // edge isn't reached.
      if (selected != GetTopRow() + page - 1) return false;
      LineDown();
      SelectRow(GetTopRow() + page - 1);
      return true;
    case VK_PRIOR:
      PageUp();
      SelectRow(GetTopRow());
      return true;
    case VK_NEXT:
      PageDown();
      SelectRow(GetTopRow() + page - 1);
      return true;
    case VK_HOME:
      GoTop();
      SelectRow(0);
      return true;
    case VK_END:
      GoBottom();
      SelectRow(GetCount() - 1);
      return true;
    default: return false;
  }
}

LRESULT FPreviousExperienceListbox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_KEYDOWN) return FDataTableListbox::WindowProc(message, wParam, lParam);
  LRESULT result = 0;
  // A handled key must not reach the list box as well, or the selection would move a second time.
  if (!HandleKey(static_cast<UINT>(wParam))) result = FDataTableListbox::WindowProc(message, wParam, lParam);
  // The default handling may have moved the rows: the extension and the bar follow.
  if (extensionList_ && extensionList_->m_hWnd) {
    extensionList_->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(GetTopRow()));
    extensionList_->SyncSelection(GetCurSel());
  }
  if (auto* dialog = dynamic_cast<FPreviousExperienceDialog*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
    dialog->UpdateScrollBar();
  return result;
}

// ---- extension list

FPreviousExperienceListbox* FPreviousListboxExtension::GetOwnerList() const {
  HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
  // The extension dialog is asked for its owner by message, and the owner for its list. Any step
  // can give null, for example before the window exists, so callers have to test the result.
  auto* owner = parent ? reinterpret_cast<CWnd*>(::SendMessage(parent, WM_GET_OWNER_DIALOG, 0, 0)) : nullptr;
  auto* table = dynamic_cast<FTableDialog*>(owner);
  return table ? dynamic_cast<FPreviousExperienceListbox*>(table->GetList()) : nullptr;
}

void FPreviousListboxExtension::MatchRowHeight() {
  FPreviousExperienceListbox* owner = GetOwnerList();
  if (!m_hWnd || !owner) return;
  rowHeight_ = owner->GetRowHeight();
  // Rows of unequal height would no longer line up across the two lists.
  SendMessage(LB_SETITEMHEIGHT, 0, rowHeight_);
}

// Takes over the height and the visible row count of the main list, but keeps its own left, top
// and width. Without a main list the previous count stands.
int FPreviousListboxExtension::SizeToRows(const FRect&) {
  FPreviousExperienceListbox* owner = GetOwnerList();
  if (!m_hWnd || !owner || !owner->m_hWnd) return visibleRows_;
  MatchRowHeight();
  const int height = GetWindowRectOrUndefined(owner->m_hWnd).Size().y;
  MoveWindow(placement_.left, placement_.top, placement_.right - placement_.left, height, FALSE);
  visibleRows_ = owner->GetVisibleRows();
  return visibleRows_;
}

void FPreviousListboxExtension::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  FPreviousExperienceListbox* owner = GetOwnerList();
  {
    FTypeExperienceSummary summary(static_cast<LONG>(item->itemData), CString(), owner ? owner->GetLogbook() : nullptr);
    DrawRow(item, &summary);
  }
  // This is how a click in the extension reaches the main list: the clicked row is drawn as
  // selected, and SelectRow then selects it there and notifies the dialog.
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED) && owner)
    owner->SelectRow(static_cast<int>(item->itemID));
}

LRESULT FPreviousListboxExtension::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    // Keys are handled in the main list alone, which then brings the extension into line.
    if (FPreviousExperienceListbox* owner = GetOwnerList()) return owner->SendMessage(WM_KEYDOWN, wParam, lParam);
    return 0;
  }
  return FDataTableListbox::WindowProc(message, wParam, lParam);
}

// ---- extension dialog

FPreviousDialogExtension::FPreviousDialogExtension(FTableDialog* owner, int placeholderId)
    : FExtensionDialog(kTemplateId, owner, placeholderId, kListId) {}

void FPreviousDialogExtension::SubclassListbox(int id) {
  auto* list = new FPreviousListboxExtension;
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, nullptr, FALSE);
}

BOOL FPreviousDialogExtension::OnInitDialog() {
  const BOOL result = FExtensionDialog::OnInitDialog();
  for (const RoleHeading& role : kRoleHeadings)
    columns_.Add(new FColumnHeading(this, role.group, FIntegerList::FromValues(role.flights, role.time, role.distance), kListId));
  // Needs the headings added above. The main dialog scrolls sideways by these stops and hides its
  // horizontal bar when there are none.
  ComputeColumnStops(0);
  return result;
}

BOOL FPreviousDialogExtension::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A click in the extension's rows selects there; the owner list keeps the focus.
  if (LOWORD(wParam) == kListId && (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_SELCANCEL)) {
    // The row itself has been passed on by the list's DrawItem, so just the focus is left to move.
    auto* owner = dynamic_cast<FTableDialog*>(GetParent());
    if (FDataTableListbox* list = owner ? owner->GetList() : nullptr; list && list->m_hWnd) ::SetFocus(list->m_hWnd);
    return TRUE;
  }
  return FExtensionDialog::OnCommand(wParam, lParam);
}

// ---- dialog

FPreviousExperienceDialog::FPreviousExperienceDialog(CWnd* parent, FLogbook* logbook)
    : FTableDialog(kTemplateId, parent), logbook_(logbook) {
  // Without a logbook the buttons do nothing.
  const std::pair<int, void (FPreviousExperienceDialog::*)()> buttons[] = {
      {kNewId, &FPreviousExperienceDialog::OnNew},
      {kEditId, &FPreviousExperienceDialog::OnEdit},
      {kDeleteId, &FPreviousExperienceDialog::OnDelete}};
  for (const auto& [id, handler] : buttons) {
    // The handler is captured by value because the table it comes from is gone when the
    // constructor ends, long before a click.
    OnCommandEx(id, [this, handler](UINT) {
      if (!logbook_) return FALSE;
      (this->*handler)();
      return TRUE;
    });
  }
}

FPreviousExperienceDialog::~FPreviousExperienceDialog() {
  // The window has to go while its object still exists; the unique_ptr member frees the object
  // after this body.
  if (previousExtension_ && previousExtension_->m_hWnd) previousExtension_->DestroyWindow();
}

FPreviousExperienceListbox* FPreviousExperienceDialog::GetGroupList() const {
  // Null until SubclassListbox has run, hence the tests in the callers.
  return dynamic_cast<FPreviousExperienceListbox*>(listbox_);
}

void FPreviousExperienceDialog::SubclassListbox(int id) {
  if (id != kListId) return;
  auto* list = new FPreviousExperienceListbox;
  listbox_ = list;
  list->AttachLogbook(static_cast<UINT>(id), this, logbook_);
}

BOOL FPreviousExperienceDialog::OnInitDialog() {
  if (!logbook_) {
    // Calls FDialog directly and so skips the table set-up, which would attach a list; the dialog
    // then closes at once.
    FDialog::OnInitDialog();
    CloseDialog();
    return TRUE;
  }
  // The template's measurements are taken before the base class call below, which may already move
  // the controls. With the client area ending at 300 and Close at 290, the bottom margin is 10.
  heightBelowList_ = GetHeightBelowItemTop(kHorizontalBar);
  buttonBandHeight_ = heightBelowList_;
  rightItemId_ = kVerticalBar;
  bottomItemId_ = kCloseId;
  // The buttons keep their places across; the list narrows when every row fits.
  buttonBandItemId_ = kCloseId;
  // The template's margins below Close and right of the bar stay as the dialog is sized.
  const FRect client = GetClientRect();
  const FRect close = GetItemRect(kCloseId);
  const FRect bar = GetItemRect(kVerticalBar);
  if (!close.IsUndefined()) bottomMargin_ = static_cast<int>(client.bottom - close.bottom);
  if (!bar.IsUndefined()) rightMargin_ = static_cast<int>(client.right - bar.right);
  FTableDialog::OnInitDialog();
  auto* heading = new (std::nothrow) FColumnHeading(this, kTypeGroupId, FIntegerList::FromValues(kTypeColumnId), kListId);
  if (!heading) {
    ReportMemory("PrevExpDlg:nIniDlg:E001", CString());
    CloseDialog();
    return TRUE;
  }
  columns_.Add(heading);
  ShowTitle();
  AppendToCaption(logbook_->GetFileName());
  Refill();
  // Sized again now that the rows are in.
  Layout(FALSE);
  // Follows the layout because the number of rows on a page depends on the final height of the
  // list.
  UpdateScrollBar();
  FocusItem(kCloseId);
  // FALSE tells Windows that the focus has been set here; TRUE would let it choose a control
  // itself.
  return FALSE;
}

void FPreviousExperienceDialog::MovePlaceholder(const FRect& rect) {
  if (CWnd* placeholder = GetDlgItem(kPlaceholderId))
    placeholder->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

// The first call creates the extension over the placeholder, and later calls just fit the existing
// one to the list. Either way the placeholder then takes the extension's real rectangle, because
// PlaceScrollBar positions both bars by it.
void FPreviousExperienceDialog::PlaceExtension(const FRect&) {
  const FRect placeholder = GetItemRect(kPlaceholderId);
  const FRect list = GetListRect();
  if (placeholder.IsUndefined() || list.IsUndefined()) return;
  if (previousExtension_) {
    // A later layout: the extension's list follows the main list's height.
    previousExtension_->Layout(FALSE);
    previousExtension_->PlaceOverItem();
    const FRect created = GetControlRect(previousExtension_.get());
    if (!created.IsUndefined()) MovePlaceholder(created);
    return;
  }
  const FRect area = GetHeadingArea();
  const int right = area.IsUndefined() ? placeholder.right : std::max<int>(placeholder.right, area.right);
  MovePlaceholder(FRect(placeholder.left, placeholder.top, right, list.bottom));
  previousExtension_ = std::make_unique<FPreviousDialogExtension>(this, kPlaceholderId);
  if (!previousExtension_->Create(FPreviousDialogExtension::kTemplateId, this)) {
    // Dropping the object makes the next layout try the creation again.
    previousExtension_.reset();
    return;
  }
  previousExtension_->PlaceOverItem();
  SetExtension(previousExtension_.get());
  // From here on the main list passes its rows, scrolling and selection to the extension, so this
  // has to precede the Refill in OnInitDialog.
  if (FPreviousExperienceListbox* own = GetGroupList()) own->SetExtensionList(previousExtension_->GetList());
  const FRect created = GetControlRect(previousExtension_.get());
  if (!created.IsUndefined()) MovePlaceholder(created);
}

// Puts the vertical bar to the right of the extension at the height of the main list, and the
// horizontal bar below the extension. It reads the placeholder's rectangle and therefore has to
// run after PlaceExtension.
void FPreviousExperienceDialog::PlaceScrollBar() {
  const FRect placeholder = GetItemRect(kPlaceholderId);
  const FRect list = GetListRect();
  if (placeholder.IsUndefined() || list.IsUndefined()) return;
  const FRect vertical = GetItemRect(kVerticalBar);
  if (!vertical.IsUndefined())
    MoveItem(kVerticalBar, FRect(placeholder.right, list.top, placeholder.right + vertical.Size().x, list.bottom), FALSE);
  const FRect horizontal = GetItemRect(kHorizontalBar);
  const bool pages = previousExtension_ && previousExtension_->GetColumnStops().GetCount() > 0;
  if (!pages || horizontal.IsUndefined()) {
    if (HasControl(kHorizontalBar)) HideItem(kHorizontalBar);
    return;
  }
  MoveItem(kHorizontalBar,
           FRect(placeholder.left, placeholder.bottom, placeholder.right, placeholder.bottom + horizontal.Size().y), FALSE);
  const FIntegerList& stops = previousExtension_->GetColumnStops();
  // The range runs from the first column stop to the last. The posted message acts like a thumb
  // dropped on the first stop, so OnHScroll takes the extension back there after a layout.
  if (CWnd* bar = GetDlgItem(kHorizontalBar)) {
    ::SetScrollRange(bar->m_hWnd, SB_CTL, stops.GetValueAt(0), stops.GetValueAt(stops.GetCount() - 1), TRUE);
    ::PostMessage(m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, stops.GetValueAt(0)), reinterpret_cast<LPARAM>(bar->m_hWnd));
  }
  ShowItem(kHorizontalBar);
}

void FPreviousExperienceDialog::UpdateButtons() {
  if (!m_hWnd) return;
  const BOOL selected = selectedGroup_ > 0;
  EnableItem(kEditId, selected);
  EnableItem(kDeleteId, selected);
  // Enter thus edits the selected group, or closes the dialog when there is none.
  SetDefaultButton(selected ? kEditId : kCloseId);
}

void FPreviousExperienceDialog::OnListSelChange() {
  FPreviousExperienceListbox* list = GetGroupList();
  const int row = list ? list->GetCurSel() : LB_ERR;
  // Record numbers start at 1, which leaves 0 free to mean no group.
  selectedGroup_ = row == LB_ERR ? 0 : static_cast<LONG>(list->GetItemDataAt(row));
  UpdateButtons();
}

// Has to be called after any change to the rows, the top row or the height of the list. When all
// rows fit, the bar is disabled but stays in place.
void FPreviousExperienceDialog::UpdateScrollBar() {
  FPreviousExperienceListbox* list = GetGroupList();
  CWnd* bar = GetDlgItem(kVerticalBar);
  if (!list || !bar) return;
  const int last = list->GetLastTopRow();
  if (last == 0) {
    bar->EnableWindow(FALSE);
    return;
  }
  bar->EnableWindow(TRUE);
  ::SetScrollRange(bar->m_hWnd, SB_CTL, 0, last, FALSE);
  ::SetScrollPos(bar->m_hWnd, SB_CTL, list->GetTopRow(), TRUE);
}

// Rebuilds both lists and puts back the top row and the selection, which emptying the lists would
// lose. The selection is kept by row index, so after an insertion it may stand on another group.
void FPreviousExperienceDialog::Refill() {
  FPreviousExperienceListbox* list = GetGroupList();
  if (!list) return;
  const int top = list->GetTopRow();
  const int selected = selectedGroup_ > 0 ? list->GetCurSel() : LB_ERR;
  list->Fill(0);
  list->SetTopRow(top);
  if (selected != LB_ERR && selected < list->GetCount()) {
    list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(selected));
    if (FDataTableListbox* extension = list->GetExtensionList()) extension->SyncSelection(selected);
  }
  // Called directly because LB_SETCURSEL sends no notification; it reads the record number now
  // held by the selected row.
  OnListSelChange();
  UpdateScrollBar();
}

void FPreviousExperienceDialog::OnNew() {
  // Record number 0 stands for a new type, where OnEdit passes the group's first record.
  FTypeExperienceDialog(this, 0, logbook_).DoModal();
  Refill();
}

void FPreviousExperienceDialog::OnEdit() {
  if (selectedGroup_ <= 0) return;
  FTypeExperienceDialog(this, selectedGroup_, logbook_).DoModal();
  Refill();
}

void FPreviousExperienceDialog::OnDelete() {
  if (selectedGroup_ <= 0) return;
  const std::unique_ptr<FLogbookEntry> first(logbook_->GetRecordAt(selectedGroup_, FALSE));
  CString what = StrLoad(kIdsHeaderGliderType);
  // If the record can't be read, the question is asked without a type name.
  if (first) what += " '" + first->GetGliderType() + "'";
  const CString record = FMessage::WithArgument(kIdsRecordFor, what).GetText();
  if (!FMessage::WithArgument(kIdsDeleteQuestion, record).AskYesNo()) return;
  // Only the group's own records go: after a damaged group the next record may be a flight.
  const CString type = first ? first->GetGliderType() : CString();
  for (int k = 0; k < kGroupSize; ++k) {
    const std::unique_ptr<FLogbookEntry> next(logbook_->GetRecordAt(selectedGroup_, FALSE));
    if (!next || !next->IsSummary() || next->GetGliderType().CompareNoCase(type) != 0) break;
    // Deleting moves the later records up, so the same number is used for each one: a group in
    // records 4 to 6 goes by deleting record 4 three times.
    if (!logbook_->DeleteEntryAt(selectedGroup_)) break;
  }
  // Cleared before Refill, which would otherwise select the row that has moved into the deleted
  // one's place.
  selectedGroup_ = 0;
  Refill();
}

BOOL FPreviousExperienceDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Both the list box's own notifications and those posted by SelectRow arrive here.
  if (id == kListId && (code == LBN_SELCHANGE || code == LBN_SELCANCEL)) {
    OnListSelChange();
    return TRUE;
  }
  return FTableDialog::OnCommand(wParam, lParam);
}

void FPreviousExperienceDialog::OnVScroll(UINT code, UINT position, CWnd* bar) {
  FPreviousExperienceListbox* list = GetGroupList();
  if (!list || !bar || bar->GetDlgCtrlID() != kVerticalBar) return;
  switch (code) {
    case SB_LINEUP: list->LineUp(); break;
    case SB_LINEDOWN: list->LineDown(); break;
    case SB_PAGEUP: list->PageUp(); break;
    case SB_PAGEDOWN: list->PageDown(); break;
    case SB_THUMBPOSITION: list->SetTopRow(static_cast<int>(position)); break;
    case SB_TOP: list->GoTop(); break;
    case SB_BOTTOM: list->GoBottom(); break;
    // Codes not listed, such as SB_THUMBTRACK, change nothing, so the rows move when the thumb is
    // released and not during the drag.
    default: return;
  }
  UpdateScrollBar();
}

void FPreviousExperienceDialog::OnHScroll(UINT code, UINT position, CWnd* bar) {
  if (!bar || bar->GetDlgCtrlID() != kHorizontalBar || code == SB_ENDSCROLL) return;
  if (!previousExtension_ || previousExtension_->GetColumnStops().GetCount() == 0) return;
  // The offset returned is the starting point for the next scroll, and the bar shows that value,
  // not the position asked for.
  pageOffset_ = previousExtension_->ScrollToStop(code, static_cast<int>(position), pageOffset_);
  ::SetScrollPos(bar->m_hWnd, SB_CTL, pageOffset_, TRUE);
}
