#pragma once
// FComponentSelectDialog: the page that chooses what to install: the software (ticked, and
// fixed when it is mandatory) and up to five charts (ticked). Next is offered while anything
// is ticked and gives the captions of the ticked boxes.
#include <vector>

#include "foundation/string_list.h"
#include "ui/dialog.h"

class FComponentSelectDialog : public FDialog {
 public:
  static constexpr UINT kTemplateId = 110;
  static constexpr int kSoftwareBox = 121;
  // The chart boxes in their order; a sixth chart gets none.
  static constexpr int kChartBoxes[] = {122, 123, 124, 125, 127};

  FComponentSelectDialog(const CString& software, const FStringList& charts, BOOL mandatory, CWnd* parent = nullptr);

  // Runs the page: the software caption (when ticked), then the ticked charts in box order;
  // empty after Cancel.
  FStringList GetComponents();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void UpdateNext();
  // Every box with its caption: the software's, then the charts'.
  std::vector<std::pair<int, CString>> Boxes() const;

  CString software_;
  FStringList charts_;
  BOOL mandatory_;
  FStringList chosen_;
};
