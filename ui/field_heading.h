#pragma once
// FFieldHeading: one field of a table column, read from the caption of a "%F" static of the
// template: "%F,label,unit or (unit,flag),line,left %,right %,(type,alignment,picture,margin)".
// The field's id is the field number the row object is asked for; the field paints that value
// of a row into its part of the column, scaled to the row.
#include "foundation/csv_list.h"
#include "foundation/object.h"
#include "foundation/rect.h"

class FColumnHeading;
class FDialog;
class FFormView;

class FFieldHeading : public FObject {
 public:
  FFieldHeading(FColumnHeading* owner, int fieldId);
  // A copy belonging to another column.
  FFieldHeading(const FFieldHeading& source, FColumnHeading* owner);
  FFieldHeading(const FFieldHeading& other) = default;
  FFieldHeading& operator=(const FFieldHeading& other);
  static FFieldHeading* FFieldHeadingCopy(const FFieldHeading& source, FColumnHeading* owner) {
    return new FFieldHeading(source, owner);
  }

  // Read the item's caption, write the label back and record the design rectangles (x from
  // the reference item's left edge).
  static FFieldHeading* FFieldHeadingFromItem(FColumnHeading* owner, FDialog* dialog, int fieldId, int referenceId);
  static FFieldHeading* FFieldHeadingFromWindow(FColumnHeading* owner, FFormView* view, int fieldId,
                                                int referenceId);

  // Reads the entries of a caption; false (with "FldHdg:Cstr:E001") when it is not a "%F" one,
  // the entries read staying in force.
  BOOL ReadSpecification(const CString& caption);
  // The label, with the unit's title in brackets for a unit flag beginning with 'T'.
  CString GetLabel() const;
  void ShowLabel(FDialog* dialog);
  void ShowLabelInView(FFormView* view);
  // The rectangles of a successful read (x from the reference item); a missing owner is a
  // logic error ("FldHdg:Cstr:E001") and leaves them undefined.
  void SetDesignRects(const FRect& field, const FRect& column);

  void PaintData(CDC* dc, const RECT& row, FObject* rowObject, int firstLineOffset, int lineGap, BOOL selected);
  FRect GetFieldRect(CDC* dc, int rowTop, int firstLineOffset, int lineGap) const;
  FRect GetColumnRect(const RECT& row) const;
  // The label at its place scaled from the design column to the owner's present one.
  void PrintLabel(CDC* dc, const FPoint& bandOrigin);

  int GetFieldId() const { return fieldId_; }
  int GetLineIndex() const { return lineIndex_; }
  int GetLeftPercent() const { return leftPercent_; }
  const FRect& GetDesignFieldRect() const { return fieldRect_; }
  const FRect& GetDesignColumnRect() const { return columnRect_; }
  CString GetFormatType() const;
  void SetOwner(FObject* owner) override;

  static constexpr char kDefaultFormat[] = "D,R,999990.0,::";

 private:
  void PaintDecimal(CDC* dc, const FRect& field, FObject* rowObject);
  void PaintTime(CDC* dc, const FRect& field, FObject* rowObject);
  void PaintText(CDC* dc, const FRect& field, FObject* rowObject);
  // Draws the text at x from the field's left edge, centred in its height, clipped and opaque.
  static void DrawInField(CDC* dc, const FRect& field, int x, const CString& text);

  FColumnHeading* owner_;
  int fieldId_;
  int lineIndex_ = 0;
  int leftPercent_ = 0;
  int rightPercent_ = 100;
  FCSVList unit_;
  FCSVList format_;
  CString label_;
  FRect fieldRect_;
  FRect columnRect_;
};
