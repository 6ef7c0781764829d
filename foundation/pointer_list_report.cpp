// The list's report and trace: each element reports or traces itself, and a list of more than
// kListProgressThreshold elements shows the progress in the main frame's status bar.
#include "foundation/pointer_list.h"

#include "platform/mfc/win_app.h"

namespace {

constexpr UINT kProgressStep = 0x801E;  // WM_PROGRESS_STEP

void SendToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(message, wParam, lParam);
}

void ProgressStep() { SendToMainWindow(kProgressStep, 0, 1); }

}  // namespace

int FPointerList::ReportAll(FStringList* lines, BOOL progress) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    if (progress) ProgressStep();
    if (element) element->Report(lines);
  }
  return 0;
}

int FPointerList::TraceAll(int width, BOOL progress, BOOL heading, INT_PTR value) {
  if (heading && !IsEmpty()) {
    if (FObject* head = GetHeadOrNull()) head->TraceHeading(value);
  }
  for (POSITION pos = GetHeadPosition(); pos;) {
    FObject* element = ElementAt(GetNext(pos));
    if (progress) ProgressStep();
    if (element) element->Trace(width, value);
  }
  return 0;
}
