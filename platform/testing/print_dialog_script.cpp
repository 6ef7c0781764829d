/*
 * Keeps a queue of prepared answers and a list of the requests received, both behind one mutex.
 * Tests push answers, and the installed hook takes one from the front for each dialog, so they are
 * used in the order given. Install the hook before a dialog is asked for; a reset empties both
 * lists but leaves the hook in place.
 */
#include "platform/testing/print_dialog_script.h"

#include <deque>
#include <mutex>

namespace platform::testing {
namespace {

struct PrintScript {
  std::mutex mutex;
  std::deque<PrintDialogChoice> answers;
  std::vector<PrintDialogRequest> shown;
};

PrintScript& ThePrintScript() {
  static PrintScript script;
  return script;
}

void PushPrintAnswer(PrintDialogChoice choice) {
  PrintScript& s = ThePrintScript();
  std::lock_guard lock(s.mutex);
  s.answers.push_back(std::move(choice));
}

PrintDialogChoice AnswerPrintDialog(const PrintDialogRequest& request) {
  PrintScript& s = ThePrintScript();
  std::lock_guard lock(s.mutex);
  // Recorded before the answer is chosen, so unscripted dialogs are listed too.
  s.shown.push_back(request);
  if (s.answers.empty()) return PrintDialogChoice{};
  PrintDialogChoice choice = std::move(s.answers.front());
  s.answers.pop_front();
  return choice;
}

}  // namespace

void PrintNextToPdf(std::string file, short paperSize, short orientation, std::string deviceName) {
  PrintDialogChoice choice;
  choice.result = IDOK;
  choice.printer.outputFile = std::move(file);
  choice.printer.deviceName = std::move(deviceName);
  choice.printer.paperSize = paperSize;
  choice.printer.orientation = orientation;
  PushPrintAnswer(std::move(choice));
}

void PrintNextWithoutDeviceMode(std::string file) {
  // This call takes and releases the mutex itself, so the lock below must come after it:
  // std::mutex cannot be locked twice by one thread.
  PrintNextToPdf(std::move(file));
  PrintScript& s = ThePrintScript();
  std::lock_guard lock(s.mutex);
  s.answers.back().deviceMode = false;
}

void CancelNextPrintDialog() { PushPrintAnswer(PrintDialogChoice{}); }

std::vector<PrintDialogRequest> ShownPrintDialogs() {
  PrintScript& s = ThePrintScript();
  std::lock_guard lock(s.mutex);
  return s.shown;
}

void InstallPrintDialogScript() { SetPrintDialogHook(AnswerPrintDialog); }

void ResetPrintDialogScript() {
  PrintScript& s = ThePrintScript();
  std::lock_guard lock(s.mutex);
  s.answers.clear();
  s.shown.clear();
}

}  // namespace platform::testing
