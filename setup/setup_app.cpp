/*
 * Carries a setup run from the library start to its closing message. InitInstance prepares the
 * settings, graphics, colours, document and main window in that order, then hands over to
 * RunSteps, where a step that returns false ends the run as cancelled. The steps share their
 * results through members: the setup type picks the branch, and the data-error and tile flags only
 * add notes to the completion text. Either branch ends in Finish, which also gives the user's
 * colours back.
 */
#include "setup/setup_app.h"

#include <memory>
#include <new>
#include <utility>

#include "app/string_ids.h"
#include "foundation/paths.h"
#include "foundation/profile_map.h"
#include "messages/message.h"
#include "messages/str_build.h"
#include "messages/str_edit.h"
#include "messages/string_ids.h"
#include "platform/mfc/afx_message_box.h"
#include "platform/sys/paths.h"
#include "platform/win/dialog_template.h"
#include "platform/win/painting.h"
#include "setup/setup_doc.h"
#include "setup/setup_lists.h"
#include "setup/setup_main.h"
#include "setup/setup_system.h"
#include "setup/setup_welcome_dialog.h"
#include "setup/string_ids.h"
#include "setup/system_colours.h"

namespace {

constexpr const char* kSetupLogName = "setup-log.txt";

}  // namespace

FSetupTypes::FSetupTypes() {
  AddItem(kInstall, "INSTALL", FALSE);
  AddItem(kPlugIn, "PLUG-IN", FALSE);
}

FSetupApp::FSetupApp() : ROroApplication("Setup") { platform::UseSetupDialogTemplates(true); }

// The resets fix the order of release whatever the order of declaration: document, colours, then
// installed profile.
FSetupApp::~FSetupApp() {
  platform::UseSetupDialogTemplates(false);
  document_.reset();
  colours_.reset();
  installedProfile_.reset();
}

FSetupApp* GetSetupApp() { return dynamic_cast<FSetupApp*>(AfxGetApp()); }

// Null until CreateMainWindow has stored the frame, so callers test the result.
FSetupMain* FSetupApp::GetSetupMain() const { return dynamic_cast<FSetupMain*>(m_pMainWnd); }

CString FSetupApp::GetMediumDataFolder() const { return PathCombine(setupFolder_, "Fltdata"); }

CString FSetupApp::GetInstallDataFolder() const { return PathCombine(installFolder_, "Fltdata"); }

BOOL FSetupApp::InitInstance() {
  // The library start keeps its log and profile beside the setup program, on the medium. The
  // log has a name of its own: a staged program folder holds the program's "log.txt" too.
  if (!OnInit(PathCombine(platform::GetProgramFolder(), kSetupLogName))) return FALSE;
  // Has to follow OnInit, whose profile it copies, and come before the steps, which may change
  // settings.
  KeepSettingsInMemory();
  CreateHeap();
  StartGraphics();
  colours_.reset(NewSetupColours());
  if (!colours_) return FALSE;
  document_.reset(new (std::nothrow) FSetupDoc);
  if (!document_) return FALSE;
  // Only the pointer is handed over; document_ stays the owner.
  SetDefaultDocument(document_.get());
  if (!CreateMainWindow()) return FALSE;
  CDocument* document = GetActiveDocument();
  if (!document || !document->OnNewDocument()) {
    ReportMemoryError("Setup:nIniInst:E001", CString());
    return FALSE;
  }
  RunSteps();
  return FALSE;
}

int FSetupApp::ExitInstance() {
  // The run is over: the main window goes before the window system does.
  if (m_pMainWnd) m_pMainWnd->DestroyWindow();
  ShutdownGdiPlus();
  return ROroApplication::ExitInstance();
}

void FSetupApp::KeepSettingsInMemory() {
  // A map without a path is never written to a file.
  std::shared_ptr<FProfileMap> settings(new (std::nothrow) FProfileMap);
  if (!settings) return;
  // Merged before SetProfile below replaces the profile the values come from.
  if (const FProfileMap* shipped = GetProfile()) ProfileMergeFrom(*settings, shipped);
  SetProfile(std::move(settings));
}

// A failure is logged and shown but not returned, so the setup goes on without GDI+.
void FSetupApp::StartGraphics() {
  if (StartGdiPlus()) return;
  WriteLog(StrLoad(kIdsInitialisationIncomplete), 0, 0);
  AfxMessageBox(StrLoad(kIdsGdiPlusFailed), MB_ICONEXCLAMATION, kIdsGdiPlusFailed);
}

BOOL FSetupApp::CreateMainWindow() {
  auto* frame = new (std::nothrow) FSetupMain;
  if (!frame || !frame->CreateFrame(GetAppName())) {
    delete frame;
    return FALSE;
  }
  // Until here the frame belongs to this function, which deletes it when creation fails.
  frame->m_bAutoDelete = TRUE;
  m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOWMAXIMIZED);
  ::UpdateWindow(frame->m_hWnd);
  return TRUE;
}

void FSetupApp::RunSteps() {
  // A setup text that is missing or refused cancels the run before the welcome page opens.
  if (!ReadSetupText() || !ShowWelcome()) {
    Finish(FALSE);
    return;
  }
  // Branches off before the Windows check, so a plug-in naming "WINXP" is never asked about it.
  if (setupType_ == FSetupTypes::kPlugIn) {
    Finish(InstallPlugin());
    return;
  }
  if (!CheckWindowsVersion() || !ChooseInstallFolder() || !SelectComponents() || !InstallSoftware()) {
    Finish(FALSE);
    return;
  }
  // The result is not tested: a chart that fails leaves the installation completed, with a note at
  // most.
  InstallCharts();
  SetImportPaths();
  Finish(TRUE);
}

CString FSetupApp::GetCompletionText() const {
  // "SETUP,PLUG-IN,photo" gives "plug-in of Skorvelan 2.3": field 1 in lower case, then the
  // product caption.
  CString text = FMessage::WithTwoArguments(kIdsSetupOf, StrLower(GetSetupField("SETUP", 1)), StrLoad(kIdsProductCaption)).GetText();
  if (dataErrors_) text += StrLoad(kIdsDataErrorsNote);
  if (tilesIncomplete_) text += StrLoad(kIdsTilesIncompleteNote);
  return text;
}

// The null checks let it run even when the window or the colours were never made.
int FSetupApp::Finish(BOOL completed) {
  if (completed) {
    if (FSetupMain* main = GetSetupMain()) main->ShowProgramGroup();
    FMessage::WithArgument(kIdsSetupCompleted, GetCompletionText()).ShowInformation();
  } else {
    FMessage::FromId(kIdsSetupCancelled).ShowWarning();
  }
  if (colours_) colours_->Restore();
  return 0;
}

BOOL FSetupApp::IsWindowsXPOrLater() const { return FSetupSystem(1).IsWindowsXPOrLater(); }

BOOL FSetupApp::CheckWindowsVersion() {
  // Fields count from the key as 0, so "SETUP,INSTALL,,,WINXP" has the prerequisite in field 4.
  // Without it the system is not asked at all.
  if (GetSetupField("SETUP", 4) != "WINXP" || IsWindowsXPOrLater()) return TRUE;
  CString missing = "Windows XP";
  StrAppendWordFromId(missing, kIdsIs);
  return FMessage::WithArgument(kIdsPrerequisitesMissing, missing).AskYesNo();
}

BOOL FSetupApp::ShowWelcome() { return FSetupWelcomeDialog(m_pMainWnd).DoModal() == IDOK; }
