#pragma once
// The file dialogs (open and save) and the folder browser as the layer's own modal dialogs over
// Qt's file dialog widget. They run on the user-interface thread in a modal loop, so posted
// messages and timers go on while the person chooses. Tests stand in for the person through the
// hooks below: while a hook is set no dialog is shown and the hook gives the choice.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/win/window_types.h"

namespace platform {

// One entry of a dialog's filter list: the text shown and its patterns ("*.fli", or several
// joined by ';' as "*.igc;*.txt"). Patterns match without regard to case.
struct FileFilter {
  std::string description;
  std::string patterns;
};

struct FileDialogRequest {
  bool save = false;
  bool multiple = false;
  HWND owner = nullptr;
  std::string title;  // empty: "Open" or "Save As"
  std::vector<FileFilter> filters;
  int filterIndex = 1;     // 1-based entry shown first
  std::string folder;      // where the dialog opens; empty: the folder of fileName, else the current one
  std::string fileName;    // proposed name (may carry a folder)
  std::string defaultExtension;
  DWORD flags = 0;  // the OFN_ flags of the caller (common_dialogs.h)
};

struct FileDialogChoice {
  bool chosen = false;             // ended with OK
  std::vector<std::string> paths;  // full paths, in the dialog's order
  int filterIndex = 0;             // the entry left selected (1-based); 0 keeps the request's
  DWORD error = 0;                 // the extended error of a dialog that failed (CDERR_, FNERR_)
};

// Runs the dialog and gives the choice; not chosen when cancelled or when it failed.
FileDialogChoice RunFileDialog(const FileDialogRequest& request);
using FileDialogHook = std::function<FileDialogChoice(const FileDialogRequest&)>;
void SetFileDialogHook(FileDialogHook hook);

struct FolderBrowserRequest {
  HWND owner = nullptr;
  std::string title;  // the text above the folder tree
  UINT flags = 0;     // the BIF_ flags of the caller
};

// The chosen folder's path, or none when cancelled.
std::optional<std::string> RunFolderBrowser(const FolderBrowserRequest& request);
using FolderBrowserHook = std::function<std::optional<std::string>(const FolderBrowserRequest&)>;
void SetFolderBrowserHook(FolderBrowserHook hook);

}  // namespace platform
