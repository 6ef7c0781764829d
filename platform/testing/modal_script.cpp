/*
 * Lets a test decide in advance how message boxes and modal dialogs end, so that nothing waits for
 * a person. Tests queue answers and actions in one shared script. Two hooks, set by
 * InstallModalScript, take from it when a modal loop starts or a dialog initialises. Boxes are
 * also recorded with their answers for the test to read afterwards. The script outlives a single
 * test, so ResetModalScript is what keeps leftovers from reaching the next one.
 */
#include "platform/testing/modal_script.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "platform/testing/message_pump.h"
#include "platform/win/command_ids.h"
#include "platform/win/dialog.h"
#include "platform/sys/threads.h"
#include "platform/win/message_box.h"
#include "platform/win/modal_loop.h"

namespace platform::testing {

namespace {

// The mutex guards the other members, as boxes may be asked for from several threads. It is not
// recursive, so scripted functions must run with it released: they may call back into this script.
struct Script {
  std::mutex mutex;
  std::deque<int> boxAnswers;
  std::function<int(const ShownMessageBox&)> boxFunction;
  struct LoopAction {
    std::function<int(HWND)> run;
    // Taken by the next dialog as it initialises, not when its loop starts.
    bool atInitialisation = false;
  };
  std::deque<LoopAction> loopActions;
  std::vector<ShownMessageBox> shown;
};

Script& TheScript() {
  static Script script;
  return script;
}

// The script's next action; with atInitialisation, only one meant for a dialog as it
// initialises.
std::optional<std::function<int(HWND)>> TakeLoopAction(bool atInitialisation = false) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  // Just the front action is looked at: one meant for initialisation that stands behind an
  // ordinary action waits until that one is taken.
  if (s.loopActions.empty() || (atInitialisation && !s.loopActions.front().atInitialisation)) return std::nullopt;
  std::function<int(HWND)> action = std::move(s.loopActions.front().run);
  s.loopActions.pop_front();
  return action;
}

int AnswerBox(const MessageBoxRequest& request) {
  ShownMessageBox box;
  box.text = request.text;
  box.caption = request.caption;
  box.icon = request.Icon();
  box.buttons = request.Buttons();
  box.type = request.type;
  box.helpId = request.helpId;
  box.owner = request.owner;
  box.askingThread = request.askingThread;
  box.showingThread = GetCurrentThreadId();
  box.shownOnUserInterfaceThread = IsUserInterfaceThread();

  Script& s = TheScript();
  std::optional<int> answer;
  std::function<int(const ShownMessageBox&)> fn;
  {
    std::lock_guard lock(s.mutex);
    if (!s.boxAnswers.empty()) {
      answer = s.boxAnswers.front();
      s.boxAnswers.pop_front();
    }
    // Copied, not moved: the function stays in force for later boxes, while a queued answer is
    // used up.
    fn = s.boxFunction;
  }
  // The order is queued answer, box function, next loop action, then the box's default. With two
  // answers queued and a function set, the third box is the first to reach the function.
  if (!answer && fn) answer = fn(box);
  if (!answer) {
    // A box has no dialog window to offer, so the action gets a null handle.
    if (auto action = TakeLoopAction()) answer = (*action)(nullptr);
  }
  box.answer = answer.value_or(request.DefaultAnswer());

  std::vector<int> possible = request.Answers();
  // An answer without a button fails the test, yet the box is still recorded and the answer
  // returned, so the caller goes on.
  if (std::find(possible.begin(), possible.end(), box.answer) == possible.end()) {
    ADD_FAILURE() << "the box \"" << box.text << "\" has no button for the scripted answer " << box.answer;
  }
  {
    std::lock_guard lock(s.mutex);
    // Added after the answer is chosen, so a box function that reads ShownMessageBoxes does not
    // find its own box there.
    s.shown.push_back(box);
  }
  return box.answer;
}

void OnModalLoopStart(ModalLoop& loop) {
  if (const MessageBoxRequest* box = loop.Box()) {
    loop.End(AnswerBox(*box));
    return;
  }
  auto action = TakeLoopAction();
  HWND dialog = loop.Window();
  // A loop that runs no dialog is ended directly; a dialog goes through EndDialog below.
  if (!IsModalDialogRunning(dialog)) {
    loop.End(action ? (*action)(dialog) : IDCANCEL);
    return;
  }
  // Without an action the dialog is cancelled, so an unexpected one does not hang the test.
  int code = action ? (*action)(dialog) : IDCANCEL;
  // Whatever the action posted is served while the dialog still exists. Both the action and these
  // messages may close it, hence the check before each step; a dialog closed that way keeps its
  // own result, and code is dropped.
  if (IsModalDialogRunning(dialog)) ProcessPendingMessages();
  if (IsModalDialogRunning(dialog)) EndDialog(dialog, code);
}

void QueueLoopAction(std::function<int(HWND)> action, bool atInitialisation) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.loopActions.push_back({std::move(action), atInitialisation});
}

void OnModalDialogInitialised(HWND dialog) {
  auto action = TakeLoopAction(true);
  // With nothing scripted for this moment the dialog goes on to its loop, where OnModalLoopStart
  // deals with it.
  if (!action) return;
  const int code = (*action)(dialog);
  if (IsModalDialogRunning(dialog)) EndDialog(dialog, code);
}

}  // namespace

void AnswerMessageBoxes(std::initializer_list<int> answers) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  // Adds to the answers still waiting, so repeated calls build up one sequence.
  s.boxAnswers.insert(s.boxAnswers.end(), answers.begin(), answers.end());
}

void AnswerMessageBoxesWith(std::function<int(const ShownMessageBox&)> fn) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.boxFunction = std::move(fn);
}

std::vector<ShownMessageBox> ShownMessageBoxes() {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  return s.shown;
}

void WhenNextModalLoopStarts(std::function<int()> action) {
  // Wrapped to drop the window handle, so that both kinds of action share one queue and run in the
  // order they were queued.
  QueueLoopAction([action = std::move(action)](HWND) { return action(); }, false);
}

void WhenNextDialogStarts(std::function<int(HWND dialog)> action) { QueueLoopAction(std::move(action), false); }

void WhenNextDialogInitialises(std::function<int(HWND dialog)> action) { QueueLoopAction(std::move(action), true); }

void InstallModalScript() {
  SetModalLoopStartHook(OnModalLoopStart);
  SetModalDialogInitialisedHook(OnModalDialogInitialised);
}

void ForgetShownMessageBoxes() {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  // Clears the record alone; queued answers and actions stay in force.
  s.shown.clear();
}

// Empties the script but leaves the hooks installed, so later boxes get their default answer and
// dialogs IDCANCEL until something new is queued.
void ResetModalScript() {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.boxAnswers.clear();
  s.boxFunction = nullptr;
  s.loopActions.clear();
  s.shown.clear();
}

}  // namespace platform::testing
