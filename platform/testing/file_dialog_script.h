#pragma once
// Answers to the file dialogs and the folder browser in tests: a script says what the "person"
// picks, in order, and every dialog asked is recorded as it would have been shown. A dialog with
// nothing scripted is cancelled, so no test ever waits on a person.
#include <functional>
#include <string>
#include <vector>

#include "platform/win/file_dialog.h"

namespace platform::testing {

// The next file dialog ends with OK and these paths, in this order, with filter entry
// filterIndex (1-based) left selected; 0 leaves the entry it opened with.
void ChooseFiles(std::vector<std::string> paths, int filterIndex = 0);
// The next file dialog is cancelled.
void CancelNextFileDialog();
// The next file dialog fails with this extended error (CDERR_, FNERR_).
void FailNextFileDialog(DWORD error);
// The next file dialog gives what fn answers.
void WhenNextFileDialogStarts(std::function<FileDialogChoice(const FileDialogRequest&)> fn);
// Every file dialog asked since the test began.
std::vector<FileDialogRequest> ShownFileDialogs();

// The next folder browser ends with this folder; CancelNextFolderBrowser cancels it.
void ChooseFolder(std::string folder);
void CancelNextFolderBrowser();
std::vector<FolderBrowserRequest> ShownFolderBrowsers();

// Installs the hooks; the harness does this for every test binary.
void InstallFileDialogScript();
void ResetFileDialogScript();

}  // namespace platform::testing
