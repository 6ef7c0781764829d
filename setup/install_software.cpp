// Installing the software: the profile merge, the program files and the pilot's first logbook.
// The program files are copied under temporary names and renamed into place only when all
// are there, so a failed re-installation leaves the old program runnable under its own names.
#include <cstddef>
#include <vector>

#include "app/string_ids.h"
#include "foundation/file.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "messages/str_build.h"
#include "platform/sys/registry.h"
#include "platform/win/focus.h"
#include "platform/win/painting.h"
#include "setup/copy_files_dialog.h"
#include "setup/file_copy.h"
#include "setup/logbook_name_dialog.h"
#include "setup/registry_items.h"
#include "setup/setup_app.h"
#include "setup/setup_file.h"
#include "setup/setup_lists.h"
#include "setup/setup_main.h"
#include "setup/string_ids.h"

namespace {

constexpr const char* kNewSuffix = ".setup-new";
constexpr const char* kSavedSuffix = ".setup-saved";
constexpr const char* kSoftwareTitle = "Software";
// Where the installation folder is kept for a plug-in setup: a sub-key of the main program's
// key, written and read through the same item so both use one name.
constexpr const char* kSetupSubKey = "Setup";
constexpr const char* kFolderValue = "InstallFolder";

FRegistryUserItem ProgramKey() { return FRegistryUserItem(StrLoad(kIdsApplicationTitle)); }

// Each program file's path in the installation, with the name it is copied under first.
struct ProgramFile {
  CString path;
  CString copy;
};

std::vector<ProgramFile> ProgramFilesIn(const CString& folder) {
  std::vector<ProgramFile> files;
  for (const char* name : kProgramFiles) {
    const CString path = PathCombine(folder, name);
    files.push_back({path, path + kNewSuffix});
  }
  return files;
}

void Repaint(CWnd* window) {
  if (window && window->m_hWnd) ::UpdateWindow(window->m_hWnd);
}

}  // namespace

BOOL FSetupApp::InstallSoftware() {
  const CString software = GetSoftwareName(TRUE);
  softwareChosen_ = chosenComponents_.RemoveMatching(software, TRUE, FALSE, FALSE);
  if (!softwareChosen_) return TRUE;
  if (!MergeApplicationProfile()) return FALSE;

  // The old program and help stay beside the new ones as "skorvelan old" and "skorvelan old.html".
  const CString suffix = StrLoad(kIdsOldSuffix);
  std::vector<std::pair<CString, CString>> backups;
  for (const char* name : {kProgramFiles[0], kProgramFiles[2]}) {
    const CString path = PathCombine(installFolder_, name);
    const CString kept = PathRenameWithSuffix(path, suffix, TRUE);
    if (!kept.IsEmpty()) backups.emplace_back(path, kept);
  }

  FStringList entries;
  for (const char* name : kProgramFiles) entries.AddTail(CString(name) + "," + name + kNewSuffix);
  const std::vector<ProgramFile> files = ProgramFilesIn(installFolder_);
  BOOL installed = FCopyFilesDialog(entries, setupFolder_, installFolder_, kSoftwareTitle, m_pMainWnd).RunModal();
  // Every installed file a new one replaces keeps a copy until all the new ones are in place,
  // so a failure at any of them puts every one back, not only the files renamed before.
  std::vector<CString> saved(files.size());
  for (std::size_t i = 0; installed && i < files.size(); ++i) {
    if (!PathExists(files[i].path)) continue;
    saved[i] = files[i].path + kSavedSuffix;
    if (!PathCopyFile(files[i].path, saved[i], nullptr)) installed = FALSE;
  }
  std::size_t placed = 0;
  while (installed && placed < files.size()) {
    if (RenameFile(files[placed].copy, files[placed].path))
      ++placed;
    else
      installed = FALSE;
  }
  if (!installed) {
    // A saved file that cannot go back stays under its saved name.
    for (std::size_t i = 0; i < placed; ++i) {
      if (saved[i].IsEmpty())
        FSetupFile(files[i].path).RemoveFile(FALSE);
      else
        RenameFile(saved[i], files[i].path);
      saved[i].Empty();
    }
  }
  for (const ProgramFile& file : files) FSetupFile(file.copy).RemoveFile(FALSE);
  for (const CString& copy : saved)
    if (!copy.IsEmpty()) FSetupFile(copy).RemoveFile(FALSE);
  if (!installed) {
    for (const auto& [path, kept] : backups) RenameFile(kept, path);
    return FALSE;
  }

  if (!RememberInstallFolder()) SetDataErrors();
  // A group that could not be made is reported and does not stop the installation.
  if (FSetupMain* main = GetSetupMain()) main->CreateProgramGroup();
  Repaint(m_pMainWnd);
  if (m_pMainWnd && m_pMainWnd->m_hWnd) ::SetFocus(m_pMainWnd->m_hWnd);
  CreateLogbook();
  return TRUE;
}

BOOL FSetupApp::RememberInstallFolder() const {
  const CString setupKey = FRegistryUserItem::AppendKeyPart(ProgramKey().GetNameRef(), kSetupSubKey);
  platform::HKEY key = 0;
  if (platform::RegCreateKeyA(platform::HKEY_CURRENT_USER, setupKey, &key) != platform::ERROR_SUCCESS) return FALSE;
  const LONG result = platform::RegSetValueExA(key, kFolderValue, 0, platform::REG_SZ,
                                               reinterpret_cast<const BYTE*>(installFolder_.GetString()),
                                               static_cast<DWORD>(installFolder_.GetLength() + 1));
  platform::RegCloseKey(key);
  return result == platform::ERROR_SUCCESS;
}

CString FSetupApp::GetRememberedInstallFolder() {
  return ProgramKey().GetString(kSetupSubKey, kFolderValue);
}

CString FSetupApp::CreateLogbook() {
  const CString installData = GetInstallDataFolder();
  const CString name = FLogbookNameDialog("logbook", installData, m_pMainWnd).GetName();
  if (!name.IsEmpty()) {
    if (!installedProfile_ || !installedProfile_->WriteString("PATHS", "Logbook", PathMake(installData, name, "lbk")))
      SetDataErrors();
    FStringList logbook;
    logbook.AddTail(CString("logbook.lbk,") + PathJoinExtension(name, "lbk"));
    if (!FCopyFilesDialog(logbook, GetMediumDataFolder(), installData, CString(), m_pMainWnd).RunModal()) SetDataErrors();
  }
  Repaint(m_pMainWnd);
  // The sample flights: the program's flight files and the IGC files a recorder gives, which
  // the program imports as they are.
  FFileList flights = FFileListMatching(PathCombine(GetMediumDataFolder(), "*.fli"));
  flights.AddMatches(PathCombine(GetMediumDataFolder(), "*.igc"));
  if (!FCopyFilesDialog(flights, GetMediumDataFolder(), installData, CString(), m_pMainWnd).RunModal()) SetDataErrors();
  return name;
}
