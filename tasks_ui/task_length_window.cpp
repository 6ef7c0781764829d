/*
 * Fills the box with either the task's own formatted distance in black or a length in metres
 * passed in by the caller, converted to the user's unit and tinted by the document. Both ways end
 * in SetText with the button-face background read at construction.
 */
#include "tasks_ui/task_length_window.h"

#include "foundation/colour.h"
#include "foundation/colour_list.h"
#include "foundation/decimal.h"
#include "foundation/digit_picture.h"
#include "map/map_document.h"
#include "platform/win/system_metrics.h"
#include "tasks/task.h"

namespace {
constexpr int kTentativeColour = 14;
}

FTasklengthWindow::FTasklengthWindow(FTask* task) : task_(task), background_(::GetSysColor(COLOR_BTNFACE)) {}

void FTasklengthWindow::ShowTaskLength() {
  SetText(task_ ? task_->FormatDistance() : CString(), FColourList(RGB(0, 0, 0), background_, RGB(0, 0, 0), kNoColour, kNoColour),
          FALSE);
}

void FTasklengthWindow::ShowLength(double metres) {
  const ROroDocument* document = GetActiveMapDocument();
  // Without an active document the length is black, just like the task's own distance.
  const COLORREF colour = document ? document->LookupColour(kTentativeColour).GetRGB() : RGB(0, 0, 0);
  FDecimal distance(metres, 0, CString(), kDecimalPicture);
  SetText(distance.GetStringInUnits("TaskDistance", "99990.0", TRUE),
          FColourList(colour, background_, RGB(0, 0, 0), kNoColour, kNoColour), FALSE);
}
