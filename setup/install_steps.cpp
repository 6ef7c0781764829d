// The steps of an installation between the welcome page and the copying: the folder, the
// components, and the merge of the shipped profile into the installed one.
#include <new>

#include "charts/string_ids.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/string_ids.h"
#include "platform/sys/file_ownership.h"
#include "platform/win/painting.h"
#include "setup/component_select_dialog.h"
#include "setup/install_path_dialog.h"
#include "setup/setup_app.h"
#include "setup/setup_lists.h"
#include "setup/setup_paths.h"
#include "setup/string_ids.h"

namespace {

// The folder proposed to a new installation: one of the user's own.
constexpr const char* kProposedFolder = "~/Skorvelan";

}  // namespace

BOOL FSetupApp::ChooseInstallFolder() {
  installFolder_ = FInstallPathDialog(kProposedFolder, m_pMainWnd).GetFolder();
  if (installFolder_.IsEmpty()) return FALSE;
  if (m_pMainWnd) ::UpdateWindow(m_pMainWnd->m_hWnd);
  if (!setup::MakeFolders(installFolder_) || !setup::MakeFolder(PathCombine(installFolder_, "Charts")) ||
      !setup::MakeFolder(PathCombine(installFolder_, "Fltdata")))
    return FALSE;
  WarnOfOtherWriters();
  return TRUE;
}

void FSetupApp::WarnOfOtherWriters() const {
  // Warnings only: an installation for every user is made as root, and some sites share a
  // folder on purpose; the pilot learns that others could change the program.
  if (platform::RunsAsAdministrator()) FMessage::FromId(kIdsSetupRunsAsRoot).ShowWarning();
  if (platform::IsFolderWritableByOthers(installFolder_, true))
    FMessage::WithArgument(kIdsInstallFolderOpen, installFolder_).ShowWarning();
}

BOOL FSetupApp::SelectComponents() {
  FStringList programFiles;
  for (const char* name : kProgramFiles) programFiles.AddTail(name);
  const BOOL mandatory = !PathsListAllExist(FPathsListOfFiles(installFolder_, programFiles));
  FProfileMap definitions;
  if (!definitions.Load(PathCombine(setupFolder_, "charts.ini"), TRUE)) {
    FMessage::WithArgument(kIdsProfileLoadError, definitions.GetPath()).ShowWarning();
    return FALSE;
  }
  FStringList charts;
  definitions.GetSectionNames(charts);
  charts.RemoveMatching(StrLoad(kIdsDefaultChart), TRUE, FALSE, FALSE);
  chosenComponents_ = FComponentSelectDialog(GetSoftwareName(TRUE), charts, mandatory, m_pMainWnd).GetComponents();
  return !chosenComponents_.IsEmpty();
}

BOOL FSetupApp::MergeApplicationProfile() {
  installedProfile_.reset(new (std::nothrow) FProfileMap);
  if (!installedProfile_) {
    ReportMemoryError("Setup:MrgeApplPrfle:E001", CString());
    return FALSE;
  }
  // A profile that is there but unreadable must not be replaced by the shipped keys alone.
  const CString installed = PathCombine(installFolder_, "profile.ini");
  if (!installedProfile_->Load(installed, FALSE)) {
    FMessage::WithArgument(kIdsProfileLoadError, installed).ShowWarning();
    installedProfile_.reset();
    return FALSE;
  }
  FProfileMap shipped;
  shipped.Load(PathCombine(setupFolder_, "profile.ini"), TRUE);
  return ProfileMergeFrom(*installedProfile_, &shipped);
}
