#pragma once
// FTaskDetailDialog: the task's presentation profile dialog, its colours, lines and filter, each
// item drawn as the three-point sample task.
#include "map/part_combo.h"
#include "map/track_profile_dialog.h"
#include "tasks_ui/task_sample_combo.h"

class FTaskDetailDialog : public FTrackProfileDialog {
 public:
  static constexpr UINT kTemplate = 1269;
  explicit FTaskDetailDialog(CWnd* parent);

  FPartCombo<FTaskSampleCombo> colour{0, "TskClrCmbo:DrwItm"};
  FPartCombo<FTaskSampleCombo> line{1, "TskLneCmbo:DrwItm"};
  FPartCombo<FTaskSampleCombo> filter{kFilterPart, "TskFltrCmbo:DrwItm"};

 protected:
  BOOL LoadCombo(int index) override;
};
