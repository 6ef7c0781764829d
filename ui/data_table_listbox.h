#pragma once
// FDataTableListbox: the owner-drawn list box of a table dialog. Each entry's item data is its
// row object, painted through the dialog's column headings; every row is as high as the
// template item's client area at attach time, and SizeToRows stretches the box to whole rows
// within the space given.
#include "foundation/rect.h"
#include "ui/list_box.h"

class FColumnHeadingList;
class FDialog;
class FObject;
class FRecordTable;

class FDataTableListbox : public FListBox {
 public:
  FDataTableListbox(int levelLimit, int level, int minimumRows);
  ~FDataTableListbox() override;

  // Subclasses the item, takes the row height and placement, then fills when asked.
  virtual BOOL Attach(UINT id, FDialog* dialog, FObject* source, BOOL fill);
  BOOL AttachAndLoad(UINT id, FDialog* dialog, FObject* source);
  BOOL AttachAligned(UINT id, FDialog* dialog, int alignmentCode);
  // One entry: the source's description, the source as data; the level from its kind.
  virtual BOOL Load(FObject* source);
  // Adds the rows of the level; nothing here.
  virtual BOOL Fill(int level);
  // Whole rows within the available rectangle; the visible rows.
  virtual int SizeToRows(const FRect& available);
  // Adds one row for the element; nothing here.
  virtual BOOL AddRow(FObject* element) {
    (void)element;
    return TRUE;
  }

  void ResetContent();
  void SetSourceAndFill(FObject* source);
  // The parent's answer to WM_GET_PARENT_TABLE.
  FColumnHeadingList* GetParentTable() const;
  // The next level (0 after the limit), keeping the same row text at the top.
  void Drill();
  void SyncSelection(int row);

  int GetRowHeight() const { return rowHeight_; }
  int GetVisibleRows() const { return visibleRows_; }
  int GetLevel() const { return level_; }
  FObject* GetSource() const { return source_; }
  const FRect& GetPlacement() const { return placement_; }
  const FRect& GetDesignClient() const { return designClient_; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Draws the row of the item with this row object.
  void DrawRow(LPDRAWITEMSTRUCT item, FObject* rowObject);
  // Draws the row with the record whose number is the item data, made for this row only.
  void DrawRecordRow(LPDRAWITEMSTRUCT item, FRecordTable* table);

  FObject* source_ = nullptr;
  FRect designClient_{0, 0, 100, 100};
  FRect placement_{0, 0, 0, 0};
  int rowHeight_ = 1;
  int visibleRows_ = 0;
  int level_;
  int levelLimit_;
};
