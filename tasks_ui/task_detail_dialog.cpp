/*
 * Registers the three drop-down parts of the task's profile dialog and fills each by index: 0 with
 * colours, 1 with the four width pairs, anything else with the two filter names.
 */
#include "tasks_ui/task_detail_dialog.h"

#include "map/map_document.h"

namespace {

constexpr LONG kTaskColours = 11;

}  // namespace

FTaskDetailDialog::FTaskDetailDialog(CWnd* parent)
    : FTrackProfileDialog(kTemplate, parent, "Task", "TskDtlDlg:nBtnClkd", kLayerTask, kTaskColours) {
  AddPart(kColourButton, kColourCombo, &colour, 0);
  AddPart(kLineButton, kLineCombo, &line, 1);
  AddPart(kFilterButton, kFilterCombo, &filter, kFilterPart);
}

BOOL FTaskDetailDialog::LoadCombo(int index) {
  if (index == 0) return LoadColours(index);
  if (index == 1) return LoadList(index, "(5,1),(6,2),(9,3),(12,4)", TRUE);
  return LoadList(index, "nothing,controls", FALSE);
}
