/*
 * Lets the user browse the logbook in a dialog with two lists that act as one: the browser's own
 * list and an extension pane with further columns and running totals. Filling the main list fills
 * the pane's list with the same keys and record numbers, and a selection made in the main list is
 * copied to the pane, which hands focus and double clicks back. The browser keeps the selected
 * record number, 0 for none, and its buttons act on that record. BrowseAndOpen runs the dialog and
 * opens the chosen flight once it has closed.
 */
#include "logbook_ui/logbook_browser.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/date.h"
#include "foundation/digit_picture.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "logbook/logbook.h"
#include "logbook/logbook_cursor.h"
#include "logbook_ui/active_logbook_document.h"
#include "logbook/logbook_entry.h"
#include "logbook_ui/logbook_entry_dialog.h"
#include "logbook_ui/logbook_notes_dialog.h"
#include "logbook_ui/logbook_summary_dialog.h"
#include "graphics/application.h"
#include "messages/message.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/focus.h"
#include "platform/win/message_box.h"
#include "platform/win/owner_draw.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "storage/string_ids.h"
#include "ui/window_helpers.h"
#include "waypoints/string_ids.h"

namespace {

constexpr int kBrowseTypeAheadLimit = 8;
constexpr int kSerialHeading = 368, kSerialField = 1244;
constexpr int kDateHeading = 369, kDateField = 1247;
constexpr int kMarkHeading = 1275, kMarkField = 10254;
constexpr int kNotesReplaceMode = 2;

// An empty text does not count as digits. The cast matters because isdigit is undefined for
// negative char values.
bool AllBrowseDigits(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return !text.IsEmpty();
}

// "dd/mm/yy" of a key's eight date digits.
CString ShortDateOfKey(const CString& digits) {
  // "20240315" gives "15/03/24"; a text shorter than eight characters comes back unchanged.
  if (digits.GetLength() < 8) return digits;
  return digits.Mid(6, 2) + "/" + digits.Mid(4, 2) + "/" + digits.Mid(2, 2);
}

}  // namespace

// ---- list

FLogbookListbox::FLogbookListbox() : FRecordListbox(FRecordTableDialog::kVerticalBar) {}

// Null when there is no table or it is not a logbook, so callers must test the result.
FLogbook* FLogbookListbox::GetLogbook() const { return dynamic_cast<FLogbook*>(GetTable()); }

LONG FLogbookListbox::GetFirst() const {
  FLogbook* logbook = GetLogbook();
  if (!logbook) return 0;
  // Past the last record when there are only type summaries, so that no row is listed.
  const LONG first = logbook->GetFirstEntryNumber();
  return first > 0 ? first : logbook->CountRecords() + 1;
}

BOOL FLogbookListbox::Fill(int) {
  if (!m_hWnd) return FALSE;
  SendMessage(LB_RESETCONTENT);
  FDataTableListbox* extensionList = GetExtensionListbox();
  // Emptied only: the extension list keeps the logbook it draws its rows from.
  if (extensionList && extensionList->m_hWnd) extensionList->SendMessage(LB_RESETCONTENT);
  FLogbook* logbook = GetLogbook();
  if (!logbook) return TRUE;
  auto* extension = dynamic_cast<FLogbookBrowseExtension*>(GetExtensionDialog());
  FLogbookCursor cursor(logbook);
  cursor.MoveToRecordOrEnd(topRecord_ <= logbook->CountRecords() ? topRecord_ : 0);
  // One cursor carries the running totals, so the top totals must be shown before the loop moves
  // it and the bottom ones after.
  if (extension) extension->ShowTopTotals(cursor);
  for (int row = 0; row < visibleRows_ && !cursor.IsUnpositioned(); ++row) {
    const std::unique_ptr<FLogbookEntry> entry(cursor.GetEntry());
    // A record that cannot be read still gets a row, with an empty key. Rows must follow record
    // numbers without gaps, because Redraw and TypeAhead work out a row as the record number less
    // the top record.
    const CString key = entry ? entry->GetDateDigits() : CString();
    const auto number = static_cast<DWORD_PTR>(cursor.GetRecordNumber());
    AddItem(key, number);
    // Both lists get the same rows in the same order, since DrawItem passes the selection to the
    // pane by row index.
    if (extensionList) extensionList->AddItem(key, number);
    if (!cursor.Next()) break;
  }
  if (extension) extension->ShowBottomTotals(cursor);
  return TRUE;
}

void FLogbookListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // Windows sends an item id of -1 to draw the focus of an empty list, where there is no record to
  // look up.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  // The serial column needs the running count, which only a totals cursor knows.
  std::unique_ptr<FLogbookEntry> entry;
  if (FLogbook* logbook = GetLogbook()) {
    FLogbookCursor cursor(logbook);
    if (cursor.MoveToRecordOrEnd(static_cast<LONG>(item->itemData))) entry.reset(cursor.GetEntry());
  }
  DrawRow(item, entry.get());
  // Just a change to selected is passed on, so ordinary repainting does not touch the pane's
  // selection.
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED)) {
    if (FDataTableListbox* extension = GetExtensionListbox()) extension->SyncSelection(static_cast<int>(item->itemID));
  }
}

void FLogbookListbox::TypeAhead(UINT key) {
  FLogbook* logbook = GetLogbook();
  if (!logbook || typeAhead_.GetLength() >= kBrowseTypeAheadLimit || key > 0xFF) return;
  const CString search = AppendTypeAhead(static_cast<char>(key));
  if (!AllBrowseDigits(search)) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    // Takes the rejected character off again, so the digits typed before it still count.
    typeAhead_ = typeAhead_.Left(typeAhead_.GetLength() - 1);
    return;
  }
  // Only the last two characters choose the year: typing 2, 0, 2, 4 in one run searches on 2, 20,
  // 02 and 24 in turn. FDate turns them into a full year, which is then looked up as the first
  // four characters of the key.
  const CString lastTwo = search.Right(2);
  const FDate date = FDate::FromParts("01", "01", lastTwo);
  const CString year = FormatByPicture(date.GetYear(), "0000");
  CTableCursor cursor(logbook, 0);
  if (!cursor.FindKey(year, 4, FALSE)) return;
  const LONG found = cursor.GetRecordNumber();
  GoTo(found);
  // The row is worked out after GoTo, which can change topRecord_: record 120 under a top record
  // of 100 is row 20.
  SelectAndNotify(static_cast<int>(found - topRecord_));
}

// ---- extension

FLogbookBrowseExtension::FLogbookBrowseExtension(FTableDialog* owner, int placeholderId, FLogbook* logbook)
    : FExtensionDialog(kTemplateId, owner, placeholderId, kListItem), logbook_(logbook) {}

void FLogbookBrowseExtension::FitGliderColumn() {
  if (!logbook_) return;
  // The template gives the type 70 and the number 28 percent of the column, between colons.
  const auto share = [](int width, int percent) { return (width * 100 + percent - 1) / percent; };
  const int type = ColumnWidthFor(logbook_->GetGliderTypes(), ":");
  const int number = ColumnWidthFor(logbook_->GetGliderNumbers(), ":");
  // The larger demand wins, so that both the longest type and the longest number fit.
  WidenColumnTo(kGliderColumn, std::max(share(type, 70), share(number, 28)));
}

BOOL FLogbookBrowseExtension::OnInitDialog() {
  FitGliderColumn();
  const BOOL result = FExtensionDialog::OnInitDialog();
  // Each row gives a heading's control and the one or two fields shown under it; kIntegerAbsent
  // stands in the second place when there is one field.
  const struct {
    int group;
    LONG first, second;
  } headings[] = {{kGliderColumn, 1129, 1144}, {380, 1246, 1146}, {383, 1143, kIntegerAbsent},
                  {381, 1142, kIntegerAbsent}, {382, 1147, kIntegerAbsent}, {384, 1248, kIntegerAbsent}};
  for (const auto& heading : headings)
    columns_.Add(new FColumnHeading(this, heading.group, FIntegerList::FromValues(heading.first, heading.second), kListItem));
  for (int id : {kTopTimeId, kBottomTimeId, kTopDistanceId, kBottomDistanceId}) SetLimitText(id, 9);
  ComputeColumnStops(1246);
  OnLayoutDone();
  return result;
}

void FLogbookBrowseExtension::OnLayoutDone() {
  if (!listbox_ || !listbox_->m_hWnd) return;
  const FRect list = GetControlRect(listbox_);
  if (list.IsUndefined()) return;
  for (int id : {kBottomTimeId, kBottomDistanceId}) {
    // The bottom totals keep their left edge and move to directly below the list, whose height is
    // not that of the template once it has been laid out.
    const FRect item = GetItemRect(id);
    if (!item.IsUndefined()) MoveItemTo(id, item.left, list.bottom, TRUE);
  }
  // The pane was fitted to the list: it grows to hold the totals below it, or they are cut off.
  const FRect totals = GetItemRect(kBottomTimeId);
  const FRect client = GetClientRect();
  if (!totals.IsUndefined() && !client.IsUndefined() && totals.bottom > client.bottom)
    ResizeClient(client.right, totals.bottom, TRUE);
}

void FLogbookBrowseExtension::ShowTotals(const FLogbookCursor& cursor, int timeId, int distanceId) {
  const FFlightSet& totals = cursor.GetTotals();
  SetItemText(timeId, totals.GetTime().GetString("99990:00").GetString());
  SetItemText(distanceId, FormatByPicture(totals.Distance, "9999990.0").GetString());
}

void FLogbookBrowseExtension::ShowTopTotals(const FLogbookCursor& cursor) { ShowTotals(cursor, kTopTimeId, kTopDistanceId); }

void FLogbookBrowseExtension::ShowBottomTotals(const FLogbookCursor& cursor) {
  ShowTotals(cursor, kBottomTimeId, kBottomDistanceId);
}

BOOL FLogbookBrowseExtension::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  auto* browser = dynamic_cast<FLogbookBrowser*>(GetParent());
  FDataTableListbox* ownerList = browser ? browser->GetList() : nullptr;
  // The range test relies on the totals ids forming one run from kTopTimeId to kBottomDistanceId;
  // another control numbered between them would also lose its focus to the browser's list.
  const bool totals = id >= kTopTimeId && id <= kBottomDistanceId && code == EN_SETFOCUS;
  const bool listChange = id == kListItem && (code == LBN_SELCHANGE || code == LBN_SELCANCEL);
  // Focus goes back to the browser's list, so the totals cannot be typed into and the keyboard
  // keeps working on the list that owns the selection.
  if ((totals || listChange) && ownerList && ownerList->m_hWnd) {
    ::SetFocus(ownerList->m_hWnd);
    return TRUE;
  }
  if (id == kListItem && code == LBN_DBLCLK && browser) {
    // Sent on as a double click on the browser's own list, so that both lists open a flight
    // through the same test in FLogbookBrowser::OnCommand.
    browser->SendMessage(WM_COMMAND, MAKEWPARAM(FLogbookBrowser::kListId, LBN_DBLCLK), 0);
    return TRUE;
  }
  return FExtensionDialog::OnCommand(wParam, lParam);
}

// ---- browser

FLogbookBrowser::FLogbookBrowser(CWnd* parent, FLogbook* logbook)
    : FRecordTableDialog(kTemplateId, nullptr, parent), logbook_(logbook) {
  SetTable(logbook_);
  placementCode_ = kPlaceTopLeft;
  // Without a logbook the buttons do nothing; Close is the record table's own.
  const std::pair<int, void (FLogbookBrowser::*)()> buttons[] = {
      {kNewId, &FLogbookBrowser::OnNew},       {kEditId, &FLogbookBrowser::OnEdit},
      {kDeleteId, &FLogbookBrowser::OnDelete}, {kOpenId, &FLogbookBrowser::OnOpen},
      {kNotesId, &FLogbookBrowser::OnNotes},   {kSummaryId, &FLogbookBrowser::OnSummary}};
  for (const auto& [id, handler] : buttons) {
    OnCommandEx(id, [this, handler](UINT) {
      // This test is what lets the button handlers use logbook_ without checking it; a handler
      // reached by another route needs its own guard.
      if (!logbook_) return FALSE;
      (this->*handler)();
      return TRUE;
    });
  }
}

FLogbookBrowser::~FLogbookBrowser() {
  // The pane's window is destroyed while its object still exists; the member itself is freed after
  // this body has run.
  if (browseExtension_ && browseExtension_->m_hWnd) browseExtension_->DestroyWindow();
}

FLogbookListbox* FLogbookBrowser::GetLogbookList() const { return dynamic_cast<FLogbookListbox*>(listbox_); }

void FLogbookBrowser::SubclassListbox(int id) {
  if (id != kListId) return;
  // The list has to be of this class, because GetLogbookList casts back to it and the fill, redraw
  // and open steps do nothing without it.
  auto* list = new FLogbookListbox;
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, table_);
}

BOOL FLogbookBrowser::OnInitDialog() {
  // Without a logbook only the plain dialog is initialised before closing, as the record table's
  // set-up and ShowTitle need the logbook.
  if (!logbook_) {
    FDialog::OnInitDialog();
    ReportLogic("LbkBrwsDlg:nIniDlg:E001", CString());
    CloseDialog();
    return TRUE;
  }
  buttonBandHeight_ = GetHeightBelowItemTop(kBelowListId) + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  rightItemId_ = kVerticalBar;
  bottomItemId_ = kCloseId;
  FRecordTableDialog::OnInitDialog();
  columns_.Add(new FColumnHeading(this, kSerialHeading, FIntegerList::FromValues(kSerialField), kListId));
  columns_.Add(new FColumnHeading(this, kDateHeading, FIntegerList::FromValues(kDateField), kListId));
  columns_.Add(new FColumnHeading(this, kMarkHeading, FIntegerList::FromValues(kMarkField), kListId));
  ShowTitle();
  FLogbookListbox* list = GetLogbookList();
  if (!list || !list->m_hWnd) {
    ReportSystem("LbkBrwsDlg:nIniDlg:E002", CString());
    CloseDialog();
    return TRUE;
  }
  // Returns to the position that OnOpen stored through SetBrowsePosition. The top record is set
  // before the selection is made.
  list->GoTo(logbook_->GetBrowseTop());
  if (logbook_->GetBrowseSelection() > 0) list->SelectRecord(logbook_->GetBrowseSelection());
  // Read back from the list and not from the logbook, so that a stored record the list did not
  // select leaves selection_ at 0.
  selection_ = list->GetCurSel() == LB_ERR ? 0 : static_cast<LONG>(list->GetItemDataAt(list->GetCurSel()));
  UpdateButtons();
  ::SetFocus(m_hWnd);
  // FALSE tells Windows to leave the focus where it has just been set; TRUE would move it to the
  // first control.
  return FALSE;
}

void FLogbookBrowser::ShowTitle() {
  FDialog::ShowTitle();
  AppendToCaption(logbook_->GetFileName());
}

void FLogbookBrowser::PlaceExtension(const FRect& listArea) {
  // The pane is made once; later layout calls leave it as it is.
  if (browseExtension_) return;
  const FRect placeholder = GetItemRect(kPlaceholderId);
  const FRect list = GetListRect();
  const FRect area = GetHeadingArea();
  if (placeholder.IsUndefined() || list.IsUndefined()) return;
  int right = area.IsUndefined() ? placeholder.right : std::max<int>(placeholder.right, area.right);
  // The pane reaches as far as the room the main frame grants the browser, so that the columns
  // show whole (the form takes no more than its own width); only a form wider than that room is
  // paged sideways.
  const FRect window = GetWindowRectOrUndefined(m_hWnd);
  const FRect client = GetClientRect();
  const FRect bar = GetItemRect(kVerticalBar);
  if (!listArea.IsUndefined() && !window.IsUndefined() && !bar.IsUndefined()) {
    const int frame = window.Size().x - client.Size().x;
    // The furthest x the pane's right edge may take while the scroll bar and the margin beyond it
    // still fit. An area 1000 wide, a frame of 8, a bar of 16 and a margin of 10 give 966. A
    // negative margin counts as zero.
    const int room = listArea.Size().x - frame - bar.Size().x - std::max<int>(0, client.right - bar.right);
    right = std::max(right, room);
  }
  MovePlaceholder(FRect(placeholder.left, placeholder.top, right, list.bottom));
  browseExtension_ = std::make_unique<FLogbookBrowseExtension>(this, kPlaceholderId, logbook_);
  // If the pane cannot be created, the browser goes on with its own list alone: Fill skips the
  // missing pane and PlaceScrollBar hides the horizontal bar.
  if (!browseExtension_->Create(FLogbookBrowseExtension::kTemplateId, this)) {
    browseExtension_.reset();
    return;
  }
  browseExtension_->PlaceOverItem();
  SetExtension(browseExtension_.get());
  // The placeholder takes over the rectangle the pane really got, because PlaceScrollBar sets both
  // bars against the placeholder.
  const FRect created = GetControlRect(browseExtension_.get());
  if (!created.IsUndefined()) MovePlaceholder(created);
}

void FLogbookBrowser::MovePlaceholder(const FRect& rect) {
  // Moved without being shown: it only marks where the extension goes.
  if (CWnd* placeholder = GetDlgItem(kPlaceholderId))
    placeholder->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

void FLogbookBrowser::PlaceScrollBar() {
  const FRect placeholder = GetItemRect(kPlaceholderId);
  const FRect list = GetListRect();
  if (placeholder.IsUndefined() || list.IsUndefined()) {
    FRecordTableDialog::PlaceScrollBar();
    return;
  }
  const FRect vertical = GetItemRect(kVerticalBar);
  if (!vertical.IsUndefined())
    MoveItem(kVerticalBar, FRect(placeholder.right, list.top, placeholder.right + vertical.Size().x, list.bottom), FALSE);
  const FRect horizontal = GetItemRect(kHorizontalBar);
  // There is sideways paging only with a pane that has column stops, which also makes the reads of
  // the first and last stop below valid.
  const bool pages = browseExtension_ && browseExtension_->GetColumnStops().GetCount() > 0;
  if (!pages || horizontal.IsUndefined()) {
    if (HasControl(kHorizontalBar)) HideItem(kHorizontalBar);
    return;
  }
  MoveItem(kHorizontalBar,
           FRect(placeholder.left, placeholder.bottom, placeholder.right, placeholder.bottom + horizontal.Size().y), FALSE);
  // The scroll range runs from the first stop to the last, so stops of 0, 60 and 150 give a range
  // of 0 to 150.
  const FIntegerList& stops = browseExtension_->GetColumnStops();
  if (CWnd* bar = GetDlgItem(kHorizontalBar))
    ::SetScrollRange(bar->m_hWnd, SB_CTL, stops.GetValueAt(0), stops.GetValueAt(stops.GetCount() - 1), TRUE);
  ShowItem(kHorizontalBar);
}

void FLogbookBrowser::UpdateButtons() {
  if (!m_hWnd || !logbook_) return;
  EnableItem(kNewId, TRUE);
  EnableItem(kCloseId, TRUE);
  const BOOL selected = selection_ > 0;
  // A record without a flight file can be edited but not opened, and Close then becomes the
  // default button. The double click in OnCommand follows this same enabled state.
  const BOOL open = selected && logbook_->HasFlightFileAt(selection_);
  EnableItem(kOpenId, open);
  SetDefaultButton(open ? kOpenId : kCloseId);
  for (int id : {kEditId, kDeleteId, kNotesId, kSummaryId}) EnableItem(id, selected);
}

// Clears the application's pointer to this list before another dialog runs. Each call must be
// matched by RegisterListAgain on every path that follows, or the application is left without the
// list.
void FLogbookBrowser::ForgetList() {
  if (FApplication* app = GetApplication()) app->SetRecordListbox(nullptr);
}

void FLogbookBrowser::RegisterListAgain() {
  if (FApplication* app = GetApplication()) app->SetRecordListbox(GetRecordList());
}

void FLogbookBrowser::Redraw() {
  FLogbookListbox* list = GetLogbookList();
  if (!list) return;
  list->Refresh();
  // After the refresh the selection is put back by number: record 25 under top record 20 is row 5.
  // A record outside the filled rows is deselected. LB_SETCURSEL sends no LBN_SELCHANGE, so
  // callers must run UpdateButtons themselves.
  const LONG row = selection_ - list->GetTopRecord();
  if (selection_ > 0 && row >= 0 && row < list->GetCount())
    list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row));
  else
    selection_ = 0;
}

void FLogbookBrowser::OnNew() {
  ForgetList();
  // The selected entry, if there is one, is handed to the dialog as a copy to start from;
  // otherwise the dialog gets null.
  std::unique_ptr<FLogbookEntry> copy(selection_ > 0 ? logbook_->GetRecordAt(selection_, TRUE) : nullptr);
  FLogbookEntryDialog dialog(std::move(copy), FLogbookEntryDialog::kNewEntry, this, 0, logbook_);
  const INT_PTR result = dialog.DoModal();
  RegisterListAgain();
  if (result == FDialog::kSaveButton) {
    const LONG inserted = logbook_->GetCursor()->GetRecordNumber();
    // A record inserted at or before the selected one pushes it down by one: with 12 selected and
    // the new record at 10, the same entry is now 13.
    if (selection_ > 0 && selection_ >= inserted) ++selection_;
    Redraw();
  }
  UpdateButtons();
}

void FLogbookBrowser::OnEdit() {
  if (selection_ <= 0) return;
  ForgetList();
  std::unique_ptr<FLogbookEntry> copy(logbook_->GetRecordAt(selection_, TRUE));
  FLogbookEntryDialog dialog(std::move(copy), FLogbookEntryDialog::kEditEntry, this, selection_, logbook_);
  const INT_PTR result = dialog.DoModal();
  RegisterListAgain();
  if (result == FDialog::kSaveButton) {
    // A changed entry may be stored under another number, so the selection follows the logbook's
    // cursor.
    selection_ = logbook_->GetCursor()->GetRecordNumber();
    Redraw();
  }
  UpdateButtons();
}

void FLogbookBrowser::OnDelete() {
  if (selection_ <= 0) return;
  const CString what = FMessage::WithArgument(kIdsRecordFor, ShortDateOfKey(logbook_->GetEntryDate(selection_))).GetText();
  if (!FMessage::WithArgument(kIdsDeleteQuestion, what).AskYesNo()) {
    UpdateButtons();
    return;
  }
  if (!logbook_->DeleteEntryAt(selection_)) return;
  // The number no longer names the deleted entry and may now name the one after it, so it must not
  // stay selected.
  selection_ = 0;
  Redraw();
  UpdateButtons();
}

void FLogbookBrowser::OnOpen() {
  FLogbookListbox* list = GetLogbookList();
  if (selection_ <= 0 || !list) return;
  // Stored while the list still exists, since its top record is needed. The code given to
  // EndDialog is the one BrowseAndOpen checks for.
  logbook_->SetBrowsePosition(list->GetTopRecord(), selection_, TRUE);
  EndDialog(kOpenId);
}

void FLogbookBrowser::OnNotes() {
  if (selection_ <= 0) return;
  std::unique_ptr<FLogbookEntry> copy(logbook_->GetRecordAt(selection_, TRUE));
  if (!copy) return;
  // Comes after the test for a missing copy, so that the early return does not leave the list
  // unregistered.
  ForgetList();
  CString notes = copy->GetNotes();
  // The dialog edits the local text through the pointer; unless it ends with IDOK the copy is
  // dropped and the stored record stays as it was.
  FLogbookNotesDlg dialog(&notes, this, kNotesReplaceMode);
  if (dialog.DoModal() == IDOK) {
    copy->SetNotes(notes);
    // By number: the table's cursor may have moved while the notes were edited.
    logbook_->ReplaceEntryAt(selection_, std::move(copy));
  }
  RegisterListAgain();
}

void FLogbookBrowser::OnSummary() {
  if (selection_ <= 0) return;
  ForgetList();
  FLogbookSummaryDialog(selection_, this, logbook_).DoModal();
  RegisterListAgain();
}

BOOL FLogbookBrowser::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (id == kListId) {
    switch (code) {
      case LBN_SELCHANGE:
      case LBN_SELCANCEL: {
        FLogbookListbox* list = GetLogbookList();
        const int row = list ? list->GetCurSel() : LB_ERR;
        // The item data is the record number that Fill stored, so selection_ holds a record and
        // not a row; no selected row gives 0.
        selection_ = row == LB_ERR ? 0 : static_cast<LONG>(list->GetItemDataAt(row));
        UpdateButtons();
        return TRUE;
      }
      case LBN_DBLCLK:
        if (IsItemEnabled(kOpenId)) OnOpen();
        return TRUE;
      default: break;
    }
  }
  return FRecordTableDialog::OnCommand(wParam, lParam);
}

// Returns 2 when there is no logbook and 1 in all other cases, whether or not a flight was opened.
// selection_ is a plain member, so it is still valid after the dialog's window has gone.
int FLogbookBrowser::BrowseAndOpen() {
  if (!logbook_) return 2;
  if (DoModal() != kOpenId) return 1;
  const CString path = logbook_->GetFlightFileAt(selection_);
  if (FLogbookDocument* document = GetLogbookDocument()) document->OpenLogbookFlight(path);
  return 1;
}
