/*
 * Plays back queued answers to the file dialogs and folder browsers and records each request. The
 * choosing, cancelling and failing calls add to the back of a queue, and the hooks take from its
 * front, so answers are used in the order they were scripted. The hooks must be installed for the
 * script to be asked at all.
 */
#include "platform/testing/file_dialog_script.h"

#include <deque>
#include <mutex>
#include <optional>

namespace platform::testing {

namespace {

// The one mutex guards both queues and both records. Files and folders queue separately, so the
// order between a file dialog and a folder browser is not checked.
struct Script {
  std::mutex mutex;
  std::deque<std::function<FileDialogChoice(const FileDialogRequest&)>> files;
  // An empty optional is a scripted cancel that uses up one turn.
  std::deque<std::optional<std::string>> folders;
  std::vector<FileDialogRequest> shownFiles;
  std::vector<FolderBrowserRequest> shownFolders;
};

Script& TheScript() {
  static Script script;
  return script;
}

FileDialogChoice AnswerFileDialog(const FileDialogRequest& request) {
  Script& s = TheScript();
  std::function<FileDialogChoice(const FileDialogRequest&)> answer;
  {
    std::lock_guard lock(s.mutex);
    s.shownFiles.push_back(request);
    if (!s.files.empty()) {
      // Moved out so that it can run after the lock is released: an answer may then script the
      // next dialog or read the records without a deadlock.
      answer = std::move(s.files.front());
      s.files.pop_front();
    }
  }
  // With nothing scripted the function is empty, and a default choice stands for the cancel.
  return answer ? answer(request) : FileDialogChoice{};
}

std::optional<std::string> AnswerFolderBrowser(const FolderBrowserRequest& request) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.shownFolders.push_back(request);
  // Gives the same answer as a scripted cancel, but leaves the queue as it is.
  if (s.folders.empty()) return std::nullopt;
  std::optional<std::string> folder = std::move(s.folders.front());
  s.folders.pop_front();
  return folder;
}

}  // namespace

void WhenNextFileDialogStarts(std::function<FileDialogChoice(const FileDialogRequest&)> fn) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.files.push_back(std::move(fn));
}

void ChooseFiles(std::vector<std::string> paths, int filterIndex) {
  WhenNextFileDialogStarts([paths = std::move(paths), filterIndex](const FileDialogRequest&) {
    FileDialogChoice choice;
    choice.chosen = true;
    choice.paths = paths;
    choice.filterIndex = filterIndex;
    return choice;
  });
}

void CancelNextFileDialog() {
  WhenNextFileDialogStarts([](const FileDialogRequest&) { return FileDialogChoice{}; });
}

void FailNextFileDialog(DWORD error) {
  WhenNextFileDialogStarts([error](const FileDialogRequest&) {
    FileDialogChoice choice;
    choice.error = error;
    return choice;
  });
}

std::vector<FileDialogRequest> ShownFileDialogs() {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  return s.shownFiles;
}

void ChooseFolder(std::string folder) {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.folders.push_back(std::move(folder));
}

void CancelNextFolderBrowser() {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.folders.push_back(std::nullopt);
}

std::vector<FolderBrowserRequest> ShownFolderBrowsers() {
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  return s.shownFolders;
}

void InstallFileDialogScript() {
  SetFileDialogHook(AnswerFileDialog);
  SetFolderBrowserHook(AnswerFolderBrowser);
}

void ResetFileDialogScript() {
  // Unused answers go too, or they would answer the dialogs of the next test. The hooks stay
  // installed.
  Script& s = TheScript();
  std::lock_guard lock(s.mutex);
  s.files.clear();
  s.folders.clear();
  s.shownFiles.clear();
  s.shownFolders.clear();
}

}  // namespace platform::testing
