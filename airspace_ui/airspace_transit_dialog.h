#pragma once
// The "Airspace Transits" dialog: a flight's transits as table rows (zone and limits, entry
// time and height, exit time and height) with a thumbnail of each zone; "&View" opens the
// transit view on the chosen transit. It reads the flight's analysis and never changes it.
#include "ui/data_table_listbox.h"
#include "ui/listbox_item.h"
#include "ui/table_dialog.h"

class CFlight;
class FTransitAnalysis;
class FTransitResult;

// One row being drawn: the zone's thumbnail in the square at the row's left, the columns after.
class FTransitListitem : public FListboxItem {
 public:
  FTransitListitem(const RECT& row, FObject* rowObject, FColumnHeadingList* headings);
  void DrawSymbol(CDC* dc, BOOL selected) override;
  // The square at the left end of the row, shrunk by 3 pixels on every side.
  FRect GetImageRect() const;
  COLORREF GetTextBackColour(BOOL selected) const override;
  COLORREF GetTextColour(BOOL selected) const override;
};

// The rows: one per transit of the analysis, in its order; the row's text is the transit's
// description and its data the transit.
class FTransitsListbox : public FDataTableListbox {
 public:
  FTransitsListbox() : FDataTableListbox(0, 0, 0) {}
  // The form view's item as a one-row list: the row as high as the item's client area.
  BOOL AttachToForm(UINT id, CWnd* form, int alignmentCode);
  // Every transit of the table; FALSE without a table.
  BOOL Fill(int level) override;
  // Only this transit.
  BOOL ShowOne(FTransitResult* transit);
  // FALSE for no transit or when the list box refuses the row.
  BOOL AddRow(FObject* element) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  // A row without a transit: its text ("< none >") where the columns would be.
  void DrawNoneRow(LPDRAWITEMSTRUCT item);
  FTransitAnalysis* GetAnalysis() const;
};

class FAirspaceTransitDialog : public FTableDialog {
 public:
  static constexpr UINT kTemplate = 1171;
  static constexpr int kView = 1234;

  explicit FAirspaceTransitDialog(FTransitAnalysis* analysis, CWnd* parent = nullptr);

  CFlight* GetFlight() const;
  FTransitsListbox* GetTransitsList() const;
  BOOL OnInitDialog() override;
  void SubclassListbox(int id) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The selected transit (the first when none is) in the transit view; the dialog ends with 1.
  void OnView();
  // Closes an open transit view too.
  void OnCancel() override;

 private:
  FTransitAnalysis* analysis_;
};
