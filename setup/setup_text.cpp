// The setup text: "setup.txt" beside the setup program, one entry per line, read once.
#include "foundation/file_definitions.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "platform/sys/paths.h"
#include "setup/file_copy.h"
#include "setup/setup_app.h"
#include "setup/string_ids.h"

namespace {

constexpr int kHelpDownloadType = 51;  // "chd"
constexpr int kHelpType = 41;          // "chm"

}  // namespace

CString FSetupApp::GetSetupField(const CString& key, int field) const {
  return setupText_.FindNestedEntryByKey(key, field, TRUE);
}

CString FSetupApp::GetSoftwareName(BOOL withVersion) const {
  CString name = GetSetupField("SOFTWARE", 1);
  if (withVersion) StrAppendWord(name, GetSetupField("SOFTWARE", 2));
  return name;
}

BOOL FSetupApp::ReadSetupText() {
  setupFolder_ = platform::GetProgramFolder();
  // A medium that carries the help as a download gets a fresh help file beside it; a
  // read-only medium simply keeps what it has.
  if (const FFileDefinitions* types = GetFileDefinitions()) {
    const CString download = PathMake(setupFolder_, GetAppName(), types->GetExtension(kHelpDownloadType));
    if (PathExists(download)) PathCopyFile(download, PathMake(setupFolder_, GetAppName(), types->GetExtension(kHelpType)), nullptr);
  }
  setupText_.RemoveAll();
  const CString path = PathCombine(setupFolder_, "setup.txt");
  if (!PathExists(path) || !setupText_.ReadFile(path, FALSE)) return FALSE;
  if (!setupText_.HasKey("SETUP", TRUE)) return FALSE;
  setupType_ = FSetupTypes().FindIdByName(GetSetupField("SETUP", 1), TRUE);
  if (setupType_ == FSetupTypes::kNone) {
    FMessage::FromId(kIdsSetupDataCorrupted).ShowWarning();
    return FALSE;
  }
  return TRUE;
}
