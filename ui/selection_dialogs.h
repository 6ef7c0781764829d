#pragma once
// Two ready-made modal dialogs for choosing from items: FSelectItemsDialog checks any number of
// them in a check list (All, Clear) and gives their ids; FPickItemDialog picks one in a list box
// and gives its id with the dialog's result. Both fit themselves to their lists.
#include "foundation/colour_pair.h"
#include "foundation/dword_list.h"
#include "foundation/item_list.h"
#include "ui/check_list_box.h"
#include "ui/dialog.h"
#include "ui/list_box.h"

class FSelectItemsDialog : public FDialog {
 public:
  // A title string id of 0 leaves the caption "Select".
  FSelectItemsDialog(const FItemList& items, const FDWORDList* initialSelection, int titleStringId);

  // Runs the dialog: the checked ids after OK, in row order; otherwise an empty list whose
  // missing-entry value is 0x80000000.
  FDWORDList GetSelection();

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static constexpr UINT kTemplate = 10332;
  static constexpr int kList = 10319;
  static constexpr int kAll = 10317;
  static constexpr int kClear = 10318;

 private:
  // All while some row is unchecked, Clear while some row is checked.
  void UpdateButtons();
  // OK enabled, the buttons updated.
  void OnListChanged();

  FCheckListbox list_;
  FItemList items_;
  FDWORDList selection_;
  int titleStringId_ = 0;
};

class FPickItemDialog : public FDialog {
 public:
  // The items' current element, when there is one, is the row selected at first.
  FPickItemDialog(const FItemList& items, const CString& prompt);

  CString GetPrompt() const { return prompt_; }
  // Runs the dialog: the id of the row selected when OK was pressed (0 otherwise), and the
  // dialog's result.
  FIntegerItem Pick();

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  static constexpr UINT kTemplate = 10333;
  static constexpr int kList = 10316;

 private:
  // OK enabled and default with a selected row; otherwise disabled, Cancel the default.
  void UpdateOk();

  FListBox list_;
  FItemList items_;
  BOOL hasCurrent_ = FALSE;
  LONG currentId_ = 0;
  CString prompt_;
};
