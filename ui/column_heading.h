#pragma once
// FColumnHeading: one column of a table dialog, the rectangle of its heading item with the
// "%F" fields inside it; FColumnHeadingList: a dialog's columns, left to right. On screen the
// design rectangles never change; printing rescales copies to the printer's font.
#include "foundation/integer_list.h"
#include "foundation/pointer_list.h"
#include "foundation/rect.h"

class FDialog;
class FFieldHeading;
class FFormView;
class CWnd;

class FColumnHeading : public FObject {
 public:
  // Field ids are consumed from the head, one field each, in order.
  FColumnHeading(FDialog* dialog, int headingId, FIntegerList fieldIds, int referenceId);
  static FColumnHeading* FColumnHeadingInView(FFormView* view, int headingId, FIntegerList fieldIds,
                                              int referenceId);
  FColumnHeading(const FColumnHeading& other);
  FColumnHeading& operator=(const FColumnHeading& other);
  static FColumnHeading* FColumnHeadingCopy(const FColumnHeading& other) { return new FColumnHeading(other); }
  ~FColumnHeading() override;

  void PaintRow(CDC* dc, const RECT& row, FObject* rowObject, int firstLineOffset, int lineGap, BOOL selected);
  void SetLabels(FDialog* dialog);

  // Printing.
  // Rescales the column from the design font to the DC's; a zero design metric leaves that
  // direction unscaled. Heights are negated on a DC that is not MM_TEXT.
  void ScaleToDC(CDC* dc);
  void WidenBy(int amount) { column_.right += amount; }
  void MoveBy(int amount);
  // The frame (black, width 4) from half a line below the band's top, and the labels.
  void PrintHeading(CDC* dc, const FPoint& bandOrigin);
  // Each field's left edge for a row at 0: appended when below the limit; the selected id's
  // edge is written to selectedPosition.
  void AddFieldStops(CDC* dc, FIntegerList& stops, int limit, int* selectedPosition, int selectedId);

  int GetHeadingId() const { return headingId_; }
  const FRect& GetColumnRect() const { return column_; }
  int GetLineCount() const { return lineCount_; }
  int GetWidth() const { return column_.right - column_.left; }
  int GetDesignCharWidth() const { return designCharWidth_; }
  int GetDesignHeight() const { return designHeight_; }
  int GetFieldCount() const;
  FFieldHeading* GetField(int index) const;

 private:
  FColumnHeading() = default;
  // The line count from the fields' line indexes.
  void CountLines();
  void CopyFieldsFrom(const FColumnHeading& other);
  void SetDesignMetrics(CWnd* window);

  int headingId_ = 0;
  FRect column_;
  int lineCount_ = 1;
  int designCharWidth_ = 0;
  int designHeight_ = 0;
  FObjectList fields_;
};

class FColumnHeadingList : public FObjectList {
 public:
  FColumnHeadingList();
  FColumnHeadingList(const FColumnHeadingList& other);
  static FColumnHeadingList* FColumnHeadingListCopy(const FColumnHeadingList& other) {
    return new FColumnHeadingList(other);
  }
  void CopyFrom(const FColumnHeadingList& other);

  FColumnHeading* GetHeading(int index) const;
  // The largest line count, at least 1.
  int GetRowCount() const;
  // Scales every column to the DC; with stretch the widest takes up the room to the limit.
  void Prepare(CDC* dc, int rightLimit, BOOL stretch);
  // The widest column (the first of equals; none of width 0 or less) is widened, every later
  // one shifted.
  void WidenWidest(int amount);
};
