/*
 * Passes progress calls straight on to the main window through one shared object, made on the
 * first call of StatusBarProgress and kept until the program exits.
 */
#include "ui/status_bar_progress.h"

#include "foundation/main_window_progress.h"

void FStatusBarProgress::Begin(UINT captionId, LPARAM steps) { SendProgressBegin(captionId, steps); }

void FStatusBarProgress::Step(LPARAM steps) { SendProgressStep(steps); }

void FStatusBarProgress::Set(LPARAM position) { SendProgressSet(position); }

void FStatusBarProgress::End() { SendProgressEnd(); }

FWorkProgress& StatusBarProgress() {
  static FStatusBarProgress progress;
  return progress;
}
