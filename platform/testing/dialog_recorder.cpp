/*
 * Ties a dialog handle to its recorder and logs what the dialog procedure receives. The recorder
 * arrives as the WM_INITDIALOG parameter and stays in a process-wide map until WM_NCDESTROY.
 * Messages copies the log under the recorder's lock, and Numbers and Commands work from that copy.
 */
#include "platform/testing/dialog_recorder.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "platform/sys/threads.h"
#include "platform/win/message_queue.h"

namespace platform::testing {

namespace {

std::unordered_map<HWND, DialogRecorder*>& Recorders() {
  static std::unordered_map<HWND, DialogRecorder*> recorders;
  return recorders;
}

}  // namespace

DialogTemplate TemplateFromText(const char* text) {
  std::vector<std::string> problems;
  std::vector<DialogTemplate> templates = ParseDialogTemplates(text, &problems);
  for (const std::string& p : problems) ADD_FAILURE() << "template: " << p;
  if (templates.size() != 1) {
    ADD_FAILURE() << "the text holds " << templates.size() << " dialogs, not one";
    // ADD_FAILURE does not end the test, so the caller goes on with an empty template.
    return DialogTemplate();
  }
  return templates.front();
}

INT_PTR DialogRecorder::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& recorders = Recorders();
  if (message == WM_INITDIALOG && lParam) {
    auto* recorder = reinterpret_cast<DialogRecorder*>(lParam);
    recorder->dialog_ = hwnd;
    recorders[hwnd] = recorder;
  }
  auto it = recorders.find(hwnd);
  // Until WM_INITDIALOG has named a recorder, the window's messages go unrecorded to the default
  // processing.
  if (it == recorders.end()) return FALSE;
  DialogRecorder* recorder = it->second;
  // The recorder was read out of the entry first, so this message is still recorded and answered.
  if (message == WM_NCDESTROY) recorders.erase(it);
  {
    // The lock ends before the handler runs: a handler that calls Messages or Clear takes this
    // same mutex.
    std::lock_guard lock(recorder->mutex_);
    recorder->messages_.push_back(
        RecordedMessage{message, wParam, lParam, CurrentMessageWasPosted(), GetCurrentThreadId()});
  }
  return recorder->handler_ ? recorder->handler_(hwnd, message, wParam, lParam) : FALSE;
}

std::vector<RecordedMessage> DialogRecorder::Messages(UINT min, UINT max) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedMessage> out;
  for (const RecordedMessage& m : messages_) {
    if (m.message >= min && m.message <= max) out.push_back(m);
  }
  return out;
}

std::vector<UINT> DialogRecorder::Numbers(UINT min, UINT max) const {
  std::vector<UINT> out;
  for (const RecordedMessage& m : Messages(min, max)) out.push_back(m.message);
  return out;
}

std::vector<std::pair<int, int>> DialogRecorder::Commands() const {
  std::vector<std::pair<int, int>> out;
  // The low word is the id and the high word the code: wParam 0x00010064 gives (100, 1).
  for (const RecordedMessage& m : Messages(WM_COMMAND, WM_COMMAND))
    out.emplace_back(LOWORD(m.wParam), HIWORD(m.wParam));
  return out;
}

void DialogRecorder::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

}  // namespace platform::testing
