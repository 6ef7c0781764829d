#pragma once
// Answers to modal loops in tests: message boxes and dialogs never wait on a person. Boxes take
// their answers from the box script, else from the next modal-loop action, else they are
// answered with their default button. Every box is recorded as the user would have seen it.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/win/window_types.h"

namespace platform::testing {

struct ShownMessageBox {
  std::string text;
  std::string caption;
  UINT icon = 0;     // MB_ICON... or 0
  UINT buttons = 0;  // MB_OK, MB_YESNO, ...
  UINT type = 0;     // everything the caller asked for
  UINT helpId = 0;
  HWND owner = nullptr;
  DWORD askingThread = 0;
  DWORD showingThread = 0;
  bool shownOnUserInterfaceThread = false;
  int answer = 0;
};

// The next boxes are answered with these results, in order. An answer the box has no button
// for fails the test.
void AnswerMessageBoxes(std::initializer_list<int> answers);
// Boxes with no queued answer are answered by fn (until the harness is reset).
void AnswerMessageBoxesWith(std::function<int(const ShownMessageBox&)> fn);
// Every box shown since the test began (or since the boxes were last forgotten).
std::vector<ShownMessageBox> ShownMessageBoxes();
// Forgets the boxes shown so far; scripts and answers stay.
void ForgetShownMessageBoxes();

// The next modal loop (box or dialog) runs action when it starts and then ends with the code
// action returns. A dialog with nothing scripted ends with IDCANCEL.
void WhenNextModalLoopStarts(std::function<int()> action);

// The next modal loop, when it is a dialog's: once the dialog has initialised and is shown,
// runs action with the dialog (it may set items, post keys, click buttons or end the dialog).
// What it posted is then served, through the dialog's keyboard interface as in its own loop; a
// dialog still running after that ends with the code action returned (EndDialog). Boxes and
// dialogs take their scripts in the order given.
void WhenNextDialogStarts(std::function<int(HWND dialog)> action);
// The same, sooner: the next modal dialog runs action once it has initialised, before it is
// shown; a dialog still running after it ends with the code action returned, unshown and
// unpainted, its loop never run. Taken in turn with the scripts above (a box that takes it runs
// action with no dialog).
void WhenNextDialogInitialises(std::function<int(HWND dialog)> action);

// Installs the answering hook; the harness does this for every test binary.
void InstallModalScript();
void ResetModalScript();

}  // namespace platform::testing
