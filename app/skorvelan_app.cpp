/*
 * Carries the program from start to exit. The constructor binds menu commands to handlers,
 * InitInstance then brings up the lock, library, frame, document, dictionary and logbook in an
 * order later steps rely on, and ExitInstance and the destructor undo what needs undoing. Commands
 * reach the current document through GetSkorvelanDoc and the logbook through GetLogbook, and
 * either can be null. Steps that succeed clear their bits in startupFailures_; what is left at the
 * end of the start decides whether the pilot is told it was incomplete.
 */
#include "app/skorvelan_app.h"

#include <new>

#include "app/master_layer_places.h"
#include "app/skorvelan_doc.h"
#include "app/skorvelan_main.h"
#include "app/skorvelan_subjects.h"
#include "app/string_ids.h"
#include "graphics/application_palette.h"
#include "foundation/dword_option.h"
#include "foundation/file_type_ids.h"
#include "foundation/paths.h"
#include "foundation/reporting.h"
#include "foundation/string_option.h"
#include "logbook/logbook.h"
#include "logbook_ui/logbook_browser.h"
#include "logbook/logbook_entry.h"
#include "logbook_ui/logbook_entry_dialog.h"
#include "logbook_ui/logbook_merge_command.h"
#include "logbook_ui/logbook_statistics.h"
#include "logbook_ui/previous_experience_dialog.h"
#include "logbook/string_ids.h"
#include "map/backdrop.h"
#include "geo/waypoint.h"
#include "messages/private_messages.h"
#include "messages/str_build.h"
#include "messages/update_hints.h"
#include "platform/mfc/afx_message_box.h"
#include "platform/mfc/doc_template.h"
#include "platform/mfc/exceptions.h"
#include "platform/mfc/framework_ids.h"
#include "platform/sys/paths.h"
#include "platform/sys/single_instance.h"
#include "platform/win/message_box.h"
#include "platform/win/message_queue.h"
#include "platform/win/painting.h"
#include "platform/win/window_messages.h"
#include "shell/map_wnd.h"
#include "shell/master_view.h"
#include "shell/skorvelan_dictionary.h"
#include "shell/tool_manager.h"
#include "tasks_ui/task_options_dialog.h"
#include "ui/import_option_dialogs.h"
#include "ui/path_prompts.h"
#include "ui/print_options_dialog.h"
#include "ui/program_colours.h"
#include "ui/replay_options_dialog.h"
#include "ui/status_bar_progress.h"
#include "ui/thermal_options_dialogs.h"
#include "ui/units_select_dialog.h"
#include "ui/window_settings.h"
#include "waypoints_ui/waypoint_record_dialog.h"
#include "waypoints/waypoints.h"

namespace {

// What the window system has waiting, served before the chart is read: the frame reaches the
// screen, and the map window takes its size, before the start's longest step. Otherwise the
// frame shows only once the start is over and the map, drawn at the size it had before, is
// drawn again at the size it takes then. A quit is left for the message loop.
void ServeWaitingMessages() {
  MSG msg;
  // PeekMessage returns at once when the queue is empty, so this drains what is waiting and does
  // not block the start.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has already taken the quit off the queue. It is posted again with the same exit
    // code, or the message loop would miss it and the program would run on.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

constexpr UINT kMessageUserIdle = 0x801B;
constexpr UINT kMessageNonClientMouseMove = 0x00A0;
// The recent-file list lives under the company's key, where the setup program reads it.
constexpr const char* kRegistryKey = "Skorvelan Software";
constexpr UINT kRecentFiles = 6;

void LogId(UINT id) { WriteLogLine(StrLoad(id)); }

// The first of the framework's exception kinds the exception is of, in the order they are
// tested; "null" without one.
CString ExceptionClassWord(const CException* exception) {
  if (!exception) return "null";
  if (dynamic_cast<const CInvalidArgException*>(exception)) return "invalid argument";
  if (dynamic_cast<const CMemoryException*>(exception)) return "memory";
  if (dynamic_cast<const CNotSupportedException*>(exception)) return "not supported";
  if (dynamic_cast<const CArchiveException*>(exception)) return "archive";
  if (dynamic_cast<const CFileException*>(exception)) return "file";
  if (dynamic_cast<const CResourceException*>(exception)) return "resource";
  if (dynamic_cast<const CUserException*>(exception)) return "user";
  if (dynamic_cast<const CInternetException*>(exception)) return "internet";
  // An exception of a kind not tested above gets the same word as a null pointer.
  return "null";
}

}  // namespace

// No window, document or logbook exists when this runs, so the lambdas look them up when called
// instead of capturing them here.
FSkorvelanApp::FSkorvelanApp() : ROroApplication(nullptr) {
  // The update rules decide only with the main window and a document; else the item stays enabled.
  const auto whenReady = [this](auto enabled) {
    // The rule is copied into the returned lambda, because whenReady's own parameter is gone by
    // the time a menu asks.
    return [this, enabled](CCmdUI* item) {
      // The tests run left to right and enabled() comes last, so it runs only with a document. The
      // rules that use GetSkorvelanDoc() without a test of their own depend on this.
      if (m_pMainWnd && ::IsWindow(m_pMainWnd->GetSafeHwnd()) && GetSkorvelanDoc()) item->Enable(enabled());
    };
  };
  const auto logbookOpen = [this] { return GetLogbook() != nullptr; };
  // Task definition and the performance adjustment both hold the task the options change.
  const auto noTaskActivity = [] {
    FProcessManager* processes = GetSkorvelanDoc()->GetProcessManager();
    // Having no process manager counts as having no process, which leaves the task options
    // available.
    const int kind = processes ? processes->GetProcessKind() : FProcessManager::kProcessNone;
    return kind != FProcessManager::kProcessTaskDefinition && kind != FProcessManager::kProcessPerformanceAdjust;
  };

  OnCommandId(kCmdFileOpen, [this] { OnFileOpen(); });
  OnCommandId(kCmdWaypointNew, [] { OnWaypointNew(); });
  OnUpdateCommandUI(kCmdWaypointNew, whenReady([] { return GetSkorvelanDoc()->GetChartWaypoints() != nullptr; }));
  // The trace-flags key only sounds.
  OnCommandId(kCmdTraceFlags, [] { MessageBeep(MB_ICONEXCLAMATION); });
  OnCommandId(kCmdLogbookNewEntry, [this] {
    // Without a document the item stays enabled, so the command can arrive with no logbook open
    // and has to test for itself.
    if (GetLogbook()) FLogbookEntryDialog(nullptr, FLogbookEntryDialog::kNewEntry, nullptr, 0, GetLogbook()).DoModal();
  });
  OnUpdateCommandUI(kCmdLogbookNewEntry, whenReady(logbookOpen));
  OnCommandId(kCmdLogbookStatistics, [this] { OnLogbookStatistics(); });
  OnUpdateCommandUI(kCmdLogbookStatistics, whenReady(logbookOpen));
  OnCommandId(kCmdLogbookBrowse, [this] { FLogbookBrowser(nullptr, GetLogbook()).BrowseAndOpen(); });
  OnUpdateCommandUI(kCmdLogbookBrowse, whenReady(logbookOpen));
  OnCommandId(kCmdLogbookPreviousExperience, [this] {
    if (GetLogbook()) FPreviousExperienceDialog(nullptr, GetLogbook()).DoModal();
  });
  OnUpdateCommandUI(kCmdLogbookPreviousExperience, whenReady(logbookOpen));
  OnCommandId(kCmdLogbookMerge, [this] { OnLogbookMerge(); });
  OnUpdateCommandUI(kCmdLogbookMerge, whenReady(logbookOpen));
  OnCommandId(kCmdLogbookNew, [this] {
    const CString path = FOutputProfilePrompt("Logbook", kFileTypeLogbook, kIdsNewLogbook).GetPath();
    // An empty path leaves the open logbook as it is.
    if (!path.IsEmpty()) CreateLogbook(path);
  });
  OnCommandId(kCmdLogbookSelect, [this] {
    // The prompt's result only says whether a file was picked. LoadLogbook takes the path itself
    // from the "PATHS,Logbook" option.
    if (!FInputProfilePrompt("Logbook", kFileTypeLogbook, kIdsSelectLogbook, CString()).GetPath().IsEmpty()) LoadLogbook();
  });
  // The logbook's export only beeps, and the item stays greyed.
  OnCommandId(kCmdLogbookExport, [this] {
    if (GetLogbook()) MessageBeep(static_cast<UINT>(-1));
  });
  OnUpdateCommandUI(kCmdLogbookExport, whenReady([] { return false; }));
  // The option dialogs read their options as they open and write them on Save.
  OnCommandId(kCmdOptionsImport, [] { FImportOptionsDialog().DoModal(); });
  OnCommandId(kCmdOptionsTextImport, [] { FTextImportOptionsDialog().DoModal(); });
  OnCommandId(kCmdOptionsIgcImport, [] { FIgcOptionsDialog().DoModal(); });
  OnCommandId(kCmdOptionsUnits, [] { FUnitsSelectDlg().DoModal(); });
  OnCommandId(kCmdOptionsPrint, [] { FPrintOptionsDialog().DoModal(); });
  OnCommandId(kCmdOptionsReplay, [] { FReplayOptionsDialog().DoModal(); });
  OnCommandId(kCmdOptionsThermal, [] { FThermalOptionsDialog().DoModal(); });
  OnCommandId(kCmdOptionsTask, [] { FTaskOptionsDialog().DoModal(); });
  OnUpdateCommandUI(kCmdOptionsTask, whenReady(noTaskActivity));
}

void FSkorvelanApp::OnWaypointNew() {
  FWaypointEditDialog dialog(FWaypoint(), FWaypointRecordDialog::kModeNew);
  // Leaving the dialog by another way than Save skips the refresh.
  if (dialog.DoModal() != FWaypointRecordDialog::kSaveId) return;
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->CallUpdateAllViews(nullptr, kHintWaypointsChanged, nullptr);
}

FStringList FSkorvelanApp::GetGliderTypes() const { return logbook_ ? logbook_->GetGliderTypes() : FStringList(); }

FStringList FSkorvelanApp::GetGliderNumbers() const { return logbook_ ? logbook_->GetGliderNumbers() : FStringList(); }

void FSkorvelanApp::OnLogbookStatistics() { RunLogbookStatistics(GetLogbook()); }

void FSkorvelanApp::OnLogbookMerge() {
  if (!GetLogbook()) return;
  const CString path =
      FInputProfilePrompt("LogbookMerge", FFileTypeList{kFileTypeLogbook, kFileTypeCsv}, kIdsSelectLogbookMerge).GetPath();
  // Tested before anything is closed, so backing out of the prompt keeps the document's contents.
  if (path.IsEmpty()) return;
  // Closing the contents resets the logbook's browse position.
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->CloseContents(nullptr);
  MergeIntoLogbook(GetLogbook(), path);
}

void FSkorvelanApp::OnFileOpen() {
  // A cancelled prompt hands the document the empty path, which it ignores.
  const CString path = FInputProfilePrompt("Flight", kFileTypeFlight, kIdsSelectFlightToOpen, CString()).GetPath();
  if (FSkorvelanDoc* document = GetSkorvelanDoc()) document->OpenFlight(path, FALSE);
}

CDocument* FSkorvelanApp::OpenDocumentFile(LPCTSTR path) {
  // The current document answers even when the file did not open, so the entry stays listed.
  FSkorvelanDoc* document = GetSkorvelanDoc();
  if (document) document->OpenFlight(CString(path), FALSE);
  return document;
}

// Defined here because the header only forward-declares the classes its unique_ptr members own,
// and deleting them needs the full types.
FSkorvelanApp::~FSkorvelanApp() {
  // The desktop's colours back for whatever the process shows after the program.
  if (colours_) colours_->Restore();
  // The colour set must still exist for Restore, so it goes after that call. The two resets fix
  // the order as colours, then logbook; left alone, members go in reverse order of declaration,
  // the logbook first. The instance lock, declared before both, is released after them.
  colours_.reset();
  logbook_.reset();
}

// Two copies must arrive at the same name, or the second would not find the first one's lock.
CString FSkorvelanApp::GetInstanceLockName() { return StrLoad(kIdsApplicationTitle) + "ABCDEFGHIJKLMNOPQRSTUVWXYZ"; }

// A failed allocation gives null instead of throwing, and InitInstance tests for it.
FSkorvelanMain* FSkorvelanApp::CreateMainFrame() { return new (std::nothrow) FSkorvelanMain; }

void FSkorvelanApp::ShowExclamation(const CString& text, UINT helpId) { AfxMessageBox(text, MB_ICONEXCLAMATION, helpId); }

void FSkorvelanApp::SignalWarning() { MessageBeep(MB_ICONEXCLAMATION); }

// Returning FALSE ends the program before its message loop. That is kept for what it cannot run
// without; a failed GDI+ start or a missing logbook is reported and the start goes on.
BOOL FSkorvelanApp::InitInstance() {
  // One running copy: the lock is held for the life of the process.
  instanceLock_ = std::make_unique<platform::SingleInstanceLock>();
  // Comes before the library, log and windows, so a refused copy leaves no trace beyond its
  // warning.
  if (!instanceLock_->Acquire(GetInstanceLockName())) {
    // Dropped so that instanceLock_ is set only while the lock is held.
    instanceLock_.reset();
    FMessage::FromId(kIdsAlreadyRunning).ShowWarning();
    return FALSE;
  }

  // OnFileNew below makes the document, frame and view from this template, so it must be added
  // first. The application takes it over, hence no delete here.
  AddDocTemplate(new CMultiDocTemplate(kIdsFlightDocument, RUNTIME_CLASS(FSkorvelanDoc), RUNTIME_CLASS(CMapWnd),
                                       RUNTIME_CLASS(FMasterView)));
  // Must precede LoadStdProfileSettings, which reads the recent-file list from under this key.
  SetRegistryKey(kRegistryKey);
  LoadStdProfileSettings(kRecentFiles);

  gdiPlusStarted_ = StartGdiPlus();
  // gdiPlusStarted_ stays FALSE after a failure, and that makes ExitInstance skip the matching
  // shutdown.
  if (!gdiPlusStarted_) ShowExclamation(StrLoad(kIdsGdiPlusFailed), kIdsGdiPlusFailed);

  // The library start has shown its own message when it fails.
  {
    // The subjects last for this block alone, so OnInit has to finish with them before it returns.
    const FSkorvelanSubjects subjects;
    // This opens the log, so the calls that write to it all come later.
    if (!OnInit(PathCombine(platform::GetProgramFolder(), "log.txt"), &subjects)) return FALSE;
  }

  CreateHeap();
  // The result is not tested: without "control.bin" the start goes on with a palette of one entry.
  BuildSystemInfo();
  LogId(kIdsControlFileLoaded);

  FSkorvelanMain* frame = CreateMainFrame();
  if (!frame || !frame->LoadFrame(kIdsFlightDocument, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    // Deleting null does nothing, so this serves both a failed allocation and a frame that did not
    // load.
    delete frame;
    ReportSystemError("ZkvApp:Init:E001", CString());
    return FALSE;
  }
  // From here the frame deletes itself with its window and must not be deleted by hand.
  frame->m_bAutoDelete = TRUE;
  m_pMainWnd = frame;
  LogId(kIdsMainframeLoaded);

  colours_.reset(new (std::nothrow) FSkorvelanColours);
  if (!colours_) {
    ReportMemoryError("ZkvApp:Init:E002", CString());
    return FALSE;
  }
  LogId(kIdsColoursSet);

  // The stored placement's last number picks the state: 1 opens the frame at normal size, 3
  // maximised. With nothing stored it opens maximised.
  frame->ShowWindow(FWindowSettings("Mainframe").GetShowCommand());
  ::UpdateWindow(frame->GetSafeHwnd());
  LogId(kIdsMainframeDisplayed);

  // Charts read their backdrops through the map's backdrop model.
  InstallChartBackdropFactory();
  // Must come before OnFileNew, because the first map takes its layers from these places.
  InstallMasterLayerPlaces();
  // Makes the one document with its map frame and view, which the steps below go on to use.
  OnFileNew();
  LogId(kIdsDocumentOpened);
  SetDefaultDocument(GetActiveDocument());

  std::unique_ptr<FSkorvelanDictionary> dictionary(new (std::nothrow) FSkorvelanDictionary);
  if (!dictionary) {
    ReportMemoryError("ZkvApp:Init:E003", CString());
    return FALSE;
  }
  // Ownership passes to the application, and the local pointer is empty afterwards.
  SetDictionary(std::move(dictionary));
  LogId(kIdsDictionaryConstructed);

  // No result to test: a failure leaves kLogbookNotLoaded set, and the check at the end reports
  // it.
  LoadLogbook();

  // A stored state of 0, as in Graph=(0,0,10,10,0), keeps the window closed, while 1 or 6 reopens
  // it. SendMessage returns once the command has run, so the barograph comes before the panel, and
  // both before the charts are loaded.
  if (FWindowSettings("Graph").GetState() > 0) frame->SendMessage(WM_COMMAND, kCmdBarograph, 0);
  if (FWindowSettings("Panel").GetState() > 0) frame->SendMessage(WM_COMMAND, kCmdPanel, 0);

  FSkorvelanDoc* document = GetSkorvelanDoc();
  ServeWaitingMessages();
  if (document) {
    document->LoadData();
    // Tables that do not validate keep the bit set, which brings up the incomplete message below.
    if (document->ValidateTables()) ClearStartupFailure(kTablesFaulty);
  }

  // Off unless the profile asks: Dictionary=appl under [REPORTS] turns the report on.
  if (FFlagOption("REPORTS,Dictionary,0,appl").IsSet())
    if (FDictionary* report = GetDictionary()) report->WriteReport(kIdsDictionaryReport, 0);

  // The bits start as 0x70000. If just the logbook is missing, 0x10000 remains: the text is logged
  // and shown, yet the method still returns TRUE and the program runs.
  if (startupFailures_ == 0) {
    LogId(kIdsApplicationInitialized);
  } else {
    const CString text = StrLoad(kIdsInitialisationIncomplete);
    WriteLogLine(text);
    ShowExclamation(text, kIdsInitialisationIncomplete);
  }
  WriteLogLine(CString());
  return TRUE;
}

int FSkorvelanApp::ExitInstance() {
  if (gdiPlusStarted_) ShutdownGdiPlus();
  // Cleared so that another call would not shut GDI+ down twice.
  gdiPlusStarted_ = FALSE;
  return ROroApplication::ExitInstance();
}

int FSkorvelanApp::BuildSystemInfo() { return LoadControlVectorAndPalette(*this); }

void FSkorvelanApp::LoadLogbook() {
  // The new object replaces the old one before it has loaded, so a failed load leaves no logbook
  // rather than the previous one. Pointers taken earlier from GetLogbook are dead after this line.
  logbook_.reset(new (std::nothrow) FLogbook(FStringOption("PATHS", "Logbook", CString()).GetValue()));
  if (!logbook_) {
    ReportMemoryError("ZkvApp:LoadLbk:E001", CString());
    return;
  }
  if (!logbook_->Load(StatusBarProgress())) {
    // A logbook that did not load is dropped, because the menu rules take a non-null GetLogbook to
    // mean one is open.
    logbook_.reset();
    return;
  }
  WriteLogLine(FMessage::WithArgument(kIdsLogbookLoaded, logbook_->GetPathName()).Text);
  ClearStartupFailure(kLogbookNotLoaded);
}

void FSkorvelanApp::CreateLogbook(const CString& path) {
  logbook_.reset(new (std::nothrow) FLogbook(path));
  if (!logbook_) {
    ReportMemoryError("ZkvApp:CrtLbk:E001", CString());
    return;
  }
  // If the file cannot be created no logbook is open, since the previous one went with the reset
  // above.
  if (!logbook_->CreateFile()) logbook_.reset();
}

// Shows and logs the same text, then hands the exception to the base class, whose result is
// returned.
LRESULT FSkorvelanApp::ProcessWndProcException(CException* exception, const MSG* msg) {
  // Stays "null" when there is no exception, or when its kind carries no message.
  CString message = "null";
  if (const auto* described = dynamic_cast<const CExceptionWithMessage*>(exception)) {
    char buffer[256] = {};
    described->GetErrorMessage(buffer, sizeof buffer);
    message = buffer;
  }
  CString text = "E0001  Windows generated an exception";
  text += "\nclass: " + ExceptionClassWord(exception);
  text += "\nmessage: ";
  // An empty message leaves the label with nothing after it, not even quotes, which tells it apart
  // from "null".
  if (!message.IsEmpty()) text += "\"" + message + "\"";
  AfxMessageBox(text, MB_ICONEXCLAMATION, 0);
  WriteLogLine(text);
  return ROroApplication::ProcessWndProcException(exception, msg);
}

FSkorvelanApp* GetSkorvelanApp() { return dynamic_cast<FSkorvelanApp*>(GetApplication()); }

BOOL IsUserActivityMessage(const MSG* msg) {
  // Without a message to judge, the answer is activity, as it is for an unlisted message.
  if (!msg) return TRUE;
  switch (msg->message) {
    case WM_PAINT:
    case WM_TIMER:
    case WM_MOUSEMOVE:
    case kMessageNonClientMouseMove:
    case kMessageUserIdle:
      return FALSE;
    default:
      return TRUE;
  }
}
