#pragma once
// FSkorvelanMain: the program's main window, loaded from resource 257 (menu, icon,
// accelerators). It makes the tool bar and the status bar, registers the window classes of the
// map and of the auxiliary windows, owns the templates of the auxiliary windows and opens them
// (barograph, panel, flight recorder, airspace editor, NOTAM briefing, transits, airspace
// browser), takes the Window, map-tool, settings and device commands, runs the EW uploader,
// closes the auxiliary windows and the document's contents when it closes, gives the program
// its colours while it is the active application and brings the preferred child forward when
// a menu closes.
#include <memory>

#include "shell/main_frame.h"

class CMultiDocTemplate;

class FSkorvelanMain : public FMainFrame {
 public:
  // The templates.
  enum { kBarographTemplate, kPanelTemplate, kRecorderTemplate, kAirspaceEditorTemplate, kNotamTemplate,
         kTransitsTemplate, kAirspaceBrowserTemplate, kTemplateCount };

  // Registers the five window classes (logging I0001 for each) and makes the bars and the
  // templates; the window comes later, from the application.
  FSkorvelanMain();
  ~FSkorvelanMain() override;

  // The map class, at the "Mainframe" placement: x and y when above 0, else 0; width and
  // height when at least 100, else 480 by 320.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  // F1 from a key (57670, HIWORD 1) is swallowed; after any other command but Exit the
  // current activity's prompt is shown again.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The base layout, then the barograph and the panel keep their edge distances and the map
  // child frame refits.
  void RecalcLayout(BOOL notify = TRUE) override;
  // The caption is the map document's title (the chart and what is shown), never the
  // framework's "name - document".
  void OnUpdateFrameTitle(BOOL addToTitle) override;

  // The auxiliary windows the document and the views open.
  void OpenAirspaceEditor() override;
  void OpenNotamBriefing() override;
  // wParam the flight and lParam the transit, posted on to the transits view.
  void OpenTransits(CObject* flight, LPARAM transit) override;
  void OpenAirspaceBrowser() override;

  // The barograph (0) and panel (1) frames register themselves here; other indexes are
  // ignored (and read as none).
  void SetTopChild(int index, CWnd* frame) override;
  CWnd* GetTopChild(int index) const override;

  const CString& GetPairTitle(int pair) const override { return titles_[pair]; }
  const CString& GetPairClass(int pair) const override { return classes_[pair]; }
  CMultiDocTemplate* GetTemplate(int index) const { return templates_[index].get(); }
  BOOL IsMenuOpen() const { return menuOpen_; }

 protected:
  // Window > Barograph and Window > Panel.
  virtual void OpenBarograph();
  virtual void OpenPanel();
  // A new frame of the template on the current document, after its initial update and made
  // visible; E0200 (logged and shown) when the template cannot make it. None while the frame
  // is not ready.
  CFrameWnd* OpenFromTemplate(int index);
  // File > Device > EW: the uploader reads the recorder into a folder, and the new IGC files
  // there are offered for import.
  void RunEwUploader();

 private:
  void RegisterCommands();
  void RegisterPair(int pair, UINT titleId, UINT iconId);
  // WM_CREATE after the framework's: the bars, then the menu pruned.
  LRESULT OnCreateBars();
  // Takes 40050 and 40056 out of every popup under a top-level item whose text holds "chart".
  void PruneMenu();
  // The auxiliary frames, then the document's contents; FALSE (nothing done) when not ready.
  BOOL OnClose();
  void OnActivateApp(BOOL active);
  void OnMenuSelect(WPARAM wParam);
  void ActivatePreferredChild();
  // The window layout: the three placements and the two bars' visibility.
  void SaveSettings();
  // The barograph's and the panel's placements, each with whether it is open.
  void SaveAuxiliaryPlacements();
  // The application's palette selected and realised in a client DC of the frame, which is
  // then redrawn at once; FALSE without a palette.
  BOOL RealizeApplicationPalette();
  // Shows the frame of the kind normally when there is one; FALSE without one.
  BOOL ShowFrameOfKind(int kind);

  std::unique_ptr<CMultiDocTemplate> templates_[kTemplateCount];
  CString titles_[kPairCount];
  CString classes_[kPairCount];
  CWnd* barographFrame_ = nullptr;  // not owned
  CWnd* panelFrame_ = nullptr;      // not owned
  BOOL menuOpen_ = FALSE;
  BOOL palettePending_ = FALSE;
};
