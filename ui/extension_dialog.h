#pragma once
// Extension dialogs: a child dialog over a placeholder item of a record-table dialog that shows
// further columns of the same records in its own list box. The list follows the owner's rows,
// selection, keys and height, and scrolls sideways from column stop to column stop.
#include "foundation/integer_list.h"
#include "ui/data_table_listbox.h"
#include "ui/table_dialog.h"

class FExtensionListbox : public FDataTableListbox {
 public:
  FExtensionListbox() : FDataTableListbox(0, 0, 0) {}
  BOOL Attach(UINT id, FDialog* dialog, FObject* source) { return FDataTableListbox::Attach(id, dialog, source, TRUE); }
  using FDataTableListbox::Attach;
  // The owner dialog's record list, null without one.
  FRecordListbox* GetOwnerListbox() const;
  // Keeps its placement's left, top and right and takes the owner list's height.
  int SizeToRows(const FRect& available) override;
  void DrawItem(LPDRAWITEMSTRUCT item) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class FExtensionDialog : public FTableDialog {
 public:
  FExtensionDialog(UINT templateId, FTableDialog* owner, int placeholderId, int itemId);

  void SubclassListbox(int id) override;
  int GetFrameMargin() override { return 0; }
  // Over the placeholder, its list's rows in line with the owner's.
  void PlaceOverItem();
  // The left edges of the fields that lie beyond the placement, then the overflow itself.
  void ComputeColumnStops(int selectedFieldId);
  // The new position for a horizontal scroll code; the contents move by the difference.
  int ScrollToStop(UINT code, int thumb, int current);
  const FIntegerList& GetColumnStops() const { return stops_; }
  const FRect& GetPlacement() const { return placement_; }

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  FTableDialog* owner_;
  FRect placement_;
  FIntegerList stops_;
  int selectedStop_ = 0;
};
