#pragma once
// The column set-up of a CSV merge: FColumnNamesDefnWindow paints one column per field of a
// sample line of the file (its number, the waypoint column it is given, the sample field) and
// lets the pilot give a column a name through FWaypointNamesCombo, a drop-down list of the
// waypoint column names and "null" (no column).
#include "foundation/rect.h"
#include "foundation/string_list.h"
#include "ui/combo_box.h"
#include "ui/window.h"

// The waypoint columns a field can be given, in the table's order.
FStringList WaypointColumnNames();

class FWaypointNamesCombo : public FComboBox {
 public:
  static constexpr UINT kId = 114;
  // Hidden; the cell made six items taller, loaded with the names and then "null".
  BOOL Create(const FRect& cell, CWnd* parent, UINT id, const FStringList& names, HFONT font);
  // Moved so that its left and bottom edges meet the cell's, the name selected ("null" for
  // none), dropped down, shown and focused.
  void ShowAt(const FRect& cell, const CString& name);
};

class FColumnNamesDefnWindow : public FWindow {
 public:
  static constexpr COLORREF kBackground = 0xC0C0C0;
  static constexpr COLORREF kNumberBack = 0x800080;
  static constexpr COLORREF kNameBack = 0xFFFFFF;

  explicit FColumnNamesDefnWindow(const CString& sourcePath) : sourcePath_(sourcePath) {}

  // Over the rectangle, three rows high, with the saved names; 0 when the window cannot be made
  // or the file gives no first line ("W0111" shown).
  BOOL Create(const FRect& rect, CWnd* parent, UINT id, const FStringList& savedNames);
  // The next line of the file as the sample; 1 when it had a field.
  BOOL ReadNextSample();

  const CString& GetSourcePath() const { return sourcePath_; }
  // The byte offset just past the sample line.
  LONG GetOffset() const { return offset_; }
  const FStringList& GetNames() const { return names_; }
  const FStringList& GetSample() const { return sample_; }
  int GetEditedColumn() const { return edited_; }
  FWaypointNamesCombo& GetCombo() { return combo_; }

  int GetColumnWidth() const { return columnWidth_; }
  int GetRowHeight() const { return rowHeight_; }
  // The cell in client pixels before scrolling; undefined for a negative column or row.
  FRect GetCell(int column, int row) const;
  int GetTotalWidth() const { return names_.GetCount() * (columnWidth_ + 2) + 2; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();
  void OnLButtonDown(const FPoint& point);
  void OnColumnChosen();
  void OnHScroll(UINT code, int position);
  void UpdateScrollRange();
  int GetScroll() const;

  CString sourcePath_;
  LONG offset_ = 0;
  FStringList sample_;
  FStringList names_;
  FWaypointNamesCombo combo_;
  int edited_ = -1;
  BOOL scrolling_ = FALSE;
  BOOL droppedBeforeScroll_ = FALSE;
  HFONT font_ = nullptr;
  int columnWidth_ = 0;
  int rowHeight_ = 0;
};
