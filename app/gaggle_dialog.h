#pragma once
// The gaggle (File > Gaggle): the flights shown together on the map, one row each with the
// glider, the pilot, the task achievement and the file. Flight files and importable files are
// added to the document's flights; the selected rows' flights are removed from it.
#include <memory>
#include <vector>

#include "flight_ui/flight_row.h"
#include "ui/dialog.h"
#include "ui/p_list_ctrl.h"

class CFlight;

class FGaggleDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 1221;
  static constexpr int kRemoveId = 1296, kAddId = 3, kListId = 1294;

  explicit FGaggleDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  PListCtrl& GetList() { return list_; }

 private:
  // A row for each flight of the document's list that has none yet.
  void AddFlightRows();
  void AddRow(CFlight* flight);
  // The list's row showing the flight; -1 when none does.
  int FindFlightRow(const CFlight* flight) const;
  void OnAdd();
  void OnRemove();
  // Enabled exactly while a row is selected.
  void UpdateRemove();

  PListCtrl list_;
  // The rows' objects, one per row shown.
  std::vector<std::unique_ptr<FFlightRow>> rows_;
};
