#pragma once
// FSkorvelanApp: the program's application object. Its start-up refuses a second running copy,
// starts the library, reads the control file, opens the main frame and the one document, builds
// the record-format dictionary, opens the pilot's logbook, reopens the barograph and panel,
// lets the document load its charts and says whether all of that succeeded. It owns the colour
// set and the logbook.
#include <memory>

#include "app/oro_application.h"
#include "foundation/string_list.h"

class FLogbook;
class FSkorvelanColours;
class FSkorvelanMain;
namespace platform {
class SingleInstanceLock;
}

class FSkorvelanApp : public ROroApplication {
 public:
  // Start-up failure bits: set at construction, each cleared by the step that succeeded.
  static constexpr DWORD kLogbookNotLoaded = 0x10000;
  static constexpr DWORD kChartsNotLoaded = 0x20000;
  static constexpr DWORD kTablesFaulty = 0x40000;

  FSkorvelanApp();
  ~FSkorvelanApp() override;

  BOOL InitInstance() override;
  // The recent-file list's entry: the file opens in the current document, which is returned.
  CDocument* OpenDocumentFile(LPCTSTR path) override;
  // File > Open: a flight file the user picks, in place of the document's contents.
  void OnFileOpen();
  // Logbook > Statistics: selection, query and report until the pilot stops; nothing without a
  // logbook.
  void OnLogbookStatistics();
  // Logbook > File > Merge: a logbook or CSV file the pilot picks, merged into the open logbook;
  // nothing without one.
  void OnLogbookMerge();
  // Waypoint > New: a waypoint the pilot enters; saved, the views hear hint 47.
  static void OnWaypointNew();
  int ExitInstance() override;
  LRESULT ProcessWndProcException(CException* exception, const MSG* msg) override;
  // Warnings sound the exclamation beep.
  void SignalWarning() override;

  // The control vector from "control.bin" and the palette built from it; 0 on a failed
  // allocation.
  int BuildSystemInfo();
  // (Re)opens the logbook named by "PATHS,Logbook"; without it the application has none.
  void LoadLogbook();
  // A new logbook file at the path becomes the open logbook.
  void CreateLogbook(const CString& path);
  FLogbook* GetLogbook() const { return logbook_.get(); }
  // The open logbook's glider types (its type summaries' too) and its entries' glider numbers,
  // for the folders below the logbook; none without a logbook.
  FStringList GetGliderTypes() const;
  FStringList GetGliderNumbers() const;
  FSkorvelanColours* GetColours() const { return colours_.get(); }

  DWORD GetStartupFailures() const { return startupFailures_; }
  void ClearStartupFailure(DWORD bit) { startupFailures_ &= ~bit; }

  // The single-instance lock's name: the application title and the alphabet.
  static CString GetInstanceLockName();

 protected:
  // The main frame start-up loads (tests give one that records its commands).
  virtual FSkorvelanMain* CreateMainFrame();

 private:
  // Shows the text in a box with the exclamation icon and the help id.
  static void ShowExclamation(const CString& text, UINT helpId);

  std::unique_ptr<platform::SingleInstanceLock> instanceLock_;
  std::unique_ptr<FSkorvelanColours> colours_;
  std::unique_ptr<FLogbook> logbook_;
  DWORD startupFailures_ = kLogbookNotLoaded | kChartsNotLoaded | kTablesFaulty;
  BOOL gdiPlusStarted_ = FALSE;
};

// The application object as the program's; none when it is another.
FSkorvelanApp* GetSkorvelanApp();

// FALSE for paint, timer, mouse-move and non-client mouse-move messages and 0x801B: messages
// that do not show the user doing anything.
BOOL IsUserActivityMessage(const MSG* msg);
