#pragma once
// File prompts: every command that asks the person for a file does it through one of these. A
// prompt names the file types it accepts and a title, runs the open or save dialog, refuses a
// file of another type (W0110, and the dialog again), and gives the chosen path; an empty path
// means cancelled. Paths keep their case.
//
// The profile prompts remember the last chosen path under "PATHS",key and start from it: with
// no starting path of their own they start at the remembered path itself; with a partial one
// they take the remembered folder, title and extension for the parts it lacks.
#include "foundation/object.h"
#include "foundation/string_list.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "storage/file_type_list.h"

class FPathPrompt : public FObject {
 public:
  // The dialog flags of every prompt: OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY, OFN_NOCHANGEDIR and
  // OFN_PATHMUSTEXIST.
  static constexpr DWORD kDialogFlags = 0x80E;

  // One file; empty when cancelled.
  CString GetPath();
  // Several files (open prompts), the first the dialog reported moved to the end; a file of
  // another type is left out with W0110. Empty when cancelled; a failed dialog is reported as
  // "PthPmpt:GetList:E001".
  FStringList GetList();
  // Completes the prompt's path from the path remembered under "PATHS",key.
  void ApplyRemembered(const CString& key);
  CString GetLowerPath() const { return path_; }

  const CString& GetStartingPath() const { return path_; }
  const FFileTypeList& GetTypes() const { return types_; }
  int GetChosenFilter() const { return chosenFilter_; }

 protected:
  FPathPrompt(int kind, const FFileTypeList& types, UINT titleId, const CString& path);

  int kind_;  // 1 open, 0 save
  DWORD dialogFlags_ = kDialogFlags;
  FFileTypeList types_;
  CString path_;
  UINT titleId_;
  int chosenFilter_ = 0;
};

class FInputPathPrompt : public FPathPrompt {
 public:
  FInputPathPrompt(int typeId, UINT titleId, const CString& path) : FInputPathPrompt(FFileTypeList{typeId}, titleId, path) {}
  // FInputPathPromptForTypes.
  FInputPathPrompt(const FFileTypeList& types, UINT titleId, const CString& path) : FPathPrompt(1, types, titleId, path) {}
};

class FOutputPathPrompt : public FPathPrompt {
 public:
  FOutputPathPrompt(int typeId, UINT titleId, const CString& path) : FOutputPathPrompt(FFileTypeList{typeId}, titleId, path) {}
  // FOutputPathPromptForTypes.
  FOutputPathPrompt(const FFileTypeList& types, UINT titleId, const CString& path) : FPathPrompt(0, types, titleId, path) {}

  // A chosen name without extension gets the extension of the type whose filter entry was left
  // selected (none for all files).
  CString GetPath();
};

class FInputProfilePrompt : public FInputPathPrompt {
 public:
  FInputProfilePrompt(const CString& key, int typeId, UINT titleId, const CString& path)
      : FInputPathPrompt(typeId, titleId, path), profileKey_(key) {}
  // FInputProfilePromptForTypes: no starting path.
  FInputProfilePrompt(const CString& key, const FFileTypeList& types, UINT titleId)
      : FInputPathPrompt(types, titleId, CString()), profileKey_(key) {}

  // Started from the remembered path; a chosen path is remembered at once.
  CString GetPath();
  CString GetProfileKey() const { return profileKey_; }

 private:
  CString profileKey_;
};

class FOutputProfilePrompt : public FOutputPathPrompt {
 public:
  FOutputProfilePrompt(const CString& key, const CString& path, int typeId, UINT titleId)
      : FOutputPathPrompt(typeId, titleId, path), profileKey_(key) {}
  // FOutputProfilePromptNew: no starting path.
  FOutputProfilePrompt(const CString& key, int typeId, UINT titleId)
      : FOutputPathPrompt(typeId, titleId, CString()), profileKey_(key) {}

  CString GetPath();
  CString GetProfileKey() const { return profileKey_; }

 private:
  CString profileKey_;
};
