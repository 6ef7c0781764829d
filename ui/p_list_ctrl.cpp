/*
 * Fills a report list whose rows carry a pointer to an object, and paints the rows itself.
 * SubclassItemWithColumns has to come before AddRow, since it stores the column definitions by
 * which AddRow places the values and DrawItem tells text cells from graphic ones. The object
 * pointer links the rest: FindItemByData compares it, GetSelectedData collects it, and DrawItem
 * has the object draw the graphic cells. Nothing here deletes the objects, so they have to live as
 * long as their rows.
 */
#include "ui/p_list_ctrl.h"

#include "foundation/integer_list.h"
#include "foundation/object.h"
#include "foundation/pointer_list.h"
#include "foundation/reporting.h"
#include "foundation/string_map.h"
#include "graphics/rect_drawing.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "ui/owner_draw_support.h"
#include "ui/report_columns.h"

namespace {

constexpr UINT kRowImagesBitmap = 1222;
constexpr int kRowImageWidth = 20;
constexpr int kRowImagesGrowth = 10;
constexpr COLORREF kRowImagesMask = RGB(128, 128, 0);
constexpr COLORREF kHighlightBack = RGB(0, 128, 128);
constexpr int kGraphicPart = 5;
constexpr int kGraphicInset = 2;
constexpr int kTextIndent = 4;

// Each drawing fault is reported once in a run: a paint repeats it for every row.
void ReportDrawFault(int site, BOOL definition) {
  static const char* const kSites[] = {"ListCtrl:DrawItem:E001", "ListCtrl:DrawItem:E002", "ListCtrl:DrawItem:E003",
                                       "ListCtrl:DrawItem:E004"};
  // Shared by all lists of the program: a fault seen in one of them silences that site for the
  // others too.
  static bool reported[4] = {};
  if (reported[site]) return;
  reported[site] = true;
  if (definition) {
    ReportDefinition(kSites[site], CString());
  } else {
    ReportSystem(kSites[site], CString());
  }
}

}  // namespace

// Made before any attaching, because SubclassItemWithColumns hands the address of images_ to the
// control's setup.
PListCtrl::PListCtrl() { images_.Create(kRowImagesBitmap, kRowImageWidth, kRowImagesGrowth, kRowImagesMask); }

PListCtrl::~PListCtrl() { images_.DeleteImageList(); }

COLORREF PListCtrl::GetRowBackColour(int highlighted) const { return highlighted ? kHighlightBack : kOwnerDrawWhite; }

COLORREF PListCtrl::GetRowTextColour(int highlighted) const { return highlighted ? kOwnerDrawWhite : kOwnerDrawBlack; }

int PListCtrl::SubclassItemWithColumns(UINT id, CWnd* dialog, const FDefinitionList& columns, const RECT& rect) {
  if (!AttachReportList(*this, id, dialog, rect, &images_)) return 0;
  columns_ = columns;
  InsertReportColumns(*this, columns_);
  return 1;
}

int PListCtrl::AddRow(int index, const FStringMap& values, FObject* object) {
  return InsertReportRow(*this, index, values, columns_, LVIF_IMAGE | LVIF_PARAM, reinterpret_cast<LPARAM>(object));
}

void PListCtrl::AddRowUnlessPresent(const FStringMap& values, FObject* object, BOOL unique) {
  // A null object is never found, so rows without an object are added even when unique is set.
  if (!unique || FindItemByData(object) < 0) AddRow(GetItemCount(), values, object);
}

int PListCtrl::FindItemByData(const FObject* object) const {
  // Rows added without an object carry 0 as their data; a search for null would stop at the first
  // of them.
  if (!object) return -1;
  LVFINDINFO find;
  find.flags = LVFI_PARAM;
  find.lParam = reinterpret_cast<LPARAM>(object);
  return FindItem(&find, -1);
}

FIntegerList PListCtrl::GetSelectedItems() const {
  FIntegerList rows;
  for (int row = -1; (row = GetNextItem(row, LVNI_SELECTED)) >= 0;) rows.AddValue(row);
  return rows;
}

FPointerList PListCtrl::GetSelectedData() const {
  FPointerList objects;
  // Set before the first Add, so that the list going out of scope never deletes objects the rows
  // still point to.
  objects.SetOwnsElements(FALSE);
  for (int row = -1; (row = GetNextItem(row, LVNI_SELECTED)) >= 0;)
    objects.Add(reinterpret_cast<FObject*>(GetItemData(row)), TRUE);
  return objects;
}

void PListCtrl::DeleteSelectedItems() {
  const FIntegerList rows = GetSelectedItems();
  SendMessage(WM_SETREDRAW, FALSE, 0);
  // From the last, so the indexes still to come stay valid.
  for (int k = rows.GetCount() - 1; k >= 0; --k) {
    const int row = rows.GetValueAt(k);
    SetItemState(row, 0, LVIS_SELECTED);
    DeleteItem(row);
  }
  SendMessage(WM_SETREDRAW, TRUE, 0);
  // Nothing was painted while redrawing was off, so the whole window is marked stale and painted
  // at once, before the caller goes on.
  RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

FRect PListCtrl::GetItemRect(int index) const {
  FRect rect;
  RECT bounds;
  if (CListCtrl::GetItemRect(index, &bounds, LVIR_BOUNDS)) rect = FRect(bounds);
  return rect;
}

FRect PListCtrl::GetCellRect(int index, int column) const {
  RECT cell{};
  if (!GetSubItemRect(index, column, LVIR_BOUNDS, cell)) return FRect();
  if (column == 0) {
    RECT label{};
    if (CListCtrl::GetItemRect(index, &label, LVIR_LABEL)) cell.right = label.right;
  }
  return FRect(cell);
}

void PListCtrl::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return ReportDrawFault(0, FALSE);
  if (static_cast<int>(item->itemID) < 0) return ReportDrawFault(1, FALSE);
  if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT) return ReportDrawFault(2, TRUE);
  // Both sites are null to keep OwnerDrawDC silent: it would report on each call, while
  // ReportDrawFault does so once.
  CDC* dc = OwnerDrawDC(item, nullptr, nullptr);
  if (!dc) return ReportDrawFault(3, FALSE);

  const int index = static_cast<int>(item->itemID);
  FRect row = GetItemRect(index);
  // A row the control does not hold has no place to draw in.
  if (row.IsUndefined()) return;
  const BOOL focused = ::GetFocus() == m_hWnd;
  const int highlighted = (focused || (GetStyle() & LVS_SHOWSELALWAYS)) && HasItemState(index, LVIS_SELECTED) ? 1 : 0;
  // Covers the whole row first, so a graphic cell with no object to draw it still shows the row's
  // colour.
  PaintRect(row, dc, GetRowBackColour(highlighted));
  const COLORREF oldText = dc->SetTextColor(GetRowTextColour(highlighted));
  const int oldMode = dc->SetBkMode(TRANSPARENT);

  CHeaderCtrl* header = GetHeaderCtrl();
  const int columns = header ? header->GetItemCount() : 0;
  FObject* object = reinterpret_cast<FObject*>(GetItemData(index));
  for (int i = 0; i < columns; ++i) {
    FRect cell = GetCellRect(index, i);
    const CString text = GetItemText(index, i);
    // Parts count from 0: in "(Trace,Trace,8,C,,G)" part 4 is empty and part 5 is "G".
    if (columns_.GetNestedField(i, kGraphicPart) == "G") {
      if (!object) continue;
      cell.Inflate(-kGraphicInset, -kGraphicInset);
      object->DrawColoured(dc, cell, text, highlighted);
    } else {
      cell.left += kTextIndent;
      dc->DrawText(text.GetString(), &cell, DT_SINGLELINE | DT_VCENTER | DT_PATH_ELLIPSIS);
    }
  }

  // The DC is not this method's own, so its text colour and background mode go back as they were.
  dc->SetTextColor(oldText);
  dc->SetBkMode(oldMode);
  // Drawn last, or the cells would paint over it.
  if (focused && HasItemState(index, LVIS_FOCUSED)) ::DrawFocusRect(dc->GetSafeHdc(), &row);
}
