/*
 * Turns a caption specification into a field and paints row values through it. ReadSpecification
 * splits the caption into unit, line, percentages and format; PaintData then picks a painter by
 * the format's type letter, and decimals, times and texts end in DrawInField. Positions follow the
 * owner column's present rectangle, so a resized column moves its fields without a new read. The
 * design rectangles serve to scale the printed label, and stand for the column when there is no
 * owner.
 */
#include "ui/field_heading.h"

#include <cassert>
#include <cstdlib>
#include <memory>

#include "foundation/dictionary.h"
#include "foundation/entity.h"
#include "foundation/nested_csv_list.h"
#include "foundation/rounded_division.h"
#include "foundation/units_definitions.h"
#include "graphics/text_extent.h"
#include "graphics/text_fit.h"
#include "graphics/application.h"
#include "messages/str_build.h"
#include "platform/gdi/cdc.h"
#include "ui/column_heading.h"
#include "ui/dialog.h"
#include "ui/form_view.h"
#include "ui/string_ids.h"

namespace {

constexpr char kMarker[] = "%F";
// The value state of a figure that has no value here: shown as "n/a". Other negative states (the
// library's undefined, -2) leave the field blank.
constexpr LONG kValueNotAvailable = -1;
// What a decimal without a row object is formatted by.
constexpr char kFreeDecimalPicture[] = "99999999990.0999999999999999";

CString Entry(const FStringList& list, int index) { return list.GetAt(index); }

int TextWidth(CDC* dc, const CString& text) { return GetDCTextExtent(dc, text).cx; }

// The text up to the first (or last) occurrence of the character; the whole text without one.
CString UpTo(const CString& text, char c, bool last) {
  const int at = last ? text.ReverseFind(c) : text.Find(c);
  return at < 0 ? text : text.Left(at);
}

// The direction of "down" on the DC: +1 in MM_TEXT, where y grows downwards. Every other mapping
// mode is taken to have y growing upwards, so vertical offsets are multiplied by -1.
int Sign(CDC* dc) { return dc->GetMapMode() == MM_TEXT ? 1 : -1; }

int TextHeight(CDC* dc) {
  TEXTMETRIC tm{};
  dc->GetTextMetrics(&tm);
  return tm.tmHeight;
}

void ReportHeadingError(const char* site) {
  if (FApplication* app = GetApplication()) app->ReportDefinitionError(site, CString());
}

// Dialogs and form views offer the same item operations.
template <class Items>
FFieldHeading* MakeFromItem(FColumnHeading* owner, Items* items, int fieldId, int referenceId,
                            void (FFieldHeading::*showLabel)(Items*)) {
  // The new field is returned even when its caption is refused; it then has no design rectangles,
  // and the item keeps its text. The caption has to be read before showLabel runs, because that
  // replaces the specification in the item with the plain label.
  auto* field = new FFieldHeading(owner, fieldId);
  if (field->ReadSpecification(items->GetItemText(fieldId))) {
    (field->*showLabel)(items);
    field->SetDesignRects(items->GetItemRectFromItem(fieldId, referenceId),
                          owner ? items->GetItemRectFromItem(owner->GetHeadingId(), referenceId) : FRect());
  }
  return field;
}

}  // namespace

FFieldHeading::FFieldHeading(FColumnHeading* owner, int fieldId) : owner_(owner), fieldId_(fieldId) {
  format_ = FCSVList(kDefaultFormat, FALSE);
}

// Delegates to the copy constructor, so format, unit, label and design rectangles come along and
// only the owner differs.
FFieldHeading::FFieldHeading(const FFieldHeading& source, FColumnHeading* owner) : FFieldHeading(source) {
  owner_ = owner;
}

FFieldHeading& FFieldHeading::operator=(const FFieldHeading& other) {
  if (this == &other) return *this;
  FObject::operator=(other);
  owner_ = other.owner_;
  fieldId_ = other.fieldId_;
  lineIndex_ = other.lineIndex_;
  leftPercent_ = other.leftPercent_;
  rightPercent_ = other.rightPercent_;
  unit_ = other.unit_;
  format_ = other.format_;
  label_ = other.label_;
  fieldRect_ = other.fieldRect_;
  columnRect_ = other.columnRect_;
  return *this;
}

// An object of another type gives a null owner: geometry then falls back to the design column, and
// PrintLabel draws nothing.
void FFieldHeading::SetOwner(FObject* owner) { owner_ = dynamic_cast<FColumnHeading*>(owner); }

BOOL FFieldHeading::ReadSpecification(const CString& caption) {
  const FNestedCSVList entries(caption, FALSE, TRUE);
  unit_ = FCSVList(Entry(entries, 2), FALSE);
  lineIndex_ = entries.GetIntAt(3, 0);
  leftPercent_ = entries.GetIntAt(4, 0);
  rightPercent_ = entries.GetIntAt(5, 100);
  const CString format = Entry(entries, 6);
  format_ = FCSVList(format.IsEmpty() ? CString(kDefaultFormat) : format, FALSE);
  // The marker is tested last, so a refused caption has already replaced unit, line, percentages
  // and format; only label_ keeps its earlier value.
  if (Entry(entries, 0) != kMarker) {
    ReportHeadingError("FldHdg:Cstr:E001");
    return FALSE;
  }
  label_ = Entry(entries, 1);
  return TRUE;
}

void FFieldHeading::SetDesignRects(const FRect& field, const FRect& column) {
  if (!owner_) {
    if (FApplication* app = GetApplication()) app->ReportLogicError("FldHdg:Cstr:E001", CString());
    return;
  }
  fieldRect_ = field;
  columnRect_ = column;
}

FFieldHeading* FFieldHeading::FFieldHeadingFromItem(FColumnHeading* owner, FDialog* dialog, int fieldId,
                                                    int referenceId) {
  return MakeFromItem(owner, dialog, fieldId, referenceId, &FFieldHeading::ShowLabel);
}

FFieldHeading* FFieldHeading::FFieldHeadingFromWindow(FColumnHeading* owner, FFormView* view, int fieldId,
                                                      int referenceId) {
  return MakeFromItem(owner, view, fieldId, referenceId, &FFieldHeading::ShowLabelInView);
}

CString FFieldHeading::GetLabel() const {
  CString label = label_;
  // Without a flag Left(1) is empty, which also returns the bare label. A missing application,
  // dictionary or unit definition does the same further down.
  if (Entry(unit_, 1).Left(1) != "T") return label;
  FApplication* app = GetApplication();
  FDictionary* dictionary = app ? app->GetDictionary() : nullptr;
  const FUnitsDefinition* unit = dictionary ? dictionary->AddressUnitsDefinition(Entry(unit_, 0)) : nullptr;
  if (unit && !unit->GetUnitsLabel().IsEmpty()) StrAppendWord(label, "(" + unit->GetUnitsLabel() + ")");
  return label;
}

void FFieldHeading::ShowLabel(FDialog* dialog) { dialog->SetItemText(fieldId_, GetLabel().GetString()); }

void FFieldHeading::ShowLabelInView(FFormView* view) { view->SetItemText(fieldId_, GetLabel()); }

FRect FFieldHeading::GetFieldRect(CDC* dc, int rowTop, int firstLineOffset, int lineGap) const {
  const int s = Sign(dc);
  const int h = TextHeight(dc);
  const FRect column = owner_ ? owner_->GetColumnRect() : columnRect_;
  const int width = column.right - column.left;
  FRect r;
  r.left = column.left + MulDivRounded(width, leftPercent_, 100);
  r.right = column.left + MulDivRounded(width, rightPercent_, 100);
  r.top = rowTop + s * firstLineOffset + s * lineIndex_ * (lineGap + h);
  r.bottom = r.top + s * h;
  return r;
}

// Spans the column's full width and the row's full height, regardless of percentages and line
// index; graphic fields are drawn in it.
FRect FFieldHeading::GetColumnRect(const RECT& row) const {
  const FRect column = owner_ ? owner_->GetColumnRect() : columnRect_;
  return FRect(column.left, row.top, column.right, row.bottom);
}

void FFieldHeading::PaintData(CDC* dc, const RECT& row, FObject* rowObject, int firstLineOffset, int lineGap,
                              BOOL selected) {
  const CString type = GetFormatType();
  // Only the first letter of the type counts. An empty type becomes '\0' and so ends in the error
  // report like an unknown letter.
  switch (type.IsEmpty() ? '\0' : type[0]) {
    case 'G':
      assert(rowObject && "a graphic field draws its row object");
      if (rowObject) rowObject->Draw(dc, GetColumnRect(row), selected);
      return;
    case 'D': PaintDecimal(dc, GetFieldRect(dc, row.top, firstLineOffset, lineGap), rowObject); return;
    case 'T': PaintTime(dc, GetFieldRect(dc, row.top, firstLineOffset, lineGap), rowObject); return;
    case 'S': PaintText(dc, GetFieldRect(dc, row.top, firstLineOffset, lineGap), rowObject); return;
    default: ReportHeadingError("FldHdg:PntData:E001");
  }
}

void FFieldHeading::DrawInField(CDC* dc, const FRect& field, int x, const CString& text) {
  const int s = Sign(dc);
  // The height is taken as an absolute value because bottom lies below top numerically where y
  // grows upwards. A field 20 high with text 14 high gives 3, added to top in MM_TEXT and
  // subtracted otherwise.
  const int y = (std::abs(field.bottom - field.top) - GetDCTextExtent(dc, text).cy) / 2 * s;
  dc->ExtTextOut(field.left + x, field.top + y, ETO_CLIPPED | ETO_OPAQUE, &field, text.GetString(),
                 static_cast<UINT>(text.GetLength()), nullptr);
}

void FFieldHeading::PaintDecimal(CDC* dc, const FRect& field, FObject* rowObject) {
  auto* entity = dynamic_cast<FEntity*>(rowObject);
  // The unique_ptr deletes what GetDecimal returns, so an implementation has to hand over a new
  // object, or null to paint nothing.
  std::unique_ptr<FDecimal> value(entity ? entity->GetDecimal(fieldId_)
                                         : new FDecimal(0.0, 0, CString(), kFreeDecimalPicture));
  if (!value) return;
  const CString picture = Entry(format_, 2);
  const CString margin = Entry(format_, 3);
  const int width = field.right - field.left;
  CString text;
  int x = 0;
  if (value->GetState() == kValueNotAvailable) {
    text = StrLoad(kIdsNotAvailable);
    // "n/a" sits at the right edge whatever the alignment entry says, having no decimal point to
    // line up.
    x = width - TextWidth(dc, text + margin);
  } else if (value->GetState() == 0) {
    text = value->GetStringInUnits(Entry(unit_, 0), picture, Entry(unit_, 1).Left(1) == "R");
    const int x0 = Entry(format_, 1) == "R" ? width - TextWidth(dc, picture + margin) : TextWidth(dc, margin);
    // x0 is where the picture would start; the text is shifted so that its point falls on the
    // picture's. With characters 6 wide, a field of 100, picture "999990.0" and margin "::", x0 is
    // 100 - 60 = 40. "1234.5" then starts at 40 - 24 + 36 = 52, and its point lies at 76, as the
    // picture's does.
    x = x0 - TextWidth(dc, UpTo(text, '.', false)) + TextWidth(dc, UpTo(picture, '.', false));
  } else {
    // Returning before DrawInField means that not even the field's background is painted.
    return;
  }
  // Appended after x is fixed, so the value's own text runs on to the right without moving the
  // point.
  StrAppendWord(text, value->GetText());
  DrawInField(dc, field, x, text);
}

void FFieldHeading::PaintTime(CDC* dc, const FRect& field, FObject* rowObject) {
  auto* entity = dynamic_cast<FEntity*>(rowObject);
  const FTime time = entity ? entity->GetTime(fieldId_) : FTime();
  const CString picture = Entry(format_, 2);
  const CString margin = Entry(format_, 3);
  const int width = field.right - field.left;
  CString text;
  int x = 0;
  if (time.GetState() == kValueNotAvailable) {
    text = StrLoad(kIdsNotAvailable);
    // Unlike in PaintDecimal, the time's own text is added before measuring, so "n/a" and that
    // text together end at the margin.
    StrAppendWord(text, time.GetText());
    x = width - TextWidth(dc, text + margin);
  } else if (time.GetState() == 0) {
    text = time.GetString(picture);
    StrAppendWord(text, time.GetText());
    const int x0 = Entry(format_, 1) == "R" ? width - TextWidth(dc, picture + margin) : TextWidth(dc, margin);
    // Same alignment as for decimals, but on the last colon: in a picture "99990:00" the part
    // before it is "99990".
    x = x0 - TextWidth(dc, UpTo(text, ':', true)) + TextWidth(dc, UpTo(picture, ':', true));
  } else {
    return;
  }
  DrawInField(dc, field, x, text);
}

void FFieldHeading::PaintText(CDC* dc, const FRect& field, FObject* rowObject) {
  auto* entity = dynamic_cast<FEntity*>(rowObject);
  CString text = entity ? entity->GetString(fieldId_) : CString();
  // An empty string, or a row object that is no entity, is drawn as two blanks.
  if (text.IsEmpty()) text = "  ";
  const CString margin = Entry(format_, 3);
  const int width = field.right - field.left;
  // Placed from the whole text's width, then cut to the field.
  const int x = Entry(format_, 1) == "R" ? width - TextWidth(dc, text + margin) : TextWidth(dc, margin);
  StrFitToDC(text, dc, width);
  DrawInField(dc, field, x, text);
}

void FFieldHeading::PrintLabel(CDC* dc, const FPoint& bandOrigin) {
  // Scaling needs both the design geometry and the present column, so a field without either
  // prints no label.
  if (!owner_ || fieldRect_.IsUndefined() || columnRect_.IsUndefined()) return;
  const FRect column = owner_->GetColumnRect();
  const int designWidth = columnRect_.right - columnRect_.left;
  const int designHeight = columnRect_.bottom - columnRect_.top;
  const int width = column.right - column.left;
  const int height = column.bottom - column.top;
  // A zero design size leaves the label at the column's left and top.
  const int dx = designWidth ? MulDivRounded(fieldRect_.left - columnRect_.left, width, designWidth) : 0;
  const int dy = designHeight ? MulDivRounded(fieldRect_.top - columnRect_.top, height, designHeight) : 0;
  const CString label = GetLabel();
  // Only the band's y is used; the horizontal place comes from the column itself.
  dc->TextOut(column.left + dx, bandOrigin.y + dy, label.GetString(), label.GetLength());
}

CString FFieldHeading::GetFormatType() const { return Entry(format_, 0); }
