#pragma once
// FTasklengthWindow: the box under the task dialog's list with the task's length, or in the
// document's tentative colour the length the task would have with the waypoint under the pointer.
#include "ui/text_window.h"

class FTask;

class FTasklengthWindow : public FTextWindow {
 public:
  explicit FTasklengthWindow(FTask* task);
  void SetTask(FTask* task) { task_ = task; }
  // The task's formatted distance in black; empty without task.
  void ShowTaskLength();
  // The distance in the user's unit of "TaskDistance", in the document's colour 14.
  void ShowLength(double metres);

 private:
  FTask* task_;
  COLORREF background_;
};
