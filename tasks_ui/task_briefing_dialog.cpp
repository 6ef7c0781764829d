/*
 * Shows a task's points as an owner-drawn table and lets its name be changed. The list holds one
 * row per point, plus a description row at level 1, and the last letter of a row's text decides
 * how it is drawn. The dialog measures its label column and the band below the list before the
 * base class initialises, then adds the headings. An edit of the name sets a flag that OnOK reads,
 * so the caller gets IDOK only after a changed and accepted name. Printing builds its document
 * from the live dialog and then ends through OnOK.
 */
#include "tasks_ui/task_briefing_dialog.h"

#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/painting.h"
#include "platform/win/system_metrics.h"

#include <algorithm>
#include <memory>
#include <new>

#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_list.h"
#include "graphics/rect_drawing.h"
#include "graphics/text_fit.h"
#include "messages/title_case.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "platform/mfc/win_app.h"
#include "tasks/task.h"
#include "tasks/task_columns.h"
#include "tasks/task_entry.h"
#include "tasks_ui/task_briefing_document.h"
#include "tasks_ui/task_briefing_item.h"
#include "ui/column_heading.h"
#include "ui/string_ids.h"
#include "ui/window_helpers.h"

namespace {

constexpr int kPlaceTopCentre = 2;
constexpr int kNameLimit = 48;
constexpr UINT kIdsSave = 10006;  // "save"
// The margin the text fields' format gives on each side.
constexpr const char* kFieldMargin = ":";

// The heading buttons with their upper and lower field statics, in the table's order.
constexpr struct {
  int heading, top, bottom;
} kColumns[] = {{351, kColumnLabel, kColumnNumber},
                {353, kColumnName, kColumnExactPoint},
                {1109, kColumnLatitude, kColumnLongitude},
                {1108, kColumnLength, kColumnPercent},
                {361, kColumnTrack, kColumnBisector}};

// Index 3 with 'B' gives "03B". DrawItem and the printed document both read the last letter to
// tell a point's row from its description row.
CString RowText(int index, char letter) {
  CString text;
  text.Format("%02d%c", index, letter);
  return text;
}

}  // namespace

// --- The list.

BOOL FTaskbriefingListbox::Fill(int level) {
  // Rebuilds the rows from the source task. Having no window or no task counts as success, and
  // only a failed insertion returns 0. Both rows of a point carry the same entry pointer, which
  // the list borrows from the task, so the entries must outlive the rows.
  auto* task = dynamic_cast<FTask*>(source_);
  if (!m_hWnd) return 1;
  // Not ResetContent: that forgets the source.
  SendMessage(LB_RESETCONTENT);
  if (!task) return 1;
  for (int i = 0; i < task->GetPointCount(); ++i) {
    FTaskEntry* entry = task->GetEntry(i);
    const LRESULT row = SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(i, 'A').GetString()));
    if (row == LB_ERR || row == LB_ERRSPACE) return 0;
    SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(entry));
    if (level < 1) continue;
    const LRESULT description = SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RowText(i, 'B').GetString()));
    if (description == LB_ERR || description == LB_ERRSPACE) return 0;
    SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(description), reinterpret_cast<LPARAM>(entry));
    // A fresh client DC does not carry the list's font, so the font is selected before measuring.
    // Otherwise the wrapped height could differ from what is later drawn.
    CClientDC dc(this);
    const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    const HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
    const int text = DrawDescription(&dc, entry, 0, TRUE);
    if (old) ::SelectObject(dc.GetSafeHdc(), old);
    // Whole ordinary rows, so the description lines up with the rows about it.
    const int rows = std::max(1, (text + 4 + rowHeight_ - 1) / rowHeight_);
    // The 4 added to the text leaves room for the 2 units DrawItem puts above it and for the frame
    // below. With a row height of 20, a text of 37 gives (37 + 4 + 19) / 20 = 3 rows, so 60.
    SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(description), rows * rowHeight_);
  }
  return 1;
}

// Serves both Fill, which only measures, and DrawItem, which paints, so both wrap the text at the
// same width. The width runs from the first heading's left edge to the last heading's right edge,
// or across the client area when there are no headings.
int FTaskbriefingListbox::DrawDescription(CDC* dc, FObject* object, int top, BOOL measureOnly) {
  auto* entry = dynamic_cast<FTaskEntry*>(object);
  FRect area = GetClientRectOrUndefined(m_hWnd);
  if (const FColumnHeadingList* headings = GetParentTable(); headings && headings->GetCount() > 0) {
    area.left = headings->GetHeading(0)->GetColumnRect().left;
    area.right = headings->GetHeading(static_cast<int>(headings->GetCount()) - 1)->GetColumnRect().right;
  }
  CString text = entry ? entry->GetDetailText(FTaskbriefingDialog::kDescriptionField) : CString();
  text.Trim();
  // A missing description becomes blanks, so that measuring still yields the height of one line
  // and the frame does not collapse.
  if (text.IsEmpty()) text = "  ";
  FRect rect(area.left + 3, top, area.right - 3, top);
  dc->DrawText(text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
  // DT_CALCRECT may have changed the right edge to fit the text. It is put back so that the frame
  // spans the columns whatever the text's length.
  rect.right = area.right - 3;
  if (measureOnly) return rect.bottom - rect.top;
  FRect framed(rect.left - 3, rect.top, rect.right + 3, rect.bottom + 1);
  CBrush background(dc->GetBkColor());
  dc->FillRect(&framed, &background);
  dc->DrawText(text, -1, &rect, DT_WORDBREAK);
  DrawRectFrame(framed, dc, RGB(128, 128, 128), 1);
  return rect.bottom - rect.top;
}

void FTaskbriefingListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // Windows sends item -1 when an empty list is to show focus, and there is no row to draw then.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  const CString text = GetText(static_cast<int>(item->itemID));
  auto* entry = reinterpret_cast<FObject*>(item->itemData);
  if (!text.IsEmpty() && text[text.GetLength() - 1] == 'A') {
    FTaskbriefingItem row(item->rcItem, entry, GetParentTable());
    row.Draw(CDC::FromHandle(item->hDC), (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0,
             (item->itemState & ODS_SELECTED) != 0, (item->itemAction & ODA_FOCUS) != 0);
    return;
  }
  CDC* dc = CDC::FromHandle(item->hDC);
  const FRect row(item->rcItem);
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
    const COLORREF fill = selected ? RGB(0, 128, 128) : RGB(192, 192, 192);
    CBrush brush(fill);
    dc->FillRect(&row, &brush);
    const COLORREF oldText = dc->SetTextColor(selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // DrawDescription fills its panel with the DC's background colour, so a selected row sets that
    // colour to match its fill. An unselected row keeps the DC's own colour inside the frame.
    const COLORREF oldBack = selected ? dc->SetBkColor(fill) : dc->GetBkColor();
    DrawDescription(dc, entry, row.top + 2, FALSE);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
  }
  // DrawFocusRect inverts pixels, so the same call draws the frame when focus arrives and removes
  // it when focus leaves.
  if (item->itemAction & ODA_FOCUS) {
    FRect focus(row.left + 2, row.top + 2, row.right - 2, row.bottom - 2);
    ::DrawFocusRect(item->hDC, &focus);
  }
}

// --- The dialog.

FTaskbriefingDialog::FTaskbriefingDialog(FTask* task, int mode, CWnd* parent)
    : FTableDialog(kTemplateId, parent), task_(task), mode_(mode) {
  placementCode_ = kPlaceTopCentre;
  // The dialog ends beside and below Drill, its lowest rightmost button.
  bottomItemId_ = kDrillButton;
  rightItemId_ = kDrillButton;
  rightMargin_ = 10;
  bottomMargin_ = 10;
  OnCommandId(kPrintItem, [this] { OnPrint(); });
  OnCommandId(kCancelItem, [this] { OnCancel(); });
}

void FTaskbriefingDialog::DoDataExchange(CDataExchange* dx) {
  FTableDialog::DoDataExchange(dx);
  DDX_Text(dx, kNameItem, name_);
  DDX_Text(dx, kLengthItem, length_);
}

void FTaskbriefingDialog::SubclassListbox(int id) {
  auto* list = new (std::nothrow) FTaskbriefingListbox;
  if (!list) {
    ReportSystem("TskBrfDlg:SubLbox:E001", CString());
    return;
  }
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, task_, TRUE);
}

BOOL FTaskbriefingDialog::OnInitDialog() {
  // A briefing needs at least two points. This test also protects the later uses of task_ in this
  // method.
  if (!task_ || task_->GetPointCount() < 2) {
    CloseDialog();
    return TRUE;
  }
  ::SendDlgItemMessage(m_hWnd, kNameItem, EM_LIMITTEXT, kNameLimit, 0);
  name_ = task_->GetName();
  length_ = task_->FormatDistance();
  StrFitToWindow(name_, GetDlgItem(kNameItem), 0);
  StrFitToWindow(length_, GetDlgItem(kLengthItem), 0);
  // The label column holds the longest label and number whole.
  FStringList labels;
  for (int i = 0; i < task_->GetPointCount(); ++i) {
    for (int field : {kColumnLabel, kColumnNumber}) labels.AddTail(task_->GetEntry(i)->GetDetailText(field));
  }
  // The labels and numbers share this column, so the width comes from the longest of both over all
  // points.
  WidenColumnTo(kColumns[0].heading, ColumnWidthFor(labels, kFieldMargin));
  // The band under the list reaches from the buttons' top to the client's bottom.
  const FRect ok = GetItemRect(IDOK);
  const FRect client = GetClientRect();
  if (!ok.IsUndefined() && !client.IsUndefined())
    buttonBandHeight_ = client.bottom - ok.top + 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
  // Putting text into the name edit raises EN_CHANGE just as typing does. The flag covers the base
  // initialisation and the transfer, so neither marks the name as changed.
  filling_ = TRUE;
  const BOOL result = FTableDialog::OnInitDialog();
  UpdateData(FALSE);
  filling_ = FALSE;
  for (const auto& c : kColumns)
    columns_.Add(new FColumnHeading(this, c.heading, FIntegerList::FromValues(c.top, c.bottom), kListItem));
  RefreshHeadingLabels();
  // Cancel stays disabled until OnNameChange finds a real edit, because before that there is
  // nothing to discard.
  EnableItem(kCancelItem, FALSE);
  return result;
}

BOOL FTaskbriefingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kNameItem && code == EN_CHANGE) {
    OnNameChange();
    return TRUE;
  }
  if (id == kListItem && (code == LBN_SELCHANGE || code == LBN_SELCANCEL)) {
    OnListSelection();
    return TRUE;
  }
  return FTableDialog::OnCommand(wParam, lParam);
}

// The first edit enables Cancel and sets the flag that OnOK tests. The flag is not cleared again,
// so typing the old name back still counts as a change.
void FTaskbriefingDialog::OnNameChange() {
  // Filling the edit at initialisation is no change of the pilot's.
  if (filling_) return;
  EnableItem(kCancelItem, TRUE);
  if (mode_ == kSaveMode) SetItemText(IDOK, StrTitleCaseFromId(kIdsSave, CString(), CString()).GetString());
  nameChanged_ = 1;
}

// At level 1 a click leaves no row selected and sends the focus to OK. At other levels the
// selection stands.
void FTaskbriefingDialog::OnListSelection() {
  if (!listbox_ || listbox_->GetLevel() != 1) return;
  listbox_->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
  FocusItem(IDOK);
}

// An untouched name ends with IDCANCEL even though OK was pressed, which tells a caller such as
// the template browser that there is nothing to store. A changed name must have at least one
// character, or the dialog stays open and the task keeps its old name.
void FTaskbriefingDialog::OnOK() {
  if (!nameChanged_) {
    EndDialog(IDCANCEL);
    return;
  }
  UpdateData(TRUE);
  CString field;
  field.LoadString(kIdsTaskNameField);
  if (!ValidateMinLength(name_, field, kNameItem, 1)) return;
  if (task_) task_->SetName(name_);
  FTableDialog::OnOK();
}

void FTaskbriefingDialog::OnCancel() { EndDialog(IDCANCEL); }

// The inner block destroys the document, which points back at this dialog, before OnOK can end the
// dialog. Printing therefore also closes the briefing, with the same name check and result as OK.
void FTaskbriefingDialog::OnPrint() {
  {
    FTaskbriefingDocument document(this);
    document.Print();
  }
  OnOK();
}
