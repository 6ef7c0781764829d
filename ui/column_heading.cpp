/*
 * Builds table columns from dialog or view items, then paints, scales and prints them.
 * Construction takes the rectangle and font metrics of the design, creates the fields, spreads
 * labels that share a place and counts the lines. For printing, a list is copied, Prepare scales
 * the copy to the DC and may stretch it, and only then does PrintHeading draw it, as it relies on
 * the scaled coordinates. Columns own their fields and lists own their columns, so copying either
 * one is deep.
 */
#include "ui/column_heading.h"

#include <algorithm>
#include <vector>

#include "foundation/rounded_division.h"
#include "graphics/text_metrics.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/mfc/client_dc.h"
#include "ui/dialog.h"
#include "ui/field_heading.h"
#include "ui/form_view.h"

namespace {

constexpr int kFramePenWidth = 4;

// a × b ÷ c rounded; a zero divisor leaves a as it is.
int ScaleOrKeep(int a, int b, int c) { return c ? MulDivRounded(a, b, c) : a; }

int LabelWidth(CWnd* item) {
  CString text;
  item->GetWindowText(text);
  const HFONT font = reinterpret_cast<HFONT>(item->SendMessage(WM_GETFONT));
  CClientDC dc(item);
  // A null answer to WM_GETFONT means the control uses the system font, which a fresh DC already
  // holds, so nothing is selected or restored then.
  const HGDIOBJ old = font ? ::SelectObject(dc.GetSafeHdc(), font) : nullptr;
  const int width = dc.GetTextExtent(text.GetString(), text.GetLength()).cx;
  if (old) ::SelectObject(dc.GetSafeHdc(), old);
  return width;
}

// Fields that split one line of a column by percentages may all stand on one template item.
// Each label goes over its own share, so that none hides another; a label wider than its share
// reaches left into the room its neighbour's text leaves. The field's design rectangle follows.
template <class Items>
void SpreadSharedLabels(FColumnHeading* heading, Items* items, int referenceId) {
  struct Label {
    FFieldHeading* field;
    CWnd* item;
    RECT place;
    int textWidth;
  };
  constexpr int kGap = 2;
  const int count = heading->GetFieldCount();
  // Keeps a field from joining a second group when the outer loop reaches it again. A field
  // without a dialog item is marked too, but gets no label.
  std::vector<bool> done(static_cast<std::size_t>(count), false);
  for (int k = 0; k < count; ++k) {
    FFieldHeading* first = heading->GetField(k);
    const FRect shared = items->GetItemRectFromItem(first->GetFieldId(), referenceId);
    std::vector<Label> labels;
    for (int j = k; j < count; ++j) {
      FFieldHeading* field = heading->GetField(j);
      if (done[j] || field->GetLineIndex() != first->GetLineIndex() ||
          !(items->GetItemRectFromItem(field->GetFieldId(), referenceId) == shared))
        continue;
      done[j] = true;
      if (CWnd* item = items->GetDlgItem(field->GetFieldId())) labels.push_back({field, item, {}, LabelWidth(item)});
    }
    if (labels.size() < 2) continue;
    // Each share ends where the next label begins, so neighbours in the vector must also be
    // neighbours on the line.
    std::sort(labels.begin(), labels.end(),
              [](const Label& a, const Label& b) { return a.field->GetLeftPercent() < b.field->GetLeftPercent(); });
    // The labels of a group have the same rectangle, so the first one's stands for all. It is
    // converted because MoveWindow expects client coordinates of the parent.
    RECT whole{};
    labels.front().item->GetWindowRect(&whole);
    items->ScreenToClient(&whole);
    const int width = whole.right - whole.left;
    for (std::size_t n = 0; n < labels.size(); ++n) {
      // With a width of 200 and left percentages 0, 30 and 70, the shares run from 0 to 60, 60 to
      // 140 and 140 to 200.
      const int right = n + 1 < labels.size() ? labels[n + 1].field->GetLeftPercent() : 100;
      labels[n].place = whole;
      labels[n].place.left = whole.left + MulDivRounded(width, labels[n].field->GetLeftPercent(), 100);
      labels[n].place.right = whole.left + MulDivRounded(width, right, 100);
    }
    for (std::size_t n = 1; n < labels.size(); ++n) {
      Label& label = labels[n];
      Label& before = labels[n - 1];
      // Take shares 0 to 100 and 100 to 200, with texts 40 and 130 wide. The second label wants 30
      // more, the room is 100 - (0 + 40 + 2) = 58, so it takes 30 and starts at 70, where the
      // first now ends. Were the first text 85 wide, only 13 could be taken. Going left to right
      // matters, because the room is measured from the neighbour's left edge after its own move.
      const int wanted = label.textWidth - (label.place.right - label.place.left);
      const int room = label.place.left - (before.place.left + before.textWidth + kGap);
      const int taken = std::max(0, std::min(wanted, room));
      label.place.left -= taken;
      before.place.right = label.place.left;
    }
    for (Label& label : labels) {
      label.item->MoveWindow(&label.place, FALSE);
      label.field->SetDesignRects(items->GetItemRectFromItem(label.field->GetFieldId(), referenceId),
                                  heading->GetColumnRect());
    }
  }
}

}  // namespace

// The column rectangle has to be known before SpreadSharedLabels, which passes it on to the
// fields, and CountLines has to follow the last Add.
FColumnHeading::FColumnHeading(FDialog* dialog, int headingId, FIntegerList fieldIds, int referenceId)
    : headingId_(headingId) {
  fields_.SetOwnsElements(TRUE);
  column_ = dialog->GetItemRectFromItem(headingId, referenceId);
  SetDesignMetrics(dialog);
  for (int k = 0; k < fieldIds.GetCount(); ++k)
    fields_.Add(FFieldHeading::FFieldHeadingFromItem(this, dialog, fieldIds.GetValueAt(k), referenceId));
  SpreadSharedLabels(this, dialog, referenceId);
  CountLines();
}

// Takes the same steps as the dialog constructor, but has the fields made from a view's windows.
// The caller owns the returned heading until it hands it to an owning list.
FColumnHeading* FColumnHeading::FColumnHeadingInView(FFormView* view, int headingId, FIntegerList fieldIds,
                                                     int referenceId) {
  auto* heading = new FColumnHeading;
  heading->fields_.SetOwnsElements(TRUE);
  heading->headingId_ = headingId;
  heading->column_ = view->GetItemRectFromItem(headingId, referenceId);
  heading->SetDesignMetrics(view);
  for (int k = 0; k < fieldIds.GetCount(); ++k)
    heading->fields_.Add(FFieldHeading::FFieldHeadingFromWindow(heading, view, fieldIds.GetValueAt(k), referenceId));
  SpreadSharedLabels(heading, view, referenceId);
  heading->CountLines();
  return heading;
}

FColumnHeading::FColumnHeading(const FColumnHeading& other) : FObject(other) {
  fields_.SetOwnsElements(TRUE);
  *this = other;
}

FColumnHeading& FColumnHeading::operator=(const FColumnHeading& other) {
  // CopyFieldsFrom empties this column's list first, so assigning a column to itself would lose
  // its fields.
  if (this == &other) return *this;
  headingId_ = other.headingId_;
  column_ = other.column_;
  lineCount_ = other.lineCount_;
  designCharWidth_ = other.designCharWidth_;
  designHeight_ = other.designHeight_;
  CopyFieldsFrom(other);
  return *this;
}

FColumnHeading::~FColumnHeading() { fields_.RemoveAll(); }

// Each copied field is bound to this column, not to the one it came from.
void FColumnHeading::CopyFieldsFrom(const FColumnHeading& other) {
  fields_.RemoveAll();
  for (int k = 0; k < other.GetFieldCount(); ++k) fields_.Add(new FFieldHeading(*other.GetField(k), this));
}

void FColumnHeading::SetDesignMetrics(CWnd* window) {
  const TEXTMETRIC tm = GetWindowTextMetrics(window);
  designCharWidth_ = tm.tmAveCharWidth;
  designHeight_ = tm.tmHeight;
}

void FColumnHeading::CountLines() {
  int largest = -1;
  for (int k = 0; k < GetFieldCount(); ++k) largest = std::max(largest, GetField(k)->GetLineIndex());
  // Line indexes start at 0, so a largest index of 1 gives two lines. Without fields the largest
  // stays -1, and the column still counts as one line.
  lineCount_ = largest + 1 > 0 ? largest + 1 : 1;
}

int FColumnHeading::GetFieldCount() const { return static_cast<int>(fields_.GetCount()); }

FFieldHeading* FColumnHeading::GetField(int index) const {
  return static_cast<FFieldHeading*>(fields_.GetAtOrNull(index));
}

void FColumnHeading::PaintRow(CDC* dc, const RECT& row, FObject* rowObject, int firstLineOffset, int lineGap,
                              BOOL selected) {
  for (int k = 0; k < GetFieldCount(); ++k) GetField(k)->PaintData(dc, row, rowObject, firstLineOffset, lineGap, selected);
}

void FColumnHeading::SetLabels(FDialog* dialog) {
  for (int k = 0; k < GetFieldCount(); ++k) GetField(k)->ShowLabel(dialog);
}

// Horizontal edges scale by character width and vertical ones by text height. With a design width
// of 6 and a DC width of 20, a right edge of 60 becomes 200.
void FColumnHeading::ScaleToDC(CDC* dc) {
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  column_.left = ScaleOrKeep(column_.left, tm.tmAveCharWidth, designCharWidth_);
  column_.right = ScaleOrKeep(column_.right, tm.tmAveCharWidth, designCharWidth_);
  column_.top = ScaleOrKeep(column_.top, tm.tmHeight, designHeight_);
  column_.bottom = ScaleOrKeep(column_.bottom, tm.tmHeight, designHeight_);
  // In the metric and English mapping modes y grows upwards, so positions below the origin must be
  // negative.
  if (dc->GetMapMode() != MM_TEXT) {
    column_.top = -column_.top;
    column_.bottom = -column_.bottom;
  }
  // The edges are now in the DC's units, so its metrics become the reference for any later
  // scaling.
  designCharWidth_ = tm.tmAveCharWidth;
  designHeight_ = tm.tmHeight;
}

void FColumnHeading::MoveBy(int amount) {
  column_.left += amount;
  column_.right += amount;
}

void FColumnHeading::PrintHeading(CDC* dc, const FPoint& bandOrigin) {
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  const int s = dc->GetMapMode() == MM_TEXT ? 1 : -1;
  // Half a line down means minus in an upward mapping mode: with the band at -100 and a text
  // height of 40, the top is -120. The height added next carries its sign from ScaleToDC, so a
  // column from -10 to -70 puts the bottom at -180.
  const int top = bandOrigin.y + s * tm.tmHeight / 2;
  const int bottom = top + (column_.bottom - column_.top);
  // The previous pen is selected again before this one is deleted, because a GDI object must not
  // be deleted while a DC holds it.
  HPEN pen = ::CreatePen(PS_SOLID, kFramePenWidth, RGB(0, 0, 0));
  HGDIOBJ previous = ::SelectObject(dc->m_hDC, pen);
  // The first corner is repeated to close the frame. Drawing lines leaves the inside unfilled,
  // which Rectangle would paint with the current brush.
  const POINT corners[] = {{column_.left, top}, {column_.right, top}, {column_.right, bottom}, {column_.left, bottom},
                           {column_.left, top}};
  dc->MoveTo(corners[0].x, corners[0].y);
  for (int k = 1; k < 5; ++k) dc->LineTo(corners[k].x, corners[k].y);
  ::SelectObject(dc->m_hDC, previous);
  ::DeleteObject(pen);
  for (int k = 0; k < GetFieldCount(); ++k) GetField(k)->PrintLabel(dc, bandOrigin);
}

void FColumnHeading::AddFieldStops(CDC* dc, FIntegerList& stops, int limit, int* selectedPosition, int selectedId) {
  for (int k = 0; k < GetFieldCount(); ++k) {
    FFieldHeading* field = GetField(k);
    const int left = field->GetFieldRect(dc, 0, 0, 0).left;
    if (left < limit) stops.AddValue(left);
    // The selected field's position is reported even when it lies beyond the limit and gives no
    // stop. It stays untouched if no field has the id.
    if (selectedPosition && field->GetFieldId() == selectedId) *selectedPosition = left;
  }
}

FColumnHeadingList::FColumnHeadingList() { SetOwnsElements(TRUE); }

FColumnHeadingList::FColumnHeadingList(const FColumnHeadingList& other) : FObjectList() {
  SetOwnsElements(TRUE);
  CopyFrom(other);
}

void FColumnHeadingList::CopyFrom(const FColumnHeadingList& other) {
  if (this == &other) return;
  RemoveAll();
  for (int k = 0; k < static_cast<int>(other.GetCount()); ++k) Add(new FColumnHeading(*other.GetHeading(k)));
}

FColumnHeading* FColumnHeadingList::GetHeading(int index) const {
  return static_cast<FColumnHeading*>(GetAtOrNull(index));
}

int FColumnHeadingList::GetRowCount() const {
  int rows = 1;
  for (int k = 0; k < static_cast<int>(GetCount()); ++k) rows = std::max(rows, GetHeading(k)->GetLineCount());
  return rows;
}

void FColumnHeadingList::Prepare(CDC* dc, int rightLimit, BOOL stretch) {
  if (IsEmpty()) return;
  // All columns are scaled first, since the room left is worked out in the DC's units.
  for (int k = 0; k < static_cast<int>(GetCount()); ++k) GetHeading(k)->ScaleToDC(dc);
  if (!stretch) return;
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  const int lastRight = GetHeading(static_cast<int>(GetCount()) - 1)->GetColumnRect().right;
  // Half a character stays free at the right: limit 2000, last edge 1700 and character width 20
  // give 290. If the columns reach past the limit, the amount is negative and the widest one
  // shrinks.
  WidenWidest(rightLimit - lastRight - tm.tmAveCharWidth / 2);
}

void FColumnHeadingList::WidenWidest(int amount) {
  int widest = -1;
  int width = 0;
  for (int k = 0; k < static_cast<int>(GetCount()); ++k) {
    if (GetHeading(k)->GetWidth() > width) {
      width = GetHeading(k)->GetWidth();
      widest = k;
    }
  }
  if (widest < 0) return;
  GetHeading(widest)->WidenBy(amount);
  // Moving the later columns by the same amount keeps their widths and the gaps between them.
  for (int k = widest + 1; k < static_cast<int>(GetCount()); ++k) GetHeading(k)->MoveBy(amount);
}
