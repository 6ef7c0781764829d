/*
 * Shows the transits of a flight's analysis in an owner-drawn table and opens the transit view on
 * the chosen one. The list turns each transit into a row whose item data is the transit's pointer,
 * and drawing and View read that pointer back, so the transits have to outlive the rows. Item data
 * 0 marks the row that stands for a flight without transits.
 */
#include "airspace_ui/airspace_transit_dialog.h"

#include <algorithm>
#include <new>

#include "airspace/airspace.h"
#include "airspace/transit_analysis.h"
#include "airspace/transit_result.h"
#include "flight/flight.h"
#include "foundation/integer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_ids.h"
#include "messages/str_build.h"
#include "platform/gdi/cdc.h"
#include "platform/mfc/win_app.h"
#include "platform/win/command_ids.h"
#include "platform/win/control_messages.h"
#include "platform/win/owner_draw.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window.h"
#include "shell/frame_settings.h"
#include "shell/main_frame.h"
#include "ui/column_heading.h"
#include "ui/window_helpers.h"

namespace {

constexpr int kImageInset = 3;
constexpr int kZoneHeading = 1238;
constexpr int kEntryHeading = 365;
constexpr int kExitHeading = 366;

}  // namespace

FTransitListitem::FTransitListitem(const RECT& row, FObject* rowObject, FColumnHeadingList* headings)
    : FListboxItem(row, rowObject, headings) {}

// The row's height sets the side, so a row 40 pixels high gives an image of 40 - 2 * 3 = 34 pixels
// square, however wide the row is.
FRect FTransitListitem::GetImageRect() const {
  const int side = rect_.bottom - rect_.top;
  return FRect(rect_.left + kImageInset, rect_.top + kImageInset, rect_.left + side - kImageInset,
               rect_.bottom - kImageInset);
}

// The transit draws its own thumbnail; without a row object the square is left as it is.
void FTransitListitem::DrawSymbol(CDC* dc, BOOL selected) {
  if (rowObject_) rowObject_->Draw(dc, GetImageRect(), selected);
}

// An entity brings its own colours. The cast of a null row object yields null, so the row without
// a transit falls back to the list box's colours.
COLORREF FTransitListitem::GetTextBackColour(BOOL selected) const {
  const auto* entity = dynamic_cast<const FEntity*>(rowObject_);
  return entity ? entity->GetBackColour(selected) : FListboxItem::GetTextBackColour(selected);
}

COLORREF FTransitListitem::GetTextColour(BOOL selected) const {
  const auto* entity = dynamic_cast<const FEntity*>(rowObject_);
  return entity ? entity->GetTextColour(selected) : FListboxItem::GetTextColour(selected);
}

// Null when the source is missing or of another type, which Fill answers with FALSE.
FTransitAnalysis* FTransitsListbox::GetAnalysis() const { return dynamic_cast<FTransitAnalysis*>(source_); }

// The old rows go before the analysis is looked for, so a list without one ends up empty instead
// of showing stale transits. An analysis with no transits still gives TRUE, and the result of each
// AddRow is not passed on.
BOOL FTransitsListbox::Fill(int) {
  if (m_hWnd) SendMessage(LB_RESETCONTENT);
  const FTransitAnalysis* analysis = GetAnalysis();
  if (!analysis) return FALSE;
  for (int k = 0; k < analysis->GetTransitCount(); ++k) AddRow(analysis->GetTransitAt(k));
  return TRUE;
}

BOOL FTransitsListbox::AttachToForm(UINT id, CWnd* form, int alignmentCode) {
  if (!form || !SubclassDlgItem(id, form)) return FALSE;
  designClient_ = GetClientRectOrUndefined(m_hWnd);
  // However small the measured client area is, the row keeps a height of at least 1 pixel.
  rowHeight_ = std::max<int>(1, designClient_.bottom - designClient_.top);
  SendMessage(LB_SETITEMHEIGHT, 0, rowHeight_);
  alignment_ = FAlignment(alignmentCode, this);
  return TRUE;
}

// The rows are cleared first, so a null transit leaves the list empty and returns FALSE.
BOOL FTransitsListbox::ShowOne(FTransitResult* transit) {
  if (m_hWnd) SendMessage(LB_RESETCONTENT);
  return AddRow(transit);
}

// An element of another type is refused just as null is, so a row added here carries a transit as
// its data.
BOOL FTransitsListbox::AddRow(FObject* element) {
  auto* transit = dynamic_cast<FTransitResult*>(element);
  return transit && AddItem(transit->GetDescription(), reinterpret_cast<DWORD_PTR>(transit));
}

void FTransitsListbox::DrawItem(LPDRAWITEMSTRUCT item) {
  // Windows sends item -1 when the list box is empty and only its focus is to be shown; there is
  // no row to draw then.
  if (!item || item->itemID == static_cast<UINT>(-1)) return;
  if (item->itemData == 0) {
    DrawNoneRow(item);
    return;
  }
  FTransitListitem row(item->rcItem, reinterpret_cast<FObject*>(item->itemData), GetParentTable());
  // The contents are drawn for a whole drawing or a change of selection; a mere change of focus
  // passes FALSE there and TRUE as the last argument.
  row.Draw(CDC::FromHandle(item->hDC), (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0,
           (item->itemState & ODS_SELECTED) != 0, (item->itemAction & ODA_FOCUS) != 0);
}

// The row item is made with a null object only to borrow its colours and its image rectangle; the
// text itself is drawn by hand.
void FTransitsListbox::DrawNoneRow(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  FTransitListitem row(item->rcItem, nullptr, GetParentTable());
  const BOOL selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH brush = ::CreateSolidBrush(row.GetTextBackColour(selected));
  ::FillRect(item->hDC, &item->rcItem, brush);
  ::DeleteObject(brush);
  // The old text colour and background mode are kept and put back below, because the device
  // context belongs to the caller.
  const COLORREF text = dc->SetTextColor(row.GetTextColour(selected));
  const int mode = dc->SetBkMode(TRANSPARENT);
  RECT inner = item->rcItem;
  // The text starts just past the thumbnail square: in a row 20 pixels high the image ends at 17,
  // and 17 + 3 = 20.
  inner.left = row.GetImageRect().right + kImageInset;
  const CString none = GetText(static_cast<int>(item->itemID));
  ::DrawText(item->hDC, none.GetString(), none.GetLength(), &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc->SetBkMode(mode);
  dc->SetTextColor(text);
  if (item->itemAction & ODA_FOCUS) {
    RECT focus{item->rcItem.left + 2, item->rcItem.top + 2, item->rcItem.right - 2, item->rcItem.bottom - 2};
    ::DrawFocusRect(item->hDC, &focus);
  }
}

FAirspaceTransitDialog::FAirspaceTransitDialog(FTransitAnalysis* analysis, CWnd* parent)
    : FTableDialog(kTemplate, parent), analysis_(analysis) {
  placementCode_ = kPlaceTop;
  // The dialog ends below the list, and below and right of the buttons beside a short list.
  bottomItemId_ = IDCANCEL;
  rightItemId_ = IDCANCEL;
  bottomMargin_ = rightMargin_ = 4 * ::GetSystemMetrics(SM_CXDLGFRAME);
}

CFlight* FAirspaceTransitDialog::GetFlight() const { return analysis_ ? analysis_->GetFlight() : nullptr; }

FTransitsListbox* FAirspaceTransitDialog::GetTransitsList() const { return dynamic_cast<FTransitsListbox*>(listbox_); }

void FAirspaceTransitDialog::SubclassListbox(int id) {
  auto* list = new (std::nothrow) FTransitsListbox;
  if (!list) {
    ReportSystem("TransAnlysDlg:SubLbox:E001", CString());
    return;
  }
  // Set before Attach, so that whatever runs during attaching already finds the list through
  // GetTransitsList.
  listbox_ = list;
  list->Attach(static_cast<UINT>(id), this, analysis_, TRUE);
}

BOOL FAirspaceTransitDialog::OnInitDialog() {
  CFlight* flight = GetFlight();
  // With nothing to show, the table's own set-up is passed over: only FDialog's runs, and the
  // dialog is closed at once.
  if (!flight || !FAirspace::GetChartAirspace() || !analysis_) {
    FDialog::OnInitDialog();
    CloseDialog();
    return TRUE;
  }
  FTableDialog::OnInitDialog();
  AppendToCaption(flight->GetFileName());
  // Each heading covers two of a transit's values, so six values fit into three columns.
  columns_.Add(new FColumnHeading(this, kZoneHeading,
                                  FIntegerList::FromValues(FTransitResult::kZoneName, FTransitResult::kLimits), kListItem));
  columns_.Add(new FColumnHeading(
      this, kEntryHeading, FIntegerList::FromValues(FTransitResult::kEntryTime, FTransitResult::kEntryHeight), kListItem));
  columns_.Add(new FColumnHeading(
      this, kExitHeading, FIntegerList::FromValues(FTransitResult::kExitTime, FTransitResult::kExitHeight), kListItem));
  FTransitsListbox* list = GetTransitsList();
  // A missing list is treated like an empty one: View is disabled and Cancel becomes the default
  // button.
  if (!list || !list->HasEntries()) {
    if (list) list->AddItem(StrLoad(kIdsNoneWord), 0);
    DisableAndSwitchDefault(kView, IDCANCEL);
  } else {
    EnableItem(kView, TRUE);
  }
  return TRUE;
}

BOOL FAirspaceTransitDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A double click in the list counts as View. Both are used up here even while View is disabled,
  // so a double click on the row without a transit does nothing.
  const bool view = (LOWORD(wParam) == kView && HIWORD(wParam) == BN_CLICKED) ||
                    (LOWORD(wParam) == kListItem && HIWORD(wParam) == LBN_DBLCLK);
  if (view) {
    if (IsItemEnabled(kView)) OnView();
    return TRUE;
  }
  return FTableDialog::OnCommand(wParam, lParam);
}

void FAirspaceTransitDialog::OnView() {
  FTransitsListbox* list = GetTransitsList();
  // Without a selection the frame is given a null transit together with the flight.
  auto* transit =
      list && list->HasSelection() ? reinterpret_cast<FTransitResult*>(list->GetItemDataAt(list->GetCurSel())) : nullptr;
  if (auto* main = dynamic_cast<FMainFrame*>(AfxGetMainWnd()))
    main->OpenTransits(GetFlight(), reinterpret_cast<LPARAM>(transit));
  // The dialog ends with IDOK even if the main window is no FMainFrame and no view was opened.
  EndDialog(IDOK);
}

void FAirspaceTransitDialog::OnCancel() {
  if (auto* main = dynamic_cast<FMainFrame*>(AfxGetMainWnd())) {
    // Posted, not sent, so the view closes from the message loop after this handler has returned,
    // not in the middle of it.
    if (CWnd* transits = main->FindFrameOfKind(kFrameTransits)) transits->PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  FTableDialog::OnCancel();
}
