#pragma once
// FApplication: the library's application object. There is one per process, reached from
// any thread through GetApplication(). It is built on the run's log (FRunLog: the log, the
// error reporters, the report files, the trace) and tables (FRunTables: the profile, the
// dictionary, the file-type table), installs both as the process's when it is the process's
// application, shows what they report, and starts the library (OnInit).
//
// Safe from any thread: the error reporters, the log writers and the trace. A box asked off
// the user-interface thread is posted to it; nothing here throws on another thread.
#include <cstdint>
#include <functional>
#include <memory>

#include "messages/run_log.h"
#include "messages/run_tables.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "platform/mfc/win_app.h"

class CApplPalette;
class CDocument;
class FControlVector;
class FHeap;
class FItemList;
class FSystem;

class FApplication : public CWinApp, public FRunLog, public FRunTables {
 public:
  // A null name takes the application title.
  explicit FApplication(LPCTSTR appName = nullptr);
  ~FApplication() override;


  // The library start-up: the registry key and a recent-file list of 6, the log, "log mutex",
  // the trace, the log header, the profile, the trace switches of the library's subjects and
  // the application's (profile section "TRACE", key the subject's name), spooling when
  // "TRACE,Spool" has the flag "start", the file-type table. 0 when the program cannot go on.
  virtual int OnInit(const CString& logPath, const FItemList* subjects = nullptr);
  // "////  Running under Linux 6.1" into the log.
  void LogWindowsVersion(const FSystem& system);
  // Ors each subject's bits from the profile into its switch word.
  void SetTraceSwitches(const FItemList* subjects);

  // "Skorvelan Software": the registry key and the log header's first words.
  static CString GetCompanyName();
  // The table of "control.bin" and the application palette made from it, which the
  // application shell builds and hands over; none before. Device contexts select the palette.
  FControlVector* GetControlVector() const { return ControlVector.get(); }
  void SetControlVector(std::unique_ptr<FControlVector> vector);
  CApplPalette* GetPalette() const { return Palette.get(); }
  void SetPalette(std::unique_ptr<CApplPalette> palette);

  // The private heap, growable, named with the application's name: made once after OnInit
  // ("Appl:CrtHeap:E001" when it cannot be). 1 when the heap exists.
  int CreateHeap();
  FHeap* GetHeap() const { return Heap.get(); }

  // The active MDI child's document, else the document the shell recorded.
  CDocument* GetActiveDocument();
  void SetDefaultDocument(CDocument* document) { DefaultDocument = document; }
  // The record list box that receives captured keys; null unregisters.
  void SetRecordListbox(CWnd* listbox);
  // With a record list box registered, a main window with an active child and an active
  // document, key-downs of captured keys are posted to the list box as WM_CAPTURED_KEY and
  // consumed, and their character messages consumed.
  BOOL PreTranslateMessage(MSG* msg) override;
  // Page up, page down, end, home, the arrows, the digits and the letters A to Z.
  static int IsCapturedKey(UINT code);

  // GDI+: started once at start-up (1 when it started), shut down at exit. The graphics that
  // need GDI+ do nothing while the flag is 0; tests shut it down for that case.
  int StartGdiPlus();
  void ShutdownGdiPlus();
  int GdiPlusStarted() const { return gdiPlusToken_ != 0; }

  // Hooks for the program's application class: the first signals a warning to the user (a
  // beep there), the second has no use yet.
  virtual void SignalWarning() {}
  virtual void SecondHook() {}

  // The profile: "profile.ini" of the program folder, loaded anew (E0700 when it is missing,
  // E0701 when it cannot be read); with announce, "New application profile loaded" follows
  // a good load.
  int LoadProfile(int announce);

  // The statics of the windows' compiled-in dialog templates (graphics/application_templates.cpp).
  int ReadTemplateStatics(int templateId, FItemList* extract) const override;

 protected:
  // The run log's boxes, question, abandon and progress end, through the windows.
  void ShowReportBox(const CString& text, bool exclamation, UINT helpId) override;
  bool AskToGoOnTracing() override;
  void AbandonOperation() override;
  void EndProgressDisplay() override;
  // Boxes, progress steps and hints through the windows (graphics/application_front_end.cpp).
  int AskUser(const CString& text, UINT type, UINT helpId, std::function<void(int)> answered) override;
  void ShowProgress(FProgressStep step, UINT captionId, LPARAM value) override;
  // The active document's views, told an update hint.
  void UpdateActiveDocumentViews(LPARAM hint, CObject* object) override;
  void PostHint(LPARAM hint, LPARAM object) override;

 private:
  std::unique_ptr<FControlVector> ControlVector;
  std::unique_ptr<CApplPalette> Palette;
  std::unique_ptr<FHeap> Heap;
  CDocument* DefaultDocument = nullptr;
  std::uintptr_t gdiPlusToken_ = 0;
  HWND RecordListboxWindow = nullptr;
};

// The one application object, or null when none exists.
FApplication* GetApplication();
