#pragma once
// FOutputFolderPrompt: asks the person for a folder through the folder browser. The item's id
// is the title's string id; the browser's owner is the given window, else the main window.
#include "foundation/item.h"
#include "platform/core/cstring.h"
#include "platform/win/window_types.h"

class CWnd;

class FOutputFolderPrompt : public FItem {
 public:
  explicit FOutputFolderPrompt(UINT titleId, const CWnd* parent = nullptr);

  // The chosen folder's path as the browser gives it (case kept); empty when cancelled.
  CString GetFolder() const;
  HWND GetOwner() const { return owner_; }

 private:
  HWND owner_;
};
