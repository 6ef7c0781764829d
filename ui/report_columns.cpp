/*
 * Builds the report lists: attaches the control, inserts columns from definition texts and fills
 * rows from a string map. The functions share no state, so the same definitions must be given for
 * the columns and for each row, since a cell's column number is its definition's index. Columns
 * come before rows, whose cells are written into them.
 */
#include "ui/report_columns.h"

#include <algorithm>

#include "foundation/definition_list.h"
#include "foundation/digit_picture.h"
#include "foundation/rect.h"
#include "foundation/string_map.h"
#include "graphics/text_extent.h"
#include "graphics/text_metrics.h"
#include "platform/mfc/list_ctrl.h"
#include "ui/window_helpers.h"

namespace {

constexpr int kRowRoom = 1000;
// Widths go through a 16-bit message field: wider columns are held there, not wrapped.
constexpr long long kWidestColumn = 32767;

}  // namespace

BOOL AttachReportList(CListCtrl& list, UINT id, CWnd* dialog, const RECT& rect, CImageList* smallImages) {
  if (!list.SubclassDlgItem(id, dialog)) return FALSE;
  list.SetItemCount(kRowRoom);
  if (smallImages) list.SetImageList(smallImages, LVSIL_SMALL);
  if (RectWithinCoordinateLimits(rect)) list.MoveWindow(&rect, FALSE);
  return TRUE;
}

int ReportColumnFormat(const CString& alignment) {
  if (alignment.Left(1) == "L") return LVCFMT_LEFT;
  if (alignment.Left(1) == "R") return LVCFMT_RIGHT;
  return LVCFMT_CENTER;
}

void InsertReportColumns(CListCtrl& list, const FDefinitionList& columns) {
  const long long average = GetWindowTextMetrics(&list).tmAveCharWidth;
  long long total = 0;
  const int count = columns.GetCount();
  for (int n = 0; n < count; ++n) {
    const CString heading = columns.GetNestedField(n, 0);
    list.InsertColumn(n, heading.GetString(), ReportColumnFormat(columns.GetNestedField(n, 3)), -1, -1);
    // With an average of 6 and a definition of 20 characters this is 120; a heading 50 wide gives
    // 50 + 6 = 56, so the column becomes 120.
    const long long characters = average * columns.GetSubfieldInteger(n, 2, 0);
    const long long headed = GetWindowTextExtent(&list, heading).cx + average;
    const long long width = std::clamp(headed < characters ? characters : headed, 0LL, kWidestColumn);
    list.SetColumnWidth(n, static_cast<int>(width));
    total += width;
  }
  const FRect client = GetClientRectOrUndefined(list.m_hWnd);
  if (count == 0 || client.IsUndefined()) return;
  // Client 500 with columns adding up to 420 leaves 80 for the last column; a total beyond the
  // client changes nothing.
  const long long spare = client.Size().x - total;
  if (spare > 0) list.SetColumnWidth(count - 1, list.GetColumnWidth(count - 1) + static_cast<int>(spare));
}

int InsertReportRow(CListCtrl& list, int index, const FStringMap& values, const FDefinitionList& columns, UINT mask,
                    LPARAM data) {
  const CString number = FormatByPicture(index, "9999999990");
  const int row = list.InsertItem(mask | LVIF_TEXT, index, number.GetString(), 0, 0, 0, data);
  // The cells go to the row the control returned, which in a sorted list can differ from the index
  // asked for.
  if (row < 0) return -1;
  for (int n = 0; n < columns.GetCount(); ++n)
    list.SetItemText(row, n, values.GetValue(columns.GetNestedField(n, 1)).GetString());
  return row;
}
